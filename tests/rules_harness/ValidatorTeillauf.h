#pragma once

// A partial run through the form's validator: runtime data filled by hand,
// the validator's check over the given field instances (only those are
// addressable, with their enclosing groups), the findings in a collecting
// sink and the timing lines of the rules that ran. The rule kind is
// `modus.regelart` (0 errors, 1 hints, 3 all).

#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "tests/validator_run/Laufumgebung.h"
#include "validator/KRValidator_mirt_q35_2022.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mirt_q35_2022::test {

struct ValidatorTeillauf {
    explicit ValidatorTeillauf(std::vector<kalvorrules_48_0::RtExternalIdentifier> gegeben)
        : felder(std::move(gegeben)) {}

    // A value in the runtime data (display form), given to the run or not.
    ValidatorTeillauf& wert(const std::string& feld, std::vector<int> indizes, const std::string& text) {
        daten.addWert(kalvorrules_48_0::RtExternalIdentifier(feld, std::move(indizes), -2), text);
        return *this;
    }

    void lauf() {
        std::set<kalvorrules_48_0::IIdentifier*> zeiger;
        for (kalvorrules_48_0::RtExternalIdentifier& f : felder) zeiger.insert(&f);
        KRValidator_mirt_q35_2022 validator;
        validator.check(&daten, zeiger, {}, &ergebnis, modus, &logger);
    }

    // The timing lines of the named rules, in run order.
    std::vector<Zeit> zeitenVon(const std::set<std::string>& namen) const {
        std::vector<Zeit> aus;
        for (const Zeit& z : zeiten(logger))
            if (namen.count(z.key.substr(4)) != 0) aus.push_back(z);
        return aus;
    }
    // The rule ids of the findings, in order.
    std::vector<std::string> befunde() const {
        std::vector<std::string> aus;
        for (const auto& e : ergebnis.getEintraege()) aus.push_back(e.regelId);
        return aus;
    }

    std::vector<kalvorrules_48_0::RtExternalIdentifier> felder;
    kalvorrules_48_0::DatenImpl daten;
    kalvorrules_48_0::ErgebnisFacade ergebnis;
    kalvorrules_48_0::ValidierungsModus modus;
    AufzeichnenderLogger logger;
};

}  // namespace mirt_q35_2022::test
