/*
 * The partial-run checkers of a single rule kind. They add only the table choice and the
 * controller cast, then pass field number and indices to the partial dispatch for errors or hints.
 */
#include "validator/TVCheck_mirt_q35_2022.h"

#include "kalvorrules/runtime/MainValidatorController.h"
#include "validator/TeilDispatch.h"

namespace mirt_q35_2022 {

// Resolved on every check, so a checker whose setTabellen was given null uses the generated
// tables.
const TeilTabellen& TeilCheckerValidator::teilTabellen() const {
    return tabellen != nullptr ? *tabellen : generierteTeilTabellen();
}

void TVCheckFehler_mirt_q35_2022::check(kalvorrules_48_0::RuntimeController* controller, std::int32_t feldnummer,
                                        const std::vector<int>& indizes) {
    teilCheckFehler(teilTabellen(), validator, static_cast<kalvorrules_48_0::MainValidatorController*>(controller),
                    feldnummer, indizes);
}

void TVCheckHinweis_mirt_q35_2022::check(kalvorrules_48_0::RuntimeController* controller, std::int32_t feldnummer,
                                         const std::vector<int>& indizes) {
    teilCheckHinweis(teilTabellen(), validator, static_cast<kalvorrules_48_0::MainValidatorController*>(controller),
                     feldnummer, indizes);
}

// Does nothing, yet lets kinds 2 and 3 call an information checker like the others, without a
// special case.
void TVCheckInfo_mirt_q35_2022::check(kalvorrules_48_0::RuntimeController*, std::int32_t, const std::vector<int>&) {}

}  // namespace mirt_q35_2022
