// PatternCache::get on a hit: target under 100 ns.
#include "kalvorrules/meta/Pattern.h"

#include <benchmark/benchmark.h>

namespace {

using kalvorrules_48_0::PatternCache;

void BM_PatternCacheTreffer(benchmark::State& state) {
    const std::string text = "([0]{1}[1-9]{1}[0-9]{3})|([1-9]{1}[0-9]{4})";
    // Fills the cache before timing, so that each lookup in the loop finds the entry.
    PatternCache::get(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&PatternCache::get(text));
    }
}
BENCHMARK(BM_PatternCacheTreffer);

void BM_PatternMatches(benchmark::State& state) {
    // The lookup happens once, outside the loop, so only the match is timed; "1234,56" also runs
    // through the optional decimal group.
    const auto& muster = PatternCache::get("[-]?[0-9]+(,[0-9]+)?");
    const std::string wert = "1234,56";
    for (auto _ : state) {
        benchmark::DoNotOptimize(muster.matches(wert));
    }
}
BENCHMARK(BM_PatternMatches);

}  // namespace
