// The error keys that formal findings carry in the place of the rule id,
// and the rule key "formalePruefung" of every formal finding. Each constant
// is named after its text: FehlerKeys::zahlZuLang is "zahlZuLang".
#pragma once

namespace kalvorrules_48_0::FehlerKeys {

#define KR_FEHLER_KEY(name) inline constexpr char name[] = #name;
#include "kalvorrules/meta/FehlerKeys.def"
#undef KR_FEHLER_KEY

}  // namespace kalvorrules_48_0::FehlerKeys
