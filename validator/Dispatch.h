#pragma once

// The walk of one dispatch list, shared by every dispatcher and checker.
// The lists are the tables the build generates from validator/dispatch/*.liste
// and the rows of rules/**/*.def (DispatchTabellen.h); an entry whose rule
// has no row yet has a null function and is skipped by every walk
// (RegelStatus.h counts them).

#include "validator/DispatchTabellen.h"

#include <cstdint>
#include <vector>

namespace kalvorrules_48_0 {
class ValidationLogger;
}  // namespace kalvorrules_48_0

namespace mirt_q35_2022 {

// Runs the rules of the list in list order with the restriction. For each
// rule that is built: the logger's start time, the call, then the rule's
// timing line with the restriction's first element as the instance number
// (0 for an empty restriction). A rule that is not built is skipped
// entirely: no time stamp, no call, no timing line. Nothing is caught; an
// exception leaves at once, without the timing line of its rule.
void laufeListe(const RegelListe& liste, R_mirt_q35_2022* validator, kalvorrules_48_0::MainValidatorController* kontext,
                const std::vector<int>& restriktion, const kalvorrules_48_0::ValidationLogger& logger);

// The same with the timing of the rule controller (startTimer, logLaufzeit):
// a controller without logger runs the rules untimed.
void laufeListe(const RegelListe& liste, R_mirt_q35_2022* validator, kalvorrules_48_0::MainValidatorController* kontext,
                const std::vector<int>& restriktion);

// Throws std::runtime_error "Regelart " + the value as a signed 32-bit
// number + " wird nicht unterstuetzt." (4294967295 reads -1).
[[noreturn]] void regelartNichtUnterstuetzt(std::uint32_t regelart);

}  // namespace mirt_q35_2022
