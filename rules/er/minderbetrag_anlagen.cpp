// The column totals of the ER decrease amounts of the fixed-asset classes
// against their rows, per participant. Every rule is a row of
// minderbetrag_anlagen.def. A class whose Sum line is absent has an empty
// total, so its rows are reported.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/minderbetrag_anlagen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
