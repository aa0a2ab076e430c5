#pragma once

// The reader of the declaration payload (kXML) of one data block: a SAX
// reader over Xerces-C that never builds a tree and never copies the payload.
// The caller initialises the Xerces platform.

#include "kalvorrules/runtime/IXMLReader.h"

#include <string>

namespace kalvorrules_48_0 {

class IIdentifier;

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
