// The rules of the land and buildings section of the asset register
// (/AVUBAR/Grundstueck). Every rule is a row of Grundstueck.def. What the
// rows keep on purpose:
//
// - The costs column of land has no rule among the missing totals; Ubar_607700
//   checks it with a message of its own.
// - A column-total rule reports neither a total without rows nor rows without
//   a total, and a row value the formal check refused makes its column's sum
//   undefined, so the comparison is false.
// - The special depreciation of buildings (E6007045) is not part of the total
//   depreciation Ubar_607840 reconciles.
// - The negative-value rules of the closing values compare as soon as any
//   input is declared, the difference rules only when the opening value or the
//   additions are; a declared negative closing value is not tested itself.
// - An item with only a reducing movement gets both presence rules of its
//   group.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/avubar/Grundstueck.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
