#include "mirthost/WholeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

WriteOutcome writeWholeFile(const std::string& target, const std::function<void(std::ostream&)>& fill,
                            std::string& reason) {
    const OhneGroessenSignal ohneSignal;
    const std::string dir = directoryOf(target);
    std::string tmp = dir + (dir.back() == '/' ? "" : "/") + ".mirthost-XXXXXX";
    // A signal that ends the run removes the temporary (noted as soon as it
    // is there); once it is renamed over the target or removed, it is
    // forgotten.
    int fd = -1, platz = -1;
    {
        const SignalsHeld gehalten;
        fd = ::mkostemp(tmp.data(), O_CLOEXEC);
        if (fd >= 0) platz = noteRunFile(tmp, fd, false);
    }
    if (fd < 0) {
        reason = "cannot create a temporary file in " + dir + ": " + std::strerror(errno);
        return WriteOutcome::kFailed;
    }
    const struct Vergessen {
        int platz;
        ~Vergessen() { forgetRunFile(platz); }
    } vergessen{platz};
    const auto scheitert = [&](int fehler, WriteOutcome wie = WriteOutcome::kFailed) {
        ::unlink(tmp.c_str());
        if (fehler != 0) reason = std::strerror(fehler);
        return wie;
    };
    if (::fchmod(fd, modusFuer(target)) != 0) {
        const int fehler = errno;
        ::close(fd);
        return scheitert(fehler);
    }
    FdBuffer puffer(fd);
    {
        std::ostream stream(&puffer);
        try {
            fill(stream);
        } catch (...) {
            ::close(fd);
            ::unlink(tmp.c_str());
            throw;
        }
        stream.flush();
    }
    // Whole: every byte reached the file, and the file holds them once it
    // is closed (a full disk may refuse only the last piece at the close).
    struct stat st;
    int fehler = puffer.fehler();
    if (fehler == 0 && ::fstat(fd, &st) != 0) fehler = errno;
    if (fehler == 0 && static_cast<unsigned long long>(st.st_size) != puffer.geschrieben()) fehler = EIO;
    if (::close(fd) != 0 && fehler == 0) fehler = errno;
    if (fehler != 0) return scheitert(fehler);
    // The target's lock is tested as the file replaces it, and this
    // process's own lock is held over the rename.
    const int alt = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (alt >= 0 && !ohneFremdeSperre(alt)) {
        ::close(alt);
        reason = "another program holds it locked";
        return scheitert(0, WriteOutcome::kLocked);
    }
    const bool umbenannt = std::rename(tmp.c_str(), target.c_str()) == 0;
    fehler = errno;
    if (alt >= 0) ::close(alt);
    if (!umbenannt) return scheitert(fehler);
    return WriteOutcome::kWritten;
}

}  // namespace mirthost
