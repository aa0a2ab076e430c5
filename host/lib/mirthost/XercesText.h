#pragma once

// The UTF-8 text of a Xerces string (empty for none), for the host's
// messages and the names it reads.

#include <xercesc/util/TransService.hpp>

#include <string>

namespace mirthost {

inline std::string utf8(const XMLCh* text) {
    if (text == nullptr || *text == 0) return std::string();
    XERCES_CPP_NAMESPACE::TranscodeToStr t(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(t.str()), t.length());
}

}  // namespace mirthost
