#include "comp/mirtzok2/pipeline/NutzdatenChecks.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "util/StringUtils.h"

#include <boost/any.hpp>

#include <memory>
#include <stdexcept>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

int CheckNdhZusatzInfo::process(iface::IVerarbeitungsInformation*, ZOKDaten* daten, ProcessingContext*,
                                iface::IErgebnisListe*) {
    for (const std::string& info : daten->getZusatzInfos()) {
        if (info.compare(0, 2, "#!") == 0) {
            getLogger()->log(4,
                             "In einem NutzdatenHeader beginnt der Inhalt eines Zusatz/Info-Elements mit der "
                             "Zeichenfolge \"#!\".");
            return kReservierteZusatzInfo;
        }
    }
    return 0;
}

int CheckEingefuegtKennzeichen::process(iface::IVerarbeitungsInformation*, ZOKDaten* daten, ProcessingContext*,
                                        iface::IErgebnisListe*) {
    bool gefunden = false;
    // The iterator hands out references, so there is no identifier to miss.
    std::unique_ptr<kalvorrules_48_0::IDatenIterator> it(daten->createIterator());
    // The values of one field come one after the other: its meta field is
    // asked for once per run of them (the answer depends on the name alone).
    std::string letzterName;
    bool mitLetztem = false;
    const kalvorrules_48_0::IMetaFeld* feld = nullptr;
    for (; it->hasNext(); it->next()) {
        const std::string& name = it->getIdentifier().getFeldkennung();
        if (!mitLetztem || name != letzterName) {
            feld = nullptr;
            try {
                const boost::any antwort = meta_->getWertParams("MetaFeld", {boost::any(name)});
                if (auto* zeiger = boost::any_cast<const kalvorrules_48_0::IMetaFeld*>(&antwort)) feld = *zeiger;
            } catch (const std::runtime_error& e) {
                getLogger()->log(
                    4, "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"" + name + "\" : " + e.what());
                return kInternerFehler;
            }
            letzterName = name;
            mitLetztem = true;
        }
        if (feld == nullptr) {
            getLogger()->log(3, "Unbekanntes Feld \"" + name +
                                    "\" - Meta-Informationen nicht gefunden, evtl. ist der XML-Datensatz nicht "
                                    "korrekt aufgebaut.");
            continue;
        }
        const auto* kennzeichen = boost::any_cast<std::string>(&feld->getWert("EingefuegtKennzeichen"));
        if (kennzeichen != nullptr && (*kennzeichen == "J" || *kennzeichen == "P")) {
            getLogger()->log(
                4, "Nutzdaten enthalten das Feld \"" + name + "\" mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\"");
            gefunden = true;
        }
    }
    return gefunden ? kEingefuegteFelder : 0;
}

int CheckAuthentification::process(iface::IVerarbeitungsInformation* information, ZOKDaten* daten, ProcessingContext*,
                                   iface::IErgebnisListe* ergebnisse) {
    const bool leer = util::trim(daten->getWert(feld_), util::kTrimSet).empty();
    const bool authentifiziert = information->getHerstellerInfo()->isAuthentifiziert();
    if (authentifiziert && leer) {
        ergebnisse->addFehlercode(daten->getNutzdatenTicket(), kBlockAuthentifizierungOhneFeld);
        return kFehlerGefunden;
    }
    if (!authentifiziert && !leer) {
        ergebnisse->addFehlercode(daten->getNutzdatenTicket(), kBlockFeldOhneAuthentifizierung);
        return kFehlerGefunden;
    }
    return 0;
}

}  // namespace mirt::zok2
