// The display information of a field or of the whole form as the framework
// hands it over: values by (key, qualifier). Lookups never fail; a missing
// entry reads as "null".
#pragma once

#include <map>
#include <string>
#include <utility>

namespace kalvorrules_48_0 {

class DisplayInfoMap {
public:
    // Inserts the entry, replacing one with the same key pair. An empty key
    // raises std::runtime_error and leaves the map unchanged.
    void add(const std::string& key, const std::string& qualifier, const std::string& value);
    // The value under (key, ""), or "null".
    const std::string& get(const std::string& key) const;
    // The value under (key, qualifier), or "null".
    const std::string& getQualifiziert(const std::string& key, const std::string& qualifier) const;

    bool empty() const { return eintraege_.empty(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> eintraege_;
};

}  // namespace kalvorrules_48_0
