#pragma once

// Runs the mirthost command of the build for end-to-end tests: its standard
// output and exit status (standard error is dropped).

#include <string>

#include "tests/support/Befehl.h"

namespace mirt_test {

struct MirthostAufruf {
    int status;  // -1 when the command did not run or did not exit
    std::string ausgabe;
};

// `argumente` go through the shell as written.
inline MirthostAufruf rufeMirthost(const std::string& programm, const std::string& argumente) {
    Befehlslauf lauf = fuehreAus(programm + " " + argumente + " 2>/dev/null");
    return MirthostAufruf{lauf.status, std::move(lauf.ausgabe)};
}

}  // namespace mirt_test
