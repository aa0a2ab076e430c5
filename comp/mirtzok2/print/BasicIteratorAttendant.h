#pragma once

#include <string>

#include "mirtapi/print2/Components.h"

namespace mirt::print2 {

// Prepares the variables that a printed field's layout shows: the formatted
// value ("feld.wert"), the Sachbereich and Kennzahl columns, the WOBI marker
// and the space before a block's first field. Records the form, sub-area and
// instance numbers at their starts.
//
// The hooks take the field from the engine, which holds it through a
// BaseIntrusivePtr; the operations below that take the field as such a
// pointer rely on that.
class BasicIteratorAttendant : public IteratorAttendant {
public:
    ~BasicIteratorAttendant() override;

    void beginBlock(FormatState* state) override;
    void beginDataField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field) override;
    void beginVordruck(FormatState* state, FormatTemplateInstanceAbstract* instance, int nummer) override;
    void beginUntersachbereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int nummer) override;
    void beginMziBereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int nummer) override;

    // The field's value through the formatter of its field format; `kz`
    // receives the Kennzahl value the formatter gives.
    virtual void formatFieldValue(FormatState* state, BaseIntrusivePtr<DataField> field, std::string& value,
                                  std::string& kz);
    // The name of the legal form whose key the field holds.
    virtual std::string getRechtsformText(BaseIntrusivePtr<DataField> field);
    // The name of the religious denomination whose key the field holds, as
    // worded in the assessment period `vz`.
    virtual std::string getReligionText(FormatState* state, BaseIntrusivePtr<DataField> field, int vz);

    // The store of a scope; false, with an error line, when there is none.
    bool getVariables(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& out);
    // The data-set service; false, with an error line, when there is none.
    bool getDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceMIRTDataImpl>& out);
    // "export.meta.veranlagungszeitraum" of the local store; empty when missing.
    std::string getVeranlagungszeitraum(FormatState* state);
    // The next field read through this store is a first field.
    void markFirstField(FormatStateVariables& variables);
};

// Adds the last printed Sachbereich, which the Sachbereich-change conditions
// compare with the next field's.
class ErklIteratorAttendant : public BasicIteratorAttendant {
public:
    ~ErklIteratorAttendant() override;

    void endDataField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field) override;
};

}  // namespace mirt::print2
