// Values of the rules engine: sums, products and comparisons of exact numbers.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "kalvorrules/runtime/RationalNumber.h"

namespace {

using kalvorrules_48_0::RationalNumber;

// Amounts as the declaration holds them: cents, so the denominator is 1 or 100.
std::vector<RationalNumber> betraege(std::size_t anzahl) {
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<long> cent(-10000000, 100000000);
    std::vector<RationalNumber> werte;
    for (std::size_t i = 0; i < anzahl; ++i) {
        const long c = cent(rng);
        // Adding 100 and cutting the first digit pads the cents to two places: c = -1205 splits
        // into -12 and -5, 5 + 100 gives "105", and the text is "-12,05".
        const std::string text = std::to_string(c / 100) + "," + std::to_string(std::labs(c % 100) + 100).substr(1);
        werte.emplace_back(std::string_view(text));
    }
    return werte;
}

void BM_SummeBetraege(benchmark::State& state) {
    const auto werte = betraege(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Starts anew in each iteration, so every iteration times the same additions on numbers of
        // the same size.
        RationalNumber summe;
        for (const auto& w : werte) summe += w;
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SummeBetraege)->Arg(1000);

void BM_SummeGemischteNenner(benchmark::State& state) {
    std::vector<RationalNumber> werte;
    // Numerators run from 0 to 96 and denominators from 1 to 7, so i = 13 gives 13/7. Neighbours
    // differ in denominator, unlike the cent amounts, yet all denominators divide 420, which
    // bounds the reduced sum's denominator.
    for (int i = 1; i <= state.range(0); ++i) werte.emplace_back(RationalNumber(i % 97, i % 7 + 1));
    for (auto _ : state) {
        RationalNumber summe;
        for (const auto& w : werte) summe += w;
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SummeGemischteNenner)->Arg(1000);

void BM_ProduktMitSatz(benchmark::State& state) {
    const auto werte = betraege(static_cast<std::size_t>(state.range(0)));
    // Built before the loop, so parsing the rate is not timed.
    const RationalNumber satz(std::string_view("0.19"));
    for (auto _ : state) {
        // The exact product can need four decimals (12.05 * 0.19 = 2.2895); the rounding is part
        // of the measured time.
        for (const auto& w : werte) benchmark::DoNotOptimize((w * satz).runde(2, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProduktMitSatz)->Arg(1000);

void BM_Vergleich(benchmark::State& state) {
    const auto werte = betraege(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        int kleiner = 0;
        // Compares neighbours, hence the start at 1: 1000 values give 999 comparisons. Counting
        // the results keeps each one in use.
        for (std::size_t i = 1; i < werte.size(); ++i) kleiner += werte[i - 1] < werte[i];
        benchmark::DoNotOptimize(kleiner);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Vergleich)->Arg(1000);

}  // namespace
