// The cost of one rule call on the kit: a single-tuple family rule, the pair
// rule of a list of 20 rows, the sum rule over the same list and the longest
// hand-written chain, each over a declaration of the real form with timing
// off. "allocs/call" counts heap allocations per call: none for a rule that
// reports nothing (the references and lists are built at a rule's first
// call and kept), those of the finding for one that reports (the sum rule
// and the chain report on every call here).
//
// Budget: at 380,000 rule calls per run, a call must stay well below 2 us.

#include "bench/support/Allokationen.h"
#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using namespace mirt_q35_2022;

// The rule under measurement and the benchmark's state, for the rule that
// the run calls: it calls the rule once per iteration.
RuleFn gemessen = nullptr;
benchmark::State* zustand = nullptr;

void schleife(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>* e) {
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : *zustand) {
        gemessen(v, k, e);
    }
    zustand->counters["allocs/call"] = benchmark::Counter(static_cast<double>(mirt_bench::allokationen() - vorher) /
                                                          static_cast<double>(zustand->iterations()));
}

std::string erklaerung() {
    std::string s =
        "<UBAR><Allg><E6000017>Schreinerei</E6000017><E6000602>120</E6000602></Allg>"
        "<BEin><Nutzung_Priv_Kfz><Sum><E6000901>300,00</E6000901></Sum></Nutzung_Priv_Kfz></BEin>"
        "<BAus><Sonst_unbeschraenkt><Schuldzins_Uebrige><Sum><E6004303>2050,01</E6004303></Sum>"
        "</Schuldzins_Uebrige></Sonst_unbeschraenkt></BAus>"
        "<Zus_Angabe_EinzelUntern><Entnahme_Einlage><Entnahme>";
    for (int r = 1; r <= 20; ++r) {
        s += "<Einz><E6006603>Zeile</E6006603><E6006604>" + std::to_string(r) + ",50</E6006604></Einz>";
    }
    return s + "<Sum><E6006601>250,00</E6006601></Sum></Entnahme></Entnahme_Einlage></Zus_Angabe_EinzelUntern></UBAR>";
}

void miss(benchmark::State& state, RuleFn regel) {
    gemessen = regel;
    zustand = &state;
    test::RegelLauf lauf;
    lauf.daten(erklaerung()).regel(&schleife, {1}).lauf();
}

void BM_Pflichtfeld(benchmark::State& state) { miss(state, &Ubar_600010); }
void BM_PaarUeber20Zeilen(benchmark::State& state) { miss(state, &Ubar_600480); }
void BM_SummeUeber20Zeilen(benchmark::State& state) { miss(state, &Ubar_600482); }
void BM_Entnahmen600902(benchmark::State& state) { miss(state, &Ubar_600902); }

BENCHMARK(BM_Pflichtfeld);
BENCHMARK(BM_PaarUeber20Zeilen);
BENCHMARK(BM_SummeUeber20Zeilen);
BENCHMARK(BM_Entnahmen600902);

}  // namespace
