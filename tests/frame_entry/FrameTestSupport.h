#pragma once

#include <string>
#include <utility>
#include <vector>

#include "mirtapi/plugin2/Host.h"
#include "mirthost/Environment.h"
#include "tests/support/Befehl.h"
#include "tests/support/ZaehlenderHandle.h"

namespace frame_test {

// The lines logged through the stand-in host's logger since the last reset.
inline const std::vector<mirthost::LogLine>& logLines() { return mirthost::Environment::instance().logger().lines(); }
inline void resetLog() { mirthost::Environment::instance().reset(); }

using CountingHandle = mirt_test::ZaehlenderHandle;

struct CommandRun {
    int status;
    std::string output;  // standard output and standard error
};

// Runs a shell command line and collects what it writes.
inline CommandRun runCommand(const std::string& command) {
    mirt_test::Befehlslauf lauf = mirt_test::fuehreAus(command + " 2>&1");
    return CommandRun{lauf.status, std::move(lauf.ausgabe)};
}

}  // namespace frame_test
