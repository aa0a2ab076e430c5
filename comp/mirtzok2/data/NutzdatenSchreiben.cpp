// Writing the data blocks back into envelope XML.

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "comp/mirtzok2/adapters/ZokLoggerAdapter.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/IXMLWriter.h"
#include "mirtapi/plugin2/Factories.h"
#include "util/StringConversion.h"
#include "util/xml/XmlStreamWriter.h"

#include <boost/any.hpp>

#include <map>
#include <memory>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;
namespace kr = kalvorrules_48_0;
using util::xml::XmlStreamWriter;

// Answers null in three cases: no meta model, no value under the key, or a value of another type.
// The any_cast needs the exact pointer type, so a stored pointer to a non-const IXMLWriter is
// refused as well.
const kr::IXMLWriter* getXmlWriter(const kr::IMetaDatenartVZApp* metaModell) {
    if (metaModell == nullptr) {
        return nullptr;
    }
    try {
        return boost::any_cast<const kr::IXMLWriter*>(metaModell->getWert("XMLWriter"));
    } catch (const boost::bad_any_cast&) {
        return nullptr;
    }
}

int writeNutzdaten(iface::IHostHandle* hostHandle, const kr::IMetaDatenartVZApp* metaModell,
                   const ZOKNutzdatenListe* liste, std::string& out, bool mitWobi) {
    // Cleared before the checks, so a refused call leaves no text of an earlier one. A failure at
    // a later block leaves the blocks before it in out, so the text is complete only with result
    // 0.
    out.clear();
    iface::IHostLogger* logger = getLogger();
    if (liste == nullptr || liste->getAnzahl() == 0) {
        logger->log(4, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
        return kUnerwartetesDatenformat;
    }
    const auto factory = iface::getFactory<iface::kFactoryFortschritt>();
    const std::unique_ptr<iface::IFortschritt> fortschritt(factory != nullptr ? factory(hostHandle) : nullptr);
    const kr::IXMLWriter* writer = getXmlWriter(metaModell);
    if (writer == nullptr) {
        logger->log(4, "XML-Writer konnte nicht gefunden werden");
        return kInternerFehler;
    }
    const std::size_t anzahl = liste->getAnzahl();
    for (std::size_t i = 0; i < anzahl; ++i) {
        if (fortschritt) {
            // Counts the blocks already finished: with 4 blocks the host sees 0 to 3 of 4 here,
            // and 4 of 4 after the loop only when no block failed.
            fortschritt->setFortschritt(20, i, anzahl);
        }
        const int rc = writeNutzdatenblock(hostHandle, writer, liste->getNutzdatenblock(i), out, mitWobi);
        if (rc != 0) {
            return rc;
        }
    }
    if (fortschritt) {
        fortschritt->setFortschritt(20, anzahl, anzahl);
    }
    return 0;
}

int writeNutzdatenblock(iface::IHostHandle* hostHandle, const kr::IXMLWriter* writer, ZOKDaten* block, std::string& out,
                        bool mitWobi) {
    // A block that holds less than its payload is not written back as if it
    // were the delivery.
    if (block->getAusgelasseneInstanzen() > 0) {
        getLogger()->log(4, "Die Nutzdaten enthalten " + util::toString(block->getAusgelasseneInstanzen()) +
                                " Gruppeninstanzen jenseits der hoechsten zulaessigen Anzahl, die nicht eingelesen "
                                "wurden; sie werden nicht zurueckgeschrieben");
        return kUnerwartetesDatenformat;
    }
    // The writer appends to out itself, behind the blocks already there. Nutzdatenblock and
    // Nutzdaten are opened below without a matching end call; writeEndDocument closes both.
    XmlStreamWriter xml(out, "UTF-8", true);
    xml.setDefaultNamespace(getTransferNamespace());
    xml.setDefaultNamespaceWritten(true);
    xml.writeStartElement("Nutzdatenblock");
    writeNutzdatenHeader(*block, xml);
    xml.writeStartElement("Nutzdaten");

    const std::map<std::string, std::string> zusatzDaten;
    // Values written back into a delivery are always escaped.
    const kr::XMLWriterModus modus(std::string(), true);
    ZokLoggerAdapter engineLogger(hostHandle);
    std::string payload;
    try {
        // The WOBI part goes in as a pointer into the block, or null without mitWobi. The map of
        // additional data is empty for each block.
        payload = writer->write(block, &zusatzDaten, mitWobi ? &block->getWobiDaten() : nullptr, modus, &engineLogger);
    } catch (const kr::XMLException& e) {
        getLogger()->log(4, "Fehler beim Erstellen der Nutzdaten: " + e.toString());
        return kInternerFehler;
    }
    // The text written so far goes in front of the payload, whose room the
    // writer made for more than it holds, and the payload becomes the
    // output: a long payload is not held twice while it is copied.
    xml.writeRaw(payload.data(), 0);  // closes the start tag
    // With out "A" and payload "B", the insert makes payload "AB" and the swap moves that into
    // out. Payload then holds the old "A", which the swap with a temporary string frees. The
    // writer still refers to the same out object, so the end tags land behind the payload. The
    // start tag must be closed before this step, or its end would follow the payload.
    payload.insert(0, out);
    out.swap(payload);
    std::string().swap(payload);
    xml.writeEndDocument();
    return 0;
}

void writeNutzdatenHeader(const ZOKDaten& block, XmlStreamWriter& xml) {
    xml.writeStartElement("NutzdatenHeader");
    // NutzdatenHeader, Hersteller and Zusatz get no writeEndElement call; closing them is left to
    // these guard objects. Their scopes therefore set the nesting: the inner guards must end
    // before this one, and everything belonging to the header must be written while it lives.
    XmlElementAbschluss headerEnde(xml, 1);
    xml.writeAttribute("version", block.getVersion());
    xml.writeElement("NutzdatenTicket", static_cast<const iface::INutzdatenblock&>(block).getNutzdatenTicket());

    xml.writeStartElement("Empfaenger");
    // The attribute has to come before the characters, while the start tag is still open.
    xml.writeAttribute("id", block.getEmpfaengerId());
    xml.writeCharacters(block.getEmpfaenger());
    xml.writeEndElement();

    if (!block.getProduktName().empty() || !block.getProduktVersion().empty()) {
        // A Hersteller holds both names: one delivered empty is written back
        // empty, not left out.
        xml.writeStartElement("Hersteller");
        XmlElementAbschluss herstellerEnde(xml, 1);
        xml.writeElement("ProduktName", block.getProduktName());
        xml.writeElement("ProduktVersion", block.getProduktVersion());
    }
    xml.writeElementIfNotEmpty("DatenLieferant", block.getDatenLieferant());
    // Without infos there is no Zusatz element, but an empty text in the list still gets its own
    // Info element.
    if (!block.getZusatzInfos().empty()) {
        xml.writeStartElement("Zusatz");
        XmlElementAbschluss zusatzEnde(xml, 1);
        for (const std::string& info : block.getZusatzInfos()) {
            xml.writeElement("Info", info);
        }
    }
}

}  // namespace mirt::zok2
