#pragma once

// The information map the plug-in hands to the host with every registration.

#include <boost/any.hpp>

#include <functional>
#include <map>
#include <string>

namespace mirt::ubar_q35 {

// The form's information by key, as the validator's getInformation gives it.
using InformationsAbfrage = std::function<boost::any(const std::string&)>;

// Asks "Version" (stored as "Label-Information"), "BranchUrsprung"
// ("Branch-Information"), "Datenart" and "VZbasiert"; a bool true adds "VZ"
// as "Veranlagungszeitraum", false "AppVersion" as "Version", any other
// answer neither. Only non-empty std::string answers are stored, entries are
// never overwritten, and ("ZOK Runtime-Version", "48_0") comes last.
std::map<std::string, std::string> buildPluginInformation(const InformationsAbfrage& abfrage);

}  // namespace mirt::ubar_q35
