// The rules of the intangible assets in the asset register
// (/AVUBAR/Immaterielle_WG). Every rule is a row of Immaterielle_WG.def.
// What the rows keep on purpose:
//
// - The list lies one level nearer the root than the other asset groups: its
//   rows are at level 2, and the rows rules count the repetitions of that
//   level (tuples of five positions).
// - Item and sum of a column are not neighbours (the cost E6007245 goes with
//   the sum E6007224); the rows name each pair.
// - The negative-value rules of the closing values compare as soon as any
//   input is declared, the difference rules only when the opening value or the
//   additions are; a declared negative closing value is not tested itself.
// - An item with only a reducing movement gets both presence rules.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/avubar/Immaterielle_WG.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
