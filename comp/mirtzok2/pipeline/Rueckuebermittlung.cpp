/*
 * Checks what a declaration header says about the return transmission of its assessment: whether
 * it is wanted, how it is to be sent and with which key. The two process steps read the attributes
 * from the declaration handed to them and answer 0 or a result code; the condition reads the data
 * set earlier through setKontext and answers a bool. The key step chooses by length between a
 * manufacturer lookup and a public key test, both obtained through host factories. Rejections are
 * logged at level 4, and the kind check also enters a code in the result list.
 */
#include "comp/mirtzok2/pipeline/Rueckuebermittlung.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "mirtapi/plugin2/Factories.h"
#include "util/Base64.h"
#include "util/StringConversion.h"
#include "util/StringUtils.h"

#include <memory>
#include <stdexcept>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

namespace {

constexpr const char* kKeinGueltigerSchluessel =
    "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen Schluessel";

// A short key names a manufacturer; it passes when both it and the
// request's manufacturer have property 4.
int pruefeHerstellerSchluessel(const std::string& schluessel, iface::IVerarbeitungsInformation* information,
                               iface::IHostHandle* hostHandle) {
    // A missing factory and a factory that yields nothing both leave the pointer empty, so the one
    // test below covers both.
    auto fabrik = iface::getFactory<iface::kFactoryHersteller>();
    std::unique_ptr<iface::IHersteller> hersteller(fabrik != nullptr ? fabrik(hostHandle) : nullptr);
    // A missing interface does not end the method: control falls through to the rejection, so a
    // short key is not accepted unchecked.
    if (!hersteller) {
        getLogger()->log(2, "Das Interface 'IHersteller' wird vom vorliegenden MIRT-Kern nicht angeboten");
    } else {
        hersteller->setHerstellerId(schluessel);
        if (hersteller->hasEigenschaft(4)) {
            // The same object is asked a second time, now for the request's own manufacturer; a
            // miss in either query reaches the shared rejection below.
            hersteller->setHerstellerId(information->getHerstellerInfo()->getHerstellerId());
            if (hersteller->hasEigenschaft(4)) return 0;
        }
    }
    getLogger()->log(4, kKeinGueltigerSchluessel);
    return kUngueltigerSchluessel;
}

// A long key is a Base64 public key that the host's key check must accept.
int pruefeOeffentlichenSchluessel(const std::string& schluessel, iface::IHostHandle* hostHandle) {
    auto fabrik = iface::getFactory<iface::kFactorySchluesselPruefung>();
    std::unique_ptr<iface::ISchluesselPruefung> pruefung(fabrik != nullptr ? fabrik(hostHandle) : nullptr);
    if (!pruefung) {
        // Without the host's key check no key is accepted.
        getLogger()->log(4,
                         "Das Element <SchluesselRueckuebermittlung> kann mit der vorliegenden Version des MIRT-Kerns "
                         "nicht geprueft werden");
        return kInternerFehler;
    }
    std::string bytes;
    std::string fehler;
    try {
        // Decoding can fail by returning false or by a runtime_error; both become text in
        // `fehler`, so a single branch logs and rejects.
        if (!util::base64DecodeInto(schluessel, bytes)) fehler = "Ungueltiges Zeichen in der Base64-Kodierung";
    } catch (const std::runtime_error& e) {
        fehler = e.what();
    }
    if (!fehler.empty()) {
        getLogger()->log(4,
                         "Die Daten im Element <SchluesselRueckuebermittlung> liegen nicht in einer gueltigen "
                         "Base64-Kodierung vor: " +
                             fehler);
        return kUngueltigerSchluessel;
    }
    // The host's code is returned unchanged, so callers can see values other than those this step
    // names itself.
    const int code = pruefung->pruefeSchluessel(bytes);
    if (code != 0) getLogger()->log(4, kKeinGueltigerSchluessel);
    return code;
}

}  // namespace

bool CheckBescheidE::pruefe(kalvorrules_48_0::IDaten*, const kalvorrules_48_0::IIdentifier&,
                            const std::set<kalvorrules_48_0::IIdentifier*>&,
                            const std::set<const kalvorrules_48_0::IIdentifier*>&, kalvorrules_48_0::ILogger*) {
    // The cast yields null for absent data as well as for data of another kind; both count as "not
    // wanted" after the log entry.
    auto* erklaerung = dynamic_cast<ZOKErklDaten*>(getDaten());
    if (erklaerung == nullptr) {
        getLogger()->log(4, "Nutzdaten liegen nicht im erwarteten Format vor");
        return false;
    }
    const std::string& bescheid = erklaerung->getBescheid();
    if (bescheid == "Ja" || bescheid == "1") return true;
    if (bescheid == "Nein" || bescheid == "2") return false;
    getLogger()->log(4,
                     "Attribut Bescheid im Vorsatz-Element Rueckuebermittlung ist weder gleich Ja(1) noch gleich "
                     "Nein(2)");
    return false;
}

int CheckRueckuebermittlungE::process(iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                                      ProcessingContext*, iface::IErgebnisListe* ergebnisse) {
    const std::string& art = daten->getArtRueckuebermittlung();
    const std::string& bescheid = daten->getBescheid();
    // The fallback -1 differs from 200, so an id that yields it cannot gain the exemption below.
    const int hersteller = util::toIntOrDefault(information->getHerstellerInfo()->getHerstellerId(), -1);
    // Bescheid "1" with "INTERNET" passes and "1" with an empty kind fails; "2" with an empty kind
    // passes and "2" with "INTERNET" fails.
    bool richtig = bescheid == "1" ? art == "INTERNET" : art.empty();
    // The exemption does not look at Bescheid: for manufacturer 200 "PK" passes with "1" and with
    // "2" alike.
    if (!richtig && hersteller == 200 && art == "PK") richtig = true;
    if (richtig) return 0;
    getLogger()->log(4,
                     "Falls eine Bescheidabholung gewünscht ist, darf das Element <ArtRueckuebermittlung> nur den "
                     "Wert \"INTERNET\" enthalten, andernfalls darf es nicht angegeben werden");
    ergebnisse->addFehlercode(daten->getNutzdatenTicket(), kBlockArtRueckuebermittlung);
    return kFehlerGefunden;
}

int CheckSchluesselRueckuebermittlungE::process(iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                                                ProcessingContext* kontext, iface::IErgebnisListe*) {
    // With "2" the key is not looked at, so even a malformed one passes.
    if (daten->getBescheid() == "2") return 0;
    const std::string schluessel = util::trim(daten->getSchluesselRueckuebermittlung(), util::kTrimSet);
    if (schluessel.empty()) return 0;
    // The length is that of the trimmed key: "12345" goes to the manufacturer lookup, while
    // "123456" is decoded as Base64.
    if (schluessel.size() < 6) return pruefeHerstellerSchluessel(schluessel, information, kontext->hostHandle);
    return pruefeOeffentlichenSchluessel(schluessel, kontext->hostHandle);
}

}  // namespace mirt::zok2
