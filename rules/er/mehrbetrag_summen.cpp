// The column totals of the ER increase amounts against their rows, per
// participant. Every rule is a row of mehrbetrag_summen.def. A class whose
// Sum line is absent has an empty total, so its rows are reported.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/mehrbetrag_summen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
