// The participant-key rules over generated declarations whose keys are all
// present, distinct and not alone (so nothing reports), timing off, each
// rule called once with {0} over every instance of its appendix, as the
// participant check calls it:
//   - each of the nine over 500 participants with AVSE, ER and SE (budget
//     0.5 ms per call);
//   - the ER uniqueness rule over 10,000 ER instances (budget 20 ms per
//     call: one linear scan of the keys and a lookup per instance).
// "allocs/call" counts heap allocations per rule call.

#include "bench/support/Allokationen.h"
#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;

std::string element(const std::string& name, const std::string& inhalt) {
    return "<" + name + ">" + inhalt + "</" + name + ">";
}

// n participants; each appendix's instances in the reverse order of their
// keys, so that no instance's key is its position. ER only when `nurEr`.
std::string erklaerung(int n, bool nurEr) {
    std::string s;
    for (int i = n; i >= 1; --i) {
        const std::string k = std::to_string(i);
        const std::string name = "Beteiligter " + k;
        s += element("ER", element("Beteiligter", k) + element("Bet", element("E6600001", name)));
    }
    if (nurEr) return s;
    for (int i = n; i >= 1; --i) {
        const std::string k = std::to_string(i);
        const std::string name = "Beteiligter " + k;
        s += element("SE", element("Beteiligter", k) + element("Bet", element("E6300001", name)));
        s += element("AVSE", element("Beteiligter", k) + element("Bet", element("E6500001", name)));
    }
    return s;
}

benchmark::State* zustand = nullptr;
RuleFn einzeln = nullptr;

void einzellauf(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    const std::vector<int> alle{0};
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : *zustand) einzeln(v, k, &alle);
    const double aufrufe = static_cast<double>(zustand->iterations());
    zustand->counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(mirt_bench::allokationen() - vorher) / aufrufe);
}

void miss(benchmark::State& state, RuleFn regel, const std::string& daten) {
    zustand = &state;
    einzeln = regel;
    test::RegelLauf l;
    l.daten(daten).regel(&einzellauf, {0}).lauf();
    if (!l.befunde().empty()) state.SkipWithError("the generated declaration draws findings or formal errors");
}

const std::string& fuenfhundert() {
    static const std::string d = erklaerung(500, false);
    return d;
}

void BM_Schluesselregel500(benchmark::State& state, RuleFn regel) { miss(state, regel, fuenfhundert()); }
#define MIRT_SCHLUESSELREGEL(NAME) BENCHMARK_CAPTURE(BM_Schluesselregel500, NAME, &NAME)->Unit(benchmark::kMicrosecond);
MIRT_SCHLUESSELREGEL(vk_vkBeteiligter_req_0)
MIRT_SCHLUESSELREGEL(vk_vkBeteiligter_req_1)
MIRT_SCHLUESSELREGEL(vk_vkBeteiligter_req_2)
MIRT_SCHLUESSELREGEL(vk_vkBeteiligter_solo_0)
MIRT_SCHLUESSELREGEL(vk_vkBeteiligter_solo_1)
MIRT_SCHLUESSELREGEL(vk_vkBeteiligter_solo_2)
MIRT_SCHLUESSELREGEL(vk_vk_vk_grp_AVSE_vk_grp_Beteiligter_unq)
MIRT_SCHLUESSELREGEL(vk_vk_vk_grp_ER_vk_grp_Beteiligter_unq)
MIRT_SCHLUESSELREGEL(vk_vk_vk_grp_SE_vk_grp_Beteiligter_unq)
#undef MIRT_SCHLUESSELREGEL

void BM_EindeutigkeitEr10000(benchmark::State& state) {
    static const std::string d = erklaerung(10000, true);
    miss(state, vk_vk_vk_grp_ER_vk_grp_Beteiligter_unq, d);
}
BENCHMARK(BM_EindeutigkeitEr10000)->Unit(benchmark::kMillisecond);

}  // namespace
