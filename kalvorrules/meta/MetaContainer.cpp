/*
 * Keeps one container's properties in a MetaEntity, addressed by fixed positions, next to plain
 * lists of its fields and sub-containers. The constructor fills what the record supplies; addFeld
 * and addContainer then grow the lists, and setMaxIndices derives the limits along the path from
 * the parent. publiziereListen belongs last, because it copies the lists as they stand.
 */
#include "kalvorrules/meta/MetaContainer.h"

#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/meta/StringHelper.h"

#include <algorithm>

namespace kalvorrules_48_0 {

namespace k = schluessel::container;

// Built on the first call and shared by all containers; the constructor passes it to
// eigenschaften_.
const SchluesselListe& MetaContainer::schluessel() {
    static const SchluesselListe liste(k::kTexte);
    return liste;
}

MetaContainer::MetaContainer(const MetaContainerRecord& record, const std::map<std::string, std::string>& annotationen)
    : eigenschaften_(schluessel(), this) {
    const std::string pfad = record.path != nullptr ? record.path : "";
    eigenschaften_.setzeAn(schluessel::stelle(k::Name::position), letzterPfadteil(pfad));
    eigenschaften_.setzeAn(schluessel::stelle(k::PfadName::position), pfad);
    if (record.maxIndex != 0) {
        eigenschaften_.setzeAn(schluessel::stelle(k::MaxIndex::position),
                               static_cast<k::MaxIndex::Typ>(record.maxIndex));
    }
    if (record.maxUsb != -1) {
        eigenschaften_.setzeAn(schluessel::stelle(k::MaxUSB::position), static_cast<k::MaxUSB::Typ>(record.maxUsb));
    }
    // A typed null is stored, so the property exists with its proper type even though there is no
    // field to point to.
    eigenschaften_.setzeAn(schluessel::stelle(k::USBIndexFeld::position), k::USBIndexFeld::Typ(nullptr));
    // The property holds the address of indexFelder_, so fields that addFeld appends later show up
    // without publishing. It also ties the property to this object's place in memory.
    eigenschaften_.setzeAn(schluessel::stelle(k::IndexFields::position), k::IndexFields::Typ(&indexFelder_));
    if (record.indexFieldNames != nullptr && record.indexFieldNames[0] != '\0') {
        split(record.indexFieldNames, ',', indexFeldNamen_);
    }
    if (!annotationen.empty()) {
        eigenschaften_.setzeAn(schluessel::stelle(k::Annotation::position), annotationen);
    }
}

const std::string& MetaContainer::getName() const {
    return boost::any_cast<const std::string&>(eigenschaften_.wertAn(schluessel::stelle(k::Name::position)));
}

const std::string& MetaContainer::getPfad() const {
    return boost::any_cast<const std::string&>(eigenschaften_.wertAn(schluessel::stelle(k::PfadName::position)));
}

// Only the annotation lookup uses the parameters; for any other key they are ignored.
boost::any MetaContainer::getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const {
    if (key == k::Annotation::text) {
        return eigenschaften_.getAnnotation(key, parameter);
    }
    return getWert(key);
}

// The container keeps the bare pointer, so the field must outlive it. "Name" and "PfadName" must
// be set before the call, because index membership is decided here once.
void MetaContainer::addFeld(const IMetaFeld* feld) {
    felder_.push_back(feld);
    if (indexFeldNamen_.empty()) {
        return;
    }
    const auto istIndexName = [this](const std::string* name) {
        return name != nullptr &&
               std::find(indexFeldNamen_.begin(), indexFeldNamen_.end(), *name) != indexFeldNamen_.end();
    };
    // The pointer form of any_cast gives null instead of throwing when a property holds no text,
    // and istIndexName treats null as no match.
    if (istIndexName(boost::any_cast<std::string>(&feld->getWert("Name"))) ||
        istIndexName(boost::any_cast<std::string>(&feld->getWert("PfadName")))) {
        indexFelder_.push_back(feld);
    }
}

void MetaContainer::addContainer(const IMetaContainer* kind) { unterContainer_.push_back(kind); }

// A parent with {0, 5} and a maxIndex of 3 give {0, 5, 3}. The parent's list is read here, so
// parents have to be set before their children.
void MetaContainer::setMaxIndices(const IMetaContainer* parent, std::uint32_t maxIndex) {
    k::MaxIndices::Typ indizes;
    if (parent != nullptr) {
        const k::MaxIndices::Typ& oben = wertVon<k::MaxIndices>(*parent);
        indizes.reserve(oben.size() + 1);
        indizes = oben;
    }
    indizes.push_back(static_cast<std::int32_t>(maxIndex));
    eigenschaften_.setzeAn(schluessel::stelle(k::MaxIndices::position), std::move(indizes));
}

void MetaContainer::publiziereListen() {
    eigenschaften_.setzeAn(schluessel::stelle(k::ContainerListe::position), unterContainer_);
    eigenschaften_.setzeAn(schluessel::stelle(k::FelderListe::position), felder_);
}

const std::vector<std::int32_t>& MetaContainer::getMaxIndices() const {
    return boost::any_cast<const k::MaxIndices::Typ&>(
        eigenschaften_.wertAn(schluessel::stelle(k::MaxIndices::position)));
}

}  // namespace kalvorrules_48_0
