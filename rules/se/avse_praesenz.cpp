// Amounts declared on one side of SE and the partner's AVSE only, matched by
// participant key. The rows are in avse_praesenz.def; there are no
// hand-written rules.
//
// Kept as intended: unlike the comparisons of avse_abgleich.def these rules
// do not require the SE key field; a key that only AVSE has reports at the
// engine's not-found participant of SE.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/se/avse_praesenz.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
