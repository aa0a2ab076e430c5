// mirt_sax_pass FILE: the bare XML pass a check is measured against. Reads
// the whole file into memory as mirthost check does, then makes one Xerces
// SAX2 pass over it with the utility reader's features and a handler that
// only counts elements and character bytes; prints the counts. Exit status 0
// for a well-formed file, 1 when the pass fails, 2 for a usage error.

#include "bench/support/SaxPass.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mirt_sax_pass FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "mirt_sax_pass: cannot read " << argv[1] << '\n';
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    xercesc::XMLPlatformUtils::Initialize();
    int status = 0;
    {
        try {
            const mirt_bench::SaxZaehlung z = mirt_bench::saxPass(text);
            std::printf("%llu elements, %llu characters\n", z.elemente, z.zeichen);
        } catch (const xercesc::SAXParseException&) {
            std::cerr << "mirt_sax_pass: " << argv[1] << " is not well-formed\n";
            status = 1;
        } catch (const xercesc::XMLException&) {
            std::cerr << "mirt_sax_pass: " << argv[1] << " cannot be read\n";
            status = 1;
        }
    }
    xercesc::XMLPlatformUtils::Terminate();
    return status;
}
