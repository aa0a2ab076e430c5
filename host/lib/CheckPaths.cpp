// The paths of mirthost check and the reading of its delivery.

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>

#include "CheckRun.h"
#include "CommandSupport.h"
#include "mirthost/Request.h"
#include "mirthost/WholeFile.h"

namespace mirthost::detail {

namespace {

// The input limit of check and the host setting that changes it.
constexpr unsigned long long kMaxEingabe = 256ull << 20;
constexpr const char* kMaxEingabeEinstellung = "host.maxInputBytes";

// The delivery to read: a regular file that can be read. A directory, a
// FIFO or a device would block or read as garbage.
bool checkInputFile(const CheckOptions& o, std::ostream& err) {
    std::string why;
    if (isReadableFile(o.file, why)) return true;
    err << o.command << ": cannot read " << o.file << ": " << why << " (FILE is the delivery to check)\n";
    return false;
}

}  // namespace

// A file to write: absent, or a regular file that can be written, in a
// directory that exists and can be written. Never a device, a FIFO, a
// directory or a symbolic link, which a rename over the path would replace.
bool checkOutputFile(const std::string& path, const char* option, std::string& why) {
    const std::string wo = std::string(option) + " " + path + ": ";
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            why = wo + "not a regular file; it is not replaced";
            return false;
        }
        if (::access(path.c_str(), W_OK) != 0) {
            why = wo + reason();
            return false;
        }
        return true;
    }
    if (errno != ENOENT) {
        why = wo + reason();
        return false;
    }
    const std::string dir = directoryOf(path);
    if (::stat(dir.c_str(), &st) != 0)
        why = reason();
    else if (!S_ISDIR(st.st_mode))
        why = "not a directory";
    else if (::access(dir.c_str(), W_OK | X_OK) != 0)
        why = reason();
    else
        return true;
    why = wo + "cannot write in " + dir + ": " + why;
    return false;
}

// Two paths name one file: the same inode when both exist, else the same
// directory and name.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    auto normal = [](const std::string& p) {
        const std::string dir = directoryOf(p);
        char buf[PATH_MAX];
        const char* r = ::realpath(dir.c_str(), buf);
        return std::string(r != nullptr ? r : dir) + "/" + p.substr(p.rfind('/') + 1);
    };
    return normal(a) == normal(b);
}

// The print options, the paths and the input limit, each checked before
// anything is processed; false after a usage error.
bool checkArguments(CheckRun& run, std::ostream& err) {
    const CheckOptions& o = run.o;
    if (!o.printOptions.empty() && o.printPdf.empty()) {
        err << o.command << ": --print-option " << o.printOptions.front()
            << " sets the print run, and there is none without --print (give --print with it, or leave it out)\n";
        return false;
    }
    for (const std::string& assignment : o.printOptions) {
        std::string error;
        if (!run.printOptions.parse(assignment, error)) {
            err << o.command << ": " << error << " (" << o.command << " --help lists the print options)\n";
            return false;
        }
    }
    if (!checkInputFile(o, err)) return false;
    std::string why;
    if ((!o.output.empty() && !checkOutputFile(o.output, "--output", why)) ||
        (!o.printPdf.empty() && o.printPdf.find("%t") == std::string::npos &&
         !checkOutputFile(o.printPdf, "--print", why))) {
        err << o.command << ": " << why << " (give the path of a file that can be written)\n";
        return false;
    }
    const std::pair<const std::string*, const char*> pfade[] = {
        {&o.file, "FILE"}, {&o.output, "--output"}, {&o.printPdf, "--print"}};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j)
            if (!pfade[i].first->empty() && !pfade[j].first->empty() && sameFile(*pfade[i].first, *pfade[j].first)) {
                err << o.command << ": " << pfade[i].second << " and " << pfade[j].second << " name the same file "
                    << *pfade[j].first << " (the input and the two outputs must be three different files)\n";
                return false;
            }
    // Deliveries are far smaller; a larger file is refused before it is read.
    unsigned long long grenze = kMaxEingabe;
    if (const std::string* wert = Environment::instance().settings().hostSetting(kMaxEingabeEinstellung)) {
        char* ende = nullptr;
        errno = 0;
        grenze = std::strtoull(wert->c_str(), &ende, 10);
        if (wert->empty() || *ende != '\0' || errno != 0 || (*wert)[0] == '-') {
            err << o.command << ": the setting " << kMaxEingabeEinstellung << " takes a number of bytes, not '" << *wert
                << "' (give it as " << kMaxEingabeEinstellung << "=BYTES)\n";
            return false;
        }
    }
    struct stat st;
    if (::stat(o.file.c_str(), &st) == 0 && static_cast<unsigned long long>(st.st_size) > grenze) {
        err << o.command << ": " << o.file << " has " << st.st_size << " bytes, more than the input limit of " << grenze
            << " bytes (the setting " << kMaxEingabeEinstellung << " sets another limit)\n";
        return false;
    }
    return true;
}

// Reads the delivery. A regular file unchanged through its reading, and
// changed last before the reading began, can be read again for the same
// text: the request lets go of it while the plug-in does not need it. The
// file's times come from the coarse clock, so a later change shows in them;
// a change within the same tick as the last would not. A file system that
// keeps whole seconds only (no nanoseconds) is asked for an earlier second.
bool readDelivery(CheckRun& run, std::ostream& err) {
    const std::string& file = run.o.file;
    struct stat vorher {};
    timespec beginn{};
    const bool zustand = ::clock_gettime(CLOCK_REALTIME_COARSE, &beginn) == 0 && ::stat(file.c_str(), &vorher) == 0;
    if (!readWholeFile(file, run.xml)) {
        err << "mirthost: cannot read " << file << ": " << reason() << '\n';
        return false;
    }
    const timespec& geaendert = run.state.st_ctim;
    run.rereadable =
        zustand && ::stat(file.c_str(), &run.state) == 0 && sameFileState(vorher, run.state) &&
        (geaendert.tv_sec < beginn.tv_sec ||
         (geaendert.tv_nsec != 0 && geaendert.tv_sec == beginn.tv_sec && geaendert.tv_nsec < beginn.tv_nsec));
    return true;
}

}  // namespace mirthost::detail
