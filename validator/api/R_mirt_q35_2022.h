#pragma once

// The form's rule set as the generated rules see it: the rule set object,
// which every rule receives first, and the type of a rule function.

#include "kalvorrules/runtime/EngineInterfaces.h"

#include <map>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
class MainValidatorController;
}  // namespace kalvorrules_48_0

namespace mirt_q35_2022 {

class Meta_mirt_q35_2022;
struct DispatchTabellen;
struct TeilTabellen;
class R_mirt_q35_2022;

// One generated rule: (rule set, the run's controller, instance restriction).
using RuleFn = void (*)(R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*, const std::vector<int>*);

// The rule set of the form. The engine runs it after the formal checks: in a
// full run the participant checks and then the rules of the mode's rule
// kind, in a partial run the rules that report at the requested fields.
class R_mirt_q35_2022 : public kalvorrules_48_0::IValidatorIntern {
public:
    // Over the form's meta model (not owned), the dispatch tables and the
    // field-to-rule tables of partial runs that it runs (null: the generated
    // tables of the rules this build holds).
    explicit R_mirt_q35_2022(Meta_mirt_q35_2022* meta, const DispatchTabellen* tabellen = nullptr,
                             const TeilTabellen* teilTabellen = nullptr);

    void checkBeteiligte(kalvorrules_48_0::RuntimeController* controller) override;
    void checkRegelart(kalvorrules_48_0::RuntimeController* controller,
                       const kalvorrules_48_0::ValidierungsModus& modus) override;
    void checkTeilvalidierung(
        kalvorrules_48_0::RuntimeController* controller, const kalvorrules_48_0::ValidierungsModus& modus,
        const std::map<std::string, kalvorrules_48_0::RtInternalIdentifier>& pruefFelder) override;

    // The form's meta model; rules that need a meta value (the assessment
    // year "VZ") read it from its validation meta data.
    Meta_mirt_q35_2022* getMeta() const { return meta_; }
    const DispatchTabellen& getTabellen() const { return *tabellen_; }

private:
    Meta_mirt_q35_2022* meta_;
    const DispatchTabellen* tabellen_;
    const TeilTabellen* teilTabellen_;
};

}  // namespace mirt_q35_2022
