// The partners' special profit determination, part 2: the balancing items
// under section 4g, the reserve sides, the special income and expense totals
// and the add-backs of the investment deductions of 2016 to 2021. The rows
// are in ausgleich_invest.def; the hand-written ones follow, each over every
// participant of SE.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"
#include "rules/ubar/ermittlung_gewinn/Hinzurechnung.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/se/ausgleich_invest.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// The release is below one fifth of the balancing item formed, less one
// cent; exact, the bound is not cut.
MIRT_REGEL(SE_630873) {
    enum : std::size_t { rGebildet, rAufloesung };
    enum : std::size_t { lGebildet, lAufloesung };
    static constexpr Bereich bereich = gruppeVon(kopf_SE_630873.anker);
    static constexpr Ref refs[] = {anBereich(feld("E6305401"), bereich, kopf_SE_630873.anker),
                                   anBereich(feld("E6305402"), bereich, kopf_SE_630873.anker)};
    static constexpr Liste listen[] = {{1, {rGebildet}}, {1, {rAufloesung}}};
    static constexpr Beschreibung regel = beschreibe(kopf_SE_630873, bereich, refs, listen);
    laufe(regel, texte<kopf_SE_630873>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lGebildet); }, [&] { return a.alleHabenWert(lAufloesung); },
                     [&] {
                         const ZOKRationalNumber gebildet = a.zahl(rGebildet);
                         const ZOKRationalNumber grenze = gebildet * zahl("0.20") - zahl("0.01");
                         const ZOKRationalNumber aufloesung = a.zahl(rAufloesung);
                         return a.vergleiche(KLEINER, aufloesung, grenze);
                     });
    });
}

// Add-backs from 2016 (line 81a) are admissible only in agriculture and
// forestry with a financial year other than the calendar year: another kind
// of income reports whatever the period, kind "1" only with a period from
// 1 January to 31 December of the assessment year; kind "1" with no period
// or one date, and no kind at all, stay silent. Every participant's total;
// the main form's twin is Ubar_600726 (rules/ubar/ermittlung_gewinn/Hinzurechnung.h).
MIRT_REGEL(SE_630726) {
    static constexpr Bereich bereich = gruppeVon(kopf_SE_630726.anker);
    static constexpr hinzurechnung::Zulaessigkeit regel =
        hinzurechnung::zulaessigkeit(bereich, anBereich(feld("E6309612"), bereich, kopf_SE_630726.anker));
    hinzurechnung::laufe(kopf_SE_630726, regel, texte<kopf_SE_630726>(), validator, kontext, einschraenkung);
}

}  // namespace mirt_q35_2022
