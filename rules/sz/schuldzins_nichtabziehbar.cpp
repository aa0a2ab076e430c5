// The rules of section IV of the appendix SZ (/SZ/Schuldzins_Nichtabziehbar).
// The rows are in schuldzins_nichtabziehbar.def; the hand-written ones
// follow.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/sz/schuldzins_nichtabziehbar.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// Line 24 = max(0, 6 % of the lower of lines 16 and 23, rounded down to the
// cent). An empty line counts as 0, so with line 23 empty line 24 must be
// 0,00.
MIRT_REGEL(Ubar_606437) {
    enum : std::size_t { rZeile24, rZeile16, rZeile23 };
    enum : std::size_t { lZeile24, lEingaben };
    static constexpr Ref refs[] = {feld("E6013401"), feld("E6011401"), feld("E6012102")};
    static constexpr Liste listen[] = {{1, {rZeile24}}, {2, {rZeile16, rZeile23}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_606437, einzeln(kopf_Ubar_606437.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_606437>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lZeile24); }, [&] { return a.hatWert(lEingaben); },
                     [&] {
                         const ZOKRationalNumber satz = zahl("0.06");
                         const ZOKRationalNumber aus16 = a.zahl(rZeile16) * satz;
                         const ZOKRationalNumber aus23 = a.zahl(rZeile23) * satz;
                         const ZOKRationalNumber gerundet = a.rundeAb(a.minimum(aus16, aus23), 2);
                         const ZOKRationalNumber soll = a.maximum(zahl("0"), gerundet);
                         return a.vergleiche(UNGLEICH, a.zahl(rZeile24), soll);
                     });
    });
}

// Line 28 = max(0, line 25 - line 26 - 2050), exact.
MIRT_REGEL(Ubar_606457) {
    enum : std::size_t { rZeile28, rZeile25, rZeile26 };
    enum : std::size_t { lZeile28, lEingaben };
    static constexpr Ref refs[] = {feld("E6013801"), feld("E6012202"), feld("E6012302")};
    static constexpr Liste listen[] = {{1, {rZeile28}}, {2, {rZeile25, rZeile26}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_606457, einzeln(kopf_Ubar_606457.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_606457>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lZeile28); }, [&] { return a.hatWert(lEingaben); },
                     [&] {
                         const ZOKRationalNumber rest = (a.zahl(rZeile25) - a.zahl(rZeile26)) - zahl("2050");
                         const ZOKRationalNumber soll = a.maximum(zahl("0"), rest);
                         return a.vergleiche(UNGLEICH, a.zahl(rZeile28), soll);
                     });
    });
}

}  // namespace mirt_q35_2022
