// The profit effect (line 37: line 20 minus line 34) and the taxable
// profit (line 40: line 37 plus the correction amounts of lines 38 and 39).
// Every rule is a row of gewinnauswirkung.def; an empty term counts 0 and
// leaves the comparison undecided, which reports.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/gewinnauswirkung.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
