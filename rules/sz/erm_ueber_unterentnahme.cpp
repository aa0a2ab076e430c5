// The rules of section II of the appendix SZ (/SZ/Erm_Ueber_Unterentnahme).
// Every rule is a row of erm_ueber_unterentnahme.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/sz/erm_ueber_unterentnahme.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
