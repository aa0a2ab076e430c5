// The AVSE rules over a declaration of 500 partners: SE and AVSE for the
// keys 1 to 500, every AVSE with three rows in each of its lists and the
// matching column sums and group totals, so that every chain runs to its end
// and nothing is reported. Each group rule of the AVSE list is called as the
// group dispatch calls it, once per participant with {n}; each AVSE rule of
// the declaration-level list once with {0} (the key rules walk all 500 keys).
//
// BM_Buchwertregeln500 calls only the 72 closing-value and completeness
// rules of the fixed-asset groups, whose begin and closing values are set so
// that every closing value equals the value its columns give.
//
// Budget: a group rule call at most 1.5 us on the mean (the whole AVSE group
// list under 250 ms over 500 participants); a key rule call under 1 ms. The
// figures are reported, not asserted.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"
#include "validator/DispatchTabellen.h"
#include "validator/meta/Q35Tabellen.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;

constexpr int kBeteiligte = 500;
constexpr int kZeilen = 3;

// The AVSE fields in the table's order.
std::vector<const kalvorrules_48_0::MetaFeldRecord*> avseFelder() {
    std::vector<const kalvorrules_48_0::MetaFeldRecord*> aus;
    for (std::size_t t = 0; kQ35FeldTabellen[t] != nullptr; ++t) {
        for (const kalvorrules_48_0::MetaFeldRecord* f = kQ35FeldTabellen[t]; f->pfadName != nullptr; ++f) {
            if (std::strncmp(f->pfadName, "/AVSE/", 6) == 0 && !f->indexField) {
                aus.push_back(f);
            }
        }
    }
    return aus;
}

// Formally valid values; the participant data equal in SE and AVSE.
constexpr const char* kSteuernummer = "9181081508155";
constexpr const char* kIdNr = "86095742719";
constexpr const char* kFinanzamt = "9181";

std::string wert(const kalvorrules_48_0::MetaFeldRecord& f, const std::string& pfad) {
    static const std::map<std::string, std::string> fest = {
        {"E6507071", "6,00"},
        {"E6507371", "9,00"},
        {"E6507372", "9,00"},
        // Begin values 3,00 in the rows (9,00 in the sums) and the closing
        // values they give with additions 1,00 and one to three reducing
        // columns of 1,00 each (the sums three times the rows).
        {"E6507014", "3,00"},
        {"E6507034", "3,00"},
        {"E6507054", "3,00"},
        {"E6507114", "3,00"},
        {"E6507134", "3,00"},
        {"E6507246", "3,00"},
        {"E6507314", "3,00"},
        {"E6507334", "3,00"},
        {"E6507354", "3,00"},
        {"E6507015", "9,00"},
        {"E6507035", "9,00"},
        {"E6507055", "9,00"},
        {"E6507115", "9,00"},
        {"E6507135", "9,00"},
        {"E6507225", "9,00"},
        {"E6507315", "9,00"},
        {"E6507335", "9,00"},
        {"E6507355", "9,00"},
        {"E6507022", "3,00"},
        {"E6507122", "3,00"},
        {"E6507062", "2,00"},
        {"E6507142", "2,00"},
        {"E6507250", "2,00"},
        {"E6507042", "1,00"},
        {"E6507324", "1,00"},
        {"E6507344", "1,00"},
        {"E6507364", "1,00"},
        {"E6507023", "9,00"},
        {"E6507123", "9,00"},
        {"E6507063", "6,00"},
        {"E6507143", "6,00"},
        {"E6507229", "6,00"},
        {"E6507043", "3,00"},
        {"E6507325", "3,00"},
        {"E6507345", "3,00"},
        {"E6507365", "3,00"},
        {"E6500002", kSteuernummer},
        {"E6500003", kFinanzamt},
        {"E6500004", kIdNr}};
    // The pooled items: every release equals the additions or the begin value,
    // so the residual values are 0,00 and the total of the five releases 15,00.
    static const std::map<std::string, std::string> sammelposten = {{"E6507386", "0,00"}, {"E6507395", "0,00"},
                                                                    {"E6517394", "0,00"}, {"E6517398", "0,00"},
                                                                    {"E6517403", "0,00"}, {"E6517399", "15,00"}};
    if (sammelposten.count(f.uniqueName)) return sammelposten.at(f.uniqueName);
    if (fest.count(f.uniqueName)) return fest.at(f.uniqueName);
    switch (f.typCode) {
        case 0:
            return pfad.find("/Einz/") != std::string::npos ? "1,00" : "3,00";
        case 2:
            return "01.03.2022";
        default:
            break;
    }
    return "Wert";
}

// The path below /AVSE/ of each field, opened and closed as the path changes;
// a list's fields make kZeilen rows of their own.
std::string anlage(const std::vector<const kalvorrules_48_0::MetaFeldRecord*>& felder) {
    std::map<std::string, std::vector<const kalvorrules_48_0::MetaFeldRecord*>> listen;
    for (const auto* f : felder) {
        const std::string p = f->pfadName;
        const std::size_t e = p.find("/Einz/");
        if (e != std::string::npos) listen[p.substr(0, e + 5)].push_back(f);
    }
    std::string xml;
    std::vector<std::string> offen;
    auto gehe = [&](const std::vector<std::string>& ziel) {
        std::size_t gemeinsam = 0;
        while (gemeinsam < offen.size() && gemeinsam < ziel.size() && offen[gemeinsam] == ziel[gemeinsam]) ++gemeinsam;
        while (offen.size() > gemeinsam) {
            xml += "</" + offen.back() + ">";
            offen.pop_back();
        }
        for (std::size_t i = gemeinsam; i < ziel.size(); ++i) {
            xml += "<" + ziel[i] + ">";
            offen.push_back(ziel[i]);
        }
    };
    auto teile = [](const std::string& pfad) {
        std::vector<std::string> t;
        std::size_t a = 1;
        while (a < pfad.size()) {
            const std::size_t b = pfad.find('/', a);
            t.push_back(pfad.substr(a, b == std::string::npos ? std::string::npos : b - a));
            if (b == std::string::npos) break;
            a = b + 1;
        }
        return t;
    };
    std::map<std::string, bool> geschrieben;
    for (const auto* f : felder) {
        const std::string p = f->pfadName;
        const std::size_t e = p.find("/Einz/");
        if (e == std::string::npos) {
            std::vector<std::string> t = teile(p);
            t.erase(t.begin());  // AVSE
            const std::string name = t.back();
            t.pop_back();
            gehe(t);
            xml += "<" + name + ">" + wert(*f, p) + "</" + name + ">";
            continue;
        }
        const std::string liste = p.substr(0, e + 5);
        if (geschrieben[liste]) continue;
        geschrieben[liste] = true;
        std::vector<std::string> t = teile(liste);
        t.erase(t.begin());
        t.pop_back();  // Einz
        gehe(t);
        for (int r = 0; r < kZeilen; ++r) {
            xml += "<Einz>";
            for (const auto* z : listen[liste]) {
                const std::string n = z->uniqueName;
                xml += "<" + n + ">" + wert(*z, z->pfadName) + "</" + n + ">";
            }
            xml += "</Einz>";
        }
    }
    gehe({});
    return xml;
}

std::string erklaerung() {
    const std::vector<const kalvorrules_48_0::MetaFeldRecord*> felder = avseFelder();
    const std::string rest = anlage(felder);
    std::string se, av;
    for (int n = 1; n <= kBeteiligte; ++n) {
        const std::string k = std::to_string(n);
        se += "<SE><Beteiligter>" + k + "</Beteiligter><Bet><E6300001>Wert</E6300001><E6300002>" + kSteuernummer +
              "</E6300002><E6300003>" + kFinanzamt + "</E6300003><E6300004>" + kIdNr + "</E6300004></Bet></SE>";
        av += "<AVSE><Beteiligter>" + k + "</Beteiligter>" + rest + "</AVSE>";
    }
    return se + av;
}

const std::string& daten() {
    static const std::string d = erklaerung();
    return d;
}

// The rules of one list whose names begin with AVSE_, as the run calls them.
std::vector<RuleFn> regeln(Liste liste) {
    std::vector<RuleFn> aus;
    for (const RegelEintrag& e : generierteTabellen().fehler[liste]) {
        if (e.fn != nullptr && std::strncmp(e.name, "AVSE_", 5) == 0) aus.push_back(e.fn);
    }
    return aus;
}

// The closing-value and completeness rules of the fixed-asset groups, in
// their rows' order.
#define RULE_CLOSING_VALUE(NAME, ...) &NAME,
#define RULE_PRESENCE_CHAIN(NAME, ...) &NAME,
const RuleFn kBuchwertregeln[] = {
#include "rules/frame/Zeilenmakros.h"
#include "rules/avse/buchwert_summen.def"
#include "rules/avse/buchwert_zeilen.def"
#include "rules/avse/vollstaendigkeit_summen.def"
#include "rules/avse/vollstaendigkeit_zeilen.def"
#include "rules/frame/Zeilenmakros.h"
};

benchmark::State* zustand = nullptr;

void jeBeteiligtem(const std::vector<RuleFn>& r, R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k) {
    std::vector<std::vector<int>> einschraenkung;
    for (int n = 1; n <= kBeteiligte; ++n) einschraenkung.push_back({n});
    for (auto _ : *zustand) {
        for (RuleFn f : r) {
            for (const std::vector<int>& e : einschraenkung) f(v, k, &e);
        }
    }
    const double aufrufe = static_cast<double>(r.size() * kBeteiligte);
    zustand->counters["rules"] = static_cast<double>(r.size());
    zustand->counters["us/call"] =
        benchmark::Counter(aufrufe * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void gruppenregeln(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    jeBeteiligtem(regeln(kAVSE), v, k);
}

void buchwertregeln(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    jeBeteiligtem(std::vector<RuleFn>(std::begin(kBuchwertregeln), std::end(kBuchwertregeln)), v, k);
}

void schluesselregeln(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>*) {
    const std::vector<RuleFn> r = regeln(kErklaerung);
    const std::vector<int> alle{0};
    for (auto _ : *zustand) {
        for (RuleFn f : r) f(v, k, &alle);
    }
    zustand->counters["rules"] = static_cast<double>(r.size());
    zustand->counters["us/call"] =
        benchmark::Counter(static_cast<double>(r.size()) * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void miss(benchmark::State& state, RuleFn schleife) {
    zustand = &state;
    test::RegelLauf lauf;
    lauf.daten(daten()).regel(schleife, {0}).lauf();
    // Formal findings or rule findings would mean chains that stop early.
    state.counters["findings"] = static_cast<double>(lauf.befunde().size());
    if (!lauf.einlesefehler().empty()) state.SkipWithError("the declaration does not read");
}

void BM_Gruppenregeln500(benchmark::State& state) { miss(state, &gruppenregeln); }
void BM_Erklaerungsregeln500(benchmark::State& state) { miss(state, &schluesselregeln); }
void BM_Buchwertregeln500(benchmark::State& state) { miss(state, &buchwertregeln); }

BENCHMARK(BM_Gruppenregeln500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Erklaerungsregeln500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Buchwertregeln500)->Unit(benchmark::kMillisecond);

}  // namespace
