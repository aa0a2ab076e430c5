/*
 * Looks up containers and fields by putting the path into the shared parameter vector and casting
 * the model's answer.
 */
#include "comp/mirtzok2/adapters/MetaPfadAbfrage.h"

#include "kalvorrules/meta/MetaSchluessel.h"

namespace mirt::zok2 {

namespace kr = kalvorrules_48_0;
namespace sk = kr::schluessel;

// The returned vector is overwritten by the next lookup. Its one element must stay a std::string,
// or the cast throws.
const std::vector<boost::any>& MetaPfadAbfrage::mit(const std::string& pfad) const {
    boost::any_cast<std::string&>(parameter.front()).assign(pfad);
    return parameter;
}

const kr::IMetaContainer* MetaPfadAbfrage::container(const std::string& pfad) const {
    static const std::string schluessel = sk::formular::MetaContainer::text;
    // The cast needs exactly this pointer type, const included.
    return boost::any_cast<const kr::IMetaContainer*>(meta->getWertParams(schluessel, mit(pfad)));
}

const kr::IMetaFeld* MetaPfadAbfrage::feld(const std::string& pfad) const {
    static const std::string schluessel = sk::formular::MetaFeld::text;
    return boost::any_cast<const kr::IMetaFeld*>(meta->getWertParams(schluessel, mit(pfad)));
}

}  // namespace mirt::zok2
