// The designation of every row with an amount in six decrease-amount lists
// (the other seven are in bezeichnungen.def). Rows of
// minderbetrag_bezeichnungen.def; an amount of 0 is an amount.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/minderbetrag_bezeichnungen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
