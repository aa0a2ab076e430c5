#pragma once

// The reader of the declaration payload (kXML) of one data block: a SAX
// reader over Xerces-C that never builds a tree and never copies the payload.
// The caller initialises the Xerces platform.

#include "kalvorrules/runtime/IXMLReader.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class ContentHandler;
XERCES_CPP_NAMESPACE_END

namespace kalvorrules_48_0 {

class IIdentifier;

// One read of a payload whose events another parse delivers: the parse of
// the whole delivery hands over the Nutzdaten element that holds the
// payload (its start, its content, its end, as a parser with namespaces and
// without namespace declarations as attributes reports them), so that the
// payload needs no parse of its own. The values go into the context's
// objects as the events come.
class KXMLLesung {
public:
    virtual ~KXMLLesung() = default;
    // The handler of the events. It never throws: a failure ends the read,
    // and the handler passes over the rest.
    virtual xercesc::ContentHandler& handler() = 0;
    // After the last event, with the payload's raw text: whether the events
    // read as a parse of the payload on its own reads it. When not (a prefix
    // declared outside it; without the reader's wrapper, more than blanks
    // around one element), the payload must be read with read.
    virtual bool eigenstaendig(const char* payload, std::size_t laenge) const = 0;
    // After the last event, as read does after its parse: raises
    // XMLException for a failed read and writes the trace dump.
    virtual void schliesse() = 0;
};

class KXMLReader : public IXMLReader {
public:
    // datenart: the configured data kind; zusatzKennung: when not empty, the
    // configured data kind is taken in place of the root element's name;
    // wurzelImPfad: the form root is the first path level (and the configured
    // data kind applies); wurzelName: the name of that level when not empty;
    // umhuellen: the payload is element content, read as if enclosed in a
    // "Nutzdaten" element; mitWobi: WOBI id, verification id and reference
    // ids go to the context's WOBI data.
    KXMLReader(std::string datenart, std::string zusatzKennung, bool wurzelImPfad, std::string wurzelName,
               bool umhuellen, bool mitWobi);

    // Raises std::invalid_argument for a context without control information
    // or data and for a null deviation list.
    void read(const std::string& payload, KXMLLeseKontext* kontext, ILogger* logger,
              std::vector<Einlesefehler>* fehler) const override;

    // A read that takes its events from the caller's parse (KXMLLesung):
    // for a payload that is not empty (read refuses that) and reads on its
    // own (KXMLLesung::eigenstaendig), the same result as read over it.
    // Raises std::invalid_argument as read does. The context's objects must
    // outlive the read.
    std::unique_ptr<KXMLLesung> beginne(KXMLLeseKontext* kontext, ILogger* logger,
                                        std::vector<Einlesefehler>* fehler) const;

    // The text of an identifier in the reader's trace dump.
    static std::string identifierText(const IIdentifier& id);

private:
    const std::string datenart;
    const std::string zusatzKennung;
    const bool wurzelImPfad;
    const std::string wurzelName;
    const bool umhuellen;
    const bool mitWobi;
    const std::string systemId;
};

}  // namespace kalvorrules_48_0
