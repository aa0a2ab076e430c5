#pragma once

// The rows of the SE profit determination as tables, for the in-process
// tests and the benchmarks of these rules: part 1 (rules/se/ermittlung_gewinn.def,
// 62 rules) and part 2 (rules/se/ausgleich_invest.def, 53 rules).

#include "tests/rules_harness/Regeltabelle.h"

#include <set>
#include <string>

namespace mirt_q35_2022::test {

inline const DefRegel kErmittlungGewinnRegeln[] = {
#include "tests/rules_harness/DefRegelnAn.h"
#include "rules/se/ermittlung_gewinn.def"
#include "tests/rules_harness/DefRegelnAus.h"
};

inline const DefRegel kAusgleichInvestRegeln[] = {
#include "tests/rules_harness/DefRegelnAn.h"
#include "rules/se/ausgleich_invest.def"
#include "tests/rules_harness/DefRegelnAus.h"
};

inline const std::set<std::string>& ermittlungGewinnNamen() {
    static const std::set<std::string> namen = namenVon(kErmittlungGewinnRegeln);
    return namen;
}

inline const std::set<std::string>& ausgleichInvestNamen() {
    static const std::set<std::string> namen = namenVon(kAusgleichInvestRegeln);
    return namen;
}

}  // namespace mirt_q35_2022::test
