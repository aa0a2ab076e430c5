#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/runtime/ZOKValue.h"

#if __has_include("kalvorrules/meta/FormatDefinitionZahl.h")
#include "kalvorrules/meta/FormatDefinitionZahl.h"
#define MIRT_HAT_ZAHLFORMAT 1
#endif

namespace kalvorrules_48_0 {

bool istZahlformatOhneNegative(const IFormatDefinition* format) {
#ifdef MIRT_HAT_ZAHLFORMAT
    const auto* zahl = dynamic_cast<const FormatDefinitionZahl*>(format);
    return zahl != nullptr && !zahl->isNegativErlaubt();
#else
    (void)format;
    return false;
#endif
}

}  // namespace kalvorrules_48_0
