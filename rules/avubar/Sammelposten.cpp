// The rules of the pooled items in the asset register: the pool of the year
// (/AVUBAR/Sammelposten_VZ), the pools of the four years before
// (/AVUBAR/Sammelposten_VZm1 to VZm4) and the total of releases
// (/AVUBAR/GesamtSum). Every rule is a row of Sammelposten.def.
// What the rows keep on purpose:
//
// - The residual value is additions - release (the year's pool) or opening
//   value - release (the earlier pools). The difference rules need the first
//   term itself (alleHabenWert) and never test the release: an empty release
//   counts as 0, also in Ubar_606836 of the third earlier year. They are
//   silent while the computed value is negative.
// - The total of releases takes the year's pool through its sum field only,
//   not through its rows; its references to that sum field have four
//   components beside the three of the tuple.
// - The two rules of the fourth earlier year take 0 as not given and both
//   anchor at the release amount, also when it is the empty field; the total
//   of releases counts a release of 0 there as given.
// - Ubar_609007 tests the closing value first; the result is the same as in
//   the other order.
// - On the sums and the total the closing value alone starts the
//   missing-basis rule; on the rows the release or the closing value does.
// - A value the formal check refused silences both directions of a presence
//   pair.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/avubar/Sammelposten.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
