/*
 * Hands out one validator for the form, built on the first call and shared.
 */
#include "ubar_q35/FormValidator.h"

#include "validator/KRValidator_mirt_q35_2022.h"

namespace mirt::ubar_q35 {

kalvorrules_48_0::IKRValidator* getFormValidator() {
    static mirt_q35_2022::KRValidator_mirt_q35_2022 validator;
    return &validator;
}

}  // namespace mirt::ubar_q35
