// One check of a generated delivery of the real form (tests/validator_e2e/
// Q35Lieferung.h) with N participants in SE, AVSE and ER, stage by stage in
// process: the envelope and payload read, the formal check with the loading
// into the runtime data, the validator's checkAll (the formal check again,
// the participant checks, the group runs and the rules built), the
// write-back; and the whole mirthost check command (plug-in loaded per run).
// Requirement: hundreds of participants check in well under a second.
// Counters: the values of the block, allocations per value.

#include <benchmark/benchmark.h>

#include "bench/XercesPlatform.h"
#include "bench/support/Allokationen.h"
#include "kalvorrules/meta/CheckCommand.h"
#include "mirthost/Commands.h"
#include "tests/validator_e2e/Q35Durchlauf.h"
#include "tests/validator_e2e/Q35Lieferung.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace kr = kalvorrules_48_0;
using mirt::bench::initialiseXerces;
using namespace mirt_test::q35;

const std::string& lieferung(int beteiligte) {
    static std::map<int, std::string> texte;
    std::string& t = texte[beteiligte];
    if (t.empty()) {
        Umfang u;
        u.beteiligte = beteiligte;
        t = Lieferungsgenerator().lieferung(u);
    }
    return t;
}

// Counts the allocations of the timed loop per iteration and per value.
class Zaehler {
public:
    explicit Zaehler(benchmark::State& state) : state_(state), vorher_(mirt_bench::allokationen()) {}
    void melde(std::size_t werte) {
        const double je =
            static_cast<double>(mirt_bench::allokationen() - vorher_) / static_cast<double>(state_.iterations());
        state_.counters["Werte"] = static_cast<double>(werte);
        state_.counters["allocs/Wert"] = je / static_cast<double>(werte);
    }

private:
    benchmark::State& state_;
    std::uint64_t vorher_;
};

std::size_t anzahlWerte(int beteiligte) {
    mirthost::VerarbeitungsAuftrag auftrag(lieferung(beteiligte));
    return lese(auftrag).getWerte().size();
}

void BM_Lesen(benchmark::State& state) {
    initialiseXerces();
    const int n = static_cast<int>(state.range(0));
    const std::string& text = lieferung(n);
    const std::size_t werte = anzahlWerte(n);
    Zaehler z(state);
    for (auto _ : state) {
        mirthost::VerarbeitungsAuftrag auftrag(text);
        benchmark::DoNotOptimize(&lese(auftrag));
    }
    z.melde(werte);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_FormalePruefung(benchmark::State& state) {
    initialiseXerces();
    mirthost::VerarbeitungsAuftrag auftrag(lieferung(static_cast<int>(state.range(0))));
    mirt::zok2::ZOKDaten& block = lese(auftrag);
    Zaehler z(state);
    for (auto _ : state) {
        kr::ErgebnisFacade ergebnis;
        std::size_t werte = 0;
        pruefeFormal(block, ergebnis, [&](kr::CheckCommand& befehl) { werte = befehl.getRuntimeData().anzahlWerte(); });
        if (!ergebnis.getEintraege().empty()) {
            state.SkipWithError("the delivery has formal errors");
            break;
        }
        benchmark::DoNotOptimize(werte);
    }
    z.melde(block.getWerte().size());
}

void BM_CheckAll(benchmark::State& state) {
    initialiseXerces();
    mirthost::VerarbeitungsAuftrag auftrag(lieferung(static_cast<int>(state.range(0))));
    mirt::zok2::ZOKDaten& block = lese(auftrag);
    const mirt_q35_2022::KRValidator_mirt_q35_2022 validator;
    validator.getRegelwerk();
    Zaehler z(state);
    std::size_t befunde = 0;
    for (auto _ : state) {
        kr::ErgebnisFacade ergebnis;
        pruefe(validator, block, ergebnis);
        befunde = ergebnis.getEintraege().size();
    }
    z.melde(block.getWerte().size());
    state.counters["Befunde"] = static_cast<double>(befunde);
}

void BM_Schreiben(benchmark::State& state) {
    initialiseXerces();
    mirthost::VerarbeitungsAuftrag auftrag(lieferung(static_cast<int>(state.range(0))));
    const std::size_t werte = lese(auftrag).getWerte().size();
    std::string out;
    Zaehler z(state);
    for (auto _ : state) {
        schreibe(auftrag, out);
        benchmark::DoNotOptimize(out.data());
    }
    z.melde(werte);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}

// The command as the host runs it: the file read, the plug-in loaded, the
// data-processing service's read, process and write, the findings printed.
void BM_MirthostCheck(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string datei = "/tmp/mirt_bench_e2e_" + std::to_string(n) + ".xml";
    std::ofstream(datei, std::ios::binary) << lieferung(n);
    mirthost::CheckOptions o;
    o.pluginPath = MIRT_PLUGIN_PATH;
    o.file = datei;
    o.hints = true;
    int code = 0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        code = mirthost::runCheck(o, out, err);
        benchmark::DoNotOptimize(out);
    }
    state.counters["exit"] = code;
    std::remove(datei.c_str());
}

void groessen(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Lesen)->Apply(groessen);
BENCHMARK(BM_FormalePruefung)->Apply(groessen);
BENCHMARK(BM_CheckAll)->Apply(groessen);
BENCHMARK(BM_Schreiben)->Apply(groessen);
BENCHMARK(BM_MirthostCheck)->Apply(groessen);

}  // namespace
