// The participant block of the supplementary balance ER (/ER/Bet). Every
// rule is a row of beteiligte.def. The agreement rules with SE run over every
// key of both groups and ignore the restriction (as intended: a call for one
// participant still compares all).

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/beteiligte.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
