// The rules of the limited-deductible expenses (/UBAR/BAus/Beschr_abziehbar).
// The rows are in baus_beschr_abziehbar.def; the hand-written one follows.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"
#include "rules/ubar/baus/Ausgaben.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/baus/baus_beschr_abziehbar.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// The register's depreciation of the study room's building part (AVUBAR
// line 8) above the two line-70 totals added with the engine's +, when one
// of them is given (an empty one counts 0), or above 0 when both are empty.
// The second chain is reached only when the first gave 2.
MIRT_REGEL(Ubar_607908) {
    static constexpr Bereich bereich = bereichVon(gestalt::SINGLE(8), kopf_Ubar_607908.anker);
    static constexpr ausgaben::UntergrenzeSumme regel =
        ausgaben::untergrenzeSumme(bereich, feld("E6003101"), feld("E6005102"), feld("E6007139"));
    ausgaben::laufe(kopf_Ubar_607908, regel, texte<kopf_Ubar_607908>(), validator, kontext, einschraenkung);
}

}  // namespace mirt_q35_2022
