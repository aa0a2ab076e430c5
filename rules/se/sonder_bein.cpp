// The line items of the partners' special business income
// (/SE/Sonderberechnung/Sonder_BEin), over every participant. The rows are
// in sonder_bein.def; there are no hand-written rules.
//
// Kept as intended: the pair rule is silent for a designation without an
// amount and for an amount 0 without a designation; an amount that is not
// addressable makes the sum undefined, so the sum rule stays silent.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/se/sonder_bein.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
