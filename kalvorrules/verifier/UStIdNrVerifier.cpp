/*
 * Checks VAT identification numbers by shape and length first and then by the national rule from
 * UstIdNrValidatorRegistry. UStIdNrVerifier cuts off the country code and passes on the rest,
 * while DeutscheUStIdNrVerifier takes the bare digits and asks for the "DE" rule. The first
 * failing test decides the error code, so the order of the tests is part of the result.
 */
#include "kalvorrules/verifier/UStIdNrVerifier.h"

#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/verifier/UstIdNrValidatorRegistry.h"

namespace kalvorrules_48_0 {

UStIdNrVerifier& UStIdNrVerifier::getInstance() {
    static UStIdNrVerifier instanz;
    return instanz;
}

int UStIdNrVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) {
    static const Pattern zulassung("[A-Z]{2}[a-zA-Z0-9\\+\\*]*");
    static const Pattern streng("[A-Z]{2}[a-zA-Z0-9]*");
    using Ids = IFeldtypVordefiniertFehlerIds;

    if (!zulassung.matches(wert)) {
        return Ids::USTIDNR_901;
    }
    // After the admission pattern every character is one byte.
    const std::string code = wert.substr(0, 2);
    const std::string rest = wert.substr(2);
    if (code == "DE") {
        if (rest.size() != 9) {
            return Ids::USTIDNR_902;
        }
    } else if (rest.size() < 5) {
        return Ids::USTIDNR_903;
    } else if (rest.size() > 12) {
        return Ids::USTIDNR_904;
    }
    const IUstIdNrValidator* validator = UstIdNrValidatorRegistry::getInstance().getValidator(code);
    // Only the "NL" rule can read "+" and "*". The length tests come first, so "FR+1" gives 903,
    // not 905.
    if (code != "NL" && !streng.matches(wert)) {
        return Ids::USTIDNR_905;
    }
    if (validator == nullptr || !validator->pruefe(rest)) {
        return Ids::USTIDNR_905;
    }
    return Ids::KEIN_FEHLER;
}

DeutscheUStIdNrVerifier& DeutscheUStIdNrVerifier::getInstance() {
    static DeutscheUStIdNrVerifier instanz;
    return instanz;
}

int DeutscheUStIdNrVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) {
    using Ids = IFeldtypVordefiniertFehlerIds;
    if (wert.size() != 9) {
        return Ids::DEUTSCHEUSTIDNR_1101;
    }
    // The "DE" rule would refuse a leading 0 or a letter too; testing here first keeps 1102 apart
    // from 1103.
    static const Pattern deutsch("[1-9]{1}[0-9]{8}");
    if (!deutsch.matches(wert)) {
        return Ids::DEUTSCHEUSTIDNR_1102;
    }
    const IUstIdNrValidator* validator = UstIdNrValidatorRegistry::getInstance().getValidator("DE");
    if (validator == nullptr || !validator->pruefe(wert)) {
        return Ids::DEUTSCHEUSTIDNR_1103;
    }
    return Ids::KEIN_FEHLER;
}

}  // namespace kalvorrules_48_0
