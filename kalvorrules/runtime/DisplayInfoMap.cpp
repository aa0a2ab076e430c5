/*
 * Stores display texts by key and qualifier and returns them by reference, falling back to one
 * shared text when nothing matches.
 */
#include "kalvorrules/runtime/DisplayInfoMap.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

const std::string& nullText() {
    // Static, so that the reference returned for a missing entry stays valid after the call.
    static const std::string text("null");
    return text;
}

}  // namespace

void DisplayInfoMap::add(const std::string& key, const std::string& qualifier, const std::string& value) {
    if (key.empty()) {
        throw std::runtime_error("Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel = '" + key +
                                 "', Wert = '" + value + "')");
    }
    eintraege_[std::make_pair(key, qualifier)] = value;
}

// The temporary qualifier serves only the search; the result refers to a map entry or the shared
// text.
const std::string& DisplayInfoMap::get(const std::string& key) const { return getQualifiziert(key, std::string()); }

const std::string& DisplayInfoMap::getQualifiziert(const std::string& key, const std::string& qualifier) const {
    const auto it = eintraege_.find(std::make_pair(key, qualifier));
    return it == eintraege_.end() ? nullText() : it->second;
}

}  // namespace kalvorrules_48_0
