/*
 * Checks the recipient named in a block's header against the receiver type the kind of data
 * prescribes. CheckEmpfaenger trims the values and picks the rule by that type, asking the host's
 * options about office numbers and state codes. CheckErklEmpfaenger first applies the rules for
 * declarations, entering violations in the result list, and hands over to the general check only
 * if none was found. The general check logs and returns its code without touching the result list.
 */
#include "comp/mirtzok2/pipeline/EmpfaengerChecks.h"

#include "comp/mirtzok2/services/DataProcessingInfo.h"
#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "util/StringConversion.h"
#include "util/StringUtils.h"

#include <typeinfo>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

namespace {

int falscherEmpfaenger(const char* text) {
    getLogger()->log(4, text);
    return kFalscherEmpfaenger;
}

// Shared by the receiver types C, O and L, which all expect this id.
constexpr const char* kIdL = "Als Empfaenger id im NutzdatenHeader ist der Wert 'L' (fuer Landeskuerzel) anzugeben";

}  // namespace

// Count first, then character: this builds a text of length one.
CheckEmpfaenger::CheckEmpfaenger(const DataProcessingInfo& info) : validReceiver_(1, info.validReceiver()) {}

int CheckEmpfaenger::process(iface::IVerarbeitungsInformation*, ZOKDaten* daten, ProcessingContext* kontext,
                             iface::IErgebnisListe*) {
    return checkEmpfaenger(util::trim(daten->getEmpfaenger(), util::kTrimSet),
                           util::trim(daten->getEmpfaengerId(), util::kTrimSet), kontext->optionen);
}

int CheckEmpfaenger::checkEmpfaenger(const std::string& empfaenger, const std::string& empfaengerId,
                                     const iface::IVerarbeitungsOptionen* optionen) {
    if (validReceiver_ == "C" || validReceiver_ == "O") {
        if (empfaengerId != "L") return falscherEmpfaenger(kIdL);
        if (validReceiver_ == "C" && empfaenger != "CS")
            return falscherEmpfaenger("Als Empfaenger im NutzdatenHeader ist der Wert 'CS' anzugeben");
        if (validReceiver_ == "O" && empfaenger != "OP")
            return falscherEmpfaenger("Als Empfaenger im NutzdatenHeader ist der Wert 'OP' anzugeben");
        return 0;
    }
    if (validReceiver_ == "F") {
        if (empfaengerId != "F")
            return falscherEmpfaenger(
                "Als Empfaenger id im NutzdatenHeader ist der Wert 'F' (fuer Finanzamtsnummer) anzugeben");
        bool gueltig = false;
        try {
            // isValidBufaNr is reached only when the conversion succeeds; otherwise gueltig stays
            // false and the number is reported as invalid.
            gueltig = optionen->isValidBufaNr(util::toInt(empfaenger));
        } catch (const std::bad_cast&) {
            // No number: not worth asking the host.
        }
        if (!gueltig) {
            getLogger()->log(4, "Empfaenger im NutzdatenHeader enthaelt ungueltige Bundesfinanzamtnummer");
            return kUngueltigeBufaNr;
        }
        return 0;
    }
    if (validReceiver_ == "L") {
        if (empfaengerId != "L") return falscherEmpfaenger(kIdL);
        if (!optionen->isValidLandeskuerzel(empfaenger)) {
            getLogger()->log(4, "Der Empfaenger im NutzdatenHeader enthaelt ein ungueltiges Landeskuerzel");
            return kUngueltigesLandeskuerzel;
        }
        return 0;
    }
    if (validReceiver_ == "X") {
        getLogger()->log(1, "Die Pruefung des Elements <Empfaenger> in den Nutzdaten ist deaktiviert");
        return 0;
    }
    // A type not handled above is logged but does not stop the block.
    getLogger()->log(3, "Interner Fehler: Unbekannter Empfaengertyp im NutzdatenHeader erwartet");
    return 0;
}

int CheckErklEmpfaenger::process(iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                                 ProcessingContext* kontext, iface::IErgebnisListe* ergebnisse) {
    const std::string empfaenger = util::trim(daten->getEmpfaenger(), util::kTrimSet);
    const std::string empfaengerId = util::trim(daten->getEmpfaengerId(), util::kTrimSet);
    int code = 0;
    if (empfaenger.empty() || empfaengerId == "L") {
        ergebnisse->addFehlercode(daten->getNutzdatenTicket(), kBlockEmpfaengerFuerErklaerung);
        // Kept instead of returned, so the tax number test below can still add its own code: an
        // empty recipient with id "F" and type "S" yields both.
        code = kFehlerGefunden;
    }
    const std::string ordNrArt = daten->getVorsatzOrdNrArt();
    const std::string stNr = util::trim(daten->getVorsatzStNr(), util::kTrimSet);
    // The first four characters of the tax number must equal the whole recipient: "9198011310010"
    // fits "9198" but not "9201". A number shorter than four characters fails by the size test.
    if (ordNrArt == "S" && empfaengerId == "F" && (stNr.size() < 4 || stNr.compare(0, 4, empfaenger) != 0)) {
        ergebnisse->addFehlercode(daten->getNutzdatenTicket(), kBlockStNrPasstNichtZumFinanzamt);
        return kFehlerGefunden;
    }
    if (code != 0) return code;
    return empfaengerCheck_.process(information, daten, kontext, ergebnisse);
}

}  // namespace mirt::zok2
