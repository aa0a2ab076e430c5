// The rules of the viticulture lines 6 to 11 (/LuF/Weinbau). Every rule is
// a row of weinbau_zeilen.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/vorsatz_luf/weinbau_zeilen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
