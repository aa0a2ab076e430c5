#pragma once

// How many of the form's rules this build holds. A rule without a row in
// rules/**/*.def is absent: its table entries are null and no run calls it.

#include "validator/DispatchTabellen.h"

#include <vector>

namespace mirt_q35_2022 {

// The built entries of the all-rules lists and the participant rules.
unsigned rulesBuilt(const DispatchTabellen& tabellen = generierteTabellen());
// All entries of the all-rules lists and the participant rules: one per row.
unsigned rulesTotal(const DispatchTabellen& tabellen = generierteTabellen());
// The names of the absent rules, in list order (declaration level, the eight
// groups, then the participant rules).
std::vector<const char*> missingRules(const DispatchTabellen& tabellen = generierteTabellen());

}  // namespace mirt_q35_2022
