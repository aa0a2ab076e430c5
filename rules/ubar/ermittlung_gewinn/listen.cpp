// The rules of the itemised lists of the profit computation, of the
// partial-income and partial-exemption corrections (lines 106 and 105) and
// of the change of the profit-determination method (line 102). The rows are
// in listen.def; the hand-written one follows. As intended: the three-field
// row checks have no test against 0, so an amount of 0 without a designation
// is reported; a lone total of either list is reported whatever its value;
// the missing total of line 102 counts a designation alone; a total of 0
// satisfies the end of the business.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/ermittlung_gewinn/listen.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// For a legal form of the group "TID" the total amount and the total
// correction amount of line 106 must differ in sign: both above 0, or both
// below 0, is reported. A total of 0 or an empty total (which reads as 0)
// never takes part. An unlisted legal form is a formal error, so the field
// is not addressable and the rule is silent.
MIRT_REGEL(Ubar_600658) {
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe), feld("E6006902"),
                                   feld("E6006903")};
    enum : std::size_t { rRechtsform, rRechtsformgruppe, rGesamt, rKorrektur };
    static constexpr Liste listen[] = {{1, {rRechtsform}}};
    enum : std::size_t { lRechtsform };
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600658, einzeln(kopf_Ubar_600658.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600658>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        const auto beide = [&a](std::int32_t code) {
            return kette(
                [&] {
                    const ZOKRationalNumber null = zahl("0");
                    return a.vergleiche(code, a.zahl(rGesamt), null);
                },
                [&] {
                    const ZOKRationalNumber null = zahl("0");
                    return a.vergleiche(code, a.zahl(rKorrektur), null);
                });
        };
        return kette([&] { return a.alleHabenWert(lRechtsform); }, [&] { return a.inMenge(rRechtsformgruppe, "TID"); },
                     [&] { return oder([&] { return beide(GROESSER); }, [&] { return beide(KLEINER); }); });
    });
}

}  // namespace mirt_q35_2022
