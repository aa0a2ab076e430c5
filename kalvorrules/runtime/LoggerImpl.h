#pragma once

#include "kalvorrules/runtime/EngineInterfaces.h"

namespace kalvorrules_48_0 {

// A logger that writes nothing; every level is off.
class LoggerImpl : public ILogger {
public:
    void trace(const std::string&) override {}
    void debug(const std::string&) override {}
    void info(const std::string&) override {}
    void warn(const std::string&) override {}
    void error(const std::string&) override {}
    void fatal(const std::string&) override {}
    bool isTraceEnabled() const override { return false; }
    bool isDebugEnabled() const override { return false; }
    bool isInfoEnabled() const override { return false; }
    bool isWarnEnabled() const override { return false; }
    bool isErrorEnabled() const override { return false; }
    bool isFatalEnabled() const override { return false; }
};

}  // namespace kalvorrules_48_0
