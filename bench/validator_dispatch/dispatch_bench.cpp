// The cost the dispatch adds per rule: the 320 entries of the UBAR list
// with no-op rules, timing off (the budget is 50 ns per entry) and on. The
// group run over 500 participants of SE with an empty list (budget 1 ms),
// beside the loop that probes every number from 1 to 99,999 (the group run
// must be at least 20 times faster).
#include "validator/Dispatch.h"
#include "validator/Gruppenlaeufe.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/LoggerImpl.h"
#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ValidationLogger.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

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

// Runtime data of the real form with the SE participants 1 to 500 and a
// rule set whose SE list is empty.
struct SeLauf {
    SeLauf()
        : meta(&Meta_mirt_q35_2022::getInstance().getMetaDataValidierung()),
          daten(meta, &modus, nullptr),
          logger(&aus),
          controller(&ergebnis, &daten, &logger, &modus, meta, nullptr) {
        for (int p = 1; p <= 500; ++p)
            daten.registriereInstanz(kalvorrules_48_0::RtInternalIdentifier("Beteiligter_2", {p, 1}, -2));
        tabellen = generierteTabellen();
        tabellen.alle[kSE] = RegelListe{nullptr, 0};
    }

    const kalvorrules_48_0::IMetaDataValidierung* meta;
    kalvorrules_48_0::ValidierungsModus modus;
    kalvorrules_48_0::RuntimeData daten;
    kalvorrules_48_0::LoggerImpl aus;
    kalvorrules_48_0::ValidationLogger logger;
    kalvorrules_48_0::ErgebnisFacade ergebnis;
    kalvorrules_48_0::MainValidatorController controller;
    DispatchTabellen tabellen{};
};

void BM_GruppenlaufSE500(benchmark::State& state) {
    SeLauf lauf;
    R_mirt_q35_2022 regelwerk(&Meta_mirt_q35_2022::getInstance(), &lauf.tabellen);
    for (auto _ : state) checkGruppeAlle_SE(&regelwerk, &lauf.controller);
}

// Every number of the bound probed in turn.
void BM_ProbeSchleifeSE500(benchmark::State& state) {
    SeLauf lauf;
    R_mirt_q35_2022 regelwerk(&Meta_mirt_q35_2022::getInstance(), &lauf.tabellen);
    const std::string se = "SE";
    for (auto _ : state) {
        if (lauf.controller.pruefeGruppe(se, 0, 0) == kalvorrules_48_0::ValidationResult::False) continue;
        for (std::int32_t n = 1; n <= 99999; ++n) {
            if (lauf.controller.pruefeGruppe(se, n, 0) == kalvorrules_48_0::ValidationResult::False) continue;
            const std::vector<int> restriktion{n};
            checkRegelnAlle_SE(&regelwerk, &lauf.controller, &restriktion);
        }
    }
}

BENCHMARK(BM_UbarListeZeitmessungAus);
BENCHMARK(BM_UbarListeZeitmessungAn);
BENCHMARK(BM_UbarListeOhneRegeln);
BENCHMARK(BM_GruppenlaufSE500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProbeSchleifeSE500)->Unit(benchmark::kMicrosecond);

}  // namespace
