// The rules of the partners' asset register (/AVSE) for the financial assets,
// the current assets, the pooled items and the total of release amounts.
// Every rule is a row of the .def files included below (written by
// scripts/gen_avse_finanz_regeln.py).
//
// Kept as intended, as the rules are defined:
// - in the pool of the fourth earlier year a declared 0 counts as not given
//   for the first field of AVSE_659003 and AVSE_659004;
// - AVSE_659006 stays silent when only the year's release is declared,
//   although its text speaks of the earlier years;
// - a release declared without a base is reported by the negative residual
//   value rule (0 - release < 0);
// - a release above the begin value is reported by AVSE_656959 like one
//   below it;
// - both rules of an earlier year's pool, and both row rules of a closing
//   value, can report the same anchor;
// - an evaluation error names the first tuple of the range.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/avse/finanz_bezeichnung.def"
#include "rules/avse/finanz_summe_fehlt.def"
#include "rules/avse/finanz_summe_abgleich.def"
#include "rules/avse/finanz_schlusswert.def"
#include "rules/avse/sammelposten_restwert.def"
#include "rules/avse/sammelposten_vzm4.def"
#include "rules/avse/aufloesung_gesamt.def"
#include "rules/avse/sammelposten_praesenz.def"
#include "rules/avse/sammelposten_vzm4_leer.def"
#include "rules/avse/schlusswert_praesenz.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
