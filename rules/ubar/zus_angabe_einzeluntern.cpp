// The rules of the withdrawals and contributions of a sole proprietorship
// (/UBAR/Zus_Angabe_EinzelUntern/Entnahme_Einlage). The rows are in
// zus_angabe_einzeluntern.def; the hand-written ones follow.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/zus_angabe_einzeluntern.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// A natural person whose withdrawals are empty or below the private vehicle
// use and the other withdrawals in kind. The test of the other debt interest
// (above 2,050.00) comes last, so a too small total reports only then. As
// stated for the form; kept.
MIRT_REGEL(Ubar_600902) {
    // The legal form and its group, the private vehicle use, the other
    // withdrawals in kind, the withdrawals and the other debt interest.
    enum : std::size_t { rRechtsform, rRechtsformgruppe, rKfzNutzung, rSachentnahmen, rEntnahmen, rZinsen };
    // Each test has its own list, also where two name the same fields.
    enum : std::size_t {
        lRechtsform,
        lSachentnahmenAngabe,
        lEntnahmenLeer,
        lEntnahmenAngabe,
        lSachentnahmenSumme,
        lZinsen
    };
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe),
                                   feld("E6000901"), feld("E6001001"),
                                   feld("E6006601"), feld("E6004303")};
    static constexpr Liste listen[] = {{1, {rRechtsform}}, {2, {rKfzNutzung, rSachentnahmen}}, {1, {rEntnahmen}},
                                       {1, {rEntnahmen}},  {2, {rKfzNutzung, rSachentnahmen}}, {1, {rZinsen}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600902, einzeln(kopf_Ubar_600902.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600902>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lRechtsform); }, [&] { return a.inMenge(rRechtsformgruppe, "TID"); },
                     [&] { return a.hatWert(lSachentnahmenAngabe); },
                     [&] {
                         return oder([&] { return a.isLeer(lEntnahmenLeer); },
                                     [&] {
                                         return kette([&] { return a.alleHabenWert(lEntnahmenAngabe); },
                                                      [&] {
                                                          const ZOKRationalNumber s = a.summe(lSachentnahmenSumme);
                                                          return a.vergleiche(GROESSER, s, a.zahl(rEntnahmen));
                                                      });
                                     });
                     },
                     [&] { return a.alleHabenWert(lZinsen); },
                     [&] {
                         const ZOKRationalNumber zinsen = a.zahl(rZinsen);
                         return a.vergleiche(GROESSER, zinsen, zahl("2050.00"));
                     });
    });
}

// A natural person whose travel costs for vehicles outside the business
// assets exceed the contributions. No presence test: an empty total takes
// part as 0. As stated for the form; kept.
MIRT_REGEL(Ubar_600903) {
    enum : std::size_t { rRechtsform, rRechtsformgruppe, rEinlagen, rFahrtkosten };
    enum : std::size_t { lRechtsform };
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe), feld("E6006701"),
                                   feld("E6006103")};
    static constexpr Liste listen[] = {{1, {rRechtsform}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600903, einzeln(kopf_Ubar_600903.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600903>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lRechtsform); }, [&] { return a.inMenge(rRechtsformgruppe, "TID"); },
                     [&] {
                         const ZOKRationalNumber einlagen = a.zahl(rEinlagen);
                         return a.vergleiche(KLEINER, einlagen, a.zahl(rFahrtkosten));
                     });
    });
}

// A natural person with withdrawals or contributions not given.
MIRT_REGEL(Ubar_600904) {
    enum : std::size_t { rRechtsform, rRechtsformgruppe, rEntnahmen, rEinlagen };
    enum : std::size_t { lRechtsform, lEntnahmenEinlagen };
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe), feld("E6006601"),
                                   feld("E6006701")};
    static constexpr Liste listen[] = {{1, {rRechtsform}}, {2, {rEntnahmen, rEinlagen}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600904, einzeln(kopf_Ubar_600904.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600904>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lRechtsform); }, [&] { return a.inMenge(rRechtsformgruppe, "TID"); },
                     [&] { return a.mindestensEinerLeer(lEntnahmenEinlagen); });
    });
}

}  // namespace mirt_q35_2022
