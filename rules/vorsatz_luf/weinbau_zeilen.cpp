// The rules of the viticulture lines 6 to 11 (/LuF/Weinbau): each line's
// reference amount, quantity and expenses by themselves. Line 6 has two
// directed presence rules and an exact product; lines 7 to 11 one
// given-together rule each and a product rounded up to the cent. All are
// rows of weinbau_zeilen.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/vorsatz_luf/weinbau_zeilen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
