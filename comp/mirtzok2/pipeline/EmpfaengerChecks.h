#pragma once

// Checks of the recipient named in a data block's NutzdatenHeader.

#include "comp/mirtzok2/pipeline/ProcessingSteps.h"

#include <string>

namespace mirt::zok2 {

class DataProcessingInfo;

// The recipient against the kind the form admits ("validReceiver", "F" by
// default): "C" and "O" a fixed state code, "F" a federal tax-office number
// the host accepts, "L" a state code the host accepts, "X" anything.
class CheckEmpfaenger : public Schritt<INutzdatenProcessingStep, CheckEmpfaenger> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckEmpfaenger";

    explicit CheckEmpfaenger(const DataProcessingInfo& info);
    // The block's recipient value and id, trimmed, through checkEmpfaenger.
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
    virtual int checkEmpfaenger(const std::string& empfaenger, const std::string& empfaengerId,
                                const mirt::plugin2::iface::IVerarbeitungsOptionen* optionen);

private:
    std::string validReceiver_;
};

// A declaration is never addressed by state code and, with a tax number
// ("S") and a tax office as recipient, its tax number begins with that
// office's number; then the recipient check of the form.
class CheckErklEmpfaenger : public Schritt<IErklProcessingStep, CheckErklEmpfaenger> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckErklEmpfaenger";

    explicit CheckErklEmpfaenger(const DataProcessingInfo& info) : empfaengerCheck_(info) {}
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;

private:
    CheckEmpfaenger empfaengerCheck_;
};

}  // namespace mirt::zok2
