// The rules of /UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm1 (the
// add-backs of 2021, line 99). Every rule is a row of
// investabzugsbetrag_p7g_vzm1.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/ermittlung_gewinn/investabzugsbetrag_p7g_vzm1.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
