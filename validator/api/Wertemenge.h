#pragma once

// The value-set tests of the generated rules: whether a field's value is one
// of a few literal texts, or none of them. Both build the set of literals
// (texts compared byte for byte, both flags clear) and ask the engine's
// three-valued set test of the run's controller. The controller's type is a
// parameter so that this header needs only its declaration; the rules pass
// their kalvorrules_48_0::MainValidatorController.

#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/ValidationResult.h"
#include "kalvorrules/runtime/ZOKValue.h"

#include <set>
#include <type_traits>

namespace mirt_q35_2022 {

namespace wertemenge {

template <class... Literale>
std::set<kalvorrules_48_0::ZOKString> mengeAus(const char* erstes, Literale... weitere) {
    static_assert((std::is_convertible_v<Literale, const char*> && ...), "the members are text literals");
    return {kalvorrules_48_0::ZOKString(erstes), kalvorrules_48_0::ZOKString(weitere)...};
}

}  // namespace wertemenge

// The result of istInListe over the literals, written into `ergebnis` and
// returned. An exception of the test passes; `ergebnis` is then unchanged.
template <class Kontext, class... Literale>
kalvorrules_48_0::ValidationResult& isInWertemenge(Kontext* kontext, kalvorrules_48_0::ValidationResult& ergebnis,
                                                   const kalvorrules_48_0::IterationState& zustand,
                                                   const kalvorrules_48_0::FeldReferenz& referenz, const char* erstes,
                                                   Literale... weitere) {
    const std::set<kalvorrules_48_0::ZOKString> menge = wertemenge::mengeAus(erstes, weitere...);
    ergebnis = kontext->istInListe(zustand, referenz, menge);
    return ergebnis;
}

// The same with istNichtInListe.
template <class Kontext, class... Literale>
kalvorrules_48_0::ValidationResult& isNichtInWertemenge(Kontext* kontext, kalvorrules_48_0::ValidationResult& ergebnis,
                                                        const kalvorrules_48_0::IterationState& zustand,
                                                        const kalvorrules_48_0::FeldReferenz& referenz,
                                                        const char* erstes, Literale... weitere) {
    const std::set<kalvorrules_48_0::ZOKString> menge = wertemenge::mengeAus(erstes, weitere...);
    ergebnis = kontext->istNichtInListe(zustand, referenz, menge);
    return ergebnis;
}

}  // namespace mirt_q35_2022
