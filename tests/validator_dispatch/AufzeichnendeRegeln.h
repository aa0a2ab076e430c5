#pragma once

// Rule functions for dispatch tests that record their calls with the
// arguments they got, the recorded names and timing lines, and a clock for
// predictable timing lines.

#include "validator/api/R_mirt_q35_2022.h"

#include "tests/kalvorrules_run/AufzeichnenderLogger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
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

// Records its call under the name C (without arguments) and throws
// std::logic_error("kaputt").
template <char C>
void wirft(R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*, const std::vector<int>*) {
    aufrufe.push_back({std::string(1, C), nullptr, nullptr, nullptr});
    throw std::logic_error("kaputt");
}

// The names of the recorded calls, in order.
inline std::vector<std::string> gerufen() {
    std::vector<std::string> namen;
    for (const Aufruf& a : aufrufe) namen.push_back(a.regel);
    return namen;
}

// The texts of the logger's lines, each of which must be at the info level
// (the timing lines).
inline std::vector<std::string> infoZeilen(const kalvorrules_48_0::test::AufzeichnenderLogger& log) {
    std::vector<std::string> texte;
    for (const auto& [stufe, text] : log.zeilen) {
        EXPECT_EQ(stufe, kalvorrules_48_0::test::AufzeichnenderLogger::Info) << text;
        texte.push_back(text);
    }
    return texte;
}

// A clock that advances 2500 ns per reading: every timing line shows 2 microsec.
inline std::int64_t uhr() {
    static std::int64_t t = 0;
    return t += 2500;
}

}  // namespace mirt_q35_2022::test
