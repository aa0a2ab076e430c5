/*
 * Initialises a function-local static reference, so even concurrent first callers share one
 * pattern cache lookup.
 */
#include "kalvorrules/runtime/Meldungskonstanten.h"

#include "kalvorrules/meta/Pattern.h"

#include <string>

namespace kalvorrules_48_0 {

const Pattern& LfdNrPattern() {
    static const Pattern& muster = PatternCache::get(std::string(LFDNR_MUSTER_TEXT));
    return muster;
}

}  // namespace kalvorrules_48_0
