#pragma once

// Helpers of the build tools that embed data compressed in the plug-in.

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace mirt::ubar_q35::tools {

// The whole file; std::runtime_error when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// Writes the file anew; std::runtime_error when that fails.
inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The text as one complete zlib stream (RFC 1950), compression level 9.
inline std::string compress(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), 9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

// Writes the bytes as the initialiser list of an unsigned char array,
// sixteen to a line: "{\n    0x78, ...\n}".
inline void writeByteArray(std::ostream& out, const std::string& bytes) {
    out << '{';
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        out << (k % 16 == 0 ? "\n    " : " ");
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x,", static_cast<unsigned char>(bytes[k]));
        out << hex;
    }
    out << "\n}";
}

}  // namespace mirt::ubar_q35::tools
