/*
 * Keeps log lines in memory so that a test can look for them after a run. The write methods append
 * in call order and do not ask the switches; those only decide what the is...Enabled methods
 * answer. A line missing at a switched-off level therefore shows that the caller asked first.
 */
#pragma once

// A logger for tests: records every line with its level; each level can be
// switched on and off.

#include "kalvorrules/runtime/EngineInterfaces.h"

#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {
namespace test {

class AufzeichnenderLogger : public ILogger {
public:
    // The values 0 to 5 index the six switches in ein, so a new level also needs a larger count in
    // the constructor.
    enum Stufe { Trace, Debug, Info, Warn, Error, Fatal };

    explicit AufzeichnenderLogger(bool alleAn = true) { ein.assign(6, alleAn); }

    void trace(const std::string& t) override { zeilen.emplace_back(Trace, t); }
    void debug(const std::string& t) override { zeilen.emplace_back(Debug, t); }
    void info(const std::string& t) override { zeilen.emplace_back(Info, t); }
    void warn(const std::string& t) override { zeilen.emplace_back(Warn, t); }
    void error(const std::string& t) override { zeilen.emplace_back(Error, t); }
    void fatal(const std::string& t) override { zeilen.emplace_back(Fatal, t); }
    bool isTraceEnabled() const override { return ein[Trace]; }
    bool isDebugEnabled() const override { return ein[Debug]; }
    bool isInfoEnabled() const override { return ein[Info]; }
    bool isWarnEnabled() const override { return ein[Warn]; }
    bool isErrorEnabled() const override { return ein[Error]; }
    bool isFatalEnabled() const override { return ein[Fatal]; }

    std::vector<bool> ein;
    // Grows until the logger is destroyed; a test that needs an empty record takes a new logger.
    std::vector<std::pair<Stufe, std::string>> zeilen;
};

}  // namespace test
}  // namespace kalvorrules_48_0
