// The rules of the tax adviser's cooperation (/UBAR/Steuerberater); all three
// are rows of steuerberater.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/ubar/steuerberater.def"

}  // namespace mirt_q35_2022
