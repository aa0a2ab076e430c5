#pragma once
// Paths and the few file-system questions the library asks.
//
// A FilePath is one byte string and nothing else. The separator is '/';
// every other byte, a backslash included, is an ordinary character, and the
// text is kept exactly as given. There is no case folding anywhere. Path
// texts are UTF-8 and go to the system calls unchanged.
//
// Every failure is a mirt::exception::MirtException; an operation that
// throws leaves its object unchanged.

#include <iosfwd>
#include <string>

namespace mirt::util {

class FilePath {
public:
    // The directory a FilePath(DirectoryKind) names; any other value gives
    // the empty path.
    enum DirectoryKind : int { TempDirectory = 0, CurrentDirectory = 1 };

    FilePath() = default;
    FilePath(const std::string& text) : text_(text) {}  // NOLINT: implicit by design
    // A null pointer is the empty path.
    FilePath(const char* text) : text_(text != nullptr ? text : "") {}  // NOLINT
    // tempDirectory() or currentDirectory().
    explicit FilePath(DirectoryKind kind);

    FilePath(const FilePath&) = default;
    FilePath(FilePath&&) noexcept = default;
    FilePath& operator=(const FilePath&) = default;
    FilePath& operator=(FilePath&&) noexcept = default;
    FilePath& operator=(const std::string& text);
    FilePath& operator=(const char* text);
    FilePath& assign(const std::string& text);
    FilePath& assign(const char* text);

    const std::string& string() const noexcept { return text_; }
    std::string& string() noexcept { return text_; }
    const char* c_str() const noexcept { return text_.c_str(); }
    bool empty() const noexcept { return text_.empty(); }

    // Appends the text, no separator.
    FilePath& operator+=(const FilePath& other);
    FilePath& operator+=(const std::string& text);
    FilePath& operator+=(const char* text);
    FilePath& operator+=(char c);

    // Appends a component: one '/' goes between when both texts are
    // non-empty, the left one does not end with '/' and the right one does
    // not begin with it.
    FilePath& operator/=(const FilePath& other);
    FilePath& operator/=(const std::string& text);
    FilePath& operator/=(const char* text);

    // Directory, name and extension. The directory is the text before the
    // last '/' ("/" itself when that is the first character); the extension
    // runs from the last '.' of the file name (dot included), except for the
    // names "." and ".."; a text ending with '/' has the name ".".
    // /a/b.tar.gz -> (/a, b.tar, .gz); .profile -> ("", "", .profile).
    void split(FilePath& dir, FilePath& name, FilePath& ext) const;
    FilePath extension() const;
    FilePath stem() const;
    // stem() followed by extension().
    FilePath filename() const;
    // A copy with removeFilename() applied: /a/b.txt -> /a, /a -> /, dir/ -> dir.
    FilePath parentPath() const;
    FilePath& removeFilename();
    // A non-empty `ext` without a leading '.' gets one; the extension (if any)
    // is replaced by it; an empty `ext` removes the extension.
    FilePath& replaceExtension(const std::string& ext);

    // Absolute against currentDirectory(), with ".", ".." and repeated
    // separators resolved by text (".." at the root stays there). Links are
    // not followed and the path need not exist. The empty path gives
    // currentDirectory().
    FilePath canonical() const;

    // 2 for a text beginning with '/', 3 otherwise.
    int rootKind() const noexcept;
    bool isAbsolute() const noexcept;

private:
    std::string text_;
};

FilePath operator+(const FilePath& left, const FilePath& right);
FilePath operator+(const FilePath& left, const std::string& right);
FilePath operator+(const FilePath& left, const char* right);
FilePath operator+(const FilePath& left, char right);
FilePath operator/(const FilePath& left, const FilePath& right);
FilePath operator/(const FilePath& left, const std::string& right);
FilePath operator/(const FilePath& left, const char* right);

bool operator==(const FilePath& left, const FilePath& right);
bool operator==(const FilePath& left, const std::string& right);
bool operator==(const FilePath& left, const char* right);  // null: the empty text
bool operator!=(const FilePath& left, const FilePath& right);
bool operator!=(const FilePath& left, const std::string& right);
bool operator!=(const FilePath& left, const char* right);

std::ostream& operator<<(std::ostream& out, const FilePath& path);

// What is at `path` (links followed): 0 nothing, 2 a file (anything that is
// not a directory), 3 a directory. The empty text and a text holding a zero
// byte are 0. Any failure other than "not there" raises 610001053.
int getFileType(const FilePath& path);
bool exists(const FilePath& path);

// The working directory (610001014 when it cannot be read).
FilePath currentDirectory();
// TMPDIR when it is an absolute path naming a directory, else "/tmp";
// always with a trailing '/' (610001014 when that is no directory).
FilePath tempDirectory();
// The file of the running program; the empty path when it cannot be read.
FilePath executablePath();
// The file of the module (program or shared library) that contains
// `address`; null stands for an address inside this library. The empty path
// when there is none.
FilePath moduleFilePath(const void* address);
FilePath moduleDirectory(const void* address);

// A zero-terminated wide text as UTF-8, the encoding of the file functions;
// null gives "". A surrogate or a value above U+10FFFF raises 610001014.
std::string wideToFileApiString(const wchar_t* text);

}  // namespace mirt::util
