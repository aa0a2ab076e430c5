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

#include <cstddef>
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
    std::uint8_t ebenen;      // L
    std::int8_t zeilenEbene;  // k of the row shapes
    const char* gruppen[2];
    std::uint8_t anzahlGruppen;

    constexpr bool konsultiertEinschraenkung() const {
        return form == Form::zeilen || form == Form::gruppe || form == Form::gruppeUndZeilen;
    }
};

constexpr Bereich einzeln(const char* anker) {
    return Bereich{Form::einzeln, ebenenVon(anker), -1, {nullptr, nullptr}, 0};
}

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
constexpr Bereich gruppeVon(const char* anker) {
    return Bereich{Form::gruppe, ebenenVon(anker), -1, {nullptr, nullptr}, 0};
}
constexpr Bereich gruppeUndZeilenVon(const char* anker) { return detail::mitZeilen(Form::gruppeUndZeilen, anker); }
// Every participant key of the groups (for example "/AVSE" and "/SE").
constexpr Bereich schluesselVon(const char* anker, const char* gruppe1, const char* gruppe2 = nullptr) {
    if (ebenenVon(anker) < 2) {
        throw std::invalid_argument("a keyed range needs a level below the participant");
    }
    return Bereich{Form::schluessel,
                   ebenenVon(anker),
                   -1,
                   {gruppe1, gruppe2},
                   static_cast<std::uint8_t>(gruppe2 == nullptr ? 1 : 2)};
}

// The shape of a range as a family row writes it, its first family argument:
//
//   SINGLE(T)               single
//   ROWS(T, P)              rows, the row at tuple position P (level P - 1)
//   GROUP(T)                group
//   GROUP_ROWS(T, P)        group and rows
//   KEYED(T, "/G1", "/G2")  participant key over the group paths, in order
//
// T is the tuple length, 1 + the levels of the anchor's path; P lies inside
// the tuple (1 <= P < T). A row writes the shape's name alone; the family's
// macro puts it in this namespace.
struct Gestalt {
    Form form;
    std::int32_t laenge;    // T
    std::int32_t position;  // P of the row shapes, else 0
    const char* gruppen[2];
    std::uint8_t anzahlGruppen;
};

namespace gestalt {
// NOLINTBEGIN(readability-identifier-naming): the names rows write.
constexpr Gestalt SINGLE(std::int32_t t) { return Gestalt{Form::einzeln, t, 0, {nullptr, nullptr}, 0}; }
constexpr Gestalt ROWS(std::int32_t t, std::int32_t p) { return Gestalt{Form::zeilen, t, p, {nullptr, nullptr}, 0}; }
constexpr Gestalt GROUP(std::int32_t t) { return Gestalt{Form::gruppe, t, 0, {nullptr, nullptr}, 0}; }
constexpr Gestalt GROUP_ROWS(std::int32_t t, std::int32_t p) {
    return Gestalt{Form::gruppeUndZeilen, t, p, {nullptr, nullptr}, 0};
}
constexpr Gestalt KEYED(std::int32_t t, const char* g1, const char* g2 = nullptr) {
    return Gestalt{Form::schluessel, t, 0, {g1, g2}, static_cast<std::uint8_t>(g2 == nullptr ? 1 : 2)};
}
// NOLINTEND(readability-identifier-naming)
}  // namespace gestalt

// The range of a row's shape at its anchor. Throws (so a row does not
// compile) when T is not 1 + the anchor's levels or P lies outside the tuple.
constexpr Bereich bereichVon(const Gestalt& g, const char* anker) {
    if (g.laenge != 1 + static_cast<std::int32_t>(ebenenVon(anker))) {
        throw std::invalid_argument("the shape's tuple length is not 1 + the levels of the anchor's path");
    }
    const bool zeilen = g.form == Form::zeilen || g.form == Form::gruppeUndZeilen;
    if (zeilen && (g.position < 1 || g.position >= g.laenge)) {
        throw std::invalid_argument("the shape's row position lies outside the tuple");
    }
    switch (g.form) {
        case Form::einzeln:
            return einzeln(anker);
        case Form::gruppe:
            return gruppeVon(anker);
        case Form::schluessel:
            return schluesselVon(anker, g.gruppen[0], g.gruppen[1]);
        case Form::zeilen:
        case Form::gruppeUndZeilen:
            break;
    }
    return Bereich{g.form, ebenenVon(anker), static_cast<std::int8_t>(g.position - 1), {nullptr, nullptr}, 0};
}

// A row's reference at the row's range: in the group shapes the participant
// level (level 0) takes the current tuple's participant (-1), in the
// participant-key shape the instance of the current key (-6); in the row
// shapes a field of the range's list takes the current row (-1). A
// component that the row set itself (a row range as FELD_ZEILEN, another
// number than 1) stays as it is, and so does every reference of the single
// shape. Only a reference into the anchor's data group is resolved (in the
// participant-key shape: into one of the range's groups); a field of another
// group, such as the main form's legal form read from SE, keeps the
// components the row gave it (its single instance). The families pass their
// anchor; without one every reference counts as the range's.
constexpr bool istEins(const Komponente& k) { return k.von == 1 && k.bis == 1; }

constexpr bool inGruppeDesBereichs(const Ref& r, const Bereich& b, const char* anker) {
    const char* eigene = datengruppe(r);
    if (b.form != Form::schluessel) {
        return detail::vergleicheText(eigene, datengruppeVon(anker)) == 0;
    }
    for (std::size_t i = 0; i < b.anzahlGruppen; ++i) {
        if (detail::vergleicheText(eigene, b.gruppen[i]) == 0) {
            return true;
        }
    }
    return false;
}

constexpr Ref anBereich(Ref r, const Bereich& b, const char* anker = nullptr) {
    const bool gruppe = b.form == Form::gruppe || b.form == Form::gruppeUndZeilen;
    const bool zeilen = b.form == Form::zeilen || b.form == Form::gruppeUndZeilen;
    if (b.form == Form::einzeln || (anker != nullptr && !inGruppeDesBereichs(r, b, anker))) {
        return r;
    }
    if ((gruppe || b.form == Form::schluessel) && r.anzahl > 0 && istEins(r.ebenen[0])) {
        r = gruppe ? aktuell(r, 0) : nachSchluessel(r, 0);
    }
    if (zeilen && r.feld && r.zeilenEbene >= 0 && r.zeilenEbene == b.zeilenEbene && istEins(r.ebenen[r.zeilenEbene])) {
        r = aktuelleZeile(r);
    }
    return r;
}

// The count when it is below the cap, else the cap.
constexpr int gedeckelt(int anzahl, int deckel) { return anzahl < deckel ? anzahl : deckel; }

// The engine range of the shape over the run's data.
kalvorrules_48_0::IterationsBereich baue(const Bereich& b, kalvorrules_48_0::MainValidatorController& kontext);

}  // namespace regelkit
}  // namespace mirt_q35_2022
