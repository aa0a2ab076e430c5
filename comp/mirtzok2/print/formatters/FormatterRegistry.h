#pragma once

#include <map>
#include <string>

#include "comp/mirtzok2/print/formatters/Formatter.h"
#include "mirtapi/print2/BaseObject.h"

namespace mirt::print2::businesslogic::formatter {

// The process-wide map from field-format names to formatters, built once and
// never changed. The formatters are shared by every thread: hand them out as
// plain pointers only, never through a BaseIntrusivePtr, whose count is not
// atomic.
class FormatterRegistry {
public:
    static const FormatterRegistry& getInstance();

    // The formatter of exactly that name (byte-wise); for any other name the
    // String formatter, after an error line.
    const Formatter* getFormatter(const std::string& name) const;

    FormatterRegistry(const FormatterRegistry&) = delete;
    FormatterRegistry& operator=(const FormatterRegistry&) = delete;

private:
    FormatterRegistry();

    // Declared first, so released last.
    BaseIntrusivePtr<Formatter> defaultFormatter_;
    std::map<std::string, BaseIntrusivePtr<Formatter>> formatters_;
};

}  // namespace mirt::print2::businesslogic::formatter
