// The sum of a repeated field: field values with their flags folded by the
// sum combiner, as the rule runtime does it for every instance.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "kalvorrules/runtime/Combiner.h"

namespace {

using namespace kalvorrules_48_0;

std::vector<ZOKRationalNumber> feldwerte(std::size_t anzahl) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> cent(0, 9999999);
    std::vector<ZOKRationalNumber> werte;
    for (std::size_t i = 0; i < anzahl; ++i) {
        // Every tenth instance has no value.
        if (i % 10 == 9) {
            werte.push_back(ZOKRationalNumber::TEILBEKANNT);
            continue;
        }
        const int c = cent(rng);
        const std::string text = std::to_string(c / 100) + "." + std::to_string(c % 100 + 100).substr(1);
        werte.emplace_back(std::string_view(text));
    }
    return werte;
}

void BM_SummeCombiner(benchmark::State& state) {
    const auto werte = feldwerte(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        NumberCombiner::SummeCombiner summe;
        for (const auto& w : werte) summe.kombiniere(w, nullptr, true);
        benchmark::DoNotOptimize(summe.getErgebnis(false));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SummeCombiner)->Arg(1000);

void BM_ZahlAusFeldtext(benchmark::State& state) {
    const ZOKString text("1234,56");
    for (auto _ : state) benchmark::DoNotOptimize(ZOKRationalNumber(text, nullptr));
}
BENCHMARK(BM_ZahlAusFeldtext);

}  // namespace
