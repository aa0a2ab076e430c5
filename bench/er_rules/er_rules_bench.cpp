// The rules of the supplementary balance ER over a generated declaration of
// 500 participants with ER and SE, every increase and decrease class with
// three rows per column and matching totals, grand totals, profit effect and
// taxable profit (so nothing reports), timing off:
//   - the ER group run: the 205 rules of the lists, column totals, low-value
//     assets, grand totals and profit lines, each called with {n} for one
//     participant after the other ("ns/call" per rule call; budget 3 us);
//   - the reconciliation of line 20 with its 14 class totals alone, {n} in
//     turn (budget 3 us per call);
//   - one agreement rule over the 500 keys (budget 1 ms);
//   - one presence rule over the 500 participants (budget 0.5 ms).
// "allocs/call" counts heap allocations per rule call.

#include "bench/support/Allokationen.h"
#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;

constexpr int kBeteiligte = 500;

// The ER group rules, from the committed rows.
#define RULE_PRESENCE_CHAIN(NAME, ...) &NAME,
#define RULE_TOTAL_RECONCILE(NAME, ...) &NAME,
#define RULE_PRESENCE_COMPARE(NAME, ...) &NAME,
#define RULE_CUSTOM(NAME, ...) &NAME,
const RuleFn kGruppenregeln[] = {
#include "rules/frame/Zeilenmakros.h"
#include "rules/er/bezeichnungen.def"
#include "rules/er/mehrbetrag_summen.def"
#include "rules/er/geringwertige_wg.def"
#include "rules/er/minderbetrag_anlagen.def"
#include "rules/er/minderbetrag_uebrige.def"
#include "rules/er/minderbetrag_bezeichnungen.def"
#include "rules/er/gesamtsummen.def"
#include "rules/er/gewinnauswirkung.def"
#include "rules/frame/Zeilenmakros.h"
};

// The lists (key, designation, amounts) and the column totals (total, items).
struct Liste {
    const char* schluessel;
    const char* bezeichnung;
    const char* betraege[3];
};
#define RULE_PRESENCE_CHAIN(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, LEER, BETRAEGE) {KEY, ANCHOR, {BETRAEGE}},
#define PRAESENZ(TEST, ...) __VA_ARGS__
const Liste kListen[] = {
#include "rules/frame/Zeilenmakros.h"
#include "rules/er/bezeichnungen.def"
#include "rules/er/minderbetrag_bezeichnungen.def"
#include "rules/frame/Zeilenmakros.h"
};
#undef PRAESENZ
struct Spalte {
    const char* summe;
    const char* posten;
};
#define RULE_TOTAL_RECONCILE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, T, PARTS_) {T, PARTS_},
#define PARTS(X) X
#define FELD_ZEILEN(X) X
const Spalte kSpalten[] = {
#include "rules/frame/Zeilenmakros.h"
#include "rules/er/mehrbetrag_summen.def"
#include "rules/er/minderbetrag_anlagen.def"
#include "rules/er/minderbetrag_uebrige.def"
#include "rules/frame/Zeilenmakros.h"
};
#undef PARTS
// The grand totals and their class totals.
struct Gesamt {
    const char* ziel;
    const char* teile[14];
};
#define RULE_TOTAL_RECONCILE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, T, PARTS_) {T, {PARTS_}},
#define PARTS(...) __VA_ARGS__
const Gesamt kGesamt[] = {
#include "rules/frame/Zeilenmakros.h"
#include "rules/er/gesamtsummen.def"
#include "rules/frame/Zeilenmakros.h"
};
#undef PARTS
#undef FELD_ZEILEN

static_assert(std::size(kGruppenregeln) == 205, "the ER group rules");
static_assert(std::size(kGesamt) == 2, "the grand totals");

std::string element(const std::string& name, const std::string& inhalt) {
    return "<" + name + ">" + inhalt + "</" + name + ">";
}

std::string betrag(long cent) {
    const long a = cent < 0 ? -cent : cent;
    std::string nach = std::to_string(a % 100);
    return (cent < 0 ? "-" : "") + std::to_string(a / 100) + "," + (nach.size() < 2 ? "0" : "") + nach;
}

// The classes of one section of a participant: three rows per column, the
// totals their sums; the low-value assets' effective column negative and
// balancing the neutral one. Every total written goes into `werte` (cents),
// the grand total last.
std::string abschnitt(const std::string& bereich, std::map<std::string, long>& werte) {
    std::map<std::string, std::string> summeVon;
    for (const Spalte& s : kSpalten) summeVon[s.posten] = s.summe;
    std::string s;
    for (const Liste& l : kListen) {
        const std::string schluessel = l.schluessel;
        const std::string praefix = "/ER/" + bereich + "/";
        if (schluessel.compare(0, praefix.size(), praefix) != 0) continue;
        const std::string klasse =
            schluessel.substr(praefix.size(), schluessel.find('/', praefix.size()) - praefix.size());
        std::string zeilen, summen;
        for (int r = 1; r <= 3; ++r) {
            std::string z = element(l.bezeichnung, "Posten " + std::to_string(r));
            for (const char* b : l.betraege) {
                if (b == nullptr) continue;
                const bool negativ = std::string(b) == "E6607636";
                z += element(b, (negativ ? "-" : "") + std::to_string(r) + ",00");
            }
            zeilen += element("Einz", z);
        }
        for (const char* b : l.betraege) {
            if (b == nullptr) continue;
            const bool negativ = std::string(b) == "E6607636";
            summen += element(summeVon.at(b), negativ ? "-6,00" : "6,00");
            werte[summeVon.at(b)] = negativ ? -600 : 600;
        }
        s += element(klasse, zeilen + element("Sum", summen));
    }
    for (const Gesamt& g : kGesamt) {
        if (std::string(g.ziel) == (bereich == "Mehrbetrag" ? "E6600810" : "E6600820")) {
            long summe = 0;
            for (const char* t : g.teile) {
                if (t != nullptr && werte.count(t) != 0) summe += werte.at(t);
            }
            werte[g.ziel] = summe;
            s += element("GesamtSum", element(g.ziel, betrag(summe)));
        }
    }
    return element(bereich, s);
}

// Both sections, the profit effect (line 20 minus line 34) and the taxable
// profit (line 37 plus the two correction amounts).
std::string bilanz() {
    std::map<std::string, long> w;
    std::string s = abschnitt("Mehrbetrag", w) + abschnitt("Minderbetraege", w);
    const long gewinn = w.at("E6600810") - w.at("E6600820");
    s += element("Gewinnauswirkung", element("E6600830", betrag(gewinn)));
    s += element("Stpfl_GuV", element("E6600863", "3,00") + element("E6600864", "-4,00") + element("E6600861", "1,00") +
                                  element("E6600862", "2,00") + element("E6600889", betrag(gewinn - 400 + 200)));
    return s;
}

std::string erklaerung() {
    const std::string mehr = bilanz();
    std::string s;
    for (int n = 1; n <= kBeteiligte; ++n) {
        const std::string k = std::to_string(n);
        const std::string name = "Beteiligter " + k;
        s += element("ER", element("Beteiligter", k) +
                               element("Bet", element("E6600001", name) + element("E6600003", "9181")) + mehr);
        s += element(
            "SE", element("Beteiligter", k) + element("Bet", element("E6300001", name) + element("E6300003", "9181")));
    }
    return s;
}

const std::string& daten() {
    static const std::string d = erklaerung();
    return d;
}

benchmark::State* zustand = nullptr;
RuleFn einzeln = nullptr;
std::size_t befunde = 0;

void zaehle(benchmark::State& state, std::uint64_t vorher, double aufrufe) {
    state.counters["ns/call"] = benchmark::Counter(aufrufe, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(mirt_bench::allokationen() - vorher) / aufrufe);
}

// All group rules for participant 1, 2, ... in turn.
void gruppenlauf(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    std::vector<int> einschraenkung{1};
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : *zustand) {
        for (RuleFn r : kGruppenregeln) r(v, k, &einschraenkung);
        einschraenkung[0] = einschraenkung[0] % kBeteiligte + 1;
    }
    zaehle(*zustand, vorher, static_cast<double>(zustand->iterations()) * std::size(kGruppenregeln));
}

// One rule over the whole declaration, {0}.
void einzellauf(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    const std::vector<int> alle{0};
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : *zustand) einzeln(v, k, &alle);
    zaehle(*zustand, vorher, static_cast<double>(zustand->iterations()));
}

void miss(benchmark::State& state, RuleFn lauf) {
    zustand = &state;
    test::RegelLauf l;
    l.daten(daten()).regel(lauf, {0}).lauf();
    befunde = l.befunde().size();
    if (befunde != 0) state.SkipWithError("the generated declaration draws findings");
}

// ER_669500 for participant 1, 2, ... in turn.
void gesamtsummenlauf(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    std::vector<int> einschraenkung{1};
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : *zustand) {
        ER_669500(v, k, &einschraenkung);
        einschraenkung[0] = einschraenkung[0] % kBeteiligte + 1;
    }
    zaehle(*zustand, vorher, static_cast<double>(zustand->iterations()));
}

void BM_ErGruppe205Regeln(benchmark::State& state) { miss(state, &gruppenlauf); }
void BM_Gesamtsumme669500Ueber14Klassen(benchmark::State& state) { miss(state, &gesamtsummenlauf); }
void BM_Abgleich661011Ueber500Schluessel(benchmark::State& state) {
    einzeln = &ER_661011;
    miss(state, &einzellauf);
}
void BM_Praesenz661010Ueber500Beteiligte(benchmark::State& state) {
    einzeln = &ER_661010;
    miss(state, &einzellauf);
}

BENCHMARK(BM_ErGruppe205Regeln)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gesamtsumme669500Ueber14Klassen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Abgleich661011Ueber500Schluessel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Praesenz661010Ueber500Beteiligte)->Unit(benchmark::kMicrosecond);

}  // namespace
