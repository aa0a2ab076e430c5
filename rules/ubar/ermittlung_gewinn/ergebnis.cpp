// The rules of the totals carried into the profit computation (lines 89 and
// 90), of the corrected, taxable and partnership profit (lines 104 to 110)
// and of the limits of lines 91 to 96. Every rule is a row of ergebnis.def.
// As intended: an empty term counts 0 in every sum and in the fold of line
// 104, and the fold needs one of its terms given; the presence rules of lines
// 104, 107 and 109 run once per declaration, also without UBAR; the cap of
// line 91 and the block limits accept a value equal to the limit; the
// restructuring lines of a corporation report at line 93 whichever line
// holds the amount.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/ermittlung_gewinn/ergebnis.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
