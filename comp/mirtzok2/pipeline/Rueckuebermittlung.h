#pragma once

// The return transmission of the assessment that a declaration header may
// ask for: the checks of its attributes, and the application conditions
// that rules ask for by name.

#include "comp/mirtzok2/pipeline/ProcessingSteps.h"
#include "kalvorrules/runtime/EngineInterfaces.h"

#include <set>

namespace mirt::zok2 {

class ZokErgebnisAdapter;

// Base of the frame's application conditions: the rules validator step sets
// the context of the coming run before every run; a condition reads it
// through the getters. Nothing is owned.
class ZokApplikationsbedingung : public kalvorrules_48_0::IApplikationsBed {
public:
    void setKontext(mirt::plugin2::iface::IVerarbeitungsInformation* information, kalvorrules_48_0::IDaten* daten,
                    ProcessingContext* kontext, ZokErgebnisAdapter* ergebnisAdapter) {
        information_ = information;
        daten_ = daten;
        kontext_ = kontext;
        ergebnisAdapter_ = ergebnisAdapter;
    }
    mirt::plugin2::iface::IVerarbeitungsInformation* getVerarbeitungsInformation() const { return information_; }
    kalvorrules_48_0::IDaten* getDaten() const { return daten_; }
    ProcessingContext* getKontext() const { return kontext_; }
    ZokErgebnisAdapter* getErgebnisAdapter() const { return ergebnisAdapter_; }

private:
    mirt::plugin2::iface::IVerarbeitungsInformation* information_ = nullptr;
    kalvorrules_48_0::IDaten* daten_ = nullptr;
    ProcessingContext* kontext_ = nullptr;
    ZokErgebnisAdapter* ergebnisAdapter_ = nullptr;
};

// "Bescheid_gewuenscht": the declaration asks for an assessment ("Ja" or
// "1"); "Nein", "2" and anything else (logged) answer false.
class CheckBescheidE : public ZokApplikationsbedingung {
public:
    bool pruefe(kalvorrules_48_0::IDaten* daten, const kalvorrules_48_0::IIdentifier& instanz,
                const std::set<kalvorrules_48_0::IIdentifier*>& gegebeneFelder,
                const std::set<const kalvorrules_48_0::IIdentifier*>& fehlerInstanzen,
                kalvorrules_48_0::ILogger* logger) override;
};

// With Bescheid "1" the kind of return transmission is "INTERNET", else it
// is absent; manufacturer 200 may give "PK". A wrong value reports 10150.
class CheckRueckuebermittlungE : public Schritt<IErklProcessingStep, CheckRueckuebermittlungE> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckRueckuebermittlungE";
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
};

// The key of the return transmission: a short key is a manufacturer id the
// host must know (factory 7), a longer one a Base64 public key the host
// tests (factory 6).
class CheckSchluesselRueckuebermittlungE : public Schritt<IErklProcessingStep, CheckSchluesselRueckuebermittlungE> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckSchluesselRueckuebermittlungE";
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
};

}  // namespace mirt::zok2
