#pragma once

// The SAX handler of the declaration reader: turns the elements of a kXML
// payload into field values with their element paths and index vectors,
// sets the control information, hands "alias" and WOBI attributes on and
// records the format deviations.

#include "kalvorrules/runtime/IXMLReader.h"
#include "kalvorrules/runtime/UniversalStringTranscoder.h"

#include <xercesc/sax2/DefaultHandler.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class Locator;
XERCES_CPP_NAMESPACE_END

namespace kalvorrules_48_0 {

class KXMLNutzdatenHandler : public xercesc::DefaultHandler {
public:
    // The deepest element nesting accepted; the form's deepest field lies
    // eight levels deep.
    static constexpr std::size_t kMaxTiefe = 256;

    // `kontext` needs control information and data; logger may be null.
    KXMLNutzdatenHandler(const KXMLLeseKontext& kontext, ILogger* logger, std::vector<Einlesefehler>* fehler,
                         const std::string& datenart, const std::string& zusatzKennung, bool wurzelImPfad,
                         const std::string& wurzelName, bool mitWobi);
    ~KXMLNutzdatenHandler() override;

    void setDocumentLocator(const xercesc::Locator* const locator) override;
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;

    void warning(const xercesc::SAXParseException& exc) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;

    // A payload never has a document type declaration; refusing it before its
    // internal subset is read means no entity is ever declared or expanded.
    void startDTD(const XMLCh* const name, const XMLCh* const publicId, const XMLCh* const systemId) override;
    // Nothing outside the payload is ever opened.
    xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;

    const UniversalStringTranscoder& getTranscoder() const { return transcoder; }

private:
    using Attributwert = std::optional<std::string>;

    void neuerFehler(const char* code, const char* text);
    // Raises a parse exception at the current position.
    [[noreturn]] void abbrechen(const XMLCh* meldung) const;
    // The unprefixed attribute with that local name.
    const XMLCh* attribut(const xercesc::Attributes& attrs, const XMLCh* name) const;
    Attributwert attributText(const xercesc::Attributes& attrs, const XMLCh* name) const;
    void wurzel(const xercesc::Attributes& attrs, const std::string& name);
    void feldAbschliessen();
    void melde(bool (ILogger::*aktiv)() const, void (ILogger::*schreibe)(const std::string&),
               const xercesc::SAXParseException& exc);

    bool erwarteWurzel = true;
    bool blattOffen = false;
    std::vector<std::string> pfad;
    // What the reader keeps of one element path.
    struct Knoten {
        // Occurrences since the current instance of its parent started; 0
        // stands for none.
        std::uint32_t zaehler = 0;
        // Whether it is among its parent's children yet.
        bool beimElternEingetragen = false;
        // The children that ended inside it.
        std::vector<Knoten*> kinder;
    };
    // By element path; the entries stay where they are.
    std::unordered_map<std::string, Knoten> knoten;
    Attributwert alias;
    Attributwert referenzId;
    KXMLLeseKontext kontext;
    std::string text;
    ILogger* logger;
    std::vector<Einlesefehler>* fehler;
    std::string datenart;
    std::string zusatzKennung;
    bool wurzelImPfad;
    std::string wurzelName;
    bool mitWobi;
    UniversalStringTranscoder transcoder;

    // One entry per level of `pfad`: the length of its path in pfadText, its
    // count at its start (its index) and its entry in `knoten`.
    struct Ebene {
        std::size_t laenge;
        int index;
        Knoten* knoten;
    };
    std::string pfadText;
    std::vector<Ebene> ebenen;
    // The name and indices of the field being entered, kept between fields.
    std::string feldName;
    std::vector<int> feldIndizes;
    std::size_t tiefe = 0;
    const xercesc::Locator* locator = nullptr;
};

}  // namespace kalvorrules_48_0
