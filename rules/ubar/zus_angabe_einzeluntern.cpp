// The rules of the withdrawals and contributions of a sole proprietorship
// (/UBAR/Zus_Angabe_EinzelUntern/Entnahme_Einlage): the two itemised lists
// and their totals against the rest of the form. The rows are in
// zus_angabe_einzeluntern.def; the hand-written ones follow.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/ubar/zus_angabe_einzeluntern.def"

using namespace regelkit;

// A natural person whose withdrawals are empty or below the private vehicle
// use and the other withdrawals in kind. The test of the other debt interest
// (above 2,050.00) comes last, so a too small total reports only then. As
// stated for the form; kept.
MIRT_REGEL(Ubar_600902) {
    // refs: 0 legal form, 1 its group, 2 vehicle use, 3 other withdrawals,
    // 4 withdrawals, 5 other debt interest.
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe),
                                   feld("E6000901"),  feld("E6001001"),
                                   feld("E6006601"),  feld("E6004303")};
    static constexpr Liste listen[] = {{1, {0}}, {2, {2, 3}}, {1, {4}}, {1, {4}}, {2, {2, 3}}, {1, {5}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600902, einzeln(kopf_Ubar_600902.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600902>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.inMenge(1, "TID"); },
                     [&] { return a.hatWert(1); },
                     [&] {
                         return oder([&] { return a.isLeer(2); },
                                     [&] {
                                         return kette([&] { return a.alleHabenWert(3); },
                                                      [&] {
                                                          const ZOKRationalNumber s = a.summe(4);
                                                          return a.vergleiche(0, s, a.zahl(4));
                                                      });
                                     });
                     },
                     [&] { return a.alleHabenWert(5); },
                     [&] {
                         const ZOKRationalNumber zinsen = a.zahl(5);
                         return a.vergleiche(0, zinsen, zahl("2050.00"));
                     });
    });
}

// A natural person whose travel costs for vehicles outside the business
// assets exceed the contributions. No presence test: an empty total takes
// part as 0. As stated for the form; kept.
MIRT_REGEL(Ubar_600903) {
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe),
                                   feld("E6006701"), feld("E6006103")};
    static constexpr Liste listen[] = {{1, {0}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600903, einzeln(kopf_Ubar_600903.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600903>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.inMenge(1, "TID"); },
                     [&] {
                         const ZOKRationalNumber einlagen = a.zahl(2);
                         return a.vergleiche(2, einlagen, a.zahl(3));
                     });
    });
}

// A natural person with withdrawals or contributions not given.
MIRT_REGEL(Ubar_600904) {
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe),
                                   feld("E6006601"), feld("E6006701")};
    static constexpr Liste listen[] = {{1, {0}}, {2, {2, 3}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600904, einzeln(kopf_Ubar_600904.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600904>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.inMenge(1, "TID"); },
                     [&] { return a.mindestensEinerLeer(1); });
    });
}

}  // namespace mirt_q35_2022
