// The participant-key rules of the partner appendices AVSE, ER and SE, each
// over every instance of its appendix. They report formal errors on the key
// field, which the engine then counts as not addressable for the rest of the
// run. The validator's participant check runs them before every other rule
// of a full run, the preliminary checker those of an appendix whose key field
// a partial run is given. Every rule is a row of beteiligter.def.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/vorsatz_luf/beteiligter.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
