/*
 * Gives the plug-in its host services: settings, log, file access, progress, key check, Hersteller
 * query and cancel flag. Environment::install registers one factory for each, and the objects
 * answer from the single Environment, so what is set there decides what the plug-in sees. Settings
 * and logger are handed out as parts of that Environment, while the other factories make a new
 * object per call, or return null when told to. Constructors and destructors keep live counters,
 * which show objects that were not destroyed. Whole-file reading and the parsing of name=value
 * settings are here too.
 */
#include "mirthost/Environment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

#include "mirthost/WholeFile.h"

namespace mirthost {

namespace iface = mirt::plugin2::iface;

namespace {

// Blanks inside the text stay: " a = b \r" becomes "a = b". Text made up only of these four
// characters gives an empty string.
std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

class FileSystemObject : public iface::IFileSystemObject {
public:
    FileSystemObject() { ++Environment::instance().live().fileSystem; }
    ~FileSystemObject() override { --Environment::instance().live().fileSystem; }
    // A new path drops the flag, so close() fails until create() has succeeded for this path.
    void setPath(const std::string& path) override {
        path_ = path;
        created_ = false;
    }
    std::string getPath() const override { return path_; }
    bool access(int mode) override {
        if (path_.empty()) return false;
        // Mode 2 asks for write access and 4 for read access; any other value asks only whether
        // the path exists.
        int how = mode == 2 ? W_OK : mode == 4 ? R_OK : F_OK;
        return ::access(path_.c_str(), how) == 0;
    }
    // The print's write check has a PDF created before the print: this host
    // only makes sure that the file can be created at the path (absent, in
    // a directory where a file can be created) and creates none, so that
    // nothing stands there until the print renames the whole PDF there;
    // whatever ends the run, no empty PDF is left.
    bool create() override {
        if (path_.empty() || created_) return false;
        struct stat st;
        // lstat does not follow links, so even a dangling link counts as present. Only ENOENT lets
        // the check go on; an error such as a denied directory is a refusal.
        if (::lstat(path_.c_str(), &st) == 0 || errno != ENOENT) return false;
        created_ = canCreateFileIn(directoryOf(path_));
        return created_;
    }
    // Succeeds once for each successful create() and ignores its argument; no descriptor is open
    // behind it.
    bool close(int) override {
        if (!created_) return false;
        created_ = false;
        return true;
    }
    bool readFile(std::string& content) override { return readWholeFile(path_, content); }

private:
    std::string path_;
    bool created_ = false;
};

class Fortschritt : public iface::IFortschritt {
public:
    Fortschritt() { ++Environment::instance().live().fortschritt; }
    ~Fortschritt() override { --Environment::instance().live().fortschritt; }
    void setFortschritt(int phase, unsigned long long current, unsigned long long total) override {
        Environment::instance().addProgress({phase, current, total});
    }
};

class SchluesselPruefung : public iface::ISchluesselPruefung {
public:
    SchluesselPruefung() { ++Environment::instance().live().schluesselPruefung; }
    ~SchluesselPruefung() override { --Environment::instance().live().schluesselPruefung; }
    int pruefeSchluessel(const std::string& schluessel) override {
        Environment& env = Environment::instance();
        // 0 means the key is listed in validKeys. With that set empty, as after reset(), each key
        // gets invalidKeyCode.
        return env.validKeys.count(schluessel) ? 0 : env.invalidKeyCode;
    }
};

class Hersteller : public iface::IHersteller {
public:
    Hersteller() { ++Environment::instance().live().hersteller; }
    ~Hersteller() override { --Environment::instance().live().hersteller; }
    void setHerstellerId(const std::string& id) override { id_ = id; }
    bool hasEigenschaft(int eigenschaft) override {
        // Only property 4 can be answered with yes, and then only for an id given before through
        // setHerstellerId.
        return eigenschaft == 4 && Environment::instance().herstellerMitEigenschaft4.count(id_) > 0;
    }

private:
    std::string id_;
};

class Abbruch : public iface::IAbbruch {
public:
    Abbruch() { ++Environment::instance().live().abbruch; }
    ~Abbruch() override { --Environment::instance().live().abbruch; }
    bool isAbgebrochen() override {
        // Two loads: the first gets a pointer to a flag owned elsewhere, the second its value.
        // Null means that nothing can cancel the run. The flag must live for as long as the
        // pointer is set here.
        const std::atomic<bool>* flag = Environment::instance().abgebrochen.load();
        return flag != nullptr && flag->load();
    }
};

bool yieldsNull(unsigned int id) { return Environment::instance().factoriesYieldingNull.count(id) > 0; }

// Settings and logger belong to the Environment, so the receiver must not delete them;
// factoriesYieldingNull has no effect on these two.
iface::IEinstellungen* settingsFactory(iface::IHostHandle*) { return &Environment::instance().settings(); }
iface::IHostLogger* loggerFactory() { return &Environment::instance().logger(); }
iface::IFileSystemObject* fileSystemFactory(iface::IHostHandle*) {
    return yieldsNull(iface::kFactoryFileSystem) ? nullptr : new FileSystemObject;
}
iface::IFortschritt* fortschrittFactory(iface::IHostHandle*) {
    return yieldsNull(iface::kFactoryFortschritt) ? nullptr : new Fortschritt;
}
iface::ISchluesselPruefung* schluesselFactory(iface::IHostHandle*) {
    return yieldsNull(iface::kFactorySchluesselPruefung) ? nullptr : new SchluesselPruefung;
}
iface::IHersteller* herstellerFactory(iface::IHostHandle*) {
    return yieldsNull(iface::kFactoryHersteller) ? nullptr : new Hersteller;
}
iface::IAbbruch* abbruchFactory(iface::IHostHandle*) {
    return yieldsNull(iface::kFactoryAbbruch) ? nullptr : new Abbruch;
}

}  // namespace

bool isReadableFile(const std::string& path, std::string& reason) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    // Tested before the access rights, so that a directory is reported as such and not by a
    // permission error. reason is written only on failure.
    if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    if (::access(path.c_str(), R_OK) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

bool readWholeFile(const std::string& path, std::string& content) {
    // Never blocks on a FIFO, which is no file to read whole.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    // Asks the open descriptor and not the path, so the file checked is the one that is read, even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which could change errno itself.
        errno = EINVAL;
        return false;
    }
    const auto lies = [fd](char* wohin, std::size_t n) {
        ssize_t r;
        do r = ::read(fd, wohin, n);
        while (r < 0 && errno == EINTR);
        return r;
    };
    // Read straight into the one string, at its size; whatever a growing
    // file gains meanwhile is appended.
    std::string text;
    // Keeps the result of the last read for both loops: 0 is the end of the file, a negative value
    // an error. It starts at 0 so that an empty file, which skips the first loop, still reaches
    // the second.
    ssize_t n = 0;
    try {
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t gelesen = 0;
        while (gelesen < text.size() && (n = lies(text.data() + gelesen, text.size() - gelesen)) > 0)
            gelesen += static_cast<std::size_t>(n);
        // Cuts the string if the file shrank: with a size of 100 and only 60 bytes left, read
        // returns 0 at 60 and the text ends there.
        text.resize(gelesen);
        char mehr[65536];
        while (n >= 0 && (n = lies(mehr, sizeof mehr)) > 0) text.append(mehr, static_cast<std::size_t>(n));
    } catch (...) {
        ::close(fd);
        // resize and append can throw for want of memory; the descriptor is closed first, as
        // nothing else owns it.
        throw;
    }
    // Saved because close may overwrite the error of the failed read.
    const int fehler = errno;
    ::close(fd);
    if (n < 0) {
        errno = fehler;
        return false;
    }
    // The caller's string changes only after a complete read.
    content = std::move(text);
    return true;
}

void Einstellungen::noteAsked(const std::string& name) {
    const std::lock_guard<std::mutex> lock(askedMutex_);
    asked_.insert(name);
}

// Records the question even when no value is set. The pointer leads into values_ and is good only
// while that entry stays.
const std::string* Einstellungen::hostSetting(const std::string& name) {
    noteAsked(name);
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

// Names that were set but not asked for: with a and b set, and b and c asked, the result is a.
// This can show a misspelt setting.
std::vector<std::string> Einstellungen::notAsked() const {
    const std::lock_guard<std::mutex> lock(askedMutex_);
    std::vector<std::string> namen;
    for (const auto& [name, wert] : values_)
        if (asked_.count(name) == 0) namen.push_back(name);
    return namen;
}

void Einstellungen::forgetAsked() {
    const std::lock_guard<std::mutex> lock(askedMutex_);
    asked_.clear();
}

// Returns 0 when found and 1 when not set, in which case value keeps what the caller put there.
int Einstellungen::getStringSetting(const std::string& name, std::string& value) {
    noteAsked(name);
    auto it = values_.find(name);
    if (it == values_.end()) return 1;
    value = it->second;
    return 0;
}

int Einstellungen::getBoolSetting(const std::string& name, bool& value) {
    noteAsked(name);
    auto it = values_.find(name);
    if (it == values_.end()) return 1;
    const std::string& v = it->second;
    // The comparison is exact: "ja" is true, but "True" gives 2 and leaves value alone.
    if (v == "true" || v == "1" || v == "ja" || v == "yes") {
        value = true;
    } else if (v == "false" || v == "0" || v == "nein" || v == "no") {
        value = false;
    } else {
        return 2;  // present but not a flag
    }
    return 0;
}

bool Einstellungen::parseAssignment(const std::string& assignment, std::string& error) {
    // The first '=' splits, so "a=b=c" sets a to "b=c". An empty value is allowed, an empty name
    // is not, and a repeated name replaces the earlier value.
    auto eq = assignment.find('=');
    if (eq == std::string::npos) {
        error = "'" + assignment + "' has no '='";
        return false;
    }
    std::string key = trim(assignment.substr(0, eq));
    if (key.empty()) {
        error = "'" + assignment + "' has no name before its '='";
        return false;
    }
    values_[key] = trim(assignment.substr(eq + 1));
    return true;
}

// Stops at the first bad line; assignments from the lines before it stay in values_.
bool Einstellungen::parseLines(const std::string& text, std::string& error) {
    // A leading byte-order mark is no part of the first key.
    std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (!parseAssignment(t, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

void HostLogger::log(int level, const std::string& text) {
    // A check logs a few lines per value that are neither kept nor echoed.
    const int echo = echoLevel_.load(std::memory_order_relaxed);
    // Tested without the lock to keep dropped lines cheap, then again under it before storing. A
    // negative echo level means no echo: with keepFrom_ 3 and echo -1, level 2 returns here and
    // level 3 is kept.
    if (level < keepFrom_.load(std::memory_order_relaxed) && (echo < 0 || level < echo)) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (level >= keepFrom_) lines_.push_back({level, text});
    if (echoLevel_ >= 0 && level >= echoLevel_) {
        if (holding_)
            held_.push_back({level, text});
        else
            std::cerr << "[log " << level << "] " << text << '\n';
    }
}

// Prints the held lines in the order they were logged, or drops them. Either way holding ends, and
// later lines go straight to std::cerr.
void HostLogger::releaseEcho(bool show) {
    if (show)
        for (const LogLine& l : held_) std::cerr << "[log " << l.level << "] " << l.text << '\n';
    held_.clear();
    holding_ = false;
}

Environment& Environment::instance() {
    static Environment env;
    return env;
}

void Environment::install() {
    iface::registerFactory<iface::kFactoryEinstellungen>(&settingsFactory);
    iface::registerFactory<iface::kFactoryFileSystem>(&fileSystemFactory);
    iface::registerFactory<iface::kFactoryFortschritt>(&fortschrittFactory);
    iface::registerFactory<iface::kFactorySchluesselPruefung>(&schluesselFactory);
    iface::registerFactory<iface::kFactoryHersteller>(&herstellerFactory);
    iface::registerFactory<iface::kFactoryLogger>(&loggerFactory);
    iface::registerFactory<iface::kFactoryAbbruch>(&abbruchFactory);
}

void Environment::addProgress(const ProgressReport& report) {
    const std::lock_guard<std::mutex> lock(progressMutex_);
    progress_.push_back(report);
}

// Differs from factoriesYieldingNull: here no factory is left to call for the id, there the
// factory is called and returns null.
void Environment::withdraw(unsigned int id) { iface::registerFactoryFunc(id, nullptr); }

void Environment::reset() {
    settings_.clear();
    logger_.clear();
    // false drops held lines unprinted, so that none of them shows up in the next run. The live
    // counters and the registered factories are not touched by reset().
    logger_.releaseEcho(false);
    logger_.setEcho(-1);
    logger_.setKeepFrom(0);
    progress_.clear();
    validKeys.clear();
    invalidKeyCode = 610001048;
    herstellerMitEigenschaft4.clear();
    factoriesYieldingNull.clear();
    abgebrochen = nullptr;
}

}  // namespace mirthost
