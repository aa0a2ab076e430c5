// The grand totals of lines 20 and 34 against the column (c) totals of
// their classes. Every rule is a row of gesamtsummen.def. A class total the
// formal check refuses is not addressable: it adds nothing to the sum, and
// isLeer over it is false, so the lone-target rule stays silent beside the
// formal error.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/gesamtsummen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
