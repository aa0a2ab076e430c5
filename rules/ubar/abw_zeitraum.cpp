// The rules of a business year that deviates from the calendar year
// (/UBAR/Abw_Zeitraum). The rows are in abw_zeitraum.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/abw_zeitraum.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// The end year must be the assessment year or the one after it. The date and
// the assessment year are read anew for each comparison.
MIRT_REGEL(Ubar_600023) {
    enum : std::size_t { rEnde };
    enum : std::size_t { lEnde };
    static constexpr Ref refs[] = {feld("E6000303")};
    static constexpr Liste listen[] = {{1, {rEnde}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600023, einzeln(kopf_Ubar_600023.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600023>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lEnde); },
                     [&] {
                         return oder(
                             [&] {
                                 const ZOKRationalNumber jahr = a.jahr(a.datum(rEnde));
                                 return a.vergleiche(KLEINER, jahr, a.vz());
                             },
                             [&] {
                                 const ZOKRationalNumber jahr = a.jahr(a.datum(rEnde));
                                 const ZOKRationalNumber danach = jahr - zahl("1");
                                 return a.vergleiche(GROESSER, danach, a.vz());
                             });
                     });
    });
}

// The end lies before the begin. The begin holds no year: it is taken to lie
// in the assessment year, so 01.07. to 30.06.2022 reports, and an end in
// the year after never does. As stated for the form; kept.
MIRT_REGEL(Ubar_600025) {
    enum : std::size_t { rBeginn, rEnde };
    enum : std::size_t { lBeginn, lEnde };
    static constexpr Ref refs[] = {feld("E6000302"), feld("E6000303")};
    static constexpr Liste listen[] = {{1, {rBeginn}}, {1, {rEnde}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600025, einzeln(kopf_Ubar_600025.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600025>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        // Y, M and D of the end against those of the begin, each read anew
        // at its occurrence, the end first.
        const auto endeGegenBeginn = [&](std::int32_t code, auto teil) {
            const ZOKRationalNumber ende = (a.*teil)(a.datum(rEnde));
            const ZOKRationalNumber beginn = (a.*teil)(a.datum(rBeginn));
            return a.vergleiche(code, ende, beginn);
        };
        const auto jahrGegenVZ = [&](std::int32_t code) {
            const ZOKRationalNumber jahr = a.jahr(a.datum(rEnde));
            return a.vergleiche(code, jahr, a.vz());
        };
        return kette([&] { return a.alleHabenWert(lBeginn); }, [&] { return a.alleHabenWert(lEnde); },
                     [&] {
                         return oder([&] { return jahrGegenVZ(KLEINER); },
                                     [&] {
                                         return kette([&] { return jahrGegenVZ(GLEICH); },
                                                      [&] { return endeGegenBeginn(KLEINER, &Auswertung::monat); });
                                     },
                                     [&] {
                                         return kette([&] { return jahrGegenVZ(GLEICH); },
                                                      [&] { return endeGegenBeginn(GLEICH, &Auswertung::monat); },
                                                      [&] { return endeGegenBeginn(KLEINER, &Auswertung::tag); });
                                     });
                     });
    });
}

// The declared end lies after today.
MIRT_REGEL(Ubar_600026) {
    enum : std::size_t { rEnde };
    enum : std::size_t { lEnde };
    static constexpr Ref refs[] = {feld("E6000303")};
    static constexpr Liste listen[] = {{1, {rEnde}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600026, einzeln(kopf_Ubar_600026.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600026>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lEnde); },
                     [&] {
                         const ZOKDate ende = a.datum(rEnde);
                         return a.vergleicheDatum(GROESSER, ende, a.heute());
                     });
    });
}

}  // namespace mirt_q35_2022
