// Rule timing and the accessors of the rule runtime.

#include "kalvorrules/runtime/RuntimeController.h"

#include "kalvorrules/runtime/RegelZugriff.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ValidationLogger.h"

namespace kalvorrules_48_0 {

// Without a logger the start value is 0, and logLaufzeit drops it again, so callers need no check
// of their own.
std::int64_t RuntimeController::startTimer() const { return logger != nullptr ? logger->startZeit() : 0; }

void RuntimeController::logLaufzeit(const std::string& zeitKey, std::int32_t instanz, std::int64_t start) const {
    if (logger != nullptr) {
        logger->logRegelZeit(zeitKey, instanz, start);
    }
}

int RuntimeController::getAnzahlWiederholungen(int ebene) const {
    // A negative ebene counts as one repetition. Others move up by one, since position 0 of an
    // index tuple is the Usb: ebene 0 asks for anzahl(1).
    return ebene < 0 ? 1 : laufzeitdaten->anzahl(ebene + 1);
}

int RuntimeController::getMaxZeile() const { return laufzeitdaten->getMaxZeile(); }

bool RuntimeController::istZahlenfeld(const std::string& feldname) const {
    return regellaufzeit::istZahlenfeld(*laufzeitdaten, feldname);
}

}  // namespace kalvorrules_48_0
