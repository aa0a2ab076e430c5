#pragma once

// The rules engine's logger over the host logger: every message goes to the
// host with the prefix "ZOK  " at a fixed level per operation. The engine's
// rule trace (trace and info queries) follows the host's boolean setting
// "zok.trace"; everything else is always on.

#include "kalvorrules/runtime/EngineInterfaces.h"
#include "mirtapi/plugin2/Host.h"

#include <string>

namespace mirt::zok2 {

class ZokLoggerAdapter : public kalvorrules_48_0::ILogger {
public:
    // Reads the trace setting once, through the host's settings for `handle`;
    // off without a settings factory or when the setting is not found.
    explicit ZokLoggerAdapter(mirt::plugin2::iface::IHostHandle* handle);
    ~ZokLoggerAdapter() override;

    void trace(const std::string& text) override;  // level 1
    void debug(const std::string& text) override;  // level 1
    void info(const std::string& text) override;   // level 0
    void warn(const std::string& text) override;   // level 3
    void error(const std::string& text) override;  // level 4
    void fatal(const std::string& text) override;  // level 4
    bool isTraceEnabled() const override { return ruleTrace; }
    bool isDebugEnabled() const override { return true; }
    bool isInfoEnabled() const override { return ruleTrace; }
    bool isWarnEnabled() const override { return true; }
    bool isErrorEnabled() const override { return true; }
    bool isFatalEnabled() const override { return true; }

private:
    bool ruleTrace;
    // The room of the lines passed to the host; it starts with the prefix.
    std::string zeile_;
};

}  // namespace mirt::zok2
