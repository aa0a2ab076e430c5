/*
 * Writes derived values into data blocks and the transfer header. Each process call answers 0 or a
 * result code, and a failing step returns before it has written its value. The declaration steps
 * also report their value to the result list under the block's ticket. The order-feature step
 * reads that list's error count, so checks whose errors are to hold it back have to run before it.
 */
#include "comp/mirtzok2/pipeline/Anreicherungen.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/print/TeleNummer.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "util/StringConversion.h"
#include "util/StringUtils.h"

#include <boost/any.hpp>

#include <stdexcept>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

namespace {

// The reference points into the value held by the meta object. An empty or non-text value throws
// boost::bad_any_cast.
const std::string& metaText(const kalvorrules_48_0::IMetaDatenartVZApp* meta, const char* schluessel) {
    return boost::any_cast<const std::string&>(meta->getWert(schluessel));
}

}  // namespace

int AnreichernContent::process(iface::IVerarbeitungsInformation*, ZOKDaten* daten, ProcessingContext*,
                               iface::IErgebnisListe*) {
    // Trimmed before the test, so a value made up only of trim characters counts as empty.
    const std::string wert = util::trim((daten->*getter_)(), util::kTrimSet);
    if (!wert.empty()) daten->addWert(ziel_, wert);
    return 0;
}

AnreichernMappingInfos::AnreichernMappingInfos(const kalvorrules_48_0::IMetaDatenartVZApp* meta) {
    const boost::any& vzBasiert = meta->getWert("VZbasiert");
    const bool nachVZ = !vzBasiert.empty() && boost::any_cast<bool>(vzBasiert);
    // Datenart "A", VZ "2020" and Version "3" give "#!A_2020_3", or "#!A_2020_3_branch" when
    // BranchUrsprung is not empty.
    mappingText_ = "#!" + metaText(meta, "Datenart") + "_" + metaText(meta, nachVZ ? "VZ" : "AppVersion") + "_" +
                   metaText(meta, "Version");
    if (!metaText(meta, "BranchUrsprung").empty()) mappingText_ += "_branch";
    // The pointer form of any_cast yields null instead of throwing, so an absent value, one of
    // another type and an empty text all end in the same exception.
    const auto* schemaVersion = boost::any_cast<std::string>(&meta->getWert("kXMLSchemaSpecificationVersion"));
    if (schemaVersion == nullptr || schemaVersion->empty())
        throw std::runtime_error("Interner Fehler: Mapping-Infos sollen nur fuer kXML-Datenarten angereichert werden");
}

int AnreichernMappingInfos::process(iface::IVerarbeitungsInformation*, ZOKDaten* daten, ProcessingContext*,
                                    iface::IErgebnisListe*) {
    // The limit applies to the entries already present: nine still pass, ten are refused.
    if (daten->getZusatzInfos().size() > 9) {
        getLogger()->log(4, "Fuer diese Datenartversion sind hoechstens 9 Elemente im Zusatz-Info-Element erlaubt");
        return kZuVieleZusatzInfos;
    }
    daten->addZusatzInfo(mappingText_);
    return 0;
}

int AnreichernTeleNummer::process(iface::IVerarbeitungsInformation*, ZOKErklDaten* daten, ProcessingContext* kontext,
                                  iface::IErgebnisListe* ergebnisse) {
    getLogger()->log(1, "Telenummer wird generiert");
    // Generators made in the same millisecond draw alike: the codes of the
    // earlier blocks are excluded as well.
    std::set<std::string> ausgeschlossen = kontext->optionen->getTeleNummernListe();
    // gezogen_ belongs to the step and grows with each block, so one instance has to serve all
    // blocks of a request.
    ausgeschlossen.insert(gezogen_.begin(), gezogen_.end());
    std::string code;
    try {
        generateTeleNummer(code, ausgeschlossen);
    } catch (const std::runtime_error& e) {
        getLogger()->log(4, std::string("Telenummer konnte nicht generiert werden: ") + e.what());
        return kInternerFehler;
    }
    gezogen_.insert(code);
    daten->setTeleNummer(code);
    ergebnisse->addTeleNummer(code, daten->getNutzdatenTicket());
    if (alsFeld_) daten->addWert(ZOKIdentifier("/Vorsatz/TeleNummer", {1, 1}), code);
    return 0;
}

int AnreichernErklOrdnungsbegriff::process(iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                                           ProcessingContext*, iface::IErgebnisListe* ergebnisse) {
    std::string merkmal;
    if (daten->getVorsatzOrdNrArt() == "O") {
        getLogger()->log(2, "Neuaufnahme einer Erklaerungssteuer");
        // If this does not hold, the feature stays empty but is still written and reported below.
        if (information->isErrorCheckRequested() && ergebnisse->getFehlerAnzahl() == 0) {
            merkmal = bildner_->getOrdnungsbegriff(information, *daten);
            // Any length other than 13, the empty text included, ends the step with nothing
            // written.
            if (merkmal.size() != 13) {
                getLogger()->log(4, "Ordnungsmerkmal wurde nicht generiert");
                return kInternerFehler;
            }
        }
        if (alsFeld_) {
            daten->addWert(ZOKIdentifier("/Vorsatz/Ordnungsbegriff", {1, 1}), merkmal);
        } else {
            daten->setVorsatzStNr(merkmal);
        }
    }
    ergebnisse->addOrdnungsmerkmal(merkmal, daten->getNutzdatenTicket());
    return 0;
}

int AnreichernEmpfaenger::process(iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                                  iface::IErgebnisListe*) {
    // The cast gives null for absent data as well as for another kind of list, so one test covers
    // both.
    auto* liste = dynamic_cast<ZOKNutzdatenListe*>(auftrag->getNutzdaten());
    if (liste == nullptr || liste->getAnzahl() == 0) {
        getLogger()->log(4, "Es liegen keine Nutzdaten vor");
        return kUnerwartetesDatenformat;
    }
    const ZOKDaten* erster = liste->getNutzdatenblock(0);
    iface::ITransferHeader* header = auftrag->getProcessingObject()->getTransferHeader();
    const std::string& empfaenger = erster->getEmpfaenger();
    if (erster->getEmpfaengerId() == "F") {
        std::string kuerzel;
        // The first two digits of the tax office number select the state: "9198" asks the host for
        // 91. Text that is no number asks for 0.
        kontext->optionen->getLandeskuerzel(util::toIntOrDefault(empfaenger.substr(0, 2), 0), kuerzel);
        header->setEmpfaenger(kuerzel);
    } else {
        header->setEmpfaenger(empfaenger);
    }
    header->setEmpfaengerId("L");
    return 0;
}

}  // namespace mirt::zok2
