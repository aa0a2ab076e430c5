#pragma once

// The checker of all rule kinds and the preliminary participant checks of a
// partial run. Like the checkers of one kind they run their rules with the
// index vector as restriction, timed like a dispatcher (instance number: the
// vector's first element, 0 for an empty vector), and catch nothing.

#include "validator/TVCheck_mirt_q35_2022.h"

#include <cstdint>
#include <vector>

namespace mirt_q35_2022 {

// The error, hint and information checkers in this order, with the same
// arguments.
class TVCheckAlle_mirt_q35_2022 : public kalvorrules_48_0::ITeilValidierungChecker {
public:
    // Given to each of the three.
    void setValidator(R_mirt_q35_2022* validator);
    void setTabellen(const TeilTabellen* tabellen);
    void check(kalvorrules_48_0::RuntimeController* controller, std::int32_t feldnummer,
               const std::vector<int>& indizes) override;

private:
    TVCheckFehler_mirt_q35_2022 fehler_;
    TVCheckHinweis_mirt_q35_2022 hinweis_;
    TVCheckInfo_mirt_q35_2022 info_;
};

// The participant checks of a participant key field (504 SE, 765 AVSE,
// 951 ER): its group's rules required, unique, solitary, from the dispatch
// tables of the rule set. Any other field: nothing.
class TVCheckPreliminary_mirt_q35_2022 : public kalvorrules_48_0::ITeilValidierungChecker, public TeilCheckerValidator {
public:
    void check(kalvorrules_48_0::RuntimeController* controller, std::int32_t feldnummer,
               const std::vector<int>& indizes) override;
};

}  // namespace mirt_q35_2022
