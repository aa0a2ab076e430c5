// The total of the partners' special business income
// (/SE/Sonderberechnung/Sonder_BEin/GesamtSum). The rows are in
// bein_gesamt.def; there are no hand-written rules.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/se/bein_gesamt.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
