// Loads the schemas of a directory from their root as mirthost check does
// and writes the loaded grammars with the texts they came from, for the
// command to embed (SchemaValidator::usePrepared).
#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

#include "mirthost/SchemaValidation.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: " << argv[0] << " SCHEMA_DIR ROOT_SCHEMA OUT STAMP_HEADER\n";
        return 2;
    }
    std::map<std::string, std::string> schemas;
    for (const auto& e : std::filesystem::directory_iterator(argv[1])) {
        if (e.path().extension() != ".xsd") continue;
        std::ifstream in(e.path(), std::ios::binary);
        schemas.emplace(e.path().filename().string(),
                        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::string prepared, error;
    xercesc::XMLPlatformUtils::Initialize();
    {
        mirthost::SchemaValidator v(std::move(schemas), argv[2]);
        if (!v.prepare(error) || !v.writePrepared(prepared)) {
            std::cerr << argv[0] << ": " << (error.empty() ? "the grammars cannot be written" : error) << '\n';
            xercesc::XMLPlatformUtils::Terminate();
            return 1;
        }
    }
    xercesc::XMLPlatformUtils::Terminate();
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(prepared.data(), static_cast<std::streamsize>(prepared.size()));
    if (!out) {
        std::cerr << argv[0] << ": cannot write " << argv[3] << '\n';
        return 1;
    }
    // The embedding object includes the bytes' checksum, so that a compiler
    // cache, which does not see the included binary, compiles it anew.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : prepared) h = (h ^ c) * 1099511628211ull;
    std::ofstream stamp(argv[4], std::ios::trunc);
    stamp << "#define MIRTHOST_GRAMMAR_STAMP \"" << std::hex << h << "-" << std::dec << prepared.size() << "\"\n";
    if (!stamp) {
        std::cerr << argv[0] << ": cannot write " << argv[4] << '\n';
        return 1;
    }
    return 0;
}
