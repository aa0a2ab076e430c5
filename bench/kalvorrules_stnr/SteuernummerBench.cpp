// Budgets: SteuernummerVerifier::pruefe with three negative patterns and
// konvertiereAusOberflaeche of a cached state format within 5 us per call,
// EWAzVerifier::pruefe within 2 us.
#include "kalvorrules/verifier/EWAzVerifier.h"
#include "kalvorrules/verifier/SteuernummerVerifier.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace kalvorrules_48_0;

// Definition data of one state (28) that, like the framework's object,
// answers by reference to its members.
class Defdaten : public IDefdatenSteuernummer, IFormatierung, IPruefziffernverfahrenDefinition {
public:
    // The object is its own format and, below, its own check digit definition. Returned references
    // therefore stay valid as long as the object does.
    const IFormatierung& getFormatierung(int) const override { return *this; }
    bool isBundesfinanzamtsnummerGueltig(int) const override { return true; }
    const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(int, int, int) const override { return *this; }
    std::string getLandeskuerzel(int) const override { return "BW"; }
    const Negativmuster& getNegativmuster(int) const override { return negativmuster_; }
    bool isKuerzelGueltig(const std::string&) const override { return true; }
    bool isEWAzFinanzamtGueltig(int) const override { return true; }

    // These lengths fit the input "93815/08152": 2 digits for the office and 3 for the district
    // before the slash, then 4 digits and the check digit.
    int getLaengeBezirksnummer() const override { return 3; }
    int getLaengeFinanzamtsnummer() const override { return 2; }
    int getDritteLaenge() const override { return 13; }
    int getLaengeUnterscheidungsnummer() const override { return 4; }
    const std::string& getPraefix() const override { return leer_; }
    const std::string& getTrenner1() const override { return leer_; }
    // The only separator that is not empty; the surface value has its slash here.
    const std::string& getTrenner2() const override { return schraeg_; }
    const std::string& getTrenner3() const override { return leer_; }

    const std::string& getName() const override { return name_; }
    const std::vector<int>& getFaktoren() const override { return faktoren_; }
    const std::vector<int>& getSummanden() const override { return summanden_; }

private:
    // None of the patterns matches the benchmark's number 2893081508152: digits 9 to 12 are 0815,
    // digits 6 to 8 are 815, and 08 follows 2893. So no match can end the check early.
    Negativmuster negativmuster_{{"[0-9]{8}0000[0-9]", ""}, {"[0-9]{5}000[0-9]{5}", ""}, {"28[0-9]{2}09.*", ""}};
    // The strings are members because the getters return references; a local string would be gone
    // by the time the caller reads it.
    std::string leer_;
    std::string schraeg_ = "/";
    std::string name_ = "2er-Verfahren";
    // Twelve entries in each list, one per digit before the check digit. The zeros at positions 1,
    // 2 and 5 line up with the state number 28 and the 0 after the office number 93.
    std::vector<int> faktoren_{0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2};
    std::vector<int> summanden_{0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1};
};

void BM_SteuernummerPruefe(benchmark::State& state) {
    const Defdaten defdaten;
    SteuernummerVerifier& v = SteuernummerVerifier::getInstance();
    const std::string wert = "2893081508152";
    // A result of 0 means valid. This call also takes any first-use work out of the timed loop.
    if (v.pruefe(wert, &defdaten) != 0) {
        state.SkipWithError("not valid");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(v.pruefe(wert, &defdaten));
    }
}
BENCHMARK(BM_SteuernummerPruefe);

void BM_SteuernummerAusOberflaeche(benchmark::State& state) {
    const Defdaten defdaten;
    SteuernummerVerifier& v = SteuernummerVerifier::getInstance();
    // The state number follows the @. The conversion puts 28 in front, drops the slash and inserts
    // a 0 after the office number: 28, 93, 0, 815, 0815, 2.
    const std::string wert = "93815/08152@28";
    // Checks the converted text, the first part of the result, and fills what is cached for the
    // state before timing starts.
    if (v.konvertiereAusOberflaeche(wert, &defdaten).first != "2893081508152") {
        state.SkipWithError("not converted");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(v.konvertiereAusOberflaeche(wert, &defdaten));
    }
}
BENCHMARK(BM_SteuernummerAusOberflaeche);

void BM_EWAzPruefe(benchmark::State& state) {
    const Defdaten defdaten;
    EWAzVerifier& v = EWAzVerifier::getInstance();
    // The definition data accepts every office number, so whether this value passes depends on its
    // own digits.
    const std::string wert = "9102412345678901233";
    if (v.pruefe(wert, &defdaten) != 0) {
        state.SkipWithError("not valid");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(v.pruefe(wert, &defdaten));
    }
}
BENCHMARK(BM_EWAzPruefe);

}  // namespace
