// The rules of the flat-rate forestry expenses (/LuF/Forst_BAus_P51, lines
// 13 to 16). Every rule is a row of forst.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/vorsatz_luf/forst.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
