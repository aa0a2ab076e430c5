#pragma once

// The partial-validation checkers of the form, one per rule kind. A checker
// gets a field's internal field number and the index vector of its instance
// and runs the rules that report their findings at that field (the
// field-to-rule tables, validator/TeilTabellen.h), each timed as in a full
// run. The engine's context and the index vector are handed unchanged to
// every rule.
//
// Construct, setValidator, then any number of check calls: check reads
// only validator, changes nothing, and tests neither validator nor the
// context (the engine always passes its MainValidatorController). An
// exception of a rule leaves check at once; the checker stays usable.

#include "kalvorrules/runtime/EngineInterfaces.h"

#include <cstdint>
#include <vector>

namespace mirt_q35_2022 {

class R_mirt_q35_2022;

struct TeilTabellen;

// The rule set a checker hands to every rule as its first argument; not
// owned, null until setValidator. The field-to-rule tables it runs: the
// generated ones unless setTabellen gives others (tests).
class TeilCheckerValidator {
public:
    void setValidator(R_mirt_q35_2022* v) { validator = v; }
    R_mirt_q35_2022* getValidator() const { return validator; }
    void setTabellen(const TeilTabellen* t) { tabellen = t; }

protected:
    const TeilTabellen& teilTabellen() const;

    R_mirt_q35_2022* validator = nullptr;
    const TeilTabellen* tabellen = nullptr;
};

// The error rules: 16 ranges of field numbers; numbers above the last range
// and below 0, gaps between ranges and fields without rules run nothing.
class TVCheckFehler_mirt_q35_2022 : public kalvorrules_48_0::ITeilValidierungChecker, public TeilCheckerValidator {
public:
    void check(kalvorrules_48_0::RuntimeController* controller, std::int32_t feldnummer,
               const std::vector<int>& indizes) override;
};

// The hint rules: one range, from the lowest to the highest field with hint
// rules.
class TVCheckHinweis_mirt_q35_2022 : public kalvorrules_48_0::ITeilValidierungChecker, public TeilCheckerValidator {
public:
    void check(kalvorrules_48_0::RuntimeController* controller, std::int32_t feldnummer,
               const std::vector<int>& indizes) override;
};

// The information rules: the form has none, so check does nothing.
class TVCheckInfo_mirt_q35_2022 : public kalvorrules_48_0::ITeilValidierungChecker, public TeilCheckerValidator {
public:
    void check(kalvorrules_48_0::RuntimeController* controller, std::int32_t feldnummer,
               const std::vector<int>& indizes) override;
};

}  // namespace mirt_q35_2022
