// The rules of section III of the appendix SZ (/SZ/Erm_Entnahmeueberschuss).
// Every rule is a row of erm_entnahmeueberschuss.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/sz/erm_entnahmeueberschuss.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
