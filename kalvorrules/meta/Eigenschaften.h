// The published properties of a format definition: a few values by key,
// fixed at construction.
#pragma once

#include <boost/any.hpp>

#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class Eigenschaften {
public:
    // Sets the value under the key, replacing an earlier one.
    void setze(const std::string& key, boost::any wert) {
        for (auto& eintrag : eintraege_) {
            if (eintrag.first == key) {
                eintrag.second = std::move(wert);
                return;
            }
        }
        eintraege_.emplace_back(key, std::move(wert));
    }
    // The value under the key, `sonst` for a key without value.
    const boost::any& get(const std::string& key, const boost::any& sonst) const {
        for (const auto& eintrag : eintraege_) {
            if (eintrag.first == key) {
                return eintrag.second;
            }
        }
        return sonst;
    }

private:
    std::vector<std::pair<std::string, boost::any>> eintraege_;
};

}  // namespace kalvorrules_48_0
