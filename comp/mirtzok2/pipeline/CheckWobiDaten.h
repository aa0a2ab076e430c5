#pragma once

// The document-reference (WOBI) data of a data block: whether the delivery
// may carry it at all, and whether its ids are well-formed.

#include "comp/mirtzok2/pipeline/ProcessingSteps.h"

#include <string>

namespace kalvorrules_48_0 {
class IMetaDatenartVZApp;
}

namespace mirt::zok2 {

// The host setting (factory 1) listing the tokens, comma-separated, under
// which a delivery may carry WOBI data; none when it is absent.
extern const char* const kWobiTokenEinstellung;

class CheckWobiDaten : public Schritt<INutzdatenProcessingStep, CheckWobiDaten> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckWobiDaten";
    explicit CheckWobiDaten(const kalvorrules_48_0::IMetaDatenartVZApp* meta) : meta_(meta) {}
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;

private:
    const kalvorrules_48_0::IMetaDatenartVZApp* meta_;
};

// 32 characters: "rc", a day number 1..366 in three digits, then characters
// of "0123456789abcdefghijkmnopqrstuvwxyz" whose weighted sum (4 at even, 9
// at odd positions 0..30) modulo 35 names the last one.
bool isValidWobiId(const std::string& wobiId);
// A version-4 UUID in its 36-character text form (either letter case). On
// failure `grund` names the first test that failed.
bool isUuid(const std::string& text, std::string& grund);

}  // namespace mirt::zok2
