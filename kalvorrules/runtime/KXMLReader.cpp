#include "kalvorrules/runtime/KXMLReader.h"

#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/IIdentifier.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/KXMLNutzdatenHandler.h"
#include "kalvorrules/runtime/MemBufSequenceInputSource.h"

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

namespace {

constexpr char kUmhuellungAnfang[] = "<Nutzdaten>";
constexpr char kUmhuellungEnde[] = "</Nutzdaten>";

const XMLByte* bytes(const char* text) { return reinterpret_cast<const XMLByte*>(text); }

std::string meldungVon(const KXMLNutzdatenHandler& handler, const XMLCh* meldung)
{
    try {
        return handler.getTranscoder().toUtf8(meldung);
    } catch (...) {
        return "Unexpected Exception\n";
    }
}

// The test-case text of the trace dump: the identifiers, not the values.
std::string testfall(const ISteuerungsInformation& steuerung, const IDaten& daten)
{
    std::string text = "<Testfall aktiv=\"ja\" nr=\"0\" beschreibung=\"Datenartversion laut kXML-Reader: ";
    text += steuerung.getDatenart();
    text += '-';
    text += steuerung.getVersion();
    text += "\" methodName=\"checkAll\">";
    text += "<Daten>";
    const std::unique_ptr<IDatenIterator> it(daten.createIterator());
    for (; it->hasNext(); it->next()) {
        text += "<Feld name=\"";
        text += KXMLReader::identifierText(it->getIdentifier());
        text += "\"/>";
    }
    text += "</Daten><Ergebnis></Ergebnis></Testfall>";
    return text;
}

void traceDump(const ISteuerungsInformation& steuerung, const IDaten& daten, ILogger& logger)
{
    const std::string praefix =
        "Ergebnis des kXML-Readers (" + steuerung.getDatenart() + "_" + steuerung.getVersion() + "): ";
    std::string text;
    try {
        text = praefix + testfall(steuerung, daten);
    } catch (const std::exception& e) {
        text = praefix + "Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: " + e.what();
    }
    logger.trace(text);
}

}  // namespace

KXMLReader::KXMLReader(std::string datenart_, std::string zusatzKennung_, bool wurzelImPfad_,
                       std::string wurzelName_, bool umhuellen_, bool mitWobi_)
    : datenart(std::move(datenart_)),
      zusatzKennung(std::move(zusatzKennung_)),
      wurzelImPfad(wurzelImPfad_),
      wurzelName(std::move(wurzelName_)),
      umhuellen(umhuellen_),
      mitWobi(mitWobi_)
{
}

std::string KXMLReader::identifierText(const IIdentifier& id)
{
    std::vector<std::string_view> namen;
    const std::string& feldkennung = id.getFeldkennung();
    for (std::size_t pos = 0; pos < feldkennung.size();) {
        if (feldkennung[pos] == '/') {
            ++pos;
            continue;
        }
        const std::size_t ende = std::min(feldkennung.find('/', pos), feldkennung.size());
        namen.emplace_back(feldkennung.data() + pos, ende - pos);
        pos = ende;
    }
    const std::vector<int>& indizes = id.getIndizes();

    std::string text = "/[";
    if (id.getUsb() != kKeinUsb) {
        text += std::to_string(id.getUsb());
    }
    text += ']';
    auto ebene = [&text](std::string_view name, const std::string& index) {
        text += '/';
        text += name;
        text += '[';
        text += index;
        text += ']';
    };
    if (indizes.size() == 2 && namen.size() > 2) {
        // Only the outermost and the innermost level carry an index.
        ebene(namen.front(), std::to_string(indizes[0]));
        for (std::size_t i = 1; i + 1 < namen.size(); ++i) {
            ebene(namen[i], std::string());
        }
        ebene(namen.back(), std::to_string(indizes[1]));
        return text;
    }
    const std::size_t n = std::max(namen.size(), indizes.size());
    for (std::size_t i = 0; i < n; ++i) {
        ebene(i < namen.size() ? namen[i] : std::string_view(),
              i < indizes.size() ? std::to_string(indizes[i]) : std::string());
    }
    return text;
}

void KXMLReader::read(const std::string& payload, KXMLLeseKontext* kontext, ILogger* logger,
                      std::vector<Einlesefehler>* fehler) const
{
    if (payload.empty()) {
        throw std::runtime_error("Die uebergebenen Nutzdaten duerfen nicht leer sein");
    }
    if (kontext == nullptr || kontext->steuerungsInformation == nullptr || kontext->daten == nullptr ||
        fehler == nullptr) {
        throw std::invalid_argument(
            "Internal error: the method KXMLReader::read needs control information, data and an error list.");
    }
    using xercesc::XMLUni;
    using xercesc::XMLPlatformUtils;

    // Built first so that an uninitialised platform fails before the parser
    // is asked for; released after the parser.
    KXMLNutzdatenHandler handler(*kontext, logger, fehler, datenart, zusatzKennung, wurzelImPfad, wurzelName,
                                 mitWobi);
    const std::unique_ptr<xercesc::SAX2XMLReader> parser(
        xercesc::XMLReaderFactory::createXMLReader(XMLPlatformUtils::fgMemoryManager));
    parser->setFeature(XMLUni::fgSAX2CoreValidation, false);
    parser->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    parser->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    parser->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    // Xerces processes schemas by default even without validation and would
    // fetch those a payload names in xsi:schemaLocation.
    parser->setFeature(XMLUni::fgXercesSchema, false);
    parser->setContentHandler(&handler);
    parser->setErrorHandler(&handler);
    parser->setLexicalHandler(&handler);
    parser->setEntityResolver(&handler);

    MemBufSequenceInputSource quelle(systemId.c_str());
    if (umhuellen) {
        quelle.addBuffer(bytes(kUmhuellungAnfang), sizeof kUmhuellungAnfang - 1);
    }
    quelle.addBuffer(bytes(payload.data()), payload.size());
    if (umhuellen) {
        quelle.addBuffer(bytes(kUmhuellungEnde), sizeof kUmhuellungEnde - 1);
    }

    std::string meldung;
    bool fehlgeschlagen = false;
    try {
        parser->parse(quelle);
    } catch (const xercesc::XMLException& e) {
        fehlgeschlagen = true;
        meldung = meldungVon(handler, e.getMessage());
    } catch (const xercesc::SAXParseException& e) {
        fehlgeschlagen = true;
        meldung = meldungVon(handler, e.getMessage());
    } catch (...) {
        fehlgeschlagen = true;
        meldung = "Unexpected Exception\n";
    }
    if (fehlgeschlagen) {
        throw XMLException("", "", "", "Fehler beim Parsen des kXMLs: " + meldung);
    }
    if (logger != nullptr && logger->isTraceEnabled()) {
        traceDump(*kontext->steuerungsInformation, *kontext->daten, *logger);
    }
}

}  // namespace kalvorrules_48_0
