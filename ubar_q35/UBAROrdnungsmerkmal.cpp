/*
 * Joins four values of a declaration into its order feature, or gives an empty text when one of
 * them is unusable.
 */
#include "ubar_q35/UBAROrdnungsmerkmal.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"

namespace mirt::ubar_q35 {

std::string UBAROrdnungsmerkmal::getOrdnungsbegriff(mirt::plugin2::iface::IVerarbeitungsInformation*,
                                                    mirt::zok2::ZOKErklDaten& daten) {
    const std::string& empfaenger = daten.getEmpfaenger();
    const std::string artDesBetriebs = daten.getWert(mirt::zok2::ZOKIdentifier("E6000017", meta_));
    const std::string zeitraum = daten.getVorsatzZeitraum();
    const std::string& teleNummer = daten.getTeleNummer();

    bool vollstaendig = true;
    // Notes the gap and carries on, so one run logs every missing part and not just the first.
    auto fehlt = [&vollstaendig](const char* text) {
        mirt::zok2::getLogger()->log(4, text);
        vollstaendig = false;
    };
    if (empfaenger.empty()) fehlt("Ordnungsmerkmal: Kein Empfaenger angegeben");
    if (artDesBetriebs.empty()) fehlt("Ordnungsmerkmal: Art des Betriebs nicht angegeben");
    // Only the length is tested, not whether the characters are digits. It also guarantees that
    // substr(2) below is in range: "2022" gives "22".
    if (zeitraum.size() != 4) fehlt("Ordnungsmerkmal: Zeitraum ist nicht 4 Zeichen lang");
    // The telephone code must already be set on the declaration, so the step that generates it has
    // to run earlier.
    if (teleNummer.empty()) fehlt("Ordnungsmerkmal: Telenummer wurde nicht generiert");
    if (!vollstaendig) return std::string();
    return empfaenger + mirt::zok2::normalizeName(artDesBetriebs, 4) + zeitraum.substr(2) + teleNummer;
}

}  // namespace mirt::ubar_q35
