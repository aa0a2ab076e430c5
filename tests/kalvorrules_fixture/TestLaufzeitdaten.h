#pragma once

// Runtime data of a test run, loaded as the formal check loads it: the
// accepted values in identifier order, then the standard values of missing
// participant keys (initialisiere), then the instances with formal errors
// (berechneWiederholungen).
//
//   test::TestMetaDaten meta;
//   test::TestLaufzeitdaten lauf(meta);
//   lauf.wert("E6300010", {2, 1, 1}, "12,50").fehler("E6300010", {2, 3, 1});
//   RuntimeData& daten = lauf.lade();

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"
#include "kalvorrules/runtime/RuntimeData.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0::test {

class TestLaufzeitdaten {
public:
    explicit TestLaufzeitdaten(const IMetaDataValidierung& meta);

    // A value as delivered and in internal form (the same text unless given).
    TestLaufzeitdaten& wert(const std::string& uniqueName, IndexVektor indizes, const std::string& wert, int usb = -2);
    TestLaufzeitdaten& wert(const RtInternalIdentifier& identifier, const std::string& wert, const std::string& intern);
    // An instance with a formal error (recorded in external form, by path).
    TestLaufzeitdaten& fehler(const std::string& uniqueName, IndexVektor indizes, int usb = -2);
    // The given fields of a partial run (set before loading).
    TestLaufzeitdaten& teilvalidierung(const std::set<IIdentifier*>& felder);

    // Loads once and hands out the runtime data.
    RuntimeData& lade();
    RuntimeData& daten() { return *daten_; }

private:
    const IMetaDataValidierung& meta_;
    DisplayInfoMap anzeige_;
    DarstellungsInformation darstellung_;
    std::unique_ptr<RuntimeData> daten_;
    std::map<RtInternalIdentifier, std::pair<std::string, std::string>> werte_;
    std::vector<RtExternalIdentifier> fehler_;
    bool geladen_ = false;
};

}  // namespace kalvorrules_48_0::test
