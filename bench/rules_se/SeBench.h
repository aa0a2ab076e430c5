#pragma once

// What the SE rule benchmarks share: participants written as SE instances,
// the rules taken from the dispatch lists, and the two ways a run calls
// them, timed in the in-process rule run over the real engine and form
// (timing off):
//   jeBeteiligtem: the rules of the SE list as the group dispatcher calls
//       them, once per participant with {n}: calls per run, time and
//       allocations per call, and the slowest rule's mean per call (its name
//       is the label); with `leer` the same walk over rules that do nothing;
//   einmal: one rule of the declaration-wide list called once with {0},
//       which walks every participant or key itself: time per call, per
//       participant and per visited tuple.
// Each reports the findings one run of its rules draws (a consistent
// declaration draws none).

#include "bench/support/Allokationen.h"
#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"
#include "validator/Dispatch.h"
#include "validator/DispatchTabellen.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mirt_se_bench {

using namespace mirt_q35_2022;

inline std::string feld(const char* name, const std::string& wert) {
    return std::string("<") + name + ">" + wert + "</" + name + ">";
}

// Rows 1 to n of a list, each with the same fields.
inline std::string zeilen(int n, const std::string& felder) {
    std::string s;
    for (int r = 1; r <= n; ++r) s += "<Einz>" + felder + "</Einz>";
    return s;
}

// An SE instance with its key, the partner's name (and further partner
// data) and the content of Sonderberechnung.
inline std::string se(int schluessel, const std::string& rechnung, const std::string& bet = "") {
    const std::string k = std::to_string(schluessel);
    return "<SE><Beteiligter>" + k + "</Beteiligter><Bet>" + feld("E6300001", "B" + k) + bet +
           "</Bet><Sonderberechnung>" + rechnung + "</Sonderberechnung></SE>";
}

// The built entries of a dispatch list whose names are in `namen`, in the
// list's order.
inline std::vector<RegelEintrag> eintraege(Liste liste, const std::set<std::string>& namen) {
    std::vector<RegelEintrag> aus;
    for (const RegelEintrag& e : generierteTabellen().alle[liste])
        if (e.fn != nullptr && namen.count(e.name) != 0) aus.push_back(e);
    return aus;
}

namespace detail {

struct Messung {
    benchmark::State* zustand = nullptr;
    std::vector<RegelEintrag> regeln;
    bool leer = false;
    RuleFn regel = nullptr;
    int beteiligte = 0;
    int tupel = 0;
    std::size_t laeufe = 0;  // runs of the rules, for the findings per run
};
inline Messung messung;

inline void nichts(R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*, const std::vector<int>*) {}

inline void jeBeteiligtem(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    Messung& m = messung;
    benchmark::State& state = *m.zustand;
    const RegelListe liste{m.regeln.data(), m.regeln.size()};
    std::vector<std::vector<int>> restriktionen;
    for (int n = 1; n <= m.beteiligte; ++n) restriktionen.push_back({n});
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : state) {
        for (const std::vector<int>& r : restriktionen) laufeListe(liste, v, k, r);
    }
    const double aufrufe = static_cast<double>(state.iterations()) * m.beteiligte * static_cast<double>(liste.anzahl);
    state.counters["calls/run"] = static_cast<double>(m.beteiligte) * static_cast<double>(liste.anzahl);
    state.counters["per call"] = benchmark::Counter(aufrufe, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/call"] = static_cast<double>(mirt_bench::allokationen() - vorher) / aufrufe;
    m.laeufe = static_cast<std::size_t>(state.iterations());
    if (m.leer) return;
    // Each rule's mean over one more walk of every participant.
    double langsamste = 0;
    std::string name;
    for (const RegelEintrag& e : m.regeln) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::vector<int>& r : restriktionen) e.fn(v, k, &r);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / m.beteiligte;
        if (s > langsamste) {
            langsamste = s;
            name = e.name;
        }
    }
    ++m.laeufe;
    state.counters["slowest rule us/call"] = langsamste * 1e6;
    state.SetLabel(name);
}

inline void einmal(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    Messung& m = messung;
    benchmark::State& state = *m.zustand;
    const std::vector<int> alle{0};
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : state) m.regel(v, k, &alle);
    const double laeufe = static_cast<double>(state.iterations());
    state.counters["per participant"] =
        benchmark::Counter(laeufe * m.beteiligte, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (m.tupel > 0) {
        state.counters["per tuple"] =
            benchmark::Counter(laeufe * m.tupel, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    state.counters["allocs/call"] = static_cast<double>(mirt_bench::allokationen() - vorher) / laeufe;
    m.laeufe = static_cast<std::size_t>(state.iterations());
}

inline void lauf(benchmark::State& state, const std::string& daten, RuleFn walk) {
    messung.zustand = &state;
    messung.laeufe = 0;
    mirt_q35_2022::test::RegelLauf lauf;
    lauf.daten(daten).regel(walk, {}).lauf();
    if (messung.laeufe > 0) {
        state.counters["findings/run"] =
            static_cast<double>(lauf.befunde().size()) / static_cast<double>(messung.laeufe);
    }
}

}  // namespace detail

// The rules over a declaration of `beteiligte` participants, once per
// participant each.
inline void jeBeteiligtem(benchmark::State& state, const std::string& daten, std::vector<RegelEintrag> regeln,
                          int beteiligte, bool leer = false) {
    if (leer) {
        for (RegelEintrag& e : regeln) e.fn = &detail::nichts;
    }
    detail::messung.regeln = std::move(regeln);
    detail::messung.leer = leer;
    detail::messung.beteiligte = beteiligte;
    detail::lauf(state, daten, &detail::jeBeteiligtem);
}

// One declaration-wide rule over a declaration of `beteiligte` participants
// (`tupel`: the tuples its walk visits, 0 to report none).
inline void einmal(benchmark::State& state, const std::string& daten, RuleFn regel, int beteiligte, int tupel = 0) {
    detail::messung.regel = regel;
    detail::messung.beteiligte = beteiligte;
    detail::messung.tupel = tupel;
    detail::lauf(state, daten, &detail::einmal);
}

}  // namespace mirt_se_bench
