#pragma once

#include "kalvorrules/meta/IMetaEntity.h"

#include <vector>

namespace mirt::zok2 {

// Appends the container's own fields ("FelderListe") in their order, then,
// depth first, those of every child container of its "ContainerListe".
// boost::bad_any_cast when a container lacks either list; what was appended
// before stays.
void collectMetaFelder(const kalvorrules_48_0::IMetaContainer* container,
                       std::vector<const kalvorrules_48_0::IMetaFeld*>& felder);

}  // namespace mirt::zok2
