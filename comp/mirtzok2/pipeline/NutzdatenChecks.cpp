#include "comp/mirtzok2/pipeline/NutzdatenChecks.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "util/StringUtils.h"

#include <boost/any.hpp>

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
    // What the meta model marks a path as, asked once per path; a failed
    // lookup is logged and ends the walk.
    enum class Art { unbekannt, feld, eingefuegt };
    struct Metafehler {};
    const auto artVon = [this](const std::string& name) {
        const kalvorrules_48_0::IMetaFeld* feld = nullptr;
        try {
            const boost::any antwort = meta_->getWertParams("MetaFeld", {boost::any(name)});
            if (auto* zeiger = boost::any_cast<const kalvorrules_48_0::IMetaFeld*>(&antwort)) feld = *zeiger;
        } catch (const std::runtime_error& e) {
            getLogger()->log(
                4, "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"" + name + "\" : " + e.what());
            throw Metafehler{};
        }
        if (feld == nullptr) return Art::unbekannt;
        const auto* kennzeichen = boost::any_cast<std::string>(&feld->getWert("EingefuegtKennzeichen"));
        return kennzeichen != nullptr && (*kennzeichen == "J" || *kennzeichen == "P") ? Art::eingefuegt : Art::feld;
    };
    bool gefunden = false;
    const ZOKWerte& werte = daten->getWerte();
    try {
        // Each value is logged with its field.
        werte.fuerAlleJePfad(artVon, [&](std::uint32_t e, Art art) {
            if (art == Art::unbekannt) {
                getLogger()->log(3, "Unbekanntes Feld \"" + werte.pfad(e) +
                                        "\" - Meta-Informationen nicht gefunden, evtl. ist der XML-Datensatz nicht "
                                        "korrekt aufgebaut.");
            } else if (art == Art::eingefuegt) {
                getLogger()->log(4, "Nutzdaten enthalten das Feld \"" + werte.pfad(e) +
                                        "\" mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\"");
                gefunden = true;
            }
        });
    } catch (const Metafehler&) {
        return kInternerFehler;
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
