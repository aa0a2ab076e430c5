#pragma once

// Rule functions for dispatch tests that record their calls with the
// arguments they got, and a clock for predictable timing lines.

#include "validator/api/R_mirt_q35_2022.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mirt_q35_2022::test {

struct Aufruf {
    std::string regel;
    R_mirt_q35_2022* validator;
    kalvorrules_48_0::MainValidatorController* kontext;
    const std::vector<int>* restriktion;
};
inline std::vector<Aufruf> aufrufe;

// Records its call under the name C.
template <char C>
void regel(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>* r) {
    aufrufe.push_back({std::string(1, C), v, k, r});
}

// A clock that advances 2500 ns per reading: every timing line shows 2 microsec.
inline std::int64_t uhr() {
    static std::int64_t t = 0;
    return t += 2500;
}

}  // namespace mirt_q35_2022::test
