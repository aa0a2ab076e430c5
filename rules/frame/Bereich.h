#pragma once

// The constant description of the index tuples a rule runs over, and how it
// becomes an engine IterationsBereich. A tuple has 1 + L components, L the
// number of levels of the anchor field's path; the lower bound is
// (-2, 1, ..., 1). The shapes:
//
//   single              upper = lower; no repetition table; the caller's
//                       restriction is not consulted.
//   rows (level k)      component k + 1 up to R = min(count of level k, 99).
//   group               component 1 up to N = min(count of level 0, 99999).
//   group and rows      both.
//                       These three are bound to the run's repetition table
//                       (start value -1) and consult the restriction.
//   participant key     (-2, -6, 1, ...) = lower, over the keys of the named
//                       group paths; the restriction is not consulted.

#include "rules/frame/Referenz.h"

#include <cstdint>
#include <stdexcept>

namespace kalvorrules_48_0 {
class IterationsBereich;
class MainValidatorController;
}  // namespace kalvorrules_48_0

namespace mirt_q35_2022 {
namespace regelkit {

enum class Form : std::uint8_t { einzeln, zeilen, gruppe, gruppeUndZeilen, schluessel };

// Without default initializers, as Ref (rules/frame/Referenz.h).
struct Bereich {
    Form form;
    std::uint8_t ebenen;       // L
    std::int8_t zeilenEbene;  // k of the row shapes
    const char* gruppen[2];
    std::uint8_t anzahlGruppen;

    constexpr bool konsultiertEinschraenkung() const {
        return form == Form::zeilen || form == Form::gruppe || form == Form::gruppeUndZeilen;
    }
};

constexpr Bereich einzeln(const char* anker) { return Bereich{Form::einzeln, ebenenVon(anker), -1, {nullptr, nullptr}, 0}; }

namespace detail {
constexpr Bereich mitZeilen(Form form, const char* anker) {
    if (zeilenEbeneVon(anker) < 1) {
        throw std::invalid_argument("the anchor lies in no list");
    }
    return Bereich{form, ebenenVon(anker), zeilenEbeneVon(anker), {nullptr, nullptr}, 0};
}
}  // namespace detail

// The rows of the anchor's list.
constexpr Bereich zeilenVon(const char* anker) { return detail::mitZeilen(Form::zeilen, anker); }
// Every participant instance of the anchor's data group.
constexpr Bereich gruppeVon(const char* anker) { return Bereich{Form::gruppe, ebenenVon(anker), -1, {nullptr, nullptr}, 0}; }
constexpr Bereich gruppeUndZeilenVon(const char* anker) { return detail::mitZeilen(Form::gruppeUndZeilen, anker); }
// Every participant key of the groups (for example "/AVSE" and "/SE").
constexpr Bereich schluesselVon(const char* anker, const char* gruppe1, const char* gruppe2 = nullptr) {
    if (ebenenVon(anker) < 2) {
        throw std::invalid_argument("a keyed range needs a level below the participant");
    }
    return Bereich{Form::schluessel, ebenenVon(anker), -1, {gruppe1, gruppe2},
                   static_cast<std::uint8_t>(gruppe2 == nullptr ? 1 : 2)};
}

// The count when it is below the cap, else the cap.
constexpr int gedeckelt(int anzahl, int deckel) { return anzahl < deckel ? anzahl : deckel; }

// The engine range of the shape over the run's data.
kalvorrules_48_0::IterationsBereich baue(const Bereich& b, kalvorrules_48_0::MainValidatorController& kontext);

}  // namespace regelkit
}  // namespace mirt_q35_2022
