#pragma once

// The plug-in properties as the data-processing service carries them.

#include <string>
#include <utility>
#include <vector>

namespace mirt::zok2 {

using PluginProperties = std::vector<std::pair<std::string, std::string>>;

// Only ever a member: no virtual destructor.
class DataProcessingInfo {
public:
    explicit DataProcessingInfo(PluginProperties properties) : properties_(std::move(properties)) {}

    virtual const PluginProperties& getProperties() const { return properties_; }
    virtual PluginProperties& getProperties() { return properties_; }

    // "allowMultipleData" as an unsigned number, 1 when absent; a text that
    // is no unsigned decimal number raises the conversion's exception.
    unsigned int allowMultipleData() const;
    // The first character of "validReceiver"; 'F' when absent or empty.
    char validReceiver() const;

private:
    // The value of the first pair whose name equals the key, or null.
    const std::string* find(const std::string& name) const;

    PluginProperties properties_;
};

}  // namespace mirt::zok2
