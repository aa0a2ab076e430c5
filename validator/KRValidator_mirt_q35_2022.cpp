#include "validator/KRValidator_mirt_q35_2022.h"

#include "validator/meta/Meta_mirt_q35_2022.h"

#include <stdexcept>

namespace mirt_q35_2022 {

void KRValidator_mirt_q35_2022::checkAll(kalvorrules_48_0::IDaten*, const kalvorrules_48_0::Applikationsbedingungen&,
                                         kalvorrules_48_0::IErgebnis*, const kalvorrules_48_0::ValidierungsModus&,
                                         kalvorrules_48_0::ILogger*) const {
    throw std::runtime_error("Validator_mirt_q35_2022::checkAll() ist noch nicht verfügbar");
}

void KRValidator_mirt_q35_2022::check(kalvorrules_48_0::IDaten*, const std::set<kalvorrules_48_0::IIdentifier*>&,
                                      const kalvorrules_48_0::Applikationsbedingungen&, kalvorrules_48_0::IErgebnis*,
                                      const kalvorrules_48_0::ValidierungsModus&, kalvorrules_48_0::ILogger*) const {
    throw std::runtime_error("Validator_mirt_q35_2022::check() ist noch nicht verfügbar");
}

kalvorrules_48_0::IMetaDatenartVZApp* KRValidator_mirt_q35_2022::getMeta() const {
    return &Meta_mirt_q35_2022::getInstance();
}

boost::any KRValidator_mirt_q35_2022::getInformation(const std::string& key) const {
    return Meta_mirt_q35_2022::getInformation(key);
}

}  // namespace mirt_q35_2022
