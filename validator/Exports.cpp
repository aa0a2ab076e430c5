/*
 * Puts the validator's factory and the rule counts behind functions that let no exception out: a
 * failure turns into null or into zero counts.
 */
#include "validator/Exports.h"

#include "validator/RegelStatus.h"

#include <new>
#include <vector>

namespace mirt_q35_2022 {

const KRValidator_mirt_q35_2022* ErzeugeKRValidator_mirt_q35_2022() noexcept {
    try {
        return new KRValidator_mirt_q35_2022();
    } catch (...) {
        return nullptr;
    }
}

void ReleaseKRValidator_mirt_q35_2022(const KRValidator_mirt_q35_2022* validator) noexcept { delete validator; }

}  // namespace mirt_q35_2022

void mirt_q35_2022_rule_status(unsigned* built, unsigned* total) noexcept {
    unsigned gebaut = 0;
    unsigned gesamt = 0;
    try {
        gebaut = mirt_q35_2022::rulesBuilt();
        gesamt = mirt_q35_2022::rulesTotal();
    } catch (...) {
        // rulesBuilt may have succeeded before rulesTotal threw, so both are reset and the caller
        // gets a matching pair.
        gebaut = gesamt = 0;
    }
    if (built != nullptr) *built = gebaut;
    if (total != nullptr) *total = gesamt;
}

const char* mirt_q35_2022_missing_rule(unsigned index) noexcept {
    try {
        // Filled on the first call and then kept; if filling it throws, the static stays
        // uninitialised and the next call tries again.
        static const std::vector<const char*> fehlend = mirt_q35_2022::missingRules();
        return index < fehlend.size() ? fehlend[index] : nullptr;
    } catch (...) {
        return nullptr;
    }
}
