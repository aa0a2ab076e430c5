// The participant block of the supplementary balance ER (/ER/Bet): name and
// tax-office number required for every participant with an ER, and its four
// items against the SE participant with the same participant key. All six
// are rows of beteiligte.def. The agreement rules run over every key of both
// groups and ignore the restriction (as intended: a call for one
// participant still compares all).

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/beteiligte.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
