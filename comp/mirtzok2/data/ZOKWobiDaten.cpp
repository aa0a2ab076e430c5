/*
 * Keeps the reference ids in one map and hands out iterators over it. A lookup never inserts: a
 * field without an entry and a field stored with an empty reference id both come back as an empty
 * text.
 */
#include "comp/mirtzok2/data/ZOKWobiDaten.h"

namespace mirt::zok2 {

namespace kr = kalvorrules_48_0;

ZOKWobiDaten::~ZOKWobiDaten() = default;

std::string ZOKWobiDaten::getReferenzId(const kr::IIdentifier* id) const {
    if (id == nullptr) {
        return std::string();
    }
    const auto it = referenzIds.find(pruefeSchluessel(*id));
    return it == referenzIds.end() ? std::string() : it->second;
}

void ZOKWobiDaten::setReferenzId(const kr::IIdentifier& id, const std::string& referenzId) {
    eintragFuer(referenzIds, id).first->second = referenzId;
}

kr::IWobiDatenIterator* ZOKWobiDaten::createIterator() const {
    return new ZOKWobiDatenIterator(referenzIds.begin(), referenzIds.end());
}

ZOKWobiDatenIterator::~ZOKWobiDatenIterator() = default;

}  // namespace mirt::zok2
