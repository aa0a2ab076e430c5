/*
 * Walks a dispatch list and calls its rule functions one after another with one shared
 * restriction; the group runs and the participant checks both end up here. The overload without a
 * logger asks the controller for one and hands over to the timed walk, or calls the rules directly
 * when there is none.
 */
#include "validator/Dispatch.h"

#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/ValidationLogger.h"

#include <stdexcept>
#include <string>

namespace mirt_q35_2022 {

void laufeListe(const RegelListe& liste, R_mirt_q35_2022* validator, kalvorrules_48_0::MainValidatorController* kontext,
                const std::vector<int>& restriktion, const kalvorrules_48_0::ValidationLogger& logger) {
    // Taken once for the whole list, since every rule gets the same restriction: {7, 2} is timed
    // as instance 7, while the rule still sees both numbers.
    const std::int32_t instanz = restriktion.empty() ? 0 : restriktion.front();
    for (const RegelEintrag& regel : liste) {
        if (regel.fn == nullptr) continue;
        // Timings are written only with info output on: asked once per
        // rule, before it runs, in place of once in startZeit and once in
        // logRegelZeit.
        if (!logger.isInfoEnabled()) {
            regel.fn(validator, kontext, &restriktion);
            continue;
        }
        const std::int64_t start = logger.startZeit();
        regel.fn(validator, kontext, &restriktion);
        // The key is dereferenced only here, so an entry with a function must also have a timing
        // key once info output is on.
        logger.logRegelZeit(*regel.timingKey, instanz, start);
    }
}

void laufeListe(const RegelListe& liste, R_mirt_q35_2022* validator, kalvorrules_48_0::MainValidatorController* kontext,
                const std::vector<int>& restriktion) {
    if (const kalvorrules_48_0::ValidationLogger* logger = kontext->getLogger()) {
        laufeListe(liste, validator, kontext, restriktion, *logger);
        return;
    }
    for (const RegelEintrag& regel : liste) {
        if (regel.fn != nullptr) regel.fn(validator, kontext, &restriktion);
    }
}

void regelartNichtUnterstuetzt(std::uint32_t regelart) {
    throw std::runtime_error("Regelart " + std::to_string(static_cast<std::int32_t>(regelart)) +
                             " wird nicht unterstuetzt.");
}

}  // namespace mirt_q35_2022
