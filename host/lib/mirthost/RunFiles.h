#pragma once

// The files a run creates beside the user's: the temporaries a whole file is
// written into, where they have a name (WholeFile.h). A run that SIGTERM,
// SIGINT, SIGHUP or SIGQUIT ends removes them and exits with 128 + the
// signal's number; the files the user had before are never touched.
//
// Each file is known by its directory (held open, so a directory renamed
// meanwhile is still found) and its inode: only the very file the run
// created is removed, never one that took its name since.

#include <signal.h>

#include <string>

namespace mirthost {

// Installs the handlers of SIGTERM, SIGINT, SIGHUP and SIGQUIT. The handler is
// async-signal-safe: it reads the registry below, which lives in storage
// allocated once, and removes its files with unlinkat.
void removeRunFilesOnSignal();

// While it lives, this thread takes none of those signals: a file is
// created and noted before a signal can end the run between the two.
class SignalsHeld {
public:
    SignalsHeld() noexcept;
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

// A file this run just created at `path`, open at `fd`, removed on a signal
// whatever it holds. The slot to forget it by, -1 when the registry is full
// or the file cannot be known (then it is not removed).
int noteRunFile(const std::string& path, int fd) noexcept;
// The file of `slot` is no longer this run's to remove (renamed over its
// target, or removed).
void forgetRunFile(int slot) noexcept;

}  // namespace mirthost
