// The partners' special profit determination, part 1
// (/SE/Sonderberechnung/Ermittlung_Gewinn and the reserve lists of
// /SE/Sonderberechnung/Erg_Angabe/Rueckl_stille_Reserve). The rows are in
// ermittlung_gewinn.def; there are no hand-written rules.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/se/ermittlung_gewinn.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
