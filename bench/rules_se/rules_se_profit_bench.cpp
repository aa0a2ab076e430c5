// The 62 rules of the partners' special profit determination, part 1, over a
// declaration of 500 participants, each with its profit lines, two lists of
// three rows with their totals and one reserve list: the 58 rules of the SE
// list through the walk of the SE dispatcher (every participant's calls),
// beside the same walk over rules that do nothing; and each of the four
// rules of the declaration-wide list, which walk all 500 participants in one
// call. Timing off.
//
// Budget: 29,000 calls per run at most 2 us a call on average; a walk over
// 500 participants at most 1 ms.

#include "bench/support/Allokationen.h"
#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"
#include "validator/Dispatch.h"
#include "validator/DispatchTabellen.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;

constexpr int kBeteiligte = 500;

const std::set<std::string>& eigene() {
    static const std::set<std::string> namen = [] {
        std::set<std::string> n;
#define RULE_LIST_TRIPLE(NAME, ...) n.insert(#NAME);
#define RULE_PRESENCE_CHAIN(NAME, ...) n.insert(#NAME);
#define RULE_PRESENCE_COMPARE(NAME, ...) n.insert(#NAME);
#define RULE_TOTAL_RECONCILE(NAME, ...) n.insert(#NAME);
#include "rules/se/ermittlung_gewinn.def"
#undef RULE_LIST_TRIPLE
#undef RULE_PRESENCE_CHAIN
#undef RULE_PRESENCE_COMPARE
#undef RULE_TOTAL_RECONCILE
        return n;
    }();
    return namen;
}

void nichts(R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*, const std::vector<int>*) {}

std::vector<RegelEintrag> liste(bool leer) {
    std::vector<RegelEintrag> aus;
    for (const RegelEintrag& e : generierteTabellen().alle[kSE])
        if (eigene().count(e.name) != 0) aus.push_back({leer ? &nichts : e.fn, e.name, e.timingKey});
    return aus;
}

std::string feld(const char* name, const std::string& wert) {
    return std::string("<") + name + ">" + wert + "</" + name + ">";
}

// Lines 74 to 96 of one participant, consistent; two lists and a reserve list.
std::string teilnehmer(int n) {
    std::string s = "<SE><Beteiligter>" + std::to_string(n) + "</Beteiligter><Bet><E6300001>B" + std::to_string(n) +
                    "</E6300001></Bet><Sonderberechnung><Sonder_BEin><GesamtSum>" + feld("E6301201", "1000,00") +
                    "</GesamtSum></Sonder_BEin><Sonder_BAus><Summe_BAus>" + feld("E6305301", "400,00") +
                    "</Summe_BAus></Sonder_BAus><Ermittlung_Gewinn>";
    s += "<Uebertrag>" + feld("E6305501", "1000,00") + feld("E6305601", "400,00") + "</Uebertrag>";
    s += "<P3_sonst>";
    for (int r = 1; r <= 3; ++r) s += "<Einz>" + feld("E6307252", "Zeile") + feld("E6307253", "10,00") + "</Einz>";
    s += "<Sum>" + feld("E6307204", "30,00") + "</Sum></P3_sonst>";
    s += "<Gewinnzuschlag_6c_u_6b>";
    for (int r = 1; r <= 3; ++r) s += "<Einz>" + feld("E6306403", "Zeile") + feld("E6306404", "20,00") + "</Einz>";
    s += "<Sum>" + feld("E6306401", "60,00") + "</Sum></Gewinnzuschlag_6c_u_6b>";
    // 1000 - 400 - 30 + 60 = 630.
    s += "<Korrektur_GuV>" + feld("E6306801", "630,00") + "</Korrektur_GuV>";
    s += "<Stpfl_GuV>" + feld("E6307002", "630,00") + feld("E6307102", "10,00") + feld("E6307202", "640,00") +
         "</Stpfl_GuV><Anzusetzender_GV>" + feld("E6308503", "640,00") + "</Anzusetzender_GV>";
    s += "</Ermittlung_Gewinn><Erg_Angabe><Rueckl_stille_Reserve><Bildung_Uebertragung><Ruecklage_P6c_P6b>";
    for (int r = 1; r <= 3; ++r) s += "<Einz>" + feld("E6305904", "Zeile") + feld("E6305905", "5,00") + "</Einz>";
    s += "<Sum>" + feld("E6305901", "15,00") + "</Sum></Ruecklage_P6c_P6b></Bildung_Uebertragung>";
    return s + "</Rueckl_stille_Reserve></Erg_Angabe></Sonderberechnung></SE>";
}

std::string erklaerung() {
    std::string s = "<UBAR><Allg>" + feld("E6000602", "210") + "</Allg></UBAR>";
    for (int n = 1; n <= kBeteiligte; ++n) s += teilnehmer(n);
    return s;
}

const std::string& daten() {
    static const std::string d = erklaerung();
    return d;
}

benchmark::State* zustand = nullptr;
bool leereRegeln = false;
RuleFn walk = nullptr;

void alleTeilnehmer(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    const std::vector<RegelEintrag> eintraege = liste(leereRegeln);
    const RegelListe regeln{eintraege.data(), eintraege.size()};
    std::vector<std::vector<int>> restriktionen;
    for (int n = 1; n <= kBeteiligte; ++n) restriktionen.push_back({n});
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : *zustand) {
        for (const std::vector<int>& r : restriktionen) laufeListe(regeln, v, k, r);
    }
    const double aufrufe = static_cast<double>(zustand->iterations()) * kBeteiligte * static_cast<double>(regeln.anzahl);
    zustand->counters["calls/run"] = static_cast<double>(kBeteiligte * regeln.anzahl);
    zustand->counters["per call"] = benchmark::Counter(aufrufe, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    zustand->counters["allocs/call"] = static_cast<double>(mirt_bench::allokationen() - vorher) / aufrufe;
}

void miss(benchmark::State& state, bool leer) {
    zustand = &state;
    leereRegeln = leer;
    test::RegelLauf lauf;
    lauf.daten(daten()).regel(&alleTeilnehmer, {}).lauf();
}

void BM_58RegelnJeBeteiligtem(benchmark::State& state) { miss(state, false); }
void BM_NurVerteilung(benchmark::State& state) { miss(state, true); }

void ueberAlle(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    const std::vector<int> e{0};
    for (auto _ : *zustand) walk(v, k, &e);
}

void BM_UeberAlleBeteiligten(benchmark::State& state, RuleFn regel) {
    zustand = &state;
    walk = regel;
    test::RegelLauf lauf;
    lauf.daten(daten()).regel(&ueberAlle, {}).lauf();
}

BENCHMARK(BM_58RegelnJeBeteiligtem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NurVerteilung)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UeberAlleBeteiligten, SE_630640, &SE_630640)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UeberAlleBeteiligten, SE_630641, &SE_630641)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UeberAlleBeteiligten, SE_630642, &SE_630642)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UeberAlleBeteiligten, SE_630679, &SE_630679)->Unit(benchmark::kMicrosecond);

}  // namespace
