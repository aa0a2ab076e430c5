// The rules of the financial assets in the asset register
// (/AVUBAR/Finanzanlage/Unternehmensanteile and /Andere). Every rule is a row
// of Finanzanlage.def. What the rows keep on purpose:
//
// - The lists lie at level 3 (tuples of six positions), as the movable assets.
// - The closing value is opening + additions - disposals; the difference rules
//   compare only when the opening value or the additions are declared, the
//   negative-value rules as soon as any input is, and a difference rule is
//   silent while the computed value is negative.
// - On the sums the closing value alone starts the missing-basis rule; on the
//   rows the closing value or the disposals do, so a row with disposals only
//   draws both presence rules of its group and a sum with disposals only one.
// - A value the formal check refused silences both directions of a presence
//   pair: it counts as not given for hatWert and as not empty for isLeer.
// - Ubar_600649 reads the disposals sum only (not the rows) and the main
//   form's two correction fields, each of which, also 0, silences it; it runs
//   once per declaration and also finds the main form's group missing
//   altogether.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/avubar/Finanzanlage.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
