#pragma once

// The object every generated rule is written against: it holds what one
// validation run gives the rules (meta data, result sink, logger, mode,
// runtime data, the partial-run level mask, the reference time). The
// rule-facing operations (tests, value access, comparisons, aggregates)
// are non-virtual members that read these; MainValidatorController adds
// the announcing and reporting of rules.

#include "kalvorrules/meta/EbenenMaske.h"

#include <boost/date_time/posix_time/ptime.hpp>

#include <string>

namespace kalvorrules_48_0 {

class IErgebnis;
class IMetaDataValidierung;
class RuntimeData;
class ValidationLogger;
class ValidierungsModus;

class RuntimeController {
public:
    // Nothing is owned; all must outlive the controller.
    RuntimeController(IErgebnis* ergebnis, RuntimeData* laufzeitdaten, ValidationLogger* logger,
                      const ValidierungsModus* modus, const IMetaDataValidierung* meta);
    RuntimeController(const RuntimeController&) = delete;
    RuntimeController& operator=(const RuntimeController&) = delete;
    virtual ~RuntimeController();

    // Reports that the current rule is not evaluated, with the reason.
    virtual void regelNichtAusgewertet(const std::string& grund) = 0;

    ValidationLogger* getLogger() const noexcept { return logger; }
    RuntimeData* getRuntimeData() const noexcept { return laufzeitdaten; }
    const IMetaDataValidierung* getMeta() const noexcept { return meta; }
    IErgebnis* getErgebnis() const noexcept { return ergebnis; }
    const ValidierungsModus* getModus() const noexcept { return modus; }
    // Empty in a full run; a set bit marks a level the relevant instances
    // of a partial run leave open (bit 0 the sub-area level).
    const EbenenMaske& getEbenenMaske() const noexcept { return ebenenMaske; }
    const boost::posix_time::ptime& getZeitpunkt() const noexcept { return zeitpunkt; }

    // The initial level mask over the relevant instances of the partial run:
    // D + 1 bits, all set, D the largest number of indices (one more for a
    // name that is not a unique field name), at least 2.
    void maxIndexTiefe(EbenenMaske& maske) const;

protected:
    const IMetaDataValidierung* meta;
    IErgebnis* ergebnis;
    ValidationLogger* logger;
    const ValidierungsModus* modus;
    RuntimeData* laufzeitdaten;
    EbenenMaske ebenenMaske;
    boost::posix_time::ptime zeitpunkt;
};

}  // namespace kalvorrules_48_0
