#pragma once

// The rules of a section's .def rows as a table, for the in-process tests
// and benchmarks that pick rules by anchor, key, kind or shape:
//
//     const DefRegel kRegeln[] = {
//     #include "tests/rules_harness/DefRegelnAn.h"
//     #include "rules/avubar/Grundstueck.def"
//     #include "tests/rules_harness/DefRegelnAus.h"
//     };

#include "rules/RegelDeklarationen.h"

#include <cstddef>
#include <set>
#include <string>

namespace mirt_q35_2022::test {

struct DefRegel {
    // The row's range shape; RULE_CUSTOM has none (its body holds its range).
    enum class Gestalt { Single, Rows, Group, GroupRows, Keyed, Custom };

    const char* name;
    const char* key;
    int art;  // the rule kind: 0 errors, 1 hints
    const char* anker;
    RuleFn fn;
    Gestalt gestalt;
    int laenge;    // the shape's tuple length, 0 for RULE_CUSTOM
    int position;  // the row position of ROWS and GROUP_ROWS, else 0
    bool zeilen() const { return position > 0; }
};

// The names of the table's rules.
template <std::size_t N>
std::set<std::string> namenVon(const DefRegel (&regeln)[N]) {
    std::set<std::string> aus;
    for (const DefRegel& r : regeln) aus.insert(r.name);
    return aus;
}

}  // namespace mirt_q35_2022::test
