/*
 * Turns a kXML payload into field data by passing Xerces SAX2 events to a KXMLNutzdatenHandler, in
 * one of two ways. KXMLReader::read creates the parser itself and feeds it the payload, with a
 * wrapper element around it if so configured. KXMLReader::beginne returns a Lesung instead, which
 * takes the events of a parser run by the caller, filters them by nesting level and prefix, and
 * holds back a failure until schliesse. Both report a failed parse as an XMLException with the
 * same opening text, let exhausted memory through as std::bad_alloc and write the identifiers to
 * the log when tracing is on.
 */
#include "kalvorrules/runtime/KXMLReader.h"

#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/IIdentifier.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/KXMLNutzdatenHandler.h"
#include "kalvorrules/runtime/MemBufSequenceInputSource.h"
#include "util/xml/XmlLineEnds.h"

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

namespace {

// An XML declaration counts only at the very start of a document, so read adds this one ahead of
// the wrapper.
constexpr char kXml11Deklaration[] = "<?xml version=\"1.1\" encoding=\"UTF-8\"?>";
constexpr char kUmhuellungAnfang[] = "<Nutzdaten>";
constexpr char kUmhuellungEnde[] = "</Nutzdaten>";

const XMLByte* bytes(const char* text) { return reinterpret_cast<const XMLByte*>(text); }

// Mostly called while another exception is being handled, so a message that cannot be transcoded
// is replaced by a fixed text instead of raising a second error. Only std::bad_alloc leaves it.
std::string meldungVon(const KXMLNutzdatenHandler& handler, const XMLCh* meldung) {
    try {
        return handler.getTranscoder().toUtf8(meldung);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return "Unexpected Exception\n";
    }
}

// The test-case text of the trace dump: the identifiers, not the values.
std::string testfall(const ISteuerungsInformation& steuerung, const IDaten& daten) {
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

// A std::exception raised while the fields are listed becomes the logged text, so building the
// dump does not make a finished reading fail. The prefix is built and the line written outside the
// try: what is thrown there reaches the caller.
void traceDump(const ISteuerungsInformation& steuerung, const IDaten& daten, ILogger& logger) {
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

// A failure of the handler as read reports it: the message of a parse
// exception, else "Unexpected Exception". Memory exhaustion is no fault of
// the payload: std::bad_alloc passes on, through the parser, to the caller
// of read.
template <class Schritt>
bool geschuetzt(const KXMLNutzdatenHandler& handler, std::string& meldung, Schritt schritt) {
    try {
        schritt();
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const xercesc::OutOfMemoryException&) {
        // Xerces signals exhausted memory with a type outside its XMLException hierarchy. Without
        // this translation the catch-all below would blame the payload for it.
        throw std::bad_alloc();
    } catch (const xercesc::XMLException& e) {
        meldung = meldungVon(handler, e.getMessage());
    } catch (const xercesc::SAXParseException& e) {
        meldung = meldungVon(handler, e.getMessage());
    } catch (...) {
        meldung = "Unexpected Exception\n";
    }
    return false;
}

// Stands between the caller's parser and inner_. The element enclosing the payload arrives as
// level 0 and is handed on only with umhuellen_, where it plays the part of the wrapper that read
// adds. After a failure or a prefix declared outside the payload, inner_ receives nothing more,
// while levels and top elements are still counted.
class Lesung final : public KXMLLesung, public xercesc::DefaultHandler {
public:
    Lesung(const KXMLLeseKontext& kontext, ILogger* logger, std::vector<Einlesefehler>* fehler,
           const std::string& datenart, const std::string& zusatzKennung, bool wurzelImPfad,
           const std::string& wurzelName, bool umhuellen, bool mitWobi)
        : kontext_(kontext),
          logger_(logger),
          umhuellen_(umhuellen),
          inner_(kontext, logger, fehler, datenart, zusatzKennung, wurzelImPfad, wurzelName, mitWobi) {}

    // Returns this object and not inner_, so that events pass the level and prefix checks first.
    // The reference is valid only as long as the Lesung.
    xercesc::ContentHandler& handler() override { return *this; }

    // Combines the raw bytes with what the events have shown, so it gives a final answer only
    // after the last event of the payload: before that, wurzeln_ and bekannteNamen_ can still
    // change.
    bool eigenstaendig(const char* payload, std::size_t laenge) const override {
        if (!bekannteNamen_) {
            return false;
        }
        // Inside a wrapper, text and several elements side by side are well-formed content, so the
        // prefixes were the only condition.
        if (umhuellen_) {
            return true;
        }
        // Without the reader's wrapper the payload is a document of its own:
        // nothing but blanks around one element. It starts with that
        // element's start tag and ends with its end (an empty-element tag or
        // the end tag with the element's name). The blanks are those of the
        // document's version (XML 1.1 has two more line ends).
        const std::string_view text(payload, laenge);
        const bool xml11 = kontext_.xml11;
        std::size_t a = 0;
        std::size_t e = laenge;
        while (const std::size_t n = a < e ? mirt::util::xml::blankAt(text.substr(0, e), a, xml11) : 0) a += n;
        while (const std::size_t n = e > a ? mirt::util::xml::blankBefore(text.substr(a), e - a, xml11) : 0) e -= n;
        // The length test has to come before the byte tests: with at least three bytes left, a + 1
        // and e - 2 lie inside the trimmed range. A leading comment, processing instruction or
        // declaration is refused here.
        if (wurzeln_ != 1 || e - a < 3 || payload[a] != '<' || payload[a + 1] == '!' || payload[a + 1] == '?' ||
            payload[e - 1] != '>') {
            return false;
        }
        if (payload[e - 2] == '/') {
            return true;
        }
        // Blanks may stand between the name and the closing bracket of an end tag. For "<a>x</a >"
        // a is 0 and e is 9; i starts at 8, steps back to 7, and the three bytes before it are
        // "</a", so the answer is true. The size test keeps the comparison from reaching back
        // before a.
        std::size_t i = e - 1;
        while (const std::size_t n = i > a ? mirt::util::xml::blankBefore(text.substr(a), i - a, xml11) : 0) i -= n;
        const std::string ende = "</" + wurzelName_;
        return i - a >= ende.size() && std::equal(ende.begin(), ende.end(), payload + i - ende.size());
    }

    // Raises the failure kept by schritt, since throwing from an event would have broken off the
    // caller's parse. A prefix declared outside the payload raises nothing here although inner_
    // stopped receiving events; only eigenstaendig tells of it, by returning false.
    void schliesse() override {
        if (fehlgeschlagen_) {
            throw XMLException("", "", "", "Fehler beim Parsen des kXMLs: " + meldung_);
        }
        if (logger_ != nullptr && logger_->isTraceEnabled()) {
            traceDump(*kontext_.steuerungsInformation, *kontext_.daten, *logger_);
        }
    }

    // SAX2 reports a prefix mapping before the start of the element that declares it, so an
    // element's own prefixes are already listed when bekannt checks its name.
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const) override { praefixe_.emplace_back(prefix); }
    void endPrefixMapping(const XMLCh* const prefix) override {
        // Searches from the back because a nested element may declare the same prefix again. With
        // a, b, a in the list, the end of "a" removes the last entry and the outer one stays in
        // force.
        const auto it = std::find(praefixe_.rbegin(), praefixe_.rend(), std::u16string(prefix));
        if (it != praefixe_.rend()) {
            praefixe_.erase(std::next(it).base());
        }
    }

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override {
        // The level of this element is the count before it is raised: 0 for the enclosing element,
        // 1 for a top element of the payload.
        const std::size_t ebene = tiefe_++;
        if (ebene > 0) {
            // Once false it stays false. The check precedes the forwarding below, so the element
            // with the unknown prefix is itself not handed on.
            bekannteNamen_ = bekannteNamen_ && bekannt(qname, localname);
            for (XMLSize_t i = 0; bekannteNamen_ && i < attrs.getLength(); ++i) {
                bekannteNamen_ = bekannt(attrs.getQName(i));
            }
        }
        // The order of the operands matters: the counter rises only at level 1, and the name is
        // taken from the first such element alone.
        if (ebene == 1 && ++wurzeln_ == 1) {
            wurzelName_ = meldungVon(inner_, qname);
        }
        if (ebene > 0 || umhuellen_) {
            schritt([&] { inner_.startElement(uri, localname, qname, attrs); });
        }
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        // Here tiefe_ already includes the open element, so text directly inside the enclosing
        // element is seen at 1 and passes only with umhuellen_.
        if (tiefe_ > 1 || umhuellen_) {
            schritt([&] { inner_.characters(chars, length); });
        }
    }
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override {
        if (tiefe_ > 1 || umhuellen_) {
            schritt([&] { inner_.ignorableWhitespace(chars, length); });
        }
    }
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override {
        // Lowered before the test below, so tiefe_ again equals the level the element had at its
        // start, and starts and ends are forwarded in pairs. The guard keeps the unsigned count
        // from wrapping.
        if (tiefe_ > 0) {
            --tiefe_;
        }
        if (tiefe_ > 0 || umhuellen_) {
            schritt([&] { inner_.endElement(uri, localname, qname); });
        }
    }

private:
    // Runs one forwarded event. The first failure sets fehlgeschlagen_, and later events are
    // dropped so that its message is not overwritten.
    template <class F>
    void schritt(F f) {
        if (!fehlgeschlagen_ && bekannteNamen_) {
            fehlgeschlagen_ = !geschuetzt(inner_, meldung_, f);
        }
    }

    // Whether the prefix of `qname` is declared inside the payload (or is xml).
    bool bekannt(const XMLCh* qname, const XMLCh* localname = nullptr) const {
        // The parser hands an unprefixed name over as its local name.
        if (qname == localname) {
            // Compares the pointers, not the texts. Attribute names come without a local name and
            // take the scan for a colon below.
            return true;
        }
        const XMLCh* doppelpunkt = qname;
        while (*doppelpunkt != 0 && *doppelpunkt != u':') {
            ++doppelpunkt;
        }
        if (*doppelpunkt == 0) {
            return true;
        }
        // The prefix xml is bound by the namespace standard itself and needs no declaration.
        const std::u16string praefix(qname, static_cast<std::size_t>(doppelpunkt - qname));
        return praefix == u"xml" || std::find(praefixe_.begin(), praefixe_.end(), praefix) != praefixe_.end();
    }

    KXMLLeseKontext kontext_;
    ILogger* logger_;
    bool umhuellen_;
    KXMLNutzdatenHandler inner_;
    bool fehlgeschlagen_ = false;
    std::string meldung_;
    // The nesting below the enclosing element (which is level 0), the
    // elements right inside it and the name of the first.
    std::size_t tiefe_ = 0;
    std::size_t wurzeln_ = 0;
    std::string wurzelName_;
    // The prefixes declared inside the enclosing element, innermost last;
    // false once a name used a prefix declared outside it.
    std::vector<std::u16string> praefixe_;
    bool bekannteNamen_ = true;
};

}  // namespace

// These settings are all that a reader brings to a reading: read and beginne are const and build a
// new handler for each call, so no parse state passes from one payload to the next.
KXMLReader::KXMLReader(std::string datenart_, std::string zusatzKennung_, bool wurzelImPfad_, std::string wurzelName_,
                       bool umhuellen_, bool mitWobi_)
    : datenart(std::move(datenart_)),
      zusatzKennung(std::move(zusatzKennung_)),
      wurzelImPfad(wurzelImPfad_),
      wurzelName(std::move(wurzelName_)),
      umhuellen(umhuellen_),
      mitWobi(mitWobi_) {}

// Writes the number of getUsb, or empty brackets for kKeinUsb, and then each path segment with its
// index. Without that number, "/A/B" with indices 1 and 2 gives "/[]/A[1]/B[2]". The names are
// views into feldkennung and must not outlive this call.
std::string KXMLReader::identifierText(const IIdentifier& id) {
    std::vector<std::string_view> namen;
    const std::string& feldkennung = id.getFeldkennung();
    for (std::size_t pos = 0; pos < feldkennung.size();) {
        if (feldkennung[pos] == '/') {
            ++pos;
            continue;
        }
        // The last segment has no slash after it; find then returns npos, which the minimum turns
        // into the end of the string.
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
    // "/A/B/C" with indices 1 and 3 gives "/[]/A[1]/B[]/C[3]". With only two names the general
    // loop below pairs them correctly by itself.
    if (indizes.size() == 2 && namen.size() > 2) {
        // Only the outermost and the innermost level carry an index.
        ebene(namen.front(), std::to_string(indizes[0]));
        for (std::size_t i = 1; i + 1 < namen.size(); ++i) {
            ebene(namen[i], std::string());
        }
        ebene(namen.back(), std::to_string(indizes[1]));
        return text;
    }
    // The longer list decides, so nothing is dropped: a surplus name gets empty brackets, and a
    // surplus index stands without a name, as in "/[]/A[1]/[2]".
    const std::size_t n = std::max(namen.size(), indizes.size());
    for (std::size_t i = 0; i < n; ++i) {
        ebene(i < namen.size() ? namen[i] : std::string_view(),
              i < indizes.size() ? std::to_string(indizes[i]) : std::string());
    }
    return text;
}

// Makes the same demands on its pointers as read, but cannot check for an empty payload, which
// arrives only later as events. The logger may be null. Logger and error list are kept as plain
// pointers, so both must outlive the returned object.
std::unique_ptr<KXMLLesung> KXMLReader::beginne(KXMLLeseKontext* kontext, ILogger* logger,
                                                std::vector<Einlesefehler>* fehler) const {
    if (kontext == nullptr || kontext->steuerungsInformation == nullptr || kontext->daten == nullptr ||
        fehler == nullptr) {
        throw std::invalid_argument(
            "Internal error: the method KXMLReader::read needs control information, data and an error list.");
    }
    return std::make_unique<Lesung>(*kontext, logger, fehler, datenart, zusatzKennung, wurzelImPfad, wurzelName,
                                    umhuellen, mitWobi);
}

// Wrong arguments raise std::invalid_argument, an empty payload std::runtime_error and a failed
// parse XMLException. Nothing here takes back what the handler stored before a failure.
void KXMLReader::read(const std::string& payload, KXMLLeseKontext* kontext, ILogger* logger,
                      std::vector<Einlesefehler>* fehler) const {
    if (payload.empty()) {
        throw std::runtime_error("Die uebergebenen Nutzdaten duerfen nicht leer sein");
    }
    if (kontext == nullptr || kontext->steuerungsInformation == nullptr || kontext->daten == nullptr ||
        fehler == nullptr) {
        throw std::invalid_argument(
            "Internal error: the method KXMLReader::read needs control information, data and an error list.");
    }
    using xercesc::XMLPlatformUtils;
    using xercesc::XMLUni;

    // Built first so that an uninitialised platform fails before the parser
    // is asked for; released after the parser.
    KXMLNutzdatenHandler handler(*kontext, logger, fehler, datenart, zusatzKennung, wurzelImPfad, wurzelName, mitWobi);
    const std::unique_ptr<xercesc::SAX2XMLReader> parser(
        xercesc::XMLReaderFactory::createXMLReader(XMLPlatformUtils::fgMemoryManager));
    parser->setFeature(XMLUni::fgSAX2CoreValidation, false);
    // The handler builds its paths from local names, which the parser supplies only with namespace
    // processing.
    parser->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    // Keeps the parser from opening an external entity by itself when the resolver returns none.
    parser->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    parser->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    // Xerces processes schemas by default even without validation and would
    // fetch those a payload names in xsi:schemaLocation.
    parser->setFeature(XMLUni::fgXercesSchema, false);
    // One object fills all four roles. The lexical role is needed for startDTD, which is not a
    // content event, and the resolver role for resolveEntity.
    parser->setContentHandler(&handler);
    parser->setErrorHandler(&handler);
    parser->setLexicalHandler(&handler);
    parser->setEntityResolver(&handler);

    // The parser sees the added buffers as one document, in the order of the calls: declaration,
    // wrapper start, payload, wrapper end.
    MemBufSequenceInputSource quelle(systemId.c_str());
    if (kontext->xml11) {
        // One less than sizeof leaves out the terminating null, which is not a legal XML
        // character.
        quelle.addBuffer(bytes(kXml11Deklaration), sizeof kXml11Deklaration - 1);
    }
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
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const xercesc::OutOfMemoryException&) {
        throw std::bad_alloc();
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
        // Unqualified, this name is not xercesc::XMLException, which was caught above.
        throw XMLException("", "", "", "Fehler beim Parsen des kXMLs: " + meldung);
    }
    if (logger != nullptr && logger->isTraceEnabled()) {
        traceDump(*kontext->steuerungsInformation, *kontext->daten, *logger);
    }
}

}  // namespace kalvorrules_48_0
