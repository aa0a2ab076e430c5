/*
 * Flattens a container tree of the meta model into one list of field pointers, parents before
 * children.
 */
#include "comp/mirtzok2/adapters/CollectMetaFelder.h"

namespace mirt::zok2 {

void collectMetaFelder(const kalvorrules_48_0::IMetaContainer* container,
                       std::vector<const kalvorrules_48_0::IMetaFeld*>& felder) {
    // Casting to a reference avoids copying the vector.
    const auto& eigene =
        boost::any_cast<const std::vector<const kalvorrules_48_0::IMetaFeld*>&>(container->getWert("FelderListe"));
    felder.insert(felder.end(), eigene.begin(), eigene.end());
    const auto& kinder = boost::any_cast<const std::vector<const kalvorrules_48_0::IMetaContainer*>&>(
        container->getWert("ContainerListe"));
    // Ends at containers whose "ContainerListe" is empty; a leaf needs that list too.
    for (const kalvorrules_48_0::IMetaContainer* kind : kinder) collectMetaFelder(kind, felder);
}

}  // namespace mirt::zok2
