// UStIdNrVerifier::pruefe of a valid German and a valid Dutch number, and of
// a Dutch number that reaches the modulus-97 form. Budget: 1.5 us per call.
#include "kalvorrules/verifier/UStIdNrVerifier.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using kalvorrules_48_0::UStIdNrVerifier;

void pruefeImmerWieder(benchmark::State& state, const std::string& wert) {
    auto& verifier = UStIdNrVerifier::getInstance();
    if (verifier.pruefe(wert, nullptr) != 0) {
        state.SkipWithError("the value is not valid");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(verifier.pruefe(wert, nullptr));
    }
}

void BM_UStIdNrDeutsch(benchmark::State& state) { pruefeImmerWieder(state, "DE136695976"); }
BENCHMARK(BM_UStIdNrDeutsch);

void BM_UStIdNrNiederlaendisch(benchmark::State& state) { pruefeImmerWieder(state, "NL004495445B01"); }
BENCHMARK(BM_UStIdNrNiederlaendisch);

void BM_UStIdNrNiederlaendischModulo97(benchmark::State& state) { pruefeImmerWieder(state, "NL12345678+X62"); }
BENCHMARK(BM_UStIdNrNiederlaendischModulo97);

}  // namespace
