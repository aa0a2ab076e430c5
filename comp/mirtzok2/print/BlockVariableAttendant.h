#pragma once

#include <string>
#include <vector>

#include "mirtapi/plugin2/IPrintDaten.h"
#include "mirtapi/print2/Components.h"
#include "util/Regex.h"

namespace mirt::print2 {

// Fills the references of block texts ("block.text" of a format context)
// with the data of the current instance: "$" name ".Wert$" with the display
// value of the field, "$#" path "$" with the instance number of the repeated
// group. Contexts are remembered when the engine hands them over and
// resolved, newest first, at the next data field, once the property
// publisher has published that field's "feld.kennung" and "feld.index.N".
class BlockVariableAttendant : public IteratorAttendant {
public:
    // At most this many replacements per context (value and index references
    // together); a display value that reproduces its own reference would
    // otherwise be replaced without end.
    static constexpr int kMaxErsetzungen = 100;

    BlockVariableAttendant();
    ~BlockVariableAttendant() override;

    void beginDataField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field) override;
    void onFormatContext(FormatState* state, BaseIntrusivePtr<FormatContext> context) override;

    std::size_t getPendingCount() const { return pending_.size(); }

private:
    // Replaces the references of one context; false when the cap was reached.
    bool resolve(FormatContext& context, FormatStateVariables& lokal, plugin2::iface::IPrintDaten& daten);

    std::vector<BaseIntrusivePtr<FormatContext>> pending_;
    util::Regex anyReference_;
    util::Regex valueReference_;
    util::Regex indexReference_;
};

}  // namespace mirt::print2
