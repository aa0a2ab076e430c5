#pragma once

#include <string>

#include "mirtapi/print2/Components.h"

namespace mirt::print2 {

// Copies the properties of the data item behind each printed field into the
// field's local variables: under their own names ("DURCHREICHEN", the
// default) or under the names the template uses ("MAPPING": "feld.wert",
// "feld.kennung", "feld.index.N", ...). Runs before the other attendants.
class PropertyPublisherAttendant : public IteratorAttendant {
public:
    static constexpr int kDurchreichen = 1;
    static constexpr int kMapping = 2;

    ~PropertyPublisherAttendant() override;

    // Reads "exportModus" from the configuration.
    void beginIteration() override;
    void beginDataField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field) override;

    // The name a property is published under; false when it has none.
    virtual bool getPublishedName(const std::string& property, std::string& published);

    int getExportModus() const { return exportModus_; }

private:
    int exportModus_ = kDurchreichen;
};

}  // namespace mirt::print2
