#pragma once

// What the plug-in tells the host about itself: its name, the export names
// of its service getters, its version texts and its property list. The
// texts come from PluginTabellen.def.

#include "comp/mirtzok2/services/DataProcessingInfo.h"

#include <string>

namespace mirt::ubar_q35 {

extern const std::string kPluginName;
extern const std::string kGetterDataProcessing;
extern const std::string kGetterProcessingInformation;
extern const std::string kGetterSchemaResolution;
extern const std::string kGetterSelectList;
// The plug-in property list: ("isBetaVersion", "false") and the defining list.
extern const mirt::zok2::PluginProperties kPluginProperties;

// ("isBetaVersion", "false"), then every pair of the defining list in its
// order whose name is not "isBetaVersion".
mirt::zok2::PluginProperties makePluginProperties(const mirt::zok2::PluginProperties& definierend);

// The texts after '=' of the two build stamps: "39, 2, 6, 0" and
// "2023, 39, 2, 6".
std::string produktVersion();
std::string dateiVersion();

}  // namespace mirt::ubar_q35
