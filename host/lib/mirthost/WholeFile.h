#pragma once

// A file the host hands the user (the written-back delivery, a PDF) is whole
// or not there. It is written into a temporary file in its target's
// directory, checked whole, and only then linked in as the target (a new
// one) or renamed over it; a failure at any point (a full disk, a file-size
// limit, a target another program holds locked) removes the temporary file
// and leaves the target as it was. The temporary has no name where the file
// system allows (O_TMPFILE): whatever ends the process, SIGKILL included,
// leaves nothing of it; it is named `.mirthost-XXXXXX` for the moment of the
// rename over a file it replaces, and from the start where the file system
// has no unnamed files.

#include <functional>
#include <ostream>
#include <string>

namespace mirthost {

enum class WriteOutcome {
    kWritten,  // the target is the new file
    kLocked,   // another program holds the target locked; it is not replaced
    kFailed,   // the file could not be written; the target is as it was
};

// The directory a path names its file in ("." for a bare name).
std::string directoryOf(const std::string& path);

// Whether a file can be created in `dir`, found by creating a temporary
// there as writeWholeFile does (and letting go of it): nothing is left in
// the directory. False with errno.
bool canCreateFileIn(const std::string& dir);

// Writes what `fill` puts into the stream to `target` as above. The new file
// keeps the mode of the regular file it replaces, or gets the mode a new file
// gets under the umask. The lock is tested when the file is renamed over the
// target, for both kinds a program may hold (flock and POSIX record locks);
// the host's own lock is held over the rename. While the file is written a
// file-size limit (SIGXFSZ) does not end the process: the write fails. On a
// failure `reason` says why, in the system's words.
WriteOutcome writeWholeFile(const std::string& target, const std::function<void(std::ostream&)>& fill,
                            std::string& reason);

}  // namespace mirthost
