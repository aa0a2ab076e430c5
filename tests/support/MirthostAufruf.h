#pragma once

// Runs the mirthost command of the build for end-to-end tests: its standard
// output and exit status (standard error is dropped).

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace mirt_test {

struct MirthostAufruf {
    int status;  // -1 when the command did not run or did not exit
    std::string ausgabe;
};

// `argumente` go through the shell as written.
inline MirthostAufruf rufeMirthost(const std::string& programm, const std::string& argumente) {
    MirthostAufruf a{-1, ""};
    FILE* p = popen((programm + " " + argumente + " 2>/dev/null").c_str(), "r");
    if (p == nullptr) return a;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) a.ausgabe.append(buf, n);
    const int rc = pclose(p);
    a.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return a;
}

}  // namespace mirt_test
