#pragma once

// The form's fixation, registered with the print engine as
// "UBARVorbereitung": publishes the plug-in's name and version, decides the
// document type, exports the co-operating adviser's fields and runs the
// declaration fixation.

#include <list>
#include <string>

#include "mirtapi/print2/Components.h"
#include "mirtapi/print2/FormatState.h"
#include "mirtapi/print2/Variables.h"

namespace mirt::ubar_q35 {

class UBAR_Q35_Vorbereitung : public mirt::print2::FormatFixationExternalClass {
public:
    ~UBAR_Q35_Vorbereitung() override;

    // A header period that is no whole number throws the conversion error,
    // after the two plug-in globals are set.
    void evaluate(mirt::print2::FormatState* state, std::list<std::string> arguments,
                  mirt::print2::SimplyTypedMap* parameters, mirt::print2::SimplyTypedMap* exports) override;
    void reset() override;
};

}  // namespace mirt::ubar_q35
