#pragma once

// The bytes of a test file; a file that cannot be opened is an error of the
// test set-up, not an empty input.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace mirt_test {

inline std::string leseDatei(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + pfad);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

}  // namespace mirt_test
