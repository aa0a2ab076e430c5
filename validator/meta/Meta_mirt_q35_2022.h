#pragma once

#include <boost/any.hpp>

#include <string>

namespace mirt_q35_2022 {

// The form's meta model object. Its information by key needs no instance;
// the instance side (the engine's meta-model root over the form's tables)
// joins it once the engine's meta model is there.
class Meta_mirt_q35_2022 {
public:
    // The validator's information by key, compared byte for byte:
    // "Datenart", "AppVersion", "Version", "Anwendung", "BranchUrsprung",
    // "VZ" (std::string), "Dezimaltrenner" (char), "VZbasiert", "A12DV" (bool).
    // Any other key throws std::runtime_error.
    static boost::any getInformation(const std::string& schluessel);
};

}  // namespace mirt_q35_2022
