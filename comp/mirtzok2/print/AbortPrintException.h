#pragma once

#include <string>

#include "mirtapi/print2/PrintEngine.h"

namespace mirt::print2 {

// Ends the print run: a print class met data it cannot print.
class AbortPrintException : public PrintException {
public:
    AbortPrintException(const std::string& message, const std::string& sourceFile, int sourceLine)
        : PrintException(message, sourceFile, sourceLine) {}
    AbortPrintException(const AbortPrintException&) = default;
    ~AbortPrintException() override;
};

}  // namespace mirt::print2
