#pragma once

// The validator's exports: the factory of independent validators and the
// status of the rule set this build holds. C linkage; none of them throws.

#include "mirtapi/Export.h"
#include "validator/KRValidator_mirt_q35_2022.h"

namespace mirt_q35_2022 {

// A new, unprepared validator that the caller owns; null when it cannot be
// allocated.
MIRT_PLUGIN_EXPORT const KRValidator_mirt_q35_2022* ErzeugeKRValidator_mirt_q35_2022() noexcept;
// Deletes a validator of the factory; null is ignored.
MIRT_PLUGIN_EXPORT void ReleaseKRValidator_mirt_q35_2022(const KRValidator_mirt_q35_2022* validator) noexcept;

}  // namespace mirt_q35_2022

// The number of built rules and of all rules (one per rule row); a null argument is
// not written.
MIRT_PLUGIN_EXPORT void mirt_q35_2022_rule_status(unsigned* built, unsigned* total) noexcept;
// The name of the absent rule with that index, in list order; null past the
// last one.
MIRT_PLUGIN_EXPORT const char* mirt_q35_2022_missing_rule(unsigned index) noexcept;
