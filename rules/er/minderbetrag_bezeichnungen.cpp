// The designation of the rows with an amount in the decrease-amount lists
// that bezeichnungen.def leaves out. Every rule is a row of
// minderbetrag_bezeichnungen.def; an amount of 0 is an amount.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/minderbetrag_bezeichnungen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
