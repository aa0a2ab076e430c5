/*
 * Checks and converts values of one predefined type through the verifier that the registry returns
 * for its name. The constructor settles once whether the type takes part in tax-number conversion;
 * isKonvertierungVerlangt joins that with the switch in the display information, and both
 * checkWithVerifier and convertValue branch on the result.
 */
#include "kalvorrules/verifier/FeldtypVordefiniertTeil.h"

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/FormaleFehlerMeldung.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/verifier/FeldtypVordefiniertRegistry.h"

#include <stdexcept>
#include <utility>

namespace kalvorrules_48_0 {

namespace {

// Needs static storage because getFehlerKey returns its keys by reference.
const std::string kTestIdNummer = "testIDNummer";

bool isSteuernummerTyp(const std::string& typName) {
    return typName == "Steuernummer" || typName == "Bundessteuernummer" || typName == "EinheitswertAktenzeichen";
}

}  // namespace

// typName_ is declared before steuernummerTyp_, so it already holds the moved name when
// isSteuernummerTyp reads it; the order of the members in the class must stay that way.
// fehlerKeyMap_ refers to the registry's static map and owns nothing.
FeldtypVordefiniertTeil::FeldtypVordefiniertTeil(std::string typName)
    : typName_(std::move(typName)), fehlerKeyMap_(buildFehlerKeyMap()), steuernummerTyp_(isSteuernummerTyp(typName_)) {}

const std::map<std::string, std::string>& FeldtypVordefiniertTeil::buildFehlerKeyMap() {
    return FeldtypVordefiniertRegistry::fehlerKeys();
}

bool FeldtypVordefiniertTeil::isKonvertierungVerlangt(const DarstellungsInformation* info) const {
    return steuernummerTyp_ && info != nullptr && info->isKonvertiereSteuernummer();
}

FeldtypPruefErgebnis FeldtypVordefiniertTeil::verify(const std::string& wert,
                                                     const IDefdatenSteuernummer* defdaten) const {
    IFeldtypVordefiniert& verifier = FeldtypVordefiniertRegistry::getInstance().getFeldtyp(typName_);
    return FeldtypPruefErgebnis::ausVerifier(verifier.pruefe(wert, defdaten));
}

FeldtypPruefErgebnis FeldtypVordefiniertTeil::checkWithVerifier(FeldPruefKontext& kontext) const {
    IFeldtypVordefiniert& verifier = FeldtypVordefiniertRegistry::getInstance().getFeldtyp(typName_);
    const IDefdatenSteuernummer* defdaten = kontext.getDefdatenSteuernummer();
    if (isKonvertierungVerlangt(kontext.getDarstellungsInformation())) {
        const IFeldtypVordefiniert::Konvertierung gespeichert =
            verifier.konvertiereAusOberflaeche(kontext.getWert(), defdaten);
        // Only the text tells failure from success; on failure the first element is the
        // unconverted input, which must not reach pruefe.
        if (!isNullOrEmpty(gespeichert.second)) {
            // The lookup with at finds its key, because getFeldtyp has accepted the name above and
            // the key map is built from the same table.
            return FeldtypPruefErgebnis::ausFormalErgebnis(
                reportFormalError(fehlerKeyMap_.at(typName_), gespeichert.second, kontext));
        }
        return FeldtypPruefErgebnis::ausVerifier(verifier.pruefe(gespeichert.first, defdaten));
    }
    return FeldtypPruefErgebnis::ausVerifier(verifier.pruefe(kontext.getWert(), defdaten));
}

IFeldtypVordefiniert::Konvertierung FeldtypVordefiniertTeil::convertValue(const std::string& wert,
                                                                          const DarstellungsInformation& info,
                                                                          bool zurAnzeige,
                                                                          const IDefdatenSteuernummer* defdaten) const {
    // The empty value gets a text whatever the type, so even a type without conversion reports one
    // here.
    if (wert.empty()) {
        return {wert, "Wert mit der Laenge 0 wird nicht konvertiert."};
    }
    if (isKonvertierungVerlangt(&info)) {
        IFeldtypVordefiniert& verifier = FeldtypVordefiniertRegistry::getInstance().getFeldtyp(typName_);
        return zurAnzeige ? verifier.konvertiereInOberflaeche(wert, defdaten)
                          : verifier.konvertiereAusOberflaeche(wert, defdaten);
    }
    // This path does not ask the registry, so an unknown type name does not throw here.
    return {wert, std::string()};
}

const std::string& FeldtypVordefiniertTeil::getFehlerKey(std::uint32_t code) const {
    // Tested before the type name, so 705 gives the test key even for an unknown type.
    if (code == IFeldtypVordefiniertFehlerIds::IDNR_705) {
        return kTestIdNummer;
    }
    auto it = fehlerKeyMap_.find(typName_);
    if (it == fehlerKeyMap_.end()) {
        throw std::runtime_error("FeldtypName nicht unterstuetzt!");
    }
    return it->second;
}

}  // namespace kalvorrules_48_0
