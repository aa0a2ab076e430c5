// The runtime data of a large declaration: 1,000 participants with 60 values
// each and 5,000 values of the main form. Loading, value reads through a
// reference at a state, the existence test, and the tuple walks of a
// participant range and a row range against the literal odometer; the first
// sum over each of the main form's list fields after loading (the ordered
// values of the fields are built then).
//
// Targets: loading under 1.5 us per value; the first sums under 2 ms
// together; a read under 100 ns with no allocation ("allocs/read" counts
// heap allocations per read); hasRepetition under 30 ns; tuples under 20 ns
// each and at least 5 times faster than the literal walk.

#include <benchmark/benchmark.h>

#include "bench/support/Allokationen.h"
#include "kalvorrules/runtime/IterationsBereich.h"
#include "kalvorrules/runtime/RegelZugriff.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "tests/kalvorrules_addr/LiteraleReferenz.h"
#include "tests/kalvorrules_fixture/TestLaufzeitdaten.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kalvorrules_48_0;

constexpr int kBeteiligte = 1000;
constexpr int kZeilen = 29;       // rows of each of the two list fields of a participant
constexpr int kHauptfelder = 50;  // extra main-form list fields of 99 rows

std::string betrag(int i) { return std::to_string(i % 100000) + "," + std::to_string(10 + i % 90); }

// The test form with the extra main-form fields, and the declaration.
struct Erklaerung {
    test::TestMetaDaten meta;
    std::map<RtInternalIdentifier, std::string> werte;

    Erklaerung() {
        for (int f = 0; f < kHauptfelder; ++f) {
            const std::string name = "E61" + std::to_string(10000 + f);
            meta.addFeld(name, "/UBAR/Liste/" + name, &meta.zahl());
        }
        for (int b = 1; b <= kBeteiligte; ++b) {
            werte.emplace(RtInternalIdentifier("Beteiligter_2", {b, 1}, -2), std::to_string(b));
            werte.emplace(RtInternalIdentifier("E6300001", {b, 1, 1}, -2), "Name " + std::to_string(b));
            for (int z = 1; z <= kZeilen; ++z) {
                werte.emplace(RtInternalIdentifier("E6300010", {b, 2 * z, 1}, -2), betrag(b * z));
                werte.emplace(RtInternalIdentifier("E6300011", {b, 2 * z, 1}, -2), betrag(b + z));
            }
        }
        for (int f = 0; f < kHauptfelder; ++f) {
            for (int z = 1; z <= 99; ++z) {
                werte.emplace(RtInternalIdentifier("E61" + std::to_string(10000 + f), {1, z, 1}, -2), betrag(f * z));
            }
        }
        for (int z = 1; z <= 5000 - kHauptfelder * 99; ++z) {
            werte.emplace(RtInternalIdentifier("E6000100", {1, z, 1}, -2), betrag(z));
        }
    }

    void lade(RuntimeData& daten) const {
        for (const auto& [id, wert] : werte) {
            daten.addWert(id, wert, wert);
        }
        daten.initialisiere();
        daten.berechneWiederholungen();
    }
};

const Erklaerung& erklaerung() {
    static const Erklaerung e;
    return e;
}

// One loaded run, shared by the query benchmarks.
struct Lauf {
    test::TestLaufzeitdaten lauf{erklaerung().meta};
    literal::Wiederholungstabelle literal;
    Lauf() {
        erklaerung().lade(lauf.daten());
        for (const auto& [id, wert] : erklaerung().werte) {
            literal.collect(id.alsVektor().toVector());
        }
    }
    RuntimeData& daten() { return lauf.daten(); }
};

Lauf& lauf() {
    static Lauf l;
    return l;
}

void BM_Laden(benchmark::State& state) {
    const Erklaerung& e = erklaerung();
    for (auto _ : state) {
        test::TestLaufzeitdaten frisch(e.meta);
        e.lade(frisch.daten());
        benchmark::DoNotOptimize(frisch.daten().anzahlWerte());
    }
    state.counters["ns/value"] = benchmark::Counter(static_cast<double>(state.iterations() * e.werte.size()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Laden)->Unit(benchmark::kMillisecond);

void BM_ErsteSummen(benchmark::State& state) {
    const Erklaerung& e = erklaerung();
    std::vector<FeldReferenz> referenzen;
    for (int f = 0; f < kHauptfelder; ++f) {
        referenzen.push_back(FeldReferenz::parse("E61" + std::to_string(10000 + f) + "@-2@1@1-99@1"));
    }
    // The run is loaded and destroyed outside the timing.
    std::optional<test::TestLaufzeitdaten> frisch;
    for (auto _ : state) {
        state.PauseTiming();
        frisch.reset();
        frisch.emplace(e.meta);
        e.lade(frisch->daten());
        state.ResumeTiming();
        for (const FeldReferenz& r : referenzen) {
            benchmark::DoNotOptimize(regellaufzeit::summe(frisch->daten(), EbenenMaske(), {r}, IterationState()));
        }
    }
}
BENCHMARK(BM_ErsteSummen)->Unit(benchmark::kMicrosecond);

void BM_WertLesen(benchmark::State& state) {
    RuntimeData& d = lauf().daten();
    const FeldReferenz ref = FeldReferenz::parse("E6300010@-2@e@e@1");
    std::vector<IterationState> zustaende;
    for (int b = 1; b <= kBeteiligte; b += 7) {
        for (int z = 1; z <= 2 * kZeilen; z += 3) {
            zustaende.emplace_back(IndexVektor{-2, b, z});
        }
    }
    std::size_t i = 0;
    std::size_t gefunden = 0;
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : state) {
        const std::string wert = d.getWert(ref, zustaende[i]);
        gefunden += !wert.empty();
        benchmark::DoNotOptimize(wert.data());
        i = i + 1 == zustaende.size() ? 0 : i + 1;
    }
    state.counters["allocs/read"] =
        static_cast<double>(mirt_bench::allokationen() - vorher) / static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(gefunden) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WertLesen);

void BM_HasRepetition(benchmark::State& state) {
    Wiederholungstabelle& t = lauf().daten().getWiederholungstabelle();
    std::vector<IndexVektor> fragen;
    for (int b = 1; b <= kBeteiligte; b += 13) {
        fragen.push_back(IndexVektor{-2, b, b % 60 + 1});
    }
    const int ebene = static_cast<int>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.hasRepetition(fragen[i], ebene));
        i = i + 1 == fragen.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_HasRepetition)->Arg(-1)->Arg(0);

// A participant range and the row range of one participant, with the index.
IterationsBereich bereich(int fall, Wiederholungstabelle* t) {
    return fall == 0 ? IterationsBereich(IndexVektor{-2, 1}, IndexVektor{-2, kBeteiligte}, t, -1)
                     : IterationsBereich(IndexVektor{-2, 500, 1, 1}, IndexVektor{-2, 500, 99, 1}, t, -1);
}

void BM_Tupel(benchmark::State& state) {
    const IterationsBereich b = bereich(static_cast<int>(state.range(0)), &lauf().daten().getWiederholungstabelle());
    std::int64_t tupel = 0;
    for (auto _ : state) {
        for (auto it = b.begin(); it.hasNext(); it.weiter()) {
            benchmark::DoNotOptimize(it.getTupel().data());
            ++tupel;
        }
    }
    state.counters["ns/tuple"] =
        benchmark::Counter(static_cast<double>(tupel), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Tupel)->Arg(0)->Arg(1);

void BM_TupelLiteral(benchmark::State& state) {
    const IterationsBereich b = bereich(static_cast<int>(state.range(0)), nullptr);
    literal::Wiederholungstabelle& t = lauf().literal;
    std::int64_t tupel = 0;
    for (auto _ : state) {
        literal::Odometer odo(b.getUntergrenze().toVector(), b.getObergrenze().toVector(), &t, -1);
        for (; odo.hasNext(); odo.weiter()) {
            benchmark::DoNotOptimize(odo.tupel().data());
            ++tupel;
        }
    }
    state.counters["ns/tuple"] =
        benchmark::Counter(static_cast<double>(tupel), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TupelLiteral)->Arg(0)->Arg(1);

}  // namespace
