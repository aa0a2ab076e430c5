// The rules of the movable assets of the asset register
// (/AVUBAR/Bewegliche_WG: vehicles, office equipment and other movable
// assets). The rows are in Bewegliche_WG.def; the hand-written rule follows.
// What the rows keep on purpose:
//
// - The designation rules count the acquisition date as a filled column.
// - A sum of any value, 0 included, satisfies the sums-required rules, and
//   Ubar_606955/606956 (Ubar_606957/606958) never report together.
// - The totals are compared with the declared group sums, never with rows.
// - The difference rules of the closing values are silent while the computed
//   value is negative and need the opening value or the additions; the
//   negative-value rules compare as soon as any term is declared.
// - A row with only a depreciation gets both presence rules of its group.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/avubar/Bewegliche_WG.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// A negative depreciation of a row of other movable assets is reported
// unless the main form declares agriculture and forestry ("1") as the income
// type. The income type is read at the main form's single instance; an
// income type that is absent ends the chain at its presence test.
MIRT_REGEL(Ubar_600083) {
    enum : std::size_t { rAfa, rEinkunftsart };
    enum : std::size_t { lAfa, lEinkunftsart };
    static constexpr Ref refs[] = {aktuelleZeile(feld("E6007360")), feld("E6000603")};
    static constexpr Liste listen[] = {{1, {rAfa}}, {1, {rEinkunftsart}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600083, bereichVon(gestalt::ROWS(6, 4), kopf_Ubar_600083.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600083>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lAfa); }, [&] { return a.alleHabenWert(lEinkunftsart); },
                     [&] {
                         const ZOKRationalNumber afa = a.zahl(rAfa);
                         const ZOKRationalNumber null = zahl("0");
                         return a.vergleiche(KLEINER, afa, null);
                     },
                     [&] { return a.nichtInMenge(rEinkunftsart, "1"); });
    });
}

}  // namespace mirt_q35_2022
