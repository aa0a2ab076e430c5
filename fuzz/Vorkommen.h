// How often a word occurs in a text, overlapping occurrences counted.
#pragma once

#include <cstddef>
#include <string>

namespace mirt_fuzz {

inline std::size_t vorkommen(const std::string& text, const std::string& wort) {
    std::size_t n = 0;
    for (std::size_t p = text.find(wort); p != std::string::npos; p = text.find(wort, p + 1)) ++n;
    return n;
}

}  // namespace mirt_fuzz
