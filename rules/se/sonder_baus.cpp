// The line items of the partners' special business expenses
// (/SE/Sonderberechnung/Sonder_BAus), over every participant. The rows are
// in sonder_baus.def; there are no hand-written rules.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/se/sonder_baus.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
