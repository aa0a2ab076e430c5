#include "kalvorrules/runtime/ValidierungsModus.h"

#include "kalvorrules/runtime/GermanClock.h"

namespace kalvorrules_48_0 {

ValidierungsModus::ValidierungsModus() : zeitpunkt(GermanClock::utcNow()) {}

ValidierungsModus::~ValidierungsModus() = default;

}  // namespace kalvorrules_48_0
