// The rules of the viticulture total of line 12, the choice of the actual
// expenses (line 5) and the confirmation of line 4 (/LuF/Allg, /LuF/Weinbau).
// Every rule is a row of weinbau_summen.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/vorsatz_luf/weinbau_summen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
