// The 66 SE rules of the special income, the partner data, the expense
// totals, the carried reserves and the match with AVSE by participant key,
// over declarations of 500 and 1,000 participants: SE and AVSE keyed 1 to N,
// each with its instance numbers permuted against the keys (SE instance i
// has key 7919 i mod N + 1, AVSE instance j key 7907 j mod N + 1), every SE
// with three rows in each of the nine income lists, the list totals, the
// income total, the expense total over the six amounts matched with AVSE,
// and every AVSE with those six sums, all consistent. The 40 rules of the SE
// list through the walk of the SE dispatcher (every participant's calls),
// beside the same walk over rules that do nothing; each of the 26 of the
// declaration-wide list once (the six counted over participants, the 20
// keyed walking the union of both appendices' keys). Timing off.
//
// Budget: a per-participant rule at most 3 us a call on average and none
// above 25 us; a counted rule at most 1.5 ms a call (3 us per participant);
// a keyed rule at most 2.5 ms a call (5 us per key, the key union included);
// at 1,000 participants each figure at most 2.3 times its figure at 500.

#include "bench/rules_se/SeBench.h"
#include "tests/rules_harness/Regeltabelle.h"

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;
using namespace mirt_se_bench;

constexpr int kZeilen = 3;

// The rules, each with whether it runs over participant keys.
const test::DefRegel kRegeln[] = {
#include "tests/rules_harness/DefRegelnAn.h"
#include "rules/se/sonder_bein.def"
#include "rules/se/bein_gesamt.def"
#include "rules/se/bet.def"
#include "rules/se/baus_summe.def"
#include "rules/se/reserven.def"
#include "rules/se/avse_abgleich.def"
#include "rules/se/avse_praesenz.def"
#include "tests/rules_harness/DefRegelnAus.h"
};
const std::map<std::string, bool>& eigene() {
    static const std::map<std::string, bool> namen = [] {
        std::map<std::string, bool> n;
        // The hand-written ones of the declaration-wide list all run keyed.
        for (const test::DefRegel& r : kRegeln) {
            n[r.name] = r.gestalt == test::DefRegel::Gestalt::Keyed || r.gestalt == test::DefRegel::Gestalt::Custom;
        }
        return n;
    }();
    return namen;
}

std::set<std::string> eigeneNamen() {
    std::set<std::string> n;
    for (const auto& [name, keyed] : eigene()) n.insert(name);
    return n;
}

// The nine income lists: list, designation, amount, total (the pair rows).
struct Einnahmeliste {
    std::string name;
    const char *d, *a, *t;
};
const std::vector<Einnahmeliste>& einnahmelisten() {
    static const std::vector<Einnahmeliste> listen = [] {
        std::vector<Einnahmeliste> l;
        const std::string basis = "/SE/Sonderberechnung/Sonder_BEin/";
#define RULE_LIST_TRIPLE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, ROLE, D, A, T)                  \
    if (std::string(#ROLE) == "paar") {                                                           \
        const std::string k = KEY;                                                                \
        l.push_back({k.substr(basis.size(), k.find('/', basis.size()) - basis.size()), D, A, T}); \
    }
#include "rules/frame/Zeilenmakros.h"
#include "rules/se/sonder_bein.def"
#include "rules/frame/Zeilenmakros.h"
        return l;
    }();
    return listen;
}

// The SE of one key: three rows of 1,00 in each income list, totals 3,00,
// the income total 27,00; the six amounts matched with AVSE and the expense
// total, their sum.
std::string seTeil(int schluessel) {
    std::string s = "<Sonder_BEin>";
    for (const Einnahmeliste& l : einnahmelisten()) {
        s += "<" + l.name + ">" + zeilen(kZeilen, feld(l.d, "Zeile") + feld(l.a, "1,00")) + "<Sum>" +
             feld(l.t, "3,00") + "</Sum></" + l.name + ">";
    }
    s += "<GesamtSum>" + feld("E6301201", "27,00") + "</GesamtSum></Sonder_BEin>";
    s += "<Sonder_BAus><AfA>" + feld("E6301901", "6,00") + feld("E6302001", "9,00") + feld("E6302101", "9,00") +
         "</AfA><Sonderabschr>" + feld("E6302201", "5,00") + "</Sonderabschr><Weitere_Angabe>" +
         feld("E6303302", "15,00") + feld("E6302401", "2,00") + "</Weitere_Angabe><Summe_BAus>" +
         feld("E6305301", "46,00") + "</Summe_BAus></Sonder_BAus>";
    return se(schluessel, s, feld("E6300003", "9181") + feld("E6300005", "1"));
}

// The AVSE of one key with the six sums SE carries (two of the eleven
// disposals, the special depreciation as 2,00 + 3,00).
std::string avse(int schluessel) {
    return "<AVSE><Beteiligter>" + std::to_string(schluessel) + "</Beteiligter><Bet>" + feld("E6500001", "B") +
           "</Bet><Grundstueck><Grund_u_Boden><Sum>" + feld("E6507021", "1,00") +
           "</Sum></Grund_u_Boden><Gebaeude><Sum>" + feld("E6507045", "2,00") + "</Sum></Gebaeude><GesamtSum>" +
           feld("E6507071", "6,00") + "</GesamtSum></Grundstueck><Arbeitszimmer><Anteil_Grund_u_Boden><Sum>" +
           feld("E6507121", "1,00") + "</Sum></Anteil_Grund_u_Boden></Arbeitszimmer><Immaterielle_WG><Sum>" +
           feld("E6507227", "9,00") + "</Sum></Immaterielle_WG><Bewegliche_WG><GesamtSum>" + feld("E6507371", "3,00") +
           feld("E6507372", "9,00") + "</GesamtSum></Bewegliche_WG><GesamtSum>" + feld("E6517399", "15,00") +
           "</GesamtSum></AVSE>";
}

const std::string& daten(int n) {
    static std::map<int, std::string> je;
    auto it = je.find(n);
    if (it != je.end()) return it->second;
    std::string s;
    for (int i = 1; i <= n; ++i) s += seTeil(7919 * i % n + 1);
    for (int j = 1; j <= n; ++j) s += avse(7907 * j % n + 1);
    return je.emplace(n, std::move(s)).first->second;
}

void BM_40RegelnJeBeteiligtem(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    jeBeteiligtem(state, daten(n), eintraege(kSE, eigeneNamen()), n);
}
void BM_NurVerteilung40(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    jeBeteiligtem(state, daten(n), eintraege(kSE, eigeneNamen()), n, true);
}

BENCHMARK(BM_40RegelnJeBeteiligtem)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NurVerteilung40)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The 26 of the declaration-wide list, in its order; a keyed rule's tuples
// are the keys.
const bool kUeberAlle = [] {
    for (const RegelEintrag& e : eintraege(kErklaerung, eigeneNamen())) {
        const bool keyed = eigene().at(e.name);
        benchmark::RegisterBenchmark((std::string(keyed ? "BM_Schluessel/" : "BM_UeberAlle/") + e.name).c_str(),
                                     [fn = e.fn, keyed](benchmark::State& state) {
                                         const int n = static_cast<int>(state.range(0));
                                         einmal(state, daten(n), fn, n, keyed ? n : 0);
                                     })
            ->Arg(500)
            ->Arg(1000)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
