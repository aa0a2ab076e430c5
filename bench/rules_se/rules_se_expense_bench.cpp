// The 126 line-item rules of the partners' special business expenses over a
// declaration of 500 participants, each with three rows in 10 lists and
// the totals of those 10: every participant's 126 calls through the walk of
// the SE dispatcher, beside the same walk over rules that do nothing; and
// one pair rule over a list of 99 filled rows. Timing off.
//
// Budget: 63,000 calls per run under 130 ms (2 us a call on average); the
// pair rule over 99 rows under 30 us.

#include "bench/rules_se/SeBench.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;
using namespace mirt_se_bench;

constexpr int kBeteiligte = 500;

// The 126 rules: the entries of the SE list whose key lies below Sonder_BAus
// and that stand in the rows of the line items.
const std::set<std::string>& eigene() {
    static const std::set<std::string> namen = [] {
        std::set<std::string> n;
#define RULE_LIST_TRIPLE(NAME, ...) n.insert(#NAME);
#include "rules/frame/Zeilenmakros.h"
#include "rules/se/sonder_baus.def"
#include "rules/frame/Zeilenmakros.h"
        return n;
    }();
    return namen;
}

// Ten lists of depth 1 and 2, three rows each, and their totals.
std::string teilnehmer(int n) {
    struct Posten {
        const char* gruppe;  // the section group, empty at depth 1
        const char* posten;
        const char* d;
        const char* a;
        const char* t;
    };
    static const Posten posten[] = {
        {"", "Ware_Rohstoff_Hilfsstoff", "E6301602", "E6301603", "E6301601"},
        {"", "Fremdleistung", "E6301702", "E6301703", "E6301701"},
        {"", "Personal", "E6301802", "E6301803", "E6301801"},
        {"Raumkosten_u_sonst", "Miete_Pacht", "E6303202", "E6303203", "E6303201"},
        {"Sonst_unbeschraenkt", "Kommunikation", "E6303902", "E6303903", "E6303901"},
        {"Sonst_unbeschraenkt", "Fortbildung", "E6304009", "E6304010", "E6304003"},
        {"Sonst_unbeschraenkt", "Werbung", "E6304502", "E6304503", "E6304501"},
        {"Beschr_abziehbare_SonderBAus_abziehbar", "Bewirtung", "E6304105", "E6304106", "E6304102"},
        {"KFZ_u_Fahrtkosten", "Leasing", "E6305802", "E6305803", "E6305801"},
        {"KFZ_u_Fahrtkosten", "Sonst", "E6306004", "E6306005", "E6306003"},
    };
    std::string s = "<Sonder_BAus>";
    // Items of one section group stand in one instance of it.
    std::string offen;
    for (const Posten& p : posten) {
        if (offen != p.gruppe) {
            if (!offen.empty()) s += "</" + offen + ">";
            offen = p.gruppe;
            if (!offen.empty()) s += "<" + offen + ">";
        }
        s += std::string("<") + p.posten + ">";
        for (int r = 1; r <= 3; ++r) {
            s += std::string("<Einz><") + p.d + ">Zeile</" + p.d + "><" + p.a + ">" + std::to_string(r) + ",00</" +
                 p.a + "></Einz>";
        }
        s += std::string("<Sum><") + p.t + ">6,00</" + p.t + "></Sum></" + p.posten + ">";
    }
    if (!offen.empty()) s += "</" + offen + ">";
    return se(n, s + "</Sonder_BAus>");
}

const std::string& daten() {
    static const std::string d = [] {
        std::string s;
        for (int n = 1; n <= kBeteiligte; ++n) s += teilnehmer(n);
        return s;
    }();
    return d;
}

void BM_126RegelnJeBeteiligtem(benchmark::State& state) {
    jeBeteiligtem(state, daten(), eintraege(kSE, eigene()), kBeteiligte);
}
void BM_NurVerteilung126(benchmark::State& state) {
    jeBeteiligtem(state, daten(), eintraege(kSE, eigene()), kBeteiligte, true);
}

// The pair rule called for participant 1 as its dispatcher calls it.
void paar99(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    const std::vector<int> e{1};
    for (auto _ : *detail::messung.zustand) SE_630342(v, k, &e);
}

void BM_PaarUeber99Zeilen(benchmark::State& state) {
    const std::string s =
        se(1, "<Sonder_BAus><Personal>" + zeilen(99, feld("E6301802", "Zeile") + feld("E6301803", "1,00")) + "<Sum>" +
                  feld("E6301801", "99,00") + "</Sum></Personal></Sonder_BAus>");
    detail::lauf(state, s, &paar99);
}

BENCHMARK(BM_126RegelnJeBeteiligtem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NurVerteilung126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaarUeber99Zeilen)->Unit(benchmark::kMicrosecond);

}  // namespace
