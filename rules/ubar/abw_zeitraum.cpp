// The rules of a business year that deviates from the calendar year
// (/UBAR/Abw_Zeitraum): its begin E6000302 (day and month) and its end
// E6000303 (a full date). The rows are in abw_zeitraum.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/ubar/abw_zeitraum.def"

using namespace regelkit;

// The end year must be the assessment year or the one after it. The date and
// the assessment year are read anew for each comparison.
MIRT_REGEL(Ubar_600023) {
    static constexpr Ref refs[] = {feld("E6000303")};
    static constexpr Liste listen[] = {{1, {0}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600023, einzeln(kopf_Ubar_600023.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600023>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); },
                     [&] {
                         return oder(
                             [&] {
                                 const ZOKRationalNumber jahr = a.jahr(a.datum(0));
                                 return a.vergleiche(2, jahr, a.vz());
                             },
                             [&] {
                                 const ZOKRationalNumber jahr = a.jahr(a.datum(0));
                                 const ZOKRationalNumber danach = jahr - zahl("1");
                                 return a.vergleiche(0, danach, a.vz());
                             });
                     });
    });
}

// The end lies before the begin. The begin holds no year: it is taken to lie
// in the assessment year, so 01.07. to 30.06.2022 reports, and an end in
// the year after never does. As stated for the form; kept.
MIRT_REGEL(Ubar_600025) {
    static constexpr Ref refs[] = {feld("E6000302"), feld("E6000303")};
    static constexpr Liste listen[] = {{1, {0}}, {1, {1}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600025, einzeln(kopf_Ubar_600025.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600025>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        // Y, M and D of the end (reference 1) and of the begin (reference 0),
        // each read anew at its occurrence, left operand first.
        const auto vergleicheTeile = [&](std::int32_t code, auto teil, std::size_t links, std::size_t rechts) {
            const ZOKRationalNumber l = (a.*teil)(a.datum(links));
            const ZOKRationalNumber r = (a.*teil)(a.datum(rechts));
            return a.vergleiche(code, l, r);
        };
        const auto jahrGegenVZ = [&](std::int32_t code) {
            const ZOKRationalNumber jahr = a.jahr(a.datum(1));
            return a.vergleiche(code, jahr, a.vz());
        };
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.alleHabenWert(1); },
                     [&] {
                         return oder([&] { return jahrGegenVZ(2); },
                                     [&] {
                                         return kette([&] { return jahrGegenVZ(3); },
                                                      [&] { return vergleicheTeile(2, &Auswertung::monat, 1, 0); });
                                     },
                                     [&] {
                                         return kette([&] { return jahrGegenVZ(3); },
                                                      [&] { return vergleicheTeile(3, &Auswertung::monat, 1, 0); },
                                                      [&] { return vergleicheTeile(2, &Auswertung::tag, 1, 0); });
                                     });
                     });
    });
}

// The declared end lies after today.
MIRT_REGEL(Ubar_600026) {
    static constexpr Ref refs[] = {feld("E6000303")};
    static constexpr Liste listen[] = {{1, {0}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600026, einzeln(kopf_Ubar_600026.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600026>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); },
                     [&] {
                         const ZOKDate ende = a.datum(0);
                         return a.vergleicheDatum(0, ende, a.heute());
                     });
    });
}

}  // namespace mirt_q35_2022
