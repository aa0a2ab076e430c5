// The rule runtime's hot operations.
//
// Targets: summe over a (1, 99) row reference with 5 stored rows under
// 300 ns and at least 10 times faster than the literal applier; getZahl
// plus vergleiche under 150 ns; the uniqueness scan over 10,000
// participants under 20 ms (the quadratic scan at 2,000 beside it).
// "allocs" counts heap allocations per call.

#include <benchmark/benchmark.h>

#include "bench/support/Allokationen.h"
#include "kalvorrules/runtime/RegelZugriff.h"
#include "kalvorrules/runtime/RepetitionNotUniqueErrorCache.h"
#include "kalvorrules/runtime/RuntimeController.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "tests/kalvorrules_fixture/TestLaufzeitdaten.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"
#include "tests/kalvorrules_rules_rt/LiteraleEindeutigkeit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kalvorrules_48_0;

// Takes over the base constructors and leaves regelNichtAusgewertet empty, so a rule reported as
// not evaluated has no effect in these benchmarks.
class Controller : public RuntimeController {
public:
    using RuntimeController::RuntimeController;
    void regelNichtAusgewertet(const std::string&) override {}
};

// Adds one index range per level in the order given: {{1, 1}, {1, 1}, {1, 99}} fixes the first two
// levels at 1 and spans rows 1 to 99 on the third.
FeldReferenz referenz(const std::string& name, std::vector<LayerSpec> ebenen) {
    FeldReferenzBuilder b;
    b.setName(name).setModus(true).setUsb(-2);
    for (const LayerSpec& e : ebenen) {
        b.addIndexBereich(e.start, e.ende);
    }
    return b.build();
}

// A declaration with a 99-row list of which 5 rows hold values, a second
// list filled to row 99 (so rows are clipped at 99, as in a large
// declaration), an amount of the main form and `beteiligte` participants
// with their keys (every tenth repeating an earlier one).
struct Erklaerung {
    // The order matters: fields are declared before their values are stored, and the controller is
    // created last, on the data that lade returns.
    explicit Erklaerung(int beteiligte) {
        meta.addFeld("E9000001", "/UBAR/Allg/E9000001", &meta.zahl(), 99);
        // The rows hold 100,25 to 500,25, so the sum over the list is 1501,25.
        for (int zeile : {1, 2, 3, 4, 5}) {
            lauf.wert("E9000001", {1, 1, zeile}, std::to_string(zeile * 100) + ",25");
        }
        meta.addFeld("E9000002", "/UBAR/Allg/E9000002", &meta.zahl(), 99);
        for (int zeile = 1; zeile <= 99; ++zeile) {
            lauf.wert("E9000002", {1, 1, zeile}, "1");
        }
        lauf.wert("E6000017", {1, 1, 1}, "1234,56");
        for (int i = 1; i <= beteiligte; ++i) {
            // Participant 10 gets key 1 and participant 20 key 2, the same as participants 1 and
            // 2. Participant 100 gets key 10, which nobody else holds, since participant 10
            // carries 1.
            lauf.wert("Beteiligter_2", {i, 1}, std::to_string(i % 10 == 0 ? i / 10 : i));
            lauf.wert("E6300001", {i, 1, 1}, "Name " + std::to_string(i));
        }
        RuntimeData& d = lauf.lade();
        controller = std::make_unique<Controller>(nullptr, &d, nullptr, &modus, &meta);
    }
    // The order of the members carries meaning: lauf is initialised from meta, and the controller,
    // which is given pointers to the others, comes last and is therefore destroyed first.
    test::TestMetaDaten meta;
    test::TestLaufzeitdaten lauf{meta};
    ValidierungsModus modus;
    std::unique_ptr<Controller> controller;
};

// Built on first use and shared by the three benchmarks that work on fixed fields, for which the
// number of participants plays no part.
Erklaerung& klein() {
    static Erklaerung e(10);
    return e;
}

void BM_Summe(benchmark::State& state) {
    Controller& rc = *klein().controller;
    const std::vector<FeldReferenz> refs = {referenz("E9000001", {{1, 1}, {1, 1}, {1, 99}})};
    // A leading -2, the value that referenz passes to setUsb, is followed by one index per level
    // of the field, three here and two for Beteiligter_2.
    const IterationState zustand(IndexVektor{-2, 1, 1, 1});
    // Read after the references and the state are built, so their allocations are not counted; the
    // counter divides the difference by the number of passes.
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rc.summe(zustand, refs));
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(mirt_bench::allokationen() - vorher),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Summe);

void BM_SummeLiteral(benchmark::State& state) {
    Controller& rc = *klein().controller;
    const std::vector<FeldReferenz> refs = {referenz("E9000001", {{1, 1}, {1, 1}, {1, 99}})};
    const IterationState zustand(IndexVektor{-2, 1, 1, 1});
    for (auto _ : state) {
        // A new combiner for each pass, so that no sum carries over from the one before.
        NumberCombiner::SummeCombiner c;
        benchmark::DoNotOptimize(rc.combine(refs, zustand, c, true));
    }
}
BENCHMARK(BM_SummeLiteral);

void BM_GetZahlVergleiche(benchmark::State& state) {
    Controller& rc = *klein().controller;
    const FeldReferenz ref = referenz("E6000017", {{1, 1}, {1, 1}, {1, 1}});
    const IterationState zustand(IndexVektor{-2, 1, 1, 1});
    // Converted before the loop, so the time holds the reading of the field and the comparison,
    // not the parsing of the limit.
    const ZOKRationalNumber grenze(std::string_view("1000"));
    const std::int32_t code = 0;
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rc.vergleiche(&code, rc.getZahl(zustand, ref), grenze));
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(mirt_bench::allokationen() - vorher),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetZahlVergleiche);

void BM_Eindeutigkeit(benchmark::State& state) {
    // Each size gets its own declaration, set up outside the timed loop.
    Erklaerung e(static_cast<int>(state.range(0)));
    // The participant level is given as -1 to -1 instead of a fixed index, while the second level
    // stays at 1.
    const std::vector<FeldReferenz> schluessel = {referenz("Beteiligter_2", {{-1, -1}, {1, 1}})};
    const IterationState start(IndexVektor{-2, 1, 1});
    for (auto _ : state) {
        // Starts every pass with an empty cache, so earlier findings do not add to the count.
        RepetitionNotUniqueErrorCache cache;
        e.controller->pruefeEindeutigkeit(start, schluessel, {1}, cache, -1);
        benchmark::DoNotOptimize(cache.anzahlEintraege());
    }
}
// Five times the participants should take about five times as long if the scan grows linearly.
BENCHMARK(BM_Eindeutigkeit)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EindeutigkeitQuadratisch(benchmark::State& state) {
    Erklaerung e(static_cast<int>(state.range(0)));
    const std::vector<FeldReferenz> schluessel = {referenz("Beteiligter_2", {{-1, -1}, {1, 1}})};
    const IterationState start(IndexVektor{-2, 1, 1});
    for (auto _ : state) {
        RepetitionNotUniqueErrorCache cache;
        // Gets the same start, key and remaining arguments as BM_Eindeutigkeit, so the times at
        // 2,000 compare directly. Comparing all pairs means about 2 million at 2,000 but 50
        // million at 10,000, hence the single size.
        test::quadratischePruefung(*e.controller->getRuntimeData(), start, schluessel, {1}, cache, -1);
        benchmark::DoNotOptimize(cache.anzahlEintraege());
    }
}
BENCHMARK(BM_EindeutigkeitQuadratisch)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
