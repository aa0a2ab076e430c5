#pragma once

#include <string>

#include "mirtapi/print2/PrintEngine.h"

namespace mirt::print2 {

// A print object met in a state it cannot work in (a current field of the
// wrong kind); ends the print run like every PrintException.
class IllegalStateException : public PrintException {
public:
    IllegalStateException(const std::string& message, const std::string& sourceFile, int sourceLine)
        : PrintException(message, sourceFile, sourceLine) {}
    ~IllegalStateException() override;
};

}  // namespace mirt::print2
