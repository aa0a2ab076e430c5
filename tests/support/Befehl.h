#pragma once

// Runs a shell command line for a test and collects its standard output.
// Standard error goes where the command line sends it ("2>&1",
// "2>/dev/null"); without either it reaches the test's own standard error.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace mirt_test {

struct Befehlslauf {
    int status;  // the exit status; -1 when the command did not run or did not exit
    std::string ausgabe;
};

inline Befehlslauf fuehreAus(const std::string& befehlszeile) {
    Befehlslauf lauf{-1, ""};
    FILE* p = popen(befehlszeile.c_str(), "r");
    if (p == nullptr) return lauf;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) lauf.ausgabe.append(buf, n);
    const int rc = pclose(p);
    lauf.status = rc != -1 && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return lauf;
}

}  // namespace mirt_test
