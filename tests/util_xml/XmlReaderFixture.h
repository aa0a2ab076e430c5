#pragma once
// Documents and query trees shared by the reader tests.

#include "EnvelopeQuery.h"

#include <fstream>
#include <sstream>
#include <string>

namespace mirt::util::xml::test {

inline std::string readTestFile(const std::string& name) {
    std::ifstream in(std::string(MIRT_SOURCE_DIR) + "/tests/util_xml/data/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace mirt::util::xml::test
