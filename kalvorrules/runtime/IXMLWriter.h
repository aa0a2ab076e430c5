#pragma once

// The writer of the declaration payload (kXML) of one data block.

#include <map>
#include <string>
#include <utility>

namespace kalvorrules_48_0 {

class IDaten;
class ILogger;
class IWobiDaten;

// The options of one write.
class XMLWriterModus {
public:
    XMLWriterModus() = default;
    XMLWriterModus(std::string vorsatz, bool werteMaskieren)
        : vorsatz(std::move(vorsatz)), werteMaskieren(werteMaskieren) {}
    virtual ~XMLWriterModus() = default;

    // Must be empty.
    std::string vorsatz;
    // Escape "&", '"', "'", "<" and ">" in field values. Data written back
    // into a delivery must always be escaped.
    bool werteMaskieren = true;
};

class IXMLWriter {
public:
    virtual ~IXMLWriter() = default;
    // The payload of the data: element content without XML declaration,
    // UTF-8. `zusatzDaten` must be null or empty; `wobiDaten` may be null.
    // Raises std::invalid_argument for invalid parameters and for data the
    // form's meta model cannot order; no partial text is returned then.
    virtual std::string write(IDaten* daten, const std::map<std::string, std::string>* zusatzDaten,
                              IWobiDaten* wobiDaten, const XMLWriterModus& modus, ILogger* logger) const = 0;
};

}  // namespace kalvorrules_48_0
