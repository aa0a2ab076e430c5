#pragma once

// One formal check over the test form and a list data source, with a
// recording logger (every level on) and a collecting result sink.

#include "kalvorrules/meta/CheckCommand.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "tests/kalvorrules_check/ListenDaten.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>

namespace kalvorrules_48_0::test {

// Tab, line feed, carriage return, printable ASCII, U+00A1 to U+00FF and the euro sign.
inline std::unordered_set<std::uint16_t> testZeichensatz() {
    std::unordered_set<std::uint16_t> z{0x09, 0x0A, 0x0D, 0x20AC};
    for (std::uint16_t c = 0x20; c <= 0x7E; ++c) {
        z.insert(c);
    }
    for (std::uint16_t c = 0xA1; c <= 0xFF; ++c) {
        z.insert(c);
    }
    return z;
}

struct PruefLauf {
    PruefLauf() { meta.setZeichensatz(testZeichensatz()); }

    CheckCommand& pruefe(const std::set<RtInternalIdentifier>* relevant = nullptr) {
        befehl = std::make_unique<CheckCommand>(nullptr, modus, &meta, &logger);
        befehl->getRuntimeData().setDaten(&daten);
        befehl->runFormalCheck(relevant, &ergebnis);
        return *befehl;
    }
    RuntimeData& laufzeit() { return befehl->getRuntimeData(); }
    // Some line at that level begins with the text.
    bool hatZeile(AufzeichnenderLogger::Stufe stufe, const std::string& anfang) const {
        for (const auto& [s, zeile] : logger.zeilen) {
            if (s == stufe && zeile.compare(0, anfang.size(), anfang) == 0) {
                return true;
            }
        }
        return false;
    }

    TestMetaDaten meta;
    ListenDaten daten;
    ErgebnisFacade ergebnis;
    AufzeichnenderLogger logger;
    ValidierungsModus modus;
    std::unique_ptr<CheckCommand> befehl;
};

}  // namespace kalvorrules_48_0::test
