#include "mirthost/WholeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <streambuf>

#include "mirthost/RunFiles.h"

namespace mirthost {

namespace {

// A stream buffer over a file descriptor. The first failed write keeps its
// errno, and nothing is written after it.
class FdBuffer : public std::streambuf {
public:
    explicit FdBuffer(int fd) : fd_(fd) { setp(puffer_, puffer_ + sizeof puffer_); }
    int fehler() const { return fehler_; }
    unsigned long long geschrieben() const { return geschrieben_; }

protected:
    int_type overflow(int_type c) override {
        if (!leere()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return leere() ? 0 : -1; }
    // A large piece goes to the file as it is, not through the buffer.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n < static_cast<std::streamsize>(sizeof puffer_)) return std::streambuf::xsputn(s, n);
        return leere() && schreibe(s, static_cast<std::size_t>(n)) ? n : 0;
    }

private:
    bool leere() {
        const bool ok = schreibe(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(puffer_, puffer_ + sizeof puffer_);
        return ok;
    }
    bool schreibe(const char* s, std::size_t n) {
        while (fehler_ == 0 && n > 0) {
            const ssize_t w = ::write(fd_, s, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                fehler_ = w < 0 ? errno : EIO;
                break;
            }
            s += w;
            n -= static_cast<std::size_t>(w);
            geschrieben_ += static_cast<unsigned long long>(w);
        }
        return fehler_ == 0;
    }

    int fd_;
    int fehler_ = 0;
    unsigned long long geschrieben_ = 0;
    char puffer_[1 << 16];
};

// While it lives, a write beyond the file-size limit fails with EFBIG
// instead of ending the process by SIGXFSZ.
class OhneGroessenSignal {
public:
    OhneGroessenSignal() {
        struct sigaction ignorieren {};
        ignorieren.sa_handler = SIG_IGN;
        sigemptyset(&ignorieren.sa_mask);
        aktiv_ = ::sigaction(SIGXFSZ, &ignorieren, &vorher_) == 0;
    }
    ~OhneGroessenSignal() {
        if (aktiv_) ::sigaction(SIGXFSZ, &vorher_, nullptr);
    }
    OhneGroessenSignal(const OhneGroessenSignal&) = delete;
    OhneGroessenSignal& operator=(const OhneGroessenSignal&) = delete;

private:
    struct sigaction vorher_ {};
    bool aktiv_ = false;
};

// The mode of the regular file at `pfad`, else the mode a new file gets
// under the umask.
mode_t modusFuer(const std::string& pfad) {
    struct stat alt;
    if (::stat(pfad.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) return alt.st_mode & 07777;
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

// Whether the file open at `fd` is free of every other lock: no flock lock
// (another run's write check holds one only for a moment, so a lock still
// held after some tries counts) and no POSIX record lock over any part of
// it. A free file is left flock-locked by this process.
bool ohneFremdeSperre(int fd) {
    for (int versuch = 0; versuch < 20; ++versuch) {
        if (versuch > 0) ::usleep(10000);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) continue;
        struct flock satz {};
        satz.l_type = F_WRLCK;
        satz.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &satz) != 0 || satz.l_type == F_UNLCK) return true;
        ::flock(fd, LOCK_UN);
    }
    return false;
}

}  // namespace

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

namespace {

// A file open for writing in a directory, until it is a target's: unnamed
// where the file system has such files (O_TMPFILE; nothing stands in the
// directory, and whatever ends the process, SIGKILL included, the file
// goes with it), else named `.mirthost-XXXXXX` and noted, so that a
// signal ending the run removes it. A name is given to an unnamed one only
// to replace a file (linkat cannot replace one), for the rename over it.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { discard(); }

    // False with errno when no file can be created in `dir`.
    bool open(const std::string& dir) {
        dir_ = dir;
        // An unnamed file is linked in by its /proc/self/fd name.
        if (::access("/proc/self/fd", X_OK) == 0) {
            fd_ = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            if (fd_ >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd_ >= 0;
        }
        name_ = pathIn(".mirthost-XXXXXX");
        const SignalsHeld held;
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            name_.clear();
            return false;
        }
        slot_ = noteRunFile(name_, fd_);
        return true;
    }
    int fd() const { return fd_; }
    bool unnamed() const { return fd_ >= 0 && name_.empty(); }

    // Links the unnamed file in as `target`, which must not exist: the
    // target appears whole. False with errno (EEXIST: it exists).
    bool linkAs(const std::string& target) {
        return ::linkat(AT_FDCWD, procPath().c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    // Gives the unnamed file a name beside its target, noted, for a rename.
    bool giveName() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = pathIn(".mirthost-XXXXXX");
            randomSuffix(name);
            const SignalsHeld held;
            if (::linkat(AT_FDCWD, procPath().c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = std::move(name);
                slot_ = noteRunFile(name_, fd_);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }
    // Closes the file; its error, 0 when none.
    int close() {
        const int error = ::close(fd_) != 0 ? errno : 0;
        fd_ = -1;
        return error;
    }
    // Renames the named file over `target`; the file is the target's then.
    bool renameOver(const std::string& target) {
        if (std::rename(name_.c_str(), target.c_str()) != 0) return false;
        forget();
        return true;
    }

private:
    std::string pathIn(const char* name) const { return dir_ + (dir_.back() == '/' ? "" : "/") + name; }
    std::string procPath() const { return "/proc/self/fd/" + std::to_string(fd_); }
    // Six letters and digits in place of the name's "XXXXXX".
    static void randomSuffix(std::string& name) {
        static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        static unsigned long long counter = 0;
        unsigned char bytes[6] = {};
        if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
            const unsigned long long t = static_cast<unsigned long long>(::time(nullptr)) ^
                                         static_cast<unsigned long long>(::getpid()) ^ ++counter;
            for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(t >> (8 * i));
        }
        for (std::size_t i = 0; i < sizeof bytes; ++i) name[name.size() - 6 + i] = kLetters[bytes[i] % 62];
    }
    void forget() {
        forgetRunFile(slot_);
        slot_ = -1;
        name_.clear();
    }
    // A failure: the named file is removed, the unnamed one goes with its
    // descriptor.
    void discard() {
        if (!name_.empty()) ::unlink(name_.c_str());
        forget();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    std::string dir_;
    std::string name_;
    int fd_ = -1;
    int slot_ = -1;
};

}  // namespace

bool canCreateFileIn(const std::string& dir) {
    TempFile probe;
    return probe.open(dir);
}

WriteOutcome writeWholeFile(const std::string& target, const std::function<void(std::ostream&)>& fill,
                            std::string& reason) {
    const OhneGroessenSignal ohneSignal;
    const std::string dir = directoryOf(target);
    TempFile tmp;
    if (!tmp.open(dir)) {
        reason = "cannot create a temporary file in " + dir + ": " + std::strerror(errno);
        return WriteOutcome::kFailed;
    }
    const auto failed = [&](int error) {
        reason = std::strerror(error);
        return WriteOutcome::kFailed;
    };
    if (::fchmod(tmp.fd(), modusFuer(target)) != 0) return failed(errno);
    FdBuffer puffer(tmp.fd());
    {
        std::ostream stream(&puffer);
        fill(stream);
        stream.flush();
    }
    // Whole: every byte reached the file, and the file holds them once it
    // is closed (a full disk may refuse only the last piece at the close).
    struct stat st;
    int error = puffer.fehler();
    if (error == 0 && ::fstat(tmp.fd(), &st) != 0) error = errno;
    if (error == 0 && static_cast<unsigned long long>(st.st_size) != puffer.geschrieben()) error = EIO;
    if (error != 0) return failed(error);
    if (!tmp.unnamed() && (error = tmp.close()) != 0) return failed(error);
    for (int attempt = 0;; ++attempt) {
        // The target's lock is tested as the file replaces it, and this
        // process's own lock is held over the rename.
        const int old = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        const int openError = errno;
        if (old >= 0 && !ohneFremdeSperre(old)) {
            ::close(old);
            reason = "another program holds it locked";
            return WriteOutcome::kLocked;
        }
        if (tmp.unnamed() && old < 0 && openError == ENOENT) {
            // No file to replace: the target appears by the link, whole.
            if (tmp.linkAs(target)) {
                if ((error = tmp.close()) == 0) return WriteOutcome::kWritten;
                // Not whole after all: the file linked in is this run's own.
                struct stat there;
                if (::lstat(target.c_str(), &there) == 0 && there.st_dev == st.st_dev && there.st_ino == st.st_ino)
                    ::unlink(target.c_str());
                return failed(error);
            }
            // Another program created it meanwhile: it is replaced as one
            // found there.
            if (errno == EEXIST && attempt == 0) continue;
            return failed(errno);
        }
        if (tmp.unnamed()) {
            error = tmp.giveName() ? tmp.close() : errno;
            if (error != 0) {
                if (old >= 0) ::close(old);
                return failed(error);
            }
        }
        const bool renamed = tmp.renameOver(target);
        error = errno;
        if (old >= 0) ::close(old);
        if (!renamed) return failed(error);
        return WriteOutcome::kWritten;
    }
}

}  // namespace mirthost
