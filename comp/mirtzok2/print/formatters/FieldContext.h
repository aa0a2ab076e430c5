#pragma once

#include <string>

#include "mirtapi/plugin2/IPrintDaten.h"
#include "mirtapi/print2/Data.h"
#include "mirtapi/print2/FormatState.h"

namespace mirt::print2::businesslogic::formatter {

// What a field formatter receives for one printed field. Nothing is owned:
// the field, the print state and the print data outlive the call.
class FieldContext {
public:
    FieldContext(DataField* field, std::string veranlagungszeitraum, FormatState* formatState,
                 plugin2::iface::IPrintDaten* printDaten)
        : field(field),
          formatState(formatState),
          veranlagungszeitraum(std::move(veranlagungszeitraum)),
          printDaten(printDaten) {}
    virtual ~FieldContext() { field = nullptr; }

    void setVeranlagungszeitraum(std::string text) { veranlagungszeitraum = std::move(text); }

    DataField* field;
    FormatState* formatState;
    // "export.meta.veranlagungszeitraum" of the local store; empty when missing.
    std::string veranlagungszeitraum;
    // Null when the print state has no data-set service.
    plugin2::iface::IPrintDaten* printDaten;
};

}  // namespace mirt::print2::businesslogic::formatter
