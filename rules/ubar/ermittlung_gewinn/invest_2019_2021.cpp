// The rules of the add-backs of the investment deductions of 2019 to 2021
// (/UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm3 to _VZm1) and the
// legal-form check of every investment total, which is keyed under the 2018
// group. Every rule is a row of invest_2019_2021.def. As intended: a stored 0
// is a value for the row checks; the missing-total check counts a row holding
// a reduction alone; the limits of 2019 need both period fields empty (40 %)
// or both given (50 %), so one period field alone turns both off, while the
// limits of 2020 and 2021 ignore the period; an empty kind of income turns
// every limit off; a value equal to its limit passes.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/ermittlung_gewinn/invest_2019_2021.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
