#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mirtapi/plugin2/Factories.h"

namespace mirthost {

// One line the plug-in logged through the host logger.
struct LogLine {
    int level;
    std::string text;
};

// One progress report.
struct ProgressReport {
    int phase;
    unsigned long long current;
    unsigned long long total;
    bool operator==(const ProgressReport& o) const {
        return phase == o.phase && current == o.current && total == o.total;
    }
};

// Settings from "key=value" lines.
class Einstellungen : public mirt::plugin2::iface::IEinstellungen {
public:
    int getStringSetting(const std::string& name, std::string& value) override;
    int getBoolSetting(const std::string& name, bool& value) override;

    void set(const std::string& name, const std::string& value) { values_[name] = value; }
    void clear() {
        values_.clear();
        forgetAsked();
    }
    // Reads "key=value" lines; blank lines and lines starting with '#' are skipped, and so
    // is a leading UTF-8 byte-order mark.
    // Returns false (with the reason) for a line without '='.
    bool parseLines(const std::string& text, std::string& error);
    // One "key=value" text as given on the command line.
    bool parseAssignment(const std::string& assignment, std::string& error);
    const std::map<std::string, std::string>& values() const { return values_; }
    // The value of a setting the host itself reads (null when not given):
    // it counts as asked for.
    const std::string* hostSetting(const std::string& name);
    // The given settings no one asked for since the last forgetAsked, in
    // the order of their names: a misspelt name shows there.
    std::vector<std::string> notAsked() const;
    void forgetAsked();

private:
    void noteAsked(const std::string& name);

    std::map<std::string, std::string> values_;
    // Names asked for, given or not; the plug-in may ask from any thread.
    mutable std::mutex askedMutex_;
    std::set<std::string> asked_;
};

// The host logger: keeps the lines from a level on (every line unless told
// otherwise); optionally echoes lines from a level on.
class HostLogger : public mirt::plugin2::iface::IHostLogger {
public:
    // A level above every line: nothing is kept.
    static constexpr int kKeepNone = 5;

    // Safe to call from several threads at once.
    void log(int level, const std::string& text) override;

    const std::vector<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Lines with level >= echoLevel also go to standard error; -1 turns echo off.
    void setEcho(int echoLevel) { echoLevel_ = echoLevel; }
    // Lines with level < keepFrom are echoed as set but neither copied nor
    // kept; 0 keeps every line.
    void setKeepFrom(int keepFrom) { keepFrom_ = keepFrom; }
    int keepFrom() const { return keepFrom_; }
    // While held, the lines to echo wait instead of going to standard error;
    // release shows them in order (show) or drops them.
    void holdEcho() { holding_ = true; }
    void releaseEcho(bool show);
    // Forgets the kept lines from the n-th on.
    void dropFrom(std::size_t n) {
        if (n < lines_.size()) lines_.resize(n);
    }

private:
    std::mutex mutex_;
    std::vector<LogLine> lines_;
    // Read before the lock: a line neither kept nor echoed takes none.
    std::atomic<int> echoLevel_{-1};
    std::atomic<int> keepFrom_{0};
    bool holding_ = false;
    std::vector<LogLine> held_;
};

// The whole content of a regular file; false, leaving `content` alone, when
// it cannot be read (a directory, a FIFO or a device is none to read).
bool readWholeFile(const std::string& path, std::string& content);
// Whether `path` names a regular file this process may read; else false with
// the reason (the system's words, or "not a regular file").
bool isReadableFile(const std::string& path, std::string& reason);

// Counts of host objects made by factories 3, 4, 6, 7 and 9 and not yet released.
struct LiveObjects {
    std::atomic<int> fileSystem{0};
    std::atomic<int> fortschritt{0};
    std::atomic<int> schluesselPruefung{0};
    std::atomic<int> hersteller{0};
    std::atomic<int> abbruch{0};
};

// Process-wide state of the stand-in host. The plug-in caches the settings
// and logger objects, so they live as long as the process.
class Environment {
public:
    static Environment& instance();

    // Registers the factories of ids 1, 3, 4, 6, 7, 8 and 9 (those enabled).
    void install();
    // Removes one factory from the registry (to test a host without it).
    void withdraw(unsigned int id);

    Einstellungen& settings() { return settings_; }
    HostLogger& logger() { return logger_; }
    // The reports so far; read it while no plug-in call runs.
    std::vector<ProgressReport>& progress() { return progress_; }
    // Appends one report; safe to call from several threads at once.
    void addProgress(const ProgressReport& report);
    LiveObjects& live() { return live_; }

    // Key check (id 6): keys in validKeys pass; any other key answers invalidKeyCode.
    std::set<std::string> validKeys;
    int invalidKeyCode = 610001048;
    // Manufacturer properties (id 7): ids that have property 4.
    std::set<std::string> herstellerMitEigenschaft4;
    // Objects that the factories of ids 3, 4, 6, 7, 9 answer null for.
    std::set<unsigned int> factoriesYieldingNull;
    // The question of id 9, whether the caller has given the request up: the
    // flag's value (set by another thread, the validation's), or never
    // while it is null.
    std::atomic<const std::atomic<bool>*> abgebrochen{nullptr};

    // Clears recorded lines, progress and configuration back to the defaults.
    void reset();

private:
    Environment() = default;
    Einstellungen settings_;
    HostLogger logger_;
    std::mutex progressMutex_;
    std::vector<ProgressReport> progress_;
    LiveObjects live_;
};

}  // namespace mirthost
