/*
 * Builds the controller from pointers it only stores, taking the reference time from the mode when
 * there is one, and sizes the level mask of a partial run from the runtime data's relevant
 * instances.
 */
#include "kalvorrules/runtime/RuntimeController.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ValidierungsModus.h"

#include <algorithm>

namespace kalvorrules_48_0 {

RuntimeController::RuntimeController(IErgebnis* ergebnis_, RuntimeData* laufzeitdaten_, ValidationLogger* logger_,
                                     const ValidierungsModus* modus_, const IMetaDataValidierung* meta_)
    : meta(meta_),
      ergebnis(ergebnis_),
      logger(logger_),
      modus(modus_),
      laufzeitdaten(laufzeitdaten_),
      zeitpunkt(modus_ != nullptr ? modus_->zeitpunkt : boost::posix_time::ptime()) {}

RuntimeController::~RuntimeController() = default;

void RuntimeController::maxIndexTiefe(EbenenMaske& maske) const {
    std::size_t tiefe = 2;
    for (const RtInternalIdentifier& id : laufzeitdaten->getRelevanteInstanzen()) {
        // A group with three indices that is no unique field name counts 4, so the mask gets 5
        // bits.
        const std::size_t d = id.getIndizes().size() + (meta->isEindeutigesFeld(id.getFeldname()) ? 0 : 1);
        tiefe = std::max(tiefe, d);
    }
    maske.assign(tiefe + 1, true);
}

}  // namespace kalvorrules_48_0
