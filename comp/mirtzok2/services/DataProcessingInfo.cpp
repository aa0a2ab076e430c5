/*
 * Answers questions about a flat list of name and text pairs; both readers share one linear search
 * and supply their own default when it finds nothing.
 */
#include "comp/mirtzok2/services/DataProcessingInfo.h"

#include "util/StringConversion.h"

namespace mirt::zok2 {

// The pointer leads into properties_, so a change to the list through the non-const getProperties
// can leave it dangling.
const std::string* DataProcessingInfo::find(const std::string& name) const {
    for (const auto& property : properties_)
        if (property.first == name) return &property.second;
    return nullptr;
}

unsigned int DataProcessingInfo::allowMultipleData() const {
    const std::string* value = find("allowMultipleData");
    return value != nullptr ? mirt::util::toUnsignedInt(*value) : 1u;
}

char DataProcessingInfo::validReceiver() const {
    const std::string* value = find("validReceiver");
    return value != nullptr && !value->empty() ? (*value)[0] : 'F';
}

}  // namespace mirt::zok2
