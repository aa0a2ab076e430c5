// The number format's check of "1234,56" (V 12, N 2, M 2, suppressed
// context): target under 1 us per value and at least 10 times faster than
// the same check compiling its patterns per call. LegalCharTester: target
// under 2 ns per byte of Latin text.
#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/LegalCharTester.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/meta/StatischeTabellen.h"
#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/RationalNumber.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvorrules_48_0;

// The values 12, 2 and 2 are the V, N and M of the heading. The literal patterns "[0-9]{1,12}" and
// "[0-9]{2,2}" in the comparison benchmark repeat them, so both places have to change together.
constexpr ZahlFormatRecord kBetrag{false, true, false, 12, 2, 2, -1, 4, -1, 15, true, "", ""};

struct Umgebung {
    // Members are initialised in the order of declaration: darstellung has to stay above info,
    // whose initialiser uses it.
    RtExternalIdentifier id{"E6000017", {1}, -2};
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    DisplayInfoMap darstellung;
    DarstellungsInformation info{',', darstellung, 2022};
};

void BM_ZahlPruefeFormal(benchmark::State& state) {
    Umgebung u;
    const FormatDefinitionZahl format(kBetrag);
    const std::string wert = "1234,56";
    for (auto _ : state) {
        // Built in each pass, so the time includes setting up the context, while the environment
        // behind the pointers is shared by all passes.
        FeldPruefKontext kontext(wert, &u.id, &u.ergebnis, true, &u.info, nullptr, nullptr, &u.daten);
        benchmark::DoNotOptimize(format.pruefeFormal(kontext, nullptr));
    }
}
BENCHMARK(BM_ZahlPruefeFormal);

// The same steps for this value with every pattern compiled per call.
void BM_ZahlPruefeFormalUebersetztJedesMal(benchmark::State& state) {
    const std::string wert = "1234,56";
    for (auto _ : state) {
        const RationalNumber q(wert);
        benchmark::DoNotOptimize(q);
        // For "1234,56" the first pattern must not match and the next three must. The && chain
        // stops at the first failure, so a value that fails early would skip later compiles and
        // make this side look cheaper.
        bool ok = !Pattern(ZAHL_MIT_PLUS_KOMMA).matches(wert);
        ok = ok && Pattern(ZAHL_KOMMA).matches(wert);
        ok = ok && Pattern("[-]?[0-9]+,[0-9]{2,2}").matches(wert);
        // Only the part before the comma is matched, here "1234" with 4 of up to 12 digits.
        // Without a comma, find gives npos and substr keeps the whole text.
        ok = ok && Pattern("[-]?[0-9]{1,12}").matches(std::string_view(wert).substr(0, wert.find(',')));
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_ZahlPruefeFormalUebersetztJedesMal);

void BM_LegalCharTester(benchmark::State& state) {
    std::unordered_set<unsigned short> zeichen;
    for (unsigned c = 0x20; c <= 0x7E; ++c) {
        zeichen.insert(static_cast<unsigned short>(c));
    }
    // This second range covers the umlauts and sharp s of the text, such as U+00E4 for the bytes
    // C3 A4.
    for (unsigned c = 0xBF; c <= 0xFF; ++c) {
        zeichen.insert(static_cast<unsigned short>(c));
    }
    const LegalCharTester tester(&zeichen);
    std::string text;
    while (text.size() < 1000) {
        // The literal is split after \x9F because the following e is a hex digit and would
        // otherwise be read as part of the escape.
        text +=
            "Gesellschaft mit beschr\xC3\xA4nkter Haftung, Stra\xC3\x9F"
            "e 12, 80331 M\xC3\xBCnchen. ";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tester.istZulaessig(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // Bytes times iterations over the elapsed time, inverted to time per byte: 1,000 bytes in 2 us
    // give 2 ns.
    state.counters["ns_per_byte"] = benchmark::Counter(
        static_cast<double>(text.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LegalCharTester);

}  // namespace
