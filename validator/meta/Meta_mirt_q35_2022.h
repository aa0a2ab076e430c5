#pragma once

#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaDatenartVZApp.h"

#include <boost/any.hpp>

#include <set>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
class IMetaDataValidierung;
}

namespace mirt_q35_2022 {

// The form's meta model object: the engine's meta model of the form Q35,
// 2022, built from the form's constant tables, with the characters permitted
// in field values. One instance per process, created on first use; read-only
// afterwards.
class Meta_mirt_q35_2022 : public kalvorrules_48_0::IMetaDatenartVZApp {
public:
    Meta_mirt_q35_2022();

    // The process-wide instance. A construction that fails leaves none, and
    // the next call tries again; concurrent first calls construct once.
    static Meta_mirt_q35_2022& getInstance();

    // The validator's information by key, compared byte for byte:
    // "Datenart", "AppVersion", "Version", "Anwendung", "BranchUrsprung",
    // "VZ" (std::string), "Dezimaltrenner" (char), "VZbasiert", "A12DV" (bool).
    // Any other key throws std::runtime_error.
    static boost::any getInformation(const std::string& schluessel);

    // Forwarded to the model unchanged.
    const std::set<std::string>& getEigenschaften() const override { return meta_.getEigenschaften(); }
    const std::string& getName() const override { return meta_.getName(); }
    const boost::any& getWert(const std::string& key) const override { return meta_.getWert(key); }
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override {
        return meta_.getWertParams(key, parameter);
    }

    // The validation lookups of the form (field numbers, "VZ", ...).
    const kalvorrules_48_0::IMetaDataValidierung& getMetaDataValidierung() const {
        return meta_.getMetaDataValidierung();
    }

private:
    kalvorrules_48_0::MetaDatenartVZApp meta_;
};

}  // namespace mirt_q35_2022
