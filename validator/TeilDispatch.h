#pragma once

// The dispatch of the partial-validation checkers over a set of field-to-rule
// tables (the checkers pass the generated ones; tests pass their own).

#include "validator/TeilTabellen.h"

#include <cstdint>
#include <vector>

namespace mirt_q35_2022 {

// The range dispatcher, alike for the 16 error ranges and the hint range.
// When the number has rules in the range, runs them in order: for each the
// context's startTimer, the call with (validator, context, &indizes), then
// its logLaufzeit with the vector's first element as the instance number (0
// for an empty vector). A number above the range's last field throws
// std::runtime_error "Die interne Feldnummer N liegt nicht im Interval
// [first,last]."; any other number without rules does nothing. An exception
// of a rule leaves at once, without that rule's timing line.
void laufeBereich(const TeilBereich& bereich, R_mirt_q35_2022* validator,
                  kalvorrules_48_0::MainValidatorController* kontext, std::int32_t feldnummer,
                  const std::vector<int>& indizes);

// The error check: the first range whose last field is >= the number gets
// it; a number above the last range does nothing.
void teilCheckFehler(const TeilTabellen& tabellen, R_mirt_q35_2022* validator,
                     kalvorrules_48_0::MainValidatorController* kontext, std::int32_t feldnummer,
                     const std::vector<int>& indizes);

// The hint check: a number up to the hint range's last field goes to
// its dispatcher, any other does nothing.
void teilCheckHinweis(const TeilTabellen& tabellen, R_mirt_q35_2022* validator,
                      kalvorrules_48_0::MainValidatorController* kontext, std::int32_t feldnummer,
                      const std::vector<int>& indizes);

}  // namespace mirt_q35_2022
