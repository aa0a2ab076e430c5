#pragma once

// Base of the plug-in's print conditions: the tests they share. Every test
// reads only: a condition never writes a print variable.

#include "mirtapi/print2/BaseObject.h"
#include "mirtapi/print2/Components.h"
#include "mirtapi/print2/Data.h"
#include "mirtapi/print2/FormatState.h"
#include "mirtapi/print2/Variables.h"

namespace mirt::print2 {

class Basic_Bedingung : public formatting::finder::FormatConditionalAssignmentPredicate {
public:
    ~Basic_Bedingung() override;

    // The data-set service of the state; false with a level 4 line when the
    // state has none.
    bool getDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceMIRTDataImpl>& out);
    // The variable store of the scope; false with a level 4 line when the
    // state has none.
    bool getVariables(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& out);
    // The field carries a Kennzahl.
    bool hatKennzahl(const BaseIntrusivePtr<DataField>& field);
    // The field's MZI is 1.
    bool hatMZI_1(const BaseIntrusivePtr<DataField>& field);
    // The field carries a USB; false for the document types "FZD",
    // "FZDoMStB" and "KEeU".
    bool hatUSB(const BaseIntrusivePtr<DataItemDataField>& field, FormatState* state);
    // The current field's Sachbereich differs from the one printed before;
    // the first Sachbereich always counts as a change.
    bool istSachbereichswechsel(FormatState* state);
};

}  // namespace mirt::print2
