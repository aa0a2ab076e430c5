// Every column total of the ER decrease amounts of the eight fixed-asset
// classes against its rows, per participant: rows without a total, and a
// total that differs from the exact sum of its rows 1 to 99. Rows of
// minderbetrag_anlagen.def. A class whose Sum line is absent has an empty
// total, so its rows are reported.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/minderbetrag_anlagen.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
