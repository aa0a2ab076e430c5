// The same column checks for the remaining decrease-amount classes (shares,
// other financial assets, current assets, reserves, other corrections).
// Every rule is a row of minderbetrag_uebrige.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/minderbetrag_uebrige.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
