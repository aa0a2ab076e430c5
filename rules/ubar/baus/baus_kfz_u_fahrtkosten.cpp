// The rules of the vehicle and travel costs (/UBAR/BAus/KFZ_u_Fahrtkosten).
// The rows are in baus_kfz_u_fahrtkosten.def; the hand-written one follows.
//
// Kept as the rules state them: Ubar_600562 reports at line 85 also when it
// is empty (line 19 alone) and counts a stored 0 as a value.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"
#include "rules/ubar/baus/Ausgaben.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/baus/baus_kfz_u_fahrtkosten.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// Line 85 above 0 while each of lines 81 to 84 is 0 or empty. An empty line
// compares as 0 (undecided); the emptiness test is asked only when the
// comparison gave 2, that is for a value other than 0 or an instance that
// is not addressable, and then fails too.
MIRT_REGEL(Ubar_600564) {
    static constexpr Ref kosten[] = {feld("E6005801"), feld("E6005903"), feld("E6006003"), feld("E6006103")};
    static constexpr ausgaben::Korrektur regel =
        ausgaben::korrektur(bereichVon(gestalt::SINGLE(7), kopf_Ubar_600564.anker), feld("E6002701"), kosten);
    ausgaben::laufe(kopf_Ubar_600564, regel, texte<kopf_Ubar_600564>(), validator, kontext, einschraenkung);
}

}  // namespace mirt_q35_2022
