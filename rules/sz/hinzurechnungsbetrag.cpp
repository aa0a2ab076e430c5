// The rules of section V of the appendix SZ (/SZ/Hinzurechnungsbetrag). The
// rows are in hinzurechnungsbetrag.def; the hand-written one follows.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/sz/hinzurechnungsbetrag.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// Line 29 = min(line 24, line 28), exact; an empty line counts as 0.
MIRT_REGEL(Ubar_606475) {
    enum : std::size_t { rZeile29, rZeile24, rZeile28 };
    enum : std::size_t { lZeile29, lEingaben };
    static constexpr Ref refs[] = {feld("E6013901"), feld("E6013401"), feld("E6013801")};
    static constexpr Liste listen[] = {{1, {rZeile29}}, {2, {rZeile24, rZeile28}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_606475, einzeln(kopf_Ubar_606475.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_606475>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lZeile29); }, [&] { return a.hatWert(lEingaben); },
                     [&] {
                         const ZOKRationalNumber soll = a.minimum(a.zahl(rZeile24), a.zahl(rZeile28));
                         return a.vergleiche(UNGLEICH, a.zahl(rZeile29), soll);
                     });
    });
}

}  // namespace mirt_q35_2022
