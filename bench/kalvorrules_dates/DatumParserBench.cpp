// DatumParser::parseValidiert on "31.12.2022" under "dd.MM.yyyy": with the
// expression from the pattern cache, and with the expression compiled for
// every call (the compile of the same expression added to each parse).
// Target: the cached parse at least 5 times faster.
#include "kalvorrules/meta/DatumParser.h"
#include "kalvorrules/meta/Pattern.h"

#include <benchmark/benchmark.h>

namespace {

using kalvorrules_48_0::DatumParser;
using kalvorrules_48_0::Pattern;
using kalvorrules_48_0::TeilbekanntesDatum;

void BM_ParseValidiert(benchmark::State& state) {
    const TeilbekanntesDatum datum("31.12.2022", "dd.MM.yyyy");
    for (auto _ : state) {
        benchmark::DoNotOptimize(DatumParser::parseValidiert(datum));
    }
}
BENCHMARK(BM_ParseValidiert);

void BM_ParseValidiertUebersetztJeAufruf(benchmark::State& state) {
    const TeilbekanntesDatum datum("31.12.2022", "dd.MM.yyyy");
    for (auto _ : state) {
        const Pattern muster(DatumParser::erzeugeRegexText(datum.getFormat()));
        benchmark::DoNotOptimize(muster.code());
        benchmark::DoNotOptimize(DatumParser::parseValidiert(datum));
    }
}
BENCHMARK(BM_ParseValidiertUebersetztJeAufruf);

}  // namespace
