#pragma once

#include <set>
#include <string>

namespace mirt::zok2 {

// Draws a new three-symbol telephone code into `out` (digits 1 to 9 and
// the capital letters without 'O') that contains none of the excluded
// texts, with a generator of its own; returns `out`. std::runtime_error
// from the generator when no such code can be found.
std::string& generateTeleNummer(std::string& out, const std::set<std::string>& ausgeschlossen);

}  // namespace mirt::zok2
