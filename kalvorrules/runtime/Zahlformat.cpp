#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/runtime/ZOKValue.h"

#include <typeinfo>

namespace kalvorrules_48_0 {

bool istZahlformatOhneNegative(const IFormatDefinition* format) {
    if (format == nullptr) {
        return false;
    }
    // The number format itself, the usual case, without the cast's search.
    const auto* zahl = typeid(*format) == typeid(FormatDefinitionZahl)
                           ? static_cast<const FormatDefinitionZahl*>(format)
                           : dynamic_cast<const FormatDefinitionZahl*>(format);
    return zahl != nullptr && !zahl->isNegativErlaubt();
}

}  // namespace kalvorrules_48_0
