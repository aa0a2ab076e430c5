// The 115 rules of the partners' special profit determination over a
// declaration of 500 participants, each with its profit lines, two lists of
// three rows with their totals, one reserve list, the balancing item under
// section 4g formed and released with both grand totals, and two
// investment add-back blocks (2021 and 2018) of three rows with their
// totals, all consistent. Part 1 (62 rules): the 58 of the SE list through
// the walk of the SE dispatcher (every participant's calls), beside the same
// walk over rules that do nothing, and the four of the declaration-wide list,
// which walk all 500 participants in one call. Part 2 (53 rules): the 39 of
// the SE list the same way, and the 14 of the declaration-wide list (the
// ceilings, line 81a and the six hints) one call each; the errors over kind
// of income "2" and the hints over "1", so that each ceiling runs to its
// comparison. Timing off.
//
// Budget: part 1, 29,000 calls per run at most 2 us a call on average, a
// walk over 500 participants at most 1 ms; part 2, at most 2 us a call on
// average, and a walk at most 2 us per visited tuple (about 3 ms a call).

#include "bench/rules_se/SeBench.h"
#include "tests/rules_se/SeRegeltabellen.h"

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;
using namespace mirt_se_bench;

constexpr int kBeteiligte = 500;
constexpr int kZeilen = 3;

// Part 1: the rules of ermittlung_gewinn.def.
const std::set<std::string>& teil1() { return test::ermittlungGewinnNamen(); }

// Part 2: the rules of ausgleich_invest.def, each with whether it walks the
// rows of its participants (the shape GROUP_ROWS) or the participants alone,
// and whether it is a hint.
struct Art {
    bool zeilenweise;
    bool hinweis;
};
const std::map<std::string, Art>& teil2() {
    static const std::map<std::string, Art> namen = [] {
        std::map<std::string, Art> n;
        for (const test::DefRegel& r : test::kAusgleichInvestRegeln) {
            n[r.name] = Art{r.gestalt == test::DefRegel::Gestalt::GroupRows, r.art == 1};
        }
        return n;
    }();
    return namen;
}

const std::set<std::string>& namenTeil2() { return test::ausgleichInvestNamen(); }

// An add-back block of three rows: costs 1000, add-back 400 (within 40 and
// 50 percent), reduction 100; the total of the add-backs.
std::string block(const char* gruppe, const char* a, const char* k, const char* h, const char* r, const char* s) {
    return std::string("<") + gruppe + ">" +
           zeilen(kZeilen, feld(a, "WG") + feld(k, "1000,00") + feld(h, "400,00") + feld(r, "100,00")) + "<Sum>" +
           feld(s, "1200,00") + "</Sum></" + gruppe + ">";
}

// Lines 74 to 100 of one participant, consistent.
std::string teilnehmer(int n) {
    std::string s = "<Sonder_BEin><Anlagevermoegen><Sum>" + feld("E6300801", "2000,00") +
                    "</Sum></Anlagevermoegen><GesamtSum>" + feld("E6301201", "1000,00") +
                    "</GesamtSum></Sonder_BEin><Sonder_BAus><Summe_BAus>" + feld("E6305301", "400,00") +
                    "</Summe_BAus></Sonder_BAus><Ermittlung_Gewinn>";
    s += "<Uebertrag>" + feld("E6305501", "1000,00") + feld("E6305601", "400,00") + "</Uebertrag>";
    s += "<P3_sonst>" + zeilen(kZeilen, feld("E6307252", "Zeile") + feld("E6307253", "10,00")) + "<Sum>" +
         feld("E6307204", "30,00") + "</Sum></P3_sonst>";
    s += block("InvestAbzugsbetrag_P7g_VZm4", "E6309602", "E6309603", "E6309604", "E6309605", "E6309606");
    s += block("InvestAbzugsbetrag_P7g_VZm1", "E6307505", "E6307506", "E6307507", "E6307508", "E6307502");
    s += "<Gewinnzuschlag_6c_u_6b>" + zeilen(kZeilen, feld("E6306403", "Zeile") + feld("E6306404", "20,00")) + "<Sum>" +
         feld("E6306401", "60,00") + "</Sum></Gewinnzuschlag_6c_u_6b>";
    // 1000 - 400 - 30 + 1200 + 1200 + 60 = 3030.
    s += "<Korrektur_GuV>" + feld("E6306801", "3030,00") + "</Korrektur_GuV>";
    s += "<Stpfl_GuV>" + feld("E6307002", "3030,00") + feld("E6307102", "10,00") + feld("E6307202", "3040,00") +
         "</Stpfl_GuV><Anzusetzender_GV>" + feld("E6308503", "3040,00") + "</Anzusetzender_GV>";
    // Formation: the reserve list 15 and the balancing item 1000; release 300.
    s += "</Ermittlung_Gewinn><Erg_Angabe><Rueckl_stille_Reserve><Bildung_Uebertragung><Ruecklage_P6c_P6b>" +
         zeilen(kZeilen, feld("E6305904", "Zeile") + feld("E6305905", "5,00")) + "<Sum>" + feld("E6305901", "15,00") +
         "</Sum></Ruecklage_P6c_P6b><Ausgleichsposten_P4g>" +
         zeilen(1, feld("E6305403", "WG") + feld("E6305404", "1000,00")) + "<Sum>" + feld("E6305401", "1000,00") +
         "</Sum></Ausgleichsposten_P4g><GesamtSum>" + feld("E6306301", "1015,00") +
         "</GesamtSum></Bildung_Uebertragung><Aufloesung><Ausgleichsposten_P4g>" +
         zeilen(1, feld("E6305405", "WG") + feld("E6305406", "300,00")) + "<Sum>" + feld("E6305402", "300,00") +
         "</Sum></Ausgleichsposten_P4g><GesamtSum>" + feld("E6306302", "300,00") + "</GesamtSum></Aufloesung>";
    return se(n, s + "</Rueckl_stille_Reserve></Erg_Angabe>");
}

// The declaration with the kind of income given.
std::string erklaerung(const char* einkunftsart) {
    std::string s = "<UBAR><Allg>" + feld("E6000602", "210") + feld("E6000603", einkunftsart) + "</Allg></UBAR>";
    for (int n = 1; n <= kBeteiligte; ++n) s += teilnehmer(n);
    return s;
}

const std::string& daten() {
    static const std::string d = erklaerung("2");
    return d;
}
const std::string& datenLuF() {
    static const std::string d = erklaerung("1");
    return d;
}

void BM_58RegelnJeBeteiligtem(benchmark::State& state) {
    jeBeteiligtem(state, daten(), eintraege(kSE, teil1()), kBeteiligte);
}
void BM_NurVerteilung58(benchmark::State& state) {
    jeBeteiligtem(state, daten(), eintraege(kSE, teil1()), kBeteiligte, true);
}
void BM_39RegelnJeBeteiligtem(benchmark::State& state) {
    jeBeteiligtem(state, daten(), eintraege(kSE, namenTeil2()), kBeteiligte);
}

void BM_UeberAlleBeteiligten(benchmark::State& state, RuleFn regel) { einmal(state, daten(), regel, kBeteiligte); }

BENCHMARK(BM_58RegelnJeBeteiligtem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NurVerteilung58)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UeberAlleBeteiligten, SE_630640, &SE_630640)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UeberAlleBeteiligten, SE_630641, &SE_630641)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UeberAlleBeteiligten, SE_630642, &SE_630642)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UeberAlleBeteiligten, SE_630679, &SE_630679)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_39RegelnJeBeteiligtem)->Unit(benchmark::kMillisecond);

// The 14 declaration-wide rules of part 2, in their list's order; the hints
// over the declaration of kind of income "1", the others over "2".
const bool kTeil2UeberAlle = [] {
    for (const RegelEintrag& e : eintraege(kErklaerung, namenTeil2())) {
        const Art art = teil2().at(e.name);
        const int tupel = kBeteiligte * (art.zeilenweise ? kZeilen : 1);
        benchmark::RegisterBenchmark((std::string("BM_Teil2UeberAlle/") + e.name).c_str(),
                                     [fn = e.fn, tupel, hinweis = art.hinweis](benchmark::State& state) {
                                         einmal(state, hinweis ? datenLuF() : daten(), fn, kBeteiligte, tupel);
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
