#include "mirthost/SchemaValidation.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/LexicalHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace mirthost {

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

std::string utf8(const XMLCh* text) {
    if (text == nullptr) return {};
    xc::TranscodeToStr t(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(t.str()), t.length());
}

// The name a schemaLocation or system id ends in.
std::string dateiname(const std::string& id) {
    const std::size_t slash = id.find_last_of("/\\");
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

// Serves the schemas from memory; anything else resolves to an empty text,
// so the parser never opens a file or a URL.
class Aufloeser : public xc::EntityResolver {
public:
    explicit Aufloeser(const std::map<std::string, std::string>& schemas) : schemas_(schemas) {}

    xc::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override {
        const std::string name = dateiname(utf8(systemId));
        auto it = schemas_.find(name);
        static const XMLByte leer[] = "";
        if (it == schemas_.end()) {
            unbekannt.push_back(name);
            return new xc::MemBufInputSource(leer, 0, systemId, false);
        }
        return new xc::MemBufInputSource(reinterpret_cast<const XMLByte*>(it->second.data()), it->second.size(),
                                         systemId, false);
    }

    std::vector<std::string> unbekannt;

private:
    const std::map<std::string, std::string>& schemas_;
};

// A DOCTYPE is refused before its declarations are read. The handler also
// reads the transfer header's DatenArt (Kalvor/TransferHeader/DatenArt).
struct DoctypeRefused {};
class OhneDoctype : public xc::DefaultHandler {
public:
    void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { throw DoctypeRefused(); }

    void startDocument() override {
        tiefe_ = 0;
        imKopf_ = inDatenArt_ = false;
        datenArt.clear();
        datenArtZeile = datenArtSpalte = 0;
        hatDatenArt = false;
    }
    // Names compare as the parser hands them over: only the data kind's text
    // is ever transcoded.
    void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                      const xc::Attributes&) override {
        static constexpr XMLCh kTransferHeader[] = u"TransferHeader";
        static constexpr XMLCh kDatenArt[] = u"DatenArt";
        ++tiefe_;
        if (tiefe_ == 2) imKopf_ = xc::XMLString::equals(localname, kTransferHeader);
        inDatenArt_ = imKopf_ && tiefe_ == 3 && xc::XMLString::equals(localname, kDatenArt);
        if (inDatenArt_ && locator_ != nullptr) {
            hatDatenArt = true;
            datenArtZeile = static_cast<unsigned long long>(locator_->getLineNumber());
            datenArtSpalte = static_cast<unsigned long long>(locator_->getColumnNumber());
        }
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        inDatenArt_ = false;
        --tiefe_;
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (!inDatenArt_ || length == 0) return;
        xc::TranscodeToStr t(chars, length, "UTF-8");
        datenArt.append(reinterpret_cast<const char*>(t.str()), t.length());
    }
    void setDocumentLocator(const xc::Locator* const locator) override { locator_ = locator; }

    std::string datenArt;
    bool hatDatenArt = false;
    unsigned long long datenArtZeile = 0, datenArtSpalte = 0;

private:
    const xc::Locator* locator_ = nullptr;
    int tiefe_ = 0;
    bool imKopf_ = false, inDatenArt_ = false;
};

class Fehlersammler : public xc::ErrorHandler {
public:
    void warning(const xc::SAXParseException&) override {}
    void error(const xc::SAXParseException& e) override { add(e); }
    void fatalError(const xc::SAXParseException& e) override { add(e); }
    void resetErrors() override { fehler.clear(); }

    std::vector<SchemaError> fehler;

private:
    void add(const xc::SAXParseException& e) {
        fehler.push_back(SchemaError{static_cast<unsigned long long>(e.getLineNumber()),
                                     static_cast<unsigned long long>(e.getColumnNumber()), utf8(e.getMessage())});
    }
};

}  // namespace

struct SchemaValidator::Impl {
    std::map<std::string, std::string> schemas;
    std::string root;
    std::unique_ptr<xc::XMLGrammarPool> pool;
    std::unique_ptr<xc::SAX2XMLReader> reader;
    std::unique_ptr<Aufloeser> aufloeser;
    Fehlersammler fehler;
    OhneDoctype inhalt;
};

SchemaValidator::SchemaValidator(std::map<std::string, std::string> schemas, std::string root)
    : impl_(new Impl{std::move(schemas), std::move(root), nullptr, nullptr, nullptr, {}, {}}) {}

SchemaValidator::~SchemaValidator() {
    impl_->reader.reset();
    impl_->pool.reset();
    delete impl_;
}

bool SchemaValidator::prepare(std::string& error) {
    Impl& d = *impl_;
    auto it = d.schemas.find(d.root);
    if (it == d.schemas.end()) {
        error = "the root schema " + d.root + " is not served";
        return false;
    }
    try {
        d.pool = std::make_unique<xc::XMLGrammarPoolImpl>(xc::XMLPlatformUtils::fgMemoryManager);
        d.reader.reset(xc::XMLReaderFactory::createXMLReader(xc::XMLPlatformUtils::fgMemoryManager, d.pool.get()));
        xc::SAX2XMLReader& r = *d.reader;
        r.setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, true);
        r.setFeature(xc::XMLUni::fgSAX2CoreValidation, true);
        r.setFeature(xc::XMLUni::fgXercesDynamic, false);
        r.setFeature(xc::XMLUni::fgXercesSchema, true);
        r.setFeature(xc::XMLUni::fgXercesSchemaFullChecking, true);
        r.setFeature(xc::XMLUni::fgXercesHandleMultipleImports, true);
        // Only the loaded grammars: a schemaLocation in the delivery loads nothing.
        r.setFeature(xc::XMLUni::fgXercesUseCachedGrammarInParse, true);
        r.setFeature(xc::XMLUni::fgXercesLoadSchema, false);
        r.setFeature(xc::XMLUni::fgXercesLoadExternalDTD, false);
        r.setFeature(xc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        r.setFeature(xc::XMLUni::fgXercesIdentityConstraintChecking, true);
        d.aufloeser = std::make_unique<Aufloeser>(d.schemas);
        r.setEntityResolver(d.aufloeser.get());
        r.setErrorHandler(&d.fehler);
        r.setContentHandler(&d.inhalt);
        r.setLexicalHandler(&d.inhalt);
        xc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(it->second.data()), it->second.size(),
                                     d.root.c_str(), false);
        d.fehler.fehler.clear();
        xc::Grammar* g = r.loadGrammar(quelle, xc::Grammar::SchemaGrammarType, true);
        if (g == nullptr || !d.fehler.fehler.empty() || !d.aufloeser->unbekannt.empty()) {
            error = "the schema " + d.root + " does not load";
            if (!d.aufloeser->unbekannt.empty()) error += ": " + d.aufloeser->unbekannt.front() + " is not served";
            else if (!d.fehler.fehler.empty()) error += ": " + d.fehler.fehler.front().message;
            d.reader.reset();
            return false;
        }
        r.setFeature(xc::XMLUni::fgXercesCacheGrammarFromParse, false);
        return true;
    } catch (const xc::XMLException& e) {
        error = "the schemas do not load: " + utf8(e.getMessage());
    } catch (const xc::SAXException& e) {
        error = "the schemas do not load: " + utf8(e.getMessage());
    }
    d.reader.reset();
    return false;
}

std::vector<SchemaError> SchemaValidator::validate(const std::string& xml, const std::string& datenArt) {
    Impl& d = *impl_;
    if (!d.reader) return {SchemaError{0, 0, "the schemas are not loaded"}};
    d.fehler.fehler.clear();
    // A NUL byte is no XML character, and the parser would take it for the
    // end of its input, passing over what follows.
    if (const void* nul = std::memchr(xml.data(), 0, xml.size())) {
        const std::size_t stelle = static_cast<std::size_t>(static_cast<const char*>(nul) - xml.data());
        const std::size_t zeilen = static_cast<std::size_t>(std::count(xml.begin(), xml.begin() + stelle, '\n'));
        const std::size_t anfang = xml.rfind('\n', stelle);
        const std::size_t spalte = anfang == std::string::npos ? stelle + 1 : stelle - anfang;
        return {SchemaError{zeilen + 1, spalte, "a NUL byte is not an XML character"}};
    }
    xc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "delivery", false);
    try {
        d.reader->parse(quelle);
    } catch (const xc::SAXParseException&) {
        // Already recorded by the error handler.
    } catch (const DoctypeRefused&) {
        d.fehler.fehler.push_back(SchemaError{0, 0, "a DOCTYPE is not accepted"});
    } catch (const xc::XMLException& e) {
        d.fehler.fehler.push_back(SchemaError{0, 0, utf8(e.getMessage())});
    } catch (const xc::SAXException& e) {
        d.fehler.fehler.push_back(SchemaError{0, 0, utf8(e.getMessage())});
    }
    // The envelope leaves the transfer header open; the data kind must be
    // the plug-in's.
    if (d.fehler.fehler.empty() && !datenArt.empty() && d.inhalt.hatDatenArt && d.inhalt.datenArt != datenArt) {
        d.fehler.fehler.push_back(SchemaError{d.inhalt.datenArtZeile, d.inhalt.datenArtSpalte,
                                              "the delivery's DatenArt '" + d.inhalt.datenArt +
                                                  "' is not the plug-in's data kind '" + datenArt + "'"});
    }
    return d.fehler.fehler;
}

}  // namespace mirthost
