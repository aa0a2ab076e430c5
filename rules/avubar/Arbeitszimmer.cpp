// The rules of the study room in the asset register (/AVUBAR/Arbeitszimmer,
// its share of the land and its share of the building). Every rule is a row
// of Arbeitszimmer.def. What the rows keep on purpose:
//
// - The share of the land has no depreciation column, so its closing value is
//   opening + additions - disposals.
// - The negative-value rules of the closing values compare as soon as any
//   input is declared, the difference rules only when the opening value or the
//   additions are; a declared negative closing value is not tested itself.
// - An item with only a reducing movement gets both presence rules of its
//   group.
// - A row value the formal check refused makes its column's sum undefined, so
//   the column's reconciliation finds nothing.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/avubar/Arbeitszimmer.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
