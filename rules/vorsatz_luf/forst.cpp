// The rules of the flat-rate forestry expenses (/LuF/Forst_BAus_P51, lines
// 13 to 16): the application, receipts and flat rates given together, the
// rates of 20 and 55 percent rounded up to the cent, the total of line 16,
// and the receipts against the business receipts of the main form. All are
// rows of forst.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/vorsatz_luf/forst.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
