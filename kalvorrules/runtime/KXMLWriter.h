#pragma once

// The writer of the declaration payload (kXML) of one data block: arranges
// the values as a tree of elements by their paths, orders it as the form's
// meta model orders fields and containers, refuses instance numbers with
// gaps and emits the form root and, when present, the attachment element.

#include "kalvorrules/runtime/IXMLWriter.h"

#include <string>
#include <string_view>

namespace kalvorrules_48_0 {

class IMetaDatenartVZApp;

// Appends the text with "&", '"', "'", "<" and ">" replaced by their entity
// references; every other byte is copied.
void xmlMaskieren(std::string_view text, std::string& ziel);
std::string xmlMaskieren(std::string_view text);

class KXMLWriter : public IXMLWriter {
public:
    // The model must outlive the writer and have "A12DV" true; otherwise
    // std::invalid_argument "The given IMetaDatenartVZApp must not correspond
    // to an H model.".
    explicit KXMLWriter(const IMetaDatenartVZApp& meta);

    // std::invalid_argument for a non-empty `zusatzDaten` or `modus.vorsatz`,
    // an identifier the model does not know, one without index and instances
    // numbered with gaps.
    std::string write(IDaten* daten, const std::map<std::string, std::string>* zusatzDaten, IWobiDaten* wobiDaten,
                      const XMLWriterModus& modus, ILogger* logger) const override;

private:
    const IMetaDatenartVZApp& meta;
};

}  // namespace kalvorrules_48_0
