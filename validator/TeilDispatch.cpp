/*
 * Finds the one range responsible for a field number and runs the rules filed under that number in
 * sequence, timing each. The two check functions pass on only numbers up to a range's last field,
 * so they never trigger the exception in laufeBereich; a direct call can. No state is kept between
 * calls.
 */
#include "validator/TeilDispatch.h"

#include "kalvorrules/runtime/MainValidatorController.h"

#include <stdexcept>
#include <string>

namespace mirt_q35_2022 {

void laufeBereich(const TeilBereich& bereich, R_mirt_q35_2022* validator,
                  kalvorrules_48_0::MainValidatorController* kontext, std::int32_t feldnummer,
                  const std::vector<int>& indizes) {
    if (feldnummer > bereich.letztesFeld) {
        throw std::runtime_error("Die interne Feldnummer " + std::to_string(feldnummer) + " liegt nicht im Interval [" +
                                 std::to_string(bereich.erstesFeld) + "," + std::to_string(bereich.letztesFeld) + "].");
    }
    // Also catches numbers in a gap between ranges and keeps the index below from going negative.
    // With ranges [10,20] and [30,40], number 25 is handed to the second range and ends here.
    if (feldnummer < bereich.erstesFeld) return;
    const std::int32_t instanz = indizes.empty() ? 0 : indizes.front();
    // The row index is the distance from the range's first field: in [30,40], number 32 reads
    // zeilen[2].
    for (const RegelEintrag& regel : bereich.zeilen[feldnummer - bereich.erstesFeld]) {
        const std::int64_t start = kontext->startTimer();
        regel.fn(validator, kontext, &indizes);
        kontext->logLaufzeit(*regel.timingKey, instanz, start);
    }
}

void teilCheckFehler(const TeilTabellen& tabellen, R_mirt_q35_2022* validator,
                     kalvorrules_48_0::MainValidatorController* kontext, std::int32_t feldnummer,
                     const std::vector<int>& indizes) {
    for (const TeilBereich& bereich : tabellen.fehler) {
        // Comparing the upper end alone is enough because the ranges ascend without overlapping,
        // so no later range can hold the number.
        if (feldnummer <= bereich.letztesFeld) {
            laufeBereich(bereich, validator, kontext, feldnummer, indizes);
            return;
        }
    }
}

void teilCheckHinweis(const TeilTabellen& tabellen, R_mirt_q35_2022* validator,
                      kalvorrules_48_0::MainValidatorController* kontext, std::int32_t feldnummer,
                      const std::vector<int>& indizes) {
    if (feldnummer <= tabellen.hinweis.letztesFeld) {
        laufeBereich(tabellen.hinweis, validator, kontext, feldnummer, indizes);
    }
}

}  // namespace mirt_q35_2022
