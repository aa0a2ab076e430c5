// The cost the dispatch adds per rule: the 320 entries of the UBAR list
// with no-op rules, timing off (the budget is 50 ns per entry) and on.
#include "validator/Dispatch.h"

#include "kalvorrules/runtime/LoggerImpl.h"
#include "kalvorrules/runtime/ValidationLogger.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;

void keineRegel(R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*, const std::vector<int>* r) {
    benchmark::DoNotOptimize(r);
}

// Timing on, the lines go nowhere.
class ZeitLogger : public kalvorrules_48_0::LoggerImpl {
public:
    void info(const std::string& t) override { benchmark::DoNotOptimize(t.data()); }
    bool isInfoEnabled() const override { return true; }
};

// The UBAR list of the generated tables with every entry built.
std::vector<RegelEintrag> ubarMitRegeln() {
    const RegelListe& ubar = generierteTabellen().alle[kUBAR];
    std::vector<RegelEintrag> e(ubar.begin(), ubar.end());
    for (RegelEintrag& r : e) r.fn = &keineRegel;
    return e;
}

void walk(benchmark::State& state, bool zeitmessung) {
    const std::vector<RegelEintrag> eintraege = ubarMitRegeln();
    const RegelListe liste{eintraege.data(), eintraege.size()};
    kalvorrules_48_0::LoggerImpl aus;
    ZeitLogger an;
    const kalvorrules_48_0::ValidationLogger logger(zeitmessung ? static_cast<kalvorrules_48_0::ILogger*>(&an) : &aus);
    const std::vector<int> restriktion{1};
    for (auto _ : state) laufeListe(liste, nullptr, nullptr, restriktion, logger);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(liste.anzahl));
}

void BM_UbarListeZeitmessungAus(benchmark::State& state) { walk(state, false); }
void BM_UbarListeZeitmessungAn(benchmark::State& state) { walk(state, true); }

// The same list with no rule built: what an absent rule costs.
void BM_UbarListeOhneRegeln(benchmark::State& state) {
    kalvorrules_48_0::LoggerImpl aus;
    const kalvorrules_48_0::ValidationLogger logger(&aus);
    const std::vector<int> restriktion{1};
    for (auto _ : state) laufeListe(generierteTabellen().alle[kUBAR], nullptr, nullptr, restriktion, logger);
    state.SetItemsProcessed(state.iterations() * 320);
}

BENCHMARK(BM_UbarListeZeitmessungAus);
BENCHMARK(BM_UbarListeZeitmessungAn);
BENCHMARK(BM_UbarListeOhneRegeln);

}  // namespace
