// The stand-in print engine's template reader: any text is read or refused
// with a reason, never thrown out of the reader, and a DOCTYPE is refused.
#include "mirthost/print/Template.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    xercesc::XMLPlatformUtils::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<mirthost::print::Element> root;
    std::string error;
    const bool ok = mirthost::print::parseTemplate(text, root, error);
    if (ok ? root == nullptr : error.empty()) std::abort();
    if (ok && text.find("<!DOCTYPE") != std::string::npos) std::abort();
    return 0;
}
