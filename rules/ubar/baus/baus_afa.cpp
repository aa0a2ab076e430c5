// The rules of the depreciation group (/UBAR/BAus/AfA). Every rule is a row
// of baus_afa.def.
//
// Kept as the rules state them: the carried amounts test presence only (a
// stored 0 is given); a register field of a group the declaration lacks is
// addressable and empty in a full run; the register side of a transfer is
// read before the main-form field; Ubar_600563 is silent without a legal
// form, and Ubar_600573 reports on a sum that is only partly known.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/baus/baus_afa.def"
#include "rules/frame/Zeilenmakros.h"

}  // namespace mirt_q35_2022
