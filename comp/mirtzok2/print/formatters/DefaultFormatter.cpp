/*
 * Gives back the stored value unchanged as printed text and Kennzahl value, and holds the digit
 * filter that other formatters use for their Kennzahl values.
 */
#include "comp/mirtzok2/print/formatters/Formatter.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::print2::businesslogic::formatter {

std::string DefaultFormatter::format(const FieldContext& context, std::string* kennzahl) const {
    std::string wert = context.field->getWert();
    if (kennzahl != nullptr) *kennzahl = wert;
    return wert;
}

std::string extractDigits(const std::string& text) { return util::utf8str::keepDigits(text); }

}  // namespace mirt::print2::businesslogic::formatter
