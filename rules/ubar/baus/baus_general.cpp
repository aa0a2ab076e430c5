// The rules of the general business expenses (/UBAR/BAus without
// depreciation, vehicle costs and the limited-deductible expenses). The rows
// are in baus_general.def; the hand-written ones follow.
//
// Kept as the rules state them: a pair rule is silent for a designation
// without an amount; the row bound is the count of the whole level; the
// transfers test presence only (0 counts as given).

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"
#include "rules/ubar/baus/Ausgaben.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/baus/baus_general.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// The goods line (26) must not be below the register's disposals of current
// assets (AVUBAR line 22), and must be given when those are above 0. Without
// the register nothing is compared.
MIRT_REGEL(Ubar_607907) {
    static constexpr ausgaben::Untergrenze regel = ausgaben::untergrenze(
        bereichVon(gestalt::SINGLE(6), kopf_Ubar_607907.anker), feld("E6001601"), feld("E6007517"));
    ausgaben::laufe(kopf_Ubar_607907, regel, texte<kopf_Ubar_607907>(), validator, kontext, einschraenkung);
}

// Line 88 against the sum computed from the 47 expense lines: lines 23 to
// 84 and 86 added, lines 85 and 87 subtracted, exactly.
MIRT_REGEL(Ubar_600614) {
    static constexpr ausgaben::Summenrechnung regel = ausgaben::summenrechnung(
        bereichVon(gestalt::SINGLE(5), kopf_Ubar_600614.anker), feld(kopf_Ubar_600614.anker), zeilen_Summe_BAus, feld);
    ausgaben::laufe(kopf_Ubar_600614, regel, texte<kopf_Ubar_600614>(), validator, kontext, einschraenkung);
}

// The flat-rate allowance of line 23, other than 0, above the business
// income of line 22.
MIRT_REGEL(Ubar_600546) {
    enum : std::size_t { rPauschale, rEinnahmen };
    enum : std::size_t { lPauschale, lEinnahmen };
    static constexpr Ref refs[] = {feld("E6002304"), feld("E6001201")};
    static constexpr Liste listen[] = {{1, {rPauschale}}, {1, {rEinnahmen}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600546, bereichVon(gestalt::SINGLE(4), kopf_Ubar_600546.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600546>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lPauschale); },
                     [&] {
                         const ZOKRationalNumber null = zahl("0");
                         const ZOKRationalNumber pauschale = a.zahl(rPauschale);
                         return a.vergleiche(UNGLEICH, pauschale, null);
                     },
                     [&] { return a.alleHabenWert(lEinnahmen); },
                     [&] {
                         const ZOKRationalNumber pauschale = a.zahl(rPauschale);
                         const ZOKRationalNumber einnahmen = a.zahl(rEinnahmen);
                         return a.vergleiche(GROESSER, pauschale, einnahmen);
                     });
    });
}

}  // namespace mirt_q35_2022
