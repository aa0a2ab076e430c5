// The rules of the tax adviser's cooperation (/UBAR/Steuerberater). Every
// rule is a row of steuerberater.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/steuerberater.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
