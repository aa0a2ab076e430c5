// The rules of section II of the appendix SZ (/SZ/Erm_Ueber_Unterentnahme):
// the over- and under-withdrawals of lines 11 to 16 and lines 11 and 13
// against the withdrawals and contributions of the main form. Every rule is
// a row of erm_ueber_unterentnahme.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/sz/erm_ueber_unterentnahme.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
