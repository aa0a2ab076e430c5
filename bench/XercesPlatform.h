#pragma once
// The Xerces platform of a benchmark program: initialised by the first call,
// terminated when the program ends (the library never does either itself).

#include <xercesc/util/PlatformUtils.hpp>

namespace mirt::bench {

inline void initialiseXerces() {
    struct Platform {
        Platform() { xercesc::XMLPlatformUtils::Initialize(); }
        ~Platform() { xercesc::XMLPlatformUtils::Terminate(); }
    };
    static Platform platform;
}

}  // namespace mirt::bench
