#pragma once

// The field-to-rule tables of a partial run: for an internal field number
// (a field's position in the form's field table, 0 to 1196) the error rules
// and the hint rules that report their findings at that field, in the order
// of the full run. Generated at build time, beside the dispatch tables and
// from the same rule rows, by scripts/gen_dispatch_tables.py; the entries
// share the dispatch tables' timing keys.

#include "validator/DispatchTabellen.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace mirt_q35_2022 {

// A closed range of internal field numbers. zeilen holds one entry per
// number from erstesFeld to letztesFeld: the rules filed under
// erstesFeld + i (empty when that field has none).
struct TeilBereich {
    std::int32_t erstesFeld;
    std::int32_t letztesFeld;
    const RegelListe* zeilen;
};

constexpr std::size_t kAnzahlFehlerBereiche = 16;

struct TeilTabellen {
    // The error rules in 16 ascending, disjoint ranges: the fields with error
    // rules, 50 to a range, the last range the rest.
    std::array<TeilBereich, kAnzahlFehlerBereiche> fehler;
    // The hint rules, one range from the lowest to the highest field with
    // hint rules.
    TeilBereich hinweis;
};

// The tables of the rules this build holds.
const TeilTabellen& generierteTeilTabellen();

}  // namespace mirt_q35_2022
