/*
 * Checkers of a partial run that hand the work on: one passes each field to the three single-kind
 * checkers, the other looks the field up among the participant key fields and runs the list found
 * there. Both need setValidator before the first check.
 */
#include "validator/TVCheckAlle.h"

#include "kalvorrules/runtime/MainValidatorController.h"
#include "validator/Dispatch.h"
#include "validator/DispatchTabellen.h"

namespace mirt_q35_2022 {

void TVCheckAlle_mirt_q35_2022::setValidator(R_mirt_q35_2022* validator) {
    fehler_.setValidator(validator);
    hinweis_.setValidator(validator);
    info_.setValidator(validator);
}

void TVCheckAlle_mirt_q35_2022::setTabellen(const TeilTabellen* tabellen) {
    fehler_.setTabellen(tabellen);
    hinweis_.setTabellen(tabellen);
    info_.setTabellen(tabellen);
}

void TVCheckAlle_mirt_q35_2022::check(kalvorrules_48_0::RuntimeController* controller, std::int32_t feldnummer,
                                      const std::vector<int>& indizes) {
    // Kinds alternate per field: this field's hint rules run before the next field's error rules.
    // An exception here keeps the later two from running.
    fehler_.check(controller, feldnummer, indizes);
    hinweis_.check(controller, feldnummer, indizes);
    info_.check(controller, feldnummer, indizes);
}

void TVCheckPreliminary_mirt_q35_2022::check(kalvorrules_48_0::RuntimeController* controller, std::int32_t feldnummer,
                                             const std::vector<int>& indizes) {
    // No field above the last participant key field (951, ER) is one.
    if (feldnummer > 951) return;
    for (const VorabListe& vorab : validator->getTabellen().vorab) {
        // At most one list runs: 765 runs its own list and returns, while 600 matches no entry and
        // runs nothing.
        if (vorab.feldnummer == feldnummer) {
            // The engine always runs the checkers with its rule controller.
            auto* kontext = static_cast<kalvorrules_48_0::MainValidatorController*>(controller);
            laufeListe(vorab.regeln, validator, kontext, indizes);
            return;
        }
    }
}

}  // namespace mirt_q35_2022
