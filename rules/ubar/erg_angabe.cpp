// The rules of the reserves, hidden reserves and balancing items
// (/UBAR/Erg_Angabe/Rueckl_stille_Reserve). The rows are in erg_angabe.def;
// the hand-written ones follow.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/erg_angabe.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// A balancing item above 0 formed, and no release given.
MIRT_REGEL(Ubar_600872) {
    // The r constants are positions in refs and the l constants positions in listen, so each enum
    // must keep the order of its array. The numbers coincide in this rule, so a mixed-up prefix
    // would compile and go unnoticed until a list is added or reordered.
    enum : std::size_t { rGebildet, rAufloesung };
    enum : std::size_t { lGebildet, lAufloesung };
    static constexpr Ref refs[] = {feld("E6005401"), feld("E6005402")};
    static constexpr Liste listen[] = {{1, {rGebildet}}, {1, {rAufloesung}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600872, einzeln(kopf_Ubar_600872.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600872>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lGebildet); },
                     [&] {
                         const ZOKRationalNumber gebildet = a.zahl(rGebildet);
                         // Strictly above 0: an item of 0 asks for no release, while 0.01 already
                         // does.
                         return a.vergleiche(GROESSER, gebildet, zahl("0"));
                     },
                     [&] { return a.isLeer(lAufloesung); });
    });
}

// The release is below one fifth of the item formed, less one cent; exact.
MIRT_REGEL(Ubar_600873) {
    enum : std::size_t { rGebildet, rAufloesung };
    enum : std::size_t { lGebildet, lAufloesung };
    static constexpr Ref refs[] = {feld("E6005401"), feld("E6005402")};
    static constexpr Liste listen[] = {{1, {rGebildet}}, {1, {rAufloesung}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600873, einzeln(kopf_Ubar_600873.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600873>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        // An empty release ends the chain here instead of being compared as 0. That case belongs
        // to Ubar_600872, which needs the release empty, so the two rules never report together.
        return kette([&] { return a.alleHabenWert(lGebildet); }, [&] { return a.alleHabenWert(lAufloesung); },
                     [&] {
                         const ZOKRationalNumber aufloesung = a.zahl(rAufloesung);
                         const ZOKRationalNumber gebildet = a.zahl(rGebildet);
                         // With 1000.00 formed the bound is 200.00 - 0.01 = 199.99: a release of
                         // 199.99 is silent, 199.98 is reported. With 0 formed the bound is -0.01,
                         // so a release of 0 passes.
                         const ZOKRationalNumber grenze = gebildet * zahl("0.20") - zahl("0.01");
                         return a.vergleiche(KLEINER, aufloesung, grenze);
                     });
    });
}

// The balancing items formed exceed the income from selling or withdrawing
// fixed assets.
MIRT_REGEL(Ubar_600874) {
    enum : std::size_t { rGebildet, rVeraeusserung };
    enum : std::size_t { lGebildet, lVeraeusserung };
    static constexpr Ref refs[] = {feld("E6005401"), feld("E6000801")};
    static constexpr Liste listen[] = {{1, {rGebildet}}, {1, {rVeraeusserung}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600874, einzeln(kopf_Ubar_600874.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600874>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        // Both fields must be given. An empty income would otherwise read as 0, and an item above
        // 0 would be reported against it.
        return kette([&] { return a.alleHabenWert(lGebildet); }, [&] { return a.alleHabenWert(lVeraeusserung); },
                     [&] {
                         const ZOKRationalNumber gebildet = a.zahl(rGebildet);
                         // Equality passes: 5000.00 formed against an income of 5000.00 is silent,
                         // 5000.01 is reported.
                         return a.vergleiche(GROESSER, gebildet, a.zahl(rVeraeusserung));
                     });
    });
}

}  // namespace mirt_q35_2022
