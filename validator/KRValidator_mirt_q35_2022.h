#pragma once

// The form's validator as the plug-in frame reaches it. This is its first
// form: the information by key and the meta model; the validation runs
// follow with the rule dispatch.

#include "kalvorrules/runtime/EngineInterfaces.h"

#include <boost/any.hpp>

#include <set>
#include <string>

namespace mirt_q35_2022 {

class KRValidator_mirt_q35_2022 : public kalvorrules_48_0::IKRValidator {
public:
    // Prepares nothing.
    KRValidator_mirt_q35_2022() = default;

    // Not available yet: throw std::runtime_error.
    void checkAll(kalvorrules_48_0::IDaten* daten, const kalvorrules_48_0::Applikationsbedingungen& bedingungen,
                  kalvorrules_48_0::IErgebnis* ergebnis, const kalvorrules_48_0::ValidierungsModus& modus,
                  kalvorrules_48_0::ILogger* logger) const override;
    void check(kalvorrules_48_0::IDaten* daten, const std::set<kalvorrules_48_0::IIdentifier*>& felder,
               const kalvorrules_48_0::Applikationsbedingungen& bedingungen, kalvorrules_48_0::IErgebnis* ergebnis,
               const kalvorrules_48_0::ValidierungsModus& modus, kalvorrules_48_0::ILogger* logger) const override;
    // The form's meta model (built on the first call), valid as long as the
    // validator.
    kalvorrules_48_0::IMetaDatenartVZApp* getMeta() const override;
    // The form's information by key (Meta_mirt_q35_2022::getInformation);
    // std::runtime_error for a key it does not know.
    boost::any getInformation(const std::string& key) const override;
};

}  // namespace mirt_q35_2022
