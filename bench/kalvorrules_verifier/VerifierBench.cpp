// pruefe of the predefined field types on the formal check's hot path: a
// valid IBAN, e-mail address and IDNr. Target under 2 us per call each.
#include "kalvorrules/verifier/BankVerifier.h"
#include "kalvorrules/verifier/EMailVerifier.h"
#include "kalvorrules/verifier/IdentifikationsnummerVerifier.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kalvorrules_48_0;

template <class Verifier>
void pruefeWiederholt(benchmark::State& state, const std::string& wert) {
    auto& verifier = Verifier::getInstance();
    if (verifier.pruefe(wert, nullptr) != 0) {
        state.SkipWithError("value not valid");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(verifier.pruefe(wert, nullptr));
    }
}

void BM_IbanPruefe(benchmark::State& state) { pruefeWiederholt<IBANVerifier>(state, "DE89370400440532013000"); }
BENCHMARK(BM_IbanPruefe);

void BM_EMailPruefe(benchmark::State& state) {
    pruefeWiederholt<EMailVerifier>(state, "max.mustermann@beispiel-firma.de");
}
BENCHMARK(BM_EMailPruefe);

void BM_IdNrPruefe(benchmark::State& state) { pruefeWiederholt<IdNrVerifier>(state, "86095742719"); }
BENCHMARK(BM_IdNrPruefe);

}  // namespace
