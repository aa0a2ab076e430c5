// The designation of the rows of the ER lists that carry an amount. Every
// rule is a row of bezeichnungen.def. An amount of 0 is an amount: the rows
// test presence.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/bezeichnungen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
