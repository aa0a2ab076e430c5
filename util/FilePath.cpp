/*
 * Implements path handling as plain text work, with system calls only where the file system is
 * really asked. nameStart and extensionStart find the cut points on which split, extension and
 * replaceExtension rest, and stem and filename are built from split. canonical and the module
 * lookup use currentDirectory for relative texts. Failed system calls become a MirtException
 * carrying the errno value, except in the executable and module lookups, which answer with the
 * empty path.
 */
#include "util/FilePath.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

#include "util/MirtException.h"
#include "util/StringConversion.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::util {

using mirt::exception::MirtException;

namespace {

constexpr char kSep = '/';
constexpr int32_t kCodeFileAttributes = 610001053;
constexpr int32_t kCodeDirectory = 610001014;

// One past the last separator, or 0.
std::size_t nameStart(const std::string& p) {
    const std::size_t s = p.rfind(kSep);
    return s == std::string::npos ? 0 : s + 1;
}

// Where the extension starts, npos when there is none. The names "." and
// ".." have none; a dot at the name start counts.
std::size_t extensionStart(const std::string& p) {
    const std::size_t start = nameStart(p);
    const std::size_t nameLength = p.size() - start;
    if ((nameLength == 1 && p[start] == '.') || (nameLength == 2 && p[start] == '.' && p[start + 1] == '.')) {
        return std::string::npos;
    }
    const std::size_t dot = p.rfind('.');
    // A dot before the name start belongs to a directory: in "/a.b/c" the dot is at 2 and the name
    // starts at 5, so there is no extension.
    return dot != std::string::npos && dot >= start ? dot : std::string::npos;
}

bool endsWithSep(const std::string& p) { return !p.empty() && p.back() == kSep; }

}  // namespace

FilePath::FilePath(DirectoryKind kind) {
    if (kind == TempDirectory) {
        text_ = tempDirectory().text_;
    } else if (kind == CurrentDirectory) {
        text_ = currentDirectory().text_;
    }
}

FilePath& FilePath::operator=(const std::string& text) { return assign(text); }
FilePath& FilePath::operator=(const char* text) { return assign(text); }

FilePath& FilePath::assign(const std::string& text) {
    text_ = text;
    return *this;
}

FilePath& FilePath::assign(const char* text) {
    text_ = text != nullptr ? text : "";
    return *this;
}

FilePath& FilePath::operator+=(const FilePath& other) {
    text_ += other.text_;
    return *this;
}

FilePath& FilePath::operator+=(const std::string& text) {
    text_ += text;
    return *this;
}

FilePath& FilePath::operator+=(const char* text) {
    if (text != nullptr) {
        text_ += text;
    }
    return *this;
}

FilePath& FilePath::operator+=(char c) {
    text_ += c;
    return *this;
}

FilePath& FilePath::operator/=(const FilePath& other) { return *this /= other.text_; }

FilePath& FilePath::operator/=(const std::string& text) {
    if (!text_.empty() && !text.empty() && text_.back() != kSep && text.front() != kSep) {
        text_.reserve(text_.size() + 1 + text.size());
        text_ += kSep;
    }
    text_ += text;
    return *this;
}

FilePath& FilePath::operator/=(const char* text) { return *this /= std::string(text != nullptr ? text : ""); }

void FilePath::split(FilePath& dir, FilePath& name, FilePath& ext) const {
    const std::string& p = text_;
    std::string d, n, e;
    if (!p.empty()) {
        const std::size_t start = nameStart(p);
        const std::size_t dot = extensionStart(p);
        if (dot == std::string::npos) {
            n = p.substr(start);
        } else {
            e = p.substr(dot);
            n = p.substr(start, dot - start);
        }
        if (start > 0) {
            // A separator at the very beginning is the root and stays with it.
            d = start == 1 ? p.substr(0, 1) : p.substr(0, start - 1);
        }
        // A trailing separator leaves the name empty, and "." stands in for it: "dir/" gives the
        // directory "dir" and the name ".". The root "/" is left out because its directory already
        // ends with the separator, so its name stays empty.
        if (endsWithSep(p) && !endsWithSep(d)) {
            n = ".";
        }
    }
    // Assigned last: one of the outputs may be this object.
    dir.text_ = std::move(d);
    name.text_ = std::move(n);
    ext.text_ = std::move(e);
}

FilePath FilePath::extension() const {
    const std::size_t dot = extensionStart(text_);
    return dot == std::string::npos ? FilePath() : FilePath(text_.substr(dot));
}

FilePath FilePath::stem() const {
    FilePath dir, name, ext;
    split(dir, name, ext);
    return name;
}

FilePath FilePath::filename() const {
    FilePath dir, name, ext;
    split(dir, name, ext);
    // Joined with += because the extension brings its own dot; /= would put a separator between
    // them.
    name += ext;
    return name;
}

FilePath FilePath::parentPath() const {
    FilePath copy(*this);
    copy.removeFilename();
    return copy;
}

FilePath& FilePath::removeFilename() {
    std::string p = text_;
    if (endsWithSep(p)) {
        // The added dot gives a trailing separator a name to remove: "dir/" becomes "dir/." and
        // then "dir". The work is done on a copy, and text_ is set only at the end.
        p += '.';
    }
    const std::size_t s = p.rfind(kSep);
    if (s == std::string::npos) {
        text_.clear();
        return *this;
    }
    // The root "/" survives with its separator.
    const bool rooted = p.front() == kSep;
    p.resize(rooted && s == 0 ? 1 : s);
    text_ = std::move(p);
    return *this;
}

// Cuts at extensionStart, so a name that begins with its only dot is replaced whole: ".profile"
// with "txt" becomes ".txt". The new text is built apart from text_ and moved in last.
FilePath& FilePath::replaceExtension(const std::string& ext) {
    const std::size_t dot = extensionStart(text_);
    std::string p = dot == std::string::npos ? text_ : text_.substr(0, dot);
    if (!ext.empty() && ext.front() != '.') {
        p += '.';
    }
    p += ext;
    text_ = std::move(p);
    return *this;
}

FilePath FilePath::canonical() const {
    if (text_.empty()) {
        return currentDirectory();
    }
    std::string whole;
    if (isAbsolute()) {
        whole = text_;
    } else {
        // Only a relative path needs the working directory. If that cannot be read, the error is
        // raised again with the attribute code and the path's own text, so the caller learns which
        // path failed.
        try {
            whole = currentDirectory().text_;
        } catch (const MirtException&) {
            throw MirtException(kCodeFileAttributes,
                                "Der Dateipfad von \"" + text_ + "\" konnte nicht kanonisiert werden");
        }
        whole += kSep;
        whole += text_;
    }
    std::vector<std::string> parts;
    std::size_t pos = 0;
    // Walks the text component by component, using `parts` as a stack. "/a/./b/../c" pushes a,
    // skips ".", pushes b, pops it at ".." and pushes c, giving "/a/c". The last component ends at
    // the text's size, which moves pos past it and ends the loop.
    while (pos <= whole.size()) {
        std::size_t end = whole.find(kSep, pos);
        if (end == std::string::npos) {
            end = whole.size();
        }
        const std::string part = whole.substr(pos, end - pos);
        if (part == "..") {
            // With nothing left to pop the path is at the root, and ".." is dropped.
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) {
        out += kSep;
        out += part;
    }
    // No components left means the root itself, which the loop above would otherwise return as an
    // empty text.
    return FilePath(out.empty() ? std::string(1, kSep) : out);
}

int FilePath::rootKind() const noexcept { return isAbsolute() ? 2 : 3; }

bool FilePath::isAbsolute() const noexcept { return !text_.empty() && text_.front() == kSep; }

FilePath operator+(const FilePath& left, const FilePath& right) { return FilePath(left) += right; }
FilePath operator+(const FilePath& left, const std::string& right) { return FilePath(left) += right; }
FilePath operator+(const FilePath& left, const char* right) { return FilePath(left) += right; }
FilePath operator+(const FilePath& left, char right) { return FilePath(left) += right; }
FilePath operator/(const FilePath& left, const FilePath& right) { return FilePath(left) /= right; }
FilePath operator/(const FilePath& left, const std::string& right) { return FilePath(left) /= right; }
FilePath operator/(const FilePath& left, const char* right) { return FilePath(left) /= right; }

// Equality compares bytes only: "/a", "/a/" and "/a/." all differ. Compare canonical() results
// where the same location is meant.
bool operator==(const FilePath& left, const FilePath& right) { return left.string() == right.string(); }
bool operator==(const FilePath& left, const std::string& right) { return left.string() == right; }
bool operator==(const FilePath& left, const char* right) { return left.string() == (right != nullptr ? right : ""); }
bool operator!=(const FilePath& left, const FilePath& right) { return !(left == right); }
bool operator!=(const FilePath& left, const std::string& right) { return !(left == right); }
bool operator!=(const FilePath& left, const char* right) { return !(left == right); }

std::ostream& operator<<(std::ostream& out, const FilePath& path) { return out << path.string(); }

int getFileType(const FilePath& path) {
    const std::string& p = path.string();
    // A zero byte would cut the text short at the system call.
    if (p.empty() || p.find('\0') != std::string::npos) {
        return 0;
    }
    struct stat info;
    // stat follows links, so a link whose target is gone fails with ENOENT and counts as nothing
    // there.
    if (::stat(p.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode) ? 3 : 2;
    }
    // Kept at once, because later library calls, such as those that build the message, may change
    // errno.
    const int error = errno;
    // These three mean that no such entry can be reached by this name: it is missing, a leading
    // component is not a directory, or the name is too long. Others, such as a denied search
    // permission, leave the question open and are raised.
    if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG) {
        return 0;
    }
    throw MirtException(kCodeFileAttributes, "Die Dateiattribute von " + p +
                                                 " konnten nicht gelesen werden, Systemfehlercode " + toString(error));
}

bool exists(const FilePath& path) { return getFileType(path) != 0; }

FilePath currentDirectory() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            return FilePath(std::string(buffer.data()));
        }
        const int error = errno;
        // ERANGE means the buffer was too small, so it is doubled (256, 512, 1024 and so on) and
        // the call repeated. Any other error is final.
        if (error != ERANGE) {
            throw MirtException(
                kCodeDirectory,
                "Konnte das aktuelle Arbeitsverzeichnis nicht ermitteln, Systemfehlercode " + toString(error));
        }
        buffer.resize(buffer.size() * 2);
    }
}

FilePath tempDirectory() {
    std::string dir = "/tmp";
    const char* env = std::getenv("TMPDIR");
    // A TMPDIR that is unset, relative or not a directory is passed over without an error, and
    // "/tmp" stays in place.
    if (env != nullptr && env[0] == kSep) {
        struct stat info;
        if (::stat(env, &info) == 0 && S_ISDIR(info.st_mode)) {
            dir = env;
        }
    }
    struct stat info;
    int error = 0;
    // Tests the directory finally chosen, so a missing "/tmp" is reported here. stat sets no errno
    // when the entry exists but is no directory, hence the ENOTDIR filled in below.
    if (::stat(dir.c_str(), &info) != 0) {
        error = errno;
    } else if (!S_ISDIR(info.st_mode)) {
        error = ENOTDIR;
    }
    if (error != 0) {
        throw MirtException(
            kCodeDirectory,
            "Konnte das Anwenderverzeichnis fuer temporaere Dateien nicht ermitteln, Systemfehlercode " +
                toString(error));
    }
    if (!endsWithSep(dir)) {
        dir += kSep;
    }
    return FilePath(dir);
}

FilePath executablePath() {
    std::vector<char> buffer(256);
    // Bounds the doubling: sizes run from 256 up to 4194304, and the next one, 8388608, ends the
    // loop with the empty path.
    while (buffer.size() < 0x500000) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            return FilePath();
        }
        // readlink neither adds a terminating zero nor reports truncation. A result that fills the
        // whole buffer may have been cut, so only a shorter one is accepted, and its length is
        // passed on explicitly.
        if (static_cast<std::size_t>(n) < buffer.size()) {
            return FilePath(std::string(buffer.data(), static_cast<std::size_t>(n)));
        }
        buffer.resize(buffer.size() * 2);
    }
    return FilePath();
}

FilePath moduleFilePath(const void* address) {
    if (address == nullptr) {
        // The function's own address lies in the module that contains this code, so dladdr then
        // finds that module.
        address = reinterpret_cast<const void*>(&moduleFilePath);
    }
    Dl_info info;
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return FilePath();
    }
    // The main program is listed without a name.
    if (info.dli_fname[0] == '\0') {
        return executablePath();
    }
    FilePath path(info.dli_fname);
    // The loader may list a module by a relative name. It is made absolute against the working
    // directory at the time of this call, not the one at load time.
    if (!path.isAbsolute()) {
        try {
            path = path.canonical();
        } catch (const MirtException&) {
            return FilePath();
        }
    }
    return path;
}

// An unknown module gives the empty path, and parentPath leaves that empty.
FilePath moduleDirectory(const void* address) { return moduleFilePath(address).parentPath(); }

std::string wideToFileApiString(const wchar_t* text) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        // Each wide character is taken as one whole code point, so surrogate pairs are not joined
        // but refused. The unsigned cast also turns a negative wchar_t into a value above
        // 0x10FFFF, which the same test catches.
        const auto c = static_cast<std::uint32_t>(*p);
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            throw MirtException(kCodeDirectory,
                                "Unicode-Pfad enthaelt Zeichen, die in der FileAPI-Codepage nicht vorhanden sind");
        }
        utf8str::appendCodePoint(out, static_cast<char32_t>(c));
    }
    return out;
}

}  // namespace mirt::util
