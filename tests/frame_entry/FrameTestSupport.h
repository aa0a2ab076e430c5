#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mirtapi/plugin2/Host.h"
#include "mirthost/Environment.h"

namespace frame_test {

// The lines logged through the stand-in host's logger since the last reset.
inline const std::vector<mirthost::LogLine>& logLines() { return mirthost::Environment::instance().logger().lines(); }
inline void resetLog() { mirthost::Environment::instance().reset(); }

// A host handle that counts its deletions.
class CountingHandle : public mirt::plugin2::iface::IHostHandle {
public:
    explicit CountingHandle(int& deleted) : deleted_(deleted) {}
    ~CountingHandle() override { ++deleted_; }

private:
    int& deleted_;
};

struct CommandRun {
    int status;
    std::string output;  // standard output and standard error
};

// Runs a shell command line and collects what it writes.
inline CommandRun runCommand(const std::string& command) {
    CommandRun run{-1, ""};
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) return run;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) run.output.append(buf, n);
    int rc = pclose(p);
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return run;
}

}  // namespace frame_test
