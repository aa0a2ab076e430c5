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
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Past its bound, a group keeps its first instance always and further
    // ones while the values read in instances past a bound stay below this
    // many: a list a few rows too long is read and reported whole, one far
    // beyond its bound costs no more than these.
    static constexpr std::size_t kUeberzaehligeWerte = 4096;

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
    struct Knoten;

    void neuerFehler(const char* code, const char* text);
    // Raises a parse exception at the current position.
    [[noreturn]] void abbrechen(const XMLCh* meldung) const;
    // The unprefixed attribute with that local name.
    const XMLCh* attribut(const xercesc::Attributes& attrs, const XMLCh* name) const;
    Attributwert attributText(const xercesc::Attributes& attrs, const XMLCh* name) const;
    void wurzel(const xercesc::Attributes& attrs, const std::string& name);
    // The entry of the element starting below the open ones; `name` is the
    // top-level element's name, empty for "as the parser names it" (taken
    // over for a new entry).
    Knoten& knotenFuer(const XMLCh* localname, std::string& name);
    void feldAbschliessen();
    void melde(bool (ILogger::*aktiv)() const, void (ILogger::*schreibe)(const std::string&),
               const xercesc::SAXParseException& exc);

    bool erwarteWurzel = true;
    bool blattOffen = false;
    // What the reader keeps of one element path.
    struct Knoten {
        // Occurrences since the current instance of its parent started; 0
        // stands for none.
        std::uint32_t zaehler = 0;
        // Whether it is among its parent's children yet.
        bool beimElternEingetragen = false;
        // The children that ended inside it.
        std::vector<Knoten*> kinder;
        // The element path and its last segment, made once per path.
        std::string pfad;
        std::string name;
        // The local name as the parser hands it over (below the top level).
        std::u16string name16;
        // The child that started first in this path's last instance, and the
        // sibling that started after this path in its parent's last instance:
        // the likely next element, tried before the lookup.
        Knoten* ersterKind = nullptr;
        Knoten* folgt = nullptr;
        // The path's number with kontext.pfadWerte, once asked for.
        bool nummeriert = false;
        std::uint32_t pfadNummer = 0;
        // The most instances the form admits (kontext.grenzen; 0: no
        // bound), once asked for.
        bool begrenzt = false;
        std::uint32_t grenze = 0;
    };
    // A path below the top level by its parent and local name, so that an
    // element's name is neither transcoded nor hashed with its whole path.
    struct KindSchluessel {
        const Knoten* eltern;
        std::u16string_view name;
        bool operator==(const KindSchluessel& o) const { return eltern == o.eltern && name == o.name; }
    };
    struct KindHash {
        std::size_t operator()(const KindSchluessel& k) const {
            return std::hash<std::u16string_view>()(k.name) ^
                   (reinterpret_cast<std::uintptr_t>(k.eltern) * 0x9e3779b97f4a7c15ULL);
        }
    };
    // Every path once; the entries stay where they are.
    std::deque<Knoten> alleKnoten;
    // The top-level paths by their text (the root may be renamed).
    std::unordered_map<std::string, Knoten*> obereKnoten;
    std::unordered_map<KindSchluessel, Knoten*, KindHash> kindKnoten;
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

    // One entry per open element of the path: its count at its start (its
    // index) and its entry in `alleKnoten`.
    struct Ebene {
        int index;
        Knoten* knoten;
        // Its child that started last.
        Knoten* letztesKind = nullptr;
        // Whether it is an instance past its group's bound.
        bool ueberzaehlig = false;
    };
    std::vector<Ebene> ebenen;
    // The name and indices of the field being entered, kept between fields.
    std::string feldName;
    std::vector<int> feldIndizes;
    std::size_t tiefe = 0;
    // The open elements of an instance left out (past its bound), itself
    // included; 0 outside one.
    std::size_t auslassen = 0;
    // The open instances past their group's bound, and the values read
    // inside such instances so far.
    std::size_t offeneUeberzaehlige = 0;
    std::size_t ueberzaehligeWerte = 0;
    const xercesc::Locator* locator = nullptr;
};

}  // namespace kalvorrules_48_0
