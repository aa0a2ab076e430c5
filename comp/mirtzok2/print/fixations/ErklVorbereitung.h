#pragma once

// The declaration fixation: the export variables that come from the
// declaration header, a few template parameters and a few data fields. It
// runs the fixation base on the same maps first. Not registered with the
// engine; the form's fixation creates one per evaluation.

#include <list>
#include <string>

#include "mirtapi/plugin2/IPrintDaten.h"
#include "mirtapi/plugin2/Request.h"
#include "mirtapi/print2/Components.h"
#include "mirtapi/print2/Data.h"
#include "mirtapi/print2/FormatState.h"
#include "mirtapi/print2/Variables.h"

namespace mirt::zok2 {
class ZOKErklDaten;
}

namespace mirt::print2 {

class ErklVorbereitung : public FormatFixationExternalClass {
public:
    ~ErklVorbereitung() override;

    // Without data-set service, print data or declaration block it stops
    // (the last two with a level 4 line). Exceptions of the fixation base
    // and of a period shorter than two characters leave it.
    void evaluate(FormatState* state, std::list<std::string> arguments, SimplyTypedMap* parameters,
                  SimplyTypedMap* exports) override;
    void reset() override;

private:
    bool getDataFieldValue(FormatState* state, const std::string& fieldName, std::string& out);
    void exportTaxNumberOrOrderTerm(BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service,
                                    plugin2::iface::IPrintDaten* printDaten, SimplyTypedMap* parameters,
                                    SimplyTypedMap* exports);
    void exportAssessmentPeriod(const std::string& period, SimplyTypedMap* exports);
    void exportAdviserPhone(BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service, SimplyTypedMap* parameters,
                            SimplyTypedMap* exports);
    void exportPdfFilename(plugin2::iface::IVerarbeitungsInformation* processing, const zok2::ZOKErklDaten& header,
                           SimplyTypedMap* exports);
};

}  // namespace mirt::print2
