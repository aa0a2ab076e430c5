/*
 * Builds the plug-in's constant texts by including one table several times, each time with other
 * macros defined, so a name or property is changed in the table and not here. The namespace-scope
 * objects are filled at load time, so a static initialiser in another source file can't rely on
 * them.
 */
#include "ubar_q35/PluginKonstanten.h"

#include "util/StringConversion.h"

#include <cstring>

namespace mirt::ubar_q35 {

namespace {

// The build stamps stay in the library as constant data.
#define MIRT_PLUGIN_STAMP(kind, text) [[gnu::used]] const char kStempel##kind[] = text;
#include "ubar_q35/PluginTabellen.def"

// The stamp has to contain '='. The copy starts behind the first one, so a stamp ending in "=39,
// 2, 6, 0" gives "39, 2, 6, 0".
std::string nachGleichheitszeichen(const char* stempel) { return std::strchr(stempel, '=') + 1; }

mirt::zok2::PluginProperties definierendeProperties() {
    return {
#define MIRT_PLUGIN_PROPERTY(name, text) {name, text},
#define MIRT_PLUGIN_FLAG(name, value) {name, mirt::util::toString<bool>(value)},
#include "ubar_q35/PluginTabellen.def"
    };
}

}  // namespace

// Created in this order when the library is loaded.
#define MIRT_PLUGIN_NAME(text) const std::string kPluginName = text;
#define MIRT_PLUGIN_GETTER(kind, name) const std::string kGetter##kind = #name;
#include "ubar_q35/PluginTabellen.def"
const mirt::zok2::PluginProperties kPluginProperties = makePluginProperties(definierendeProperties());

mirt::zok2::PluginProperties makePluginProperties(const mirt::zok2::PluginProperties& definierend) {
    mirt::zok2::PluginProperties properties;
    properties.reserve(definierend.size() + 1);
    // The fixed pair goes in first and the loop drops its name from the list, so the name occurs
    // exactly once.
    properties.emplace_back("isBetaVersion", mirt::util::toString<bool>(false));
    for (const auto& pair : definierend)
        if (pair.first != "isBetaVersion") properties.push_back(pair);
    return properties;
}

std::string produktVersion() { return nachGleichheitszeichen(kStempelProdukt); }
std::string dateiVersion() { return nachGleichheitszeichen(kStempelDatei); }

}  // namespace mirt::ubar_q35
