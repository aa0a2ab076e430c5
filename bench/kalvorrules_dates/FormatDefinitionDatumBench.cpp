// FormatDefinitionDatum::pruefeFormal on "31.12.2022" under "dd.MM.yyyy"
// with an empty display-information map and a suppressed context: target
// under 2 us per value.
#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/FormatDefinitionDatum.h"
#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "tests/kalvorrules_format/MetaDatenFake.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvorrules_48_0;

void BM_PruefeFormalDatum(benchmark::State& state) {
    const FormatDefinitionDatum format(DatumFormatRecord{"dd.MM.yyyy", true, 0});
    // Declared before info, which is built from it; the locals handed over by address below
    // likewise have to outlive the context that refers to them.
    const DisplayInfoMap leer;
    DarstellungsInformation info(',', leer, 2022);
    const test::MetaDatenFake meta;
    RtExternalIdentifier id{"E6000303", {1}, -2};
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    // The context is built once, before the loop, so the time covers pruefeFormal alone.
    // BM_ZahlPruefeFormal builds its context in every pass, which matters when the two results are
    // compared.
    FeldPruefKontext kontext("31.12.2022", &id, &ergebnis, true, &info, nullptr, nullptr, &daten);
    for (auto _ : state) {
        benchmark::DoNotOptimize(format.pruefeFormal(kontext, &meta));
    }
}
BENCHMARK(BM_PruefeFormalDatum);

}  // namespace
