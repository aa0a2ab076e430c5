#include "mirthost/RunFiles.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace mirthost {

namespace {

// A slot is taken (its fields being written or let go) before it is
// active; the signal handler reads active slots only.
enum : int { kFrei = 0, kBelegt = 1, kAktiv = 2 };

struct RunFile {
    std::atomic<int> zustand{kFrei};
    int verzeichnis = -1;  // the directory, opened with O_PATH
    dev_t geraet = 0;
    ino_t inode = 0;
    char name[NAME_MAX + 1] = {};
};

// Far more than a run has at once: a temporary at a time.
constexpr int kPlaetze = 64;
// Static storage, initialised before anything runs: the handler allocates
// nothing and takes no lock.
RunFile gDateien[kPlaetze];

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots' states");

// The name in its directory is still the file the run created.
// Async-signal-safe.
bool nochDieDatei(const RunFile& d) {
    struct stat st;
    if (::fstatat(d.verzeichnis, d.name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    return st.st_dev == d.geraet && st.st_ino == d.inode;
}

extern "C" void beiSignal(int signal) {
    for (RunFile& d : gDateien)
        if (d.zustand.load(std::memory_order_acquire) == kAktiv && nochDieDatei(d))
            ::unlinkat(d.verzeichnis, d.name, 0);
    ::_exit(128 + signal);
}

sigset_t endende() {
    sigset_t signale;
    sigemptyset(&signale);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&signale, s);
    return signale;
}

}  // namespace

SignalsHeld::SignalsHeld() noexcept {
    const sigset_t signale = endende();
    pthread_sigmask(SIG_BLOCK, &signale, &before_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

void removeRunFilesOnSignal() {
    struct sigaction handler {};
    handler.sa_handler = beiSignal;
    handler.sa_mask = endende();
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        // A signal ignored from the start (nohup) stays ignored.
        struct sigaction vorher {};
        if (::sigaction(s, nullptr, &vorher) == 0 && vorher.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &handler, nullptr);
    }
}

// Allocates nothing: a run out of memory still notes its temporary.
int noteRunFile(const std::string& path, int fd) noexcept {
    const std::size_t slash = path.rfind('/');
    const char* name = slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1;
    const std::size_t laenge = std::strlen(name);
    char ort[PATH_MAX] = ".";
    if (slash == 0) {
        std::strcpy(ort, "/");
    } else if (slash != std::string::npos) {
        if (slash >= sizeof ort) return -1;
        std::memcpy(ort, path.c_str(), slash);
        ort[slash] = '\0';
    }
    struct stat datei, dort;
    if (laenge == 0 || laenge > NAME_MAX || ::fstat(fd, &datei) != 0) return -1;
    const int verzeichnis = ::open(ort, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (verzeichnis < 0) return -1;
    // The directory opened is the one the file was created in.
    if (::fstatat(verzeichnis, name, &dort, AT_SYMLINK_NOFOLLOW) != 0 || dort.st_dev != datei.st_dev ||
        dort.st_ino != datei.st_ino) {
        ::close(verzeichnis);
        return -1;
    }
    for (int i = 0; i < kPlaetze; ++i) {
        RunFile& d = gDateien[i];
        int frei = kFrei;
        if (!d.zustand.compare_exchange_strong(frei, kBelegt)) continue;
        d.verzeichnis = verzeichnis;
        d.geraet = datei.st_dev;
        d.inode = datei.st_ino;
        std::memcpy(d.name, name, laenge + 1);
        d.zustand.store(kAktiv, std::memory_order_release);
        return i;
    }
    ::close(verzeichnis);
    return -1;
}

void forgetRunFile(int slot) noexcept {
    if (slot < 0 || slot >= kPlaetze) return;
    RunFile& d = gDateien[slot];
    int aktiv = kAktiv;
    if (!d.zustand.compare_exchange_strong(aktiv, kBelegt)) return;
    ::close(d.verzeichnis);
    d.verzeichnis = -1;
    d.zustand.store(kFrei, std::memory_order_release);
}

}  // namespace mirthost
