#pragma once

#include <cstdint>
#include <string>

namespace kalvorrules_48_0 {

class IDaten;
class IIdentifier;
class ILogger;

// The engine's face of the caller's ILogger: passes plain log calls on and
// adds the rule trace (not evaluated, fires, examined) and the run and rule
// timings. Rule trace and timing are written at info or debug level and only
// when the wrapped logger has info output enabled; otherwise they cost one
// isInfoEnabled query and startZeit answers 0.
//
// A null logger counts as a logger with every level off.
class ValidationLogger {
public:
    // Nanoseconds of a monotonic clock.
    using Uhr = std::int64_t (*)();

    explicit ValidationLogger(ILogger* logger, Uhr uhr = &monotoneNanosekunden) : logger_(logger), uhr_(uhr) {}
    virtual ~ValidationLogger() = default;

    // "Regel <key> wird nicht ausgewertet. " + reason, at debug level.
    virtual void regelNichtAusgewertet(const std::string& regelKey, const std::string& grund) const;
    // "Regel 'key' feuert fuer '<identification text>'", at debug level.
    virtual void regelFeuert(const std::string& regelKey, const IIdentifier& id, IDaten* daten) const;
    // "Regel 'key' wird geprueft.", at info level.
    virtual void regelGeprueft(const std::string& regelKey) const;

    virtual void debug(const std::string& text) const;
    virtual void info(const std::string& text) const;
    virtual void trace(const std::string& text) const;
    virtual void error(const std::string& text) const;
    virtual void fatal(const std::string& text) const;
    virtual void warn(const std::string& text) const;
    virtual bool isTraceEnabled() const;
    virtual bool isInfoEnabled() const;
    virtual bool isDebugEnabled() const;
    virtual bool isWarnEnabled() const;
    virtual bool isErrorEnabled() const;
    virtual bool isFatalEnabled() const;

    // The current time stamp, or 0 when info output is off.
    virtual std::int64_t startZeit() const;
    // text + ": " + elapsed microseconds + " microsec", at info level.
    virtual void logZeit(const std::string& text, std::int64_t start) const;
    // The timing line of one rule call: the key, "(" + instance + ")" unless
    // the instance is 1, then ": " + elapsed microseconds + " microsec".
    virtual void logRegelZeit(const std::string& zeitKey, std::int32_t instanz, std::int64_t start) const;

    ILogger* getLogger() const { return logger_; }

    // The default clock: std::chrono::steady_clock in nanoseconds.
    static std::int64_t monotoneNanosekunden();

private:
    std::int32_t mikrosekundenSeit(std::int64_t start) const;

    ILogger* logger_;
    Uhr uhr_;
};

}  // namespace kalvorrules_48_0
