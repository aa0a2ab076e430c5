// The rules of the current assets in the asset register
// (/AVUBAR/Umlaufvermoegen). Every rule is a row of Umlaufvermoegen.def.
// What the rows keep on purpose:
//
// - The list lies at level 2 (tuples of five positions).
// - The group has no opening book value: the closing value is acquisition
//   cost + additions - disposals, and the cost takes the opening value's
//   place in the presence rules.
// - The difference rules compare only when the cost or the additions are
//   declared and are silent while the computed value is negative; the
//   negative-value rules compare as soon as any input is declared.
// - A value the formal check refused silences both directions of a presence
//   pair.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/avubar/Umlaufvermoegen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
