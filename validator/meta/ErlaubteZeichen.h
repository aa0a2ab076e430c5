#pragma once

#include <unordered_set>

namespace mirt_q35_2022 {

// The characters that field values of the form may contain, as 16-bit
// code units: line feed, carriage return and the printable characters of
// ISO 8859-15 except U+00A0, U+00A9, U+00AD, U+00B6 and U+00B7 (188 in all).
std::unordered_set<unsigned short> erlaubteZeichen();

}  // namespace mirt_q35_2022
