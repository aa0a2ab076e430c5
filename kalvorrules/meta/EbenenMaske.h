// Tests on the partial-validation level mask: one bit per index level, bit 0
// the sub-area level; empty in a full run.
#pragma once

#include <cstddef>
#include <vector>

namespace kalvorrules_48_0 {

using EbenenMaske = std::vector<bool>;

// True when the mask is empty, when `ebene` is at or past the mask's last
// position, or when the bit at `ebene` is set.
inline bool istEbeneGesetzt(const EbenenMaske& maske, std::size_t ebene) {
    return maske.empty() || ebene + 1 >= maske.size() || maske[ebene];
}

// True when the mask is empty, else the mask's last bit.
inline bool istLetzteEbeneGesetzt(const EbenenMaske& maske) { return maske.empty() || maske.back(); }

}  // namespace kalvorrules_48_0
