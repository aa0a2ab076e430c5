// The rules of the depreciation group (/UBAR/BAus/AfA): the itemised lists
// of the reduction amounts under § 7g (line 42) and of the low-value assets
// (line 43), the reduction amounts against the add-backs of lines 96a to 99,
// and the six amounts carried over from the asset register (lines 29 to 31,
// 41, 44 and 45), each against its register side. All are rows of
// baus_afa.def.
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
