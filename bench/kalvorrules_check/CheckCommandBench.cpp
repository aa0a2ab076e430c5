// The formal check of a declaration of the real form: 1,000 SE participants
// with 60 values each and 5,000 values of the main form (amounts, texts,
// dates, yes/no), all valid, including the loading into the runtime data.
// Targets: the whole check well under a second, under 3 µs per value.
#include "kalvorrules/meta/CheckCommand.h"
#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/LoggerImpl.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "tests/kalvorrules_check/Q35Erklaerung.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace kalvorrules_48_0;

void formalePruefung(benchmark::State& state) {
    const int beteiligte = static_cast<int>(state.range(0));
    const int hauptwerte = static_cast<int>(state.range(1));
    DatenImpl daten;
    test::Q35Erklaerung().fuelle(daten, beteiligte, 60, hauptwerte);
    const ValidierungsModus modus;
    LoggerImpl logger;
    for (auto _ : state) {
        ErgebnisFacade ergebnis;
        CheckCommand befehl(nullptr, modus, &test::Q35Erklaerung::meta(), &logger);
        befehl.getRuntimeData().setDaten(&daten);
        befehl.runFormalCheck(nullptr, &ergebnis);
        if (!ergebnis.getEintraege().empty()) {
            state.SkipWithError("the declaration has formal errors");
            break;
        }
        benchmark::DoNotOptimize(befehl.getRuntimeData().anzahlWerte());
    }
    const auto werte = static_cast<double>(daten.getWerte().size());
    state.counters["Werte"] = werte;
    state.counters["s_je_Wert"] =
        benchmark::Counter(werte, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(formalePruefung)->Args({1000, 5000})->Args({100, 4000})->Unit(benchmark::kMillisecond);

}  // namespace
