#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/runtime/ZOKValue.h"

namespace kalvorrules_48_0 {

bool istZahlformatOhneNegative(const IFormatDefinition* format) {
    const auto* zahl = dynamic_cast<const FormatDefinitionZahl*>(format);
    return zahl != nullptr && !zahl->isNegativErlaubt();
}

}  // namespace kalvorrules_48_0
