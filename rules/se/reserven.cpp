// The reserves totals carried into the partners' special calculation, per
// participant. The rows are in reserven.def; there are no hand-written rules.
// Each rule reports at the scheme field, also when that field is the absent
// one.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/se/reserven.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
