// The closing book values and their completeness in the fixed-asset groups
// of the partners' asset register (/AVSE). Every rule is a row of the .def
// files included below.
//
// Kept as intended, as the rules are defined:
// - the mismatch rule is silent when the computed value C is below 0, so a
//   wrong closing value with a negative C gives only the negative finding;
// - C = 0 is never negative;
// - a closing value with neither begin value nor additions is checked by the
//   negative rule alone;
// - the closing sum's second completeness rule counts only begin value and
//   additions as its basis, the row's counts its reducing columns as well,
//   so the two completeness rules of a row can report together;
// - an evaluation error names the range's first tuple (row 1 of the
//   participant under the dispatcher), whichever row raised it.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/avse/buchwert_summen.def"
#include "rules/avse/buchwert_zeilen.def"
#include "rules/avse/vollstaendigkeit_summen.def"
#include "rules/avse/vollstaendigkeit_zeilen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
