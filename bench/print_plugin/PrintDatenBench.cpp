// Building the print data of a block with 500 and 2,000 SE participants of
// 40 fields each, participant numbers in reverse order, over the form's meta
// model (aim: at most 5 µs per block entry, the numbering included, the same
// at both sizes: the numbering's cost grows with the entries).

#include <benchmark/benchmark.h>

#include <boost/any.hpp>

#include <string>
#include <vector>

#include "comp/mirtzok2/adapters/CollectMetaFelder.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/print/PrintDaten.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "ubar_q35/FormValidator.h"

namespace {

using namespace kalvorrules_48_0;

constexpr std::size_t kFelder = 40;

mirt::zok2::ZOKDaten::Werte beteiligtenBlock(int beteiligte) {
    const IMetaDatenartVZApp& meta = *mirt::ubar_q35::getFormValidator()->getMeta();
    const auto* se = boost::any_cast<const IMetaContainer*>(meta.getWertParams("MetaContainer", {std::string("/SE")}));
    std::vector<const IMetaFeld*> felder;
    mirt::zok2::collectMetaFelder(se, felder);
    mirt::zok2::ZOKDaten::Werte werte;
    for (int b = 1; b <= beteiligte; ++b) {
        std::size_t n = 0;
        for (const IMetaFeld* f : felder) {
            const std::string& pfad = wertVon<schluessel::feld::PfadName>(*f);
            std::vector<int> indizes(mirt::zok2::ZOKIdentifier(pfad, true).getIndizes().size(), 1);
            indizes[0] = b;
            const std::string wert = pfad == "/SE/Beteiligter" ? std::to_string(beteiligte + 1 - b) : "1234,56";
            werte.fuegeEin(mirt::zok2::ZOKIdentifier(pfad, indizes, -2).view(), wert);
            if (++n == kFelder) break;
        }
    }
    return werte;
}

void BM_PrintDatenMitNummerierung(benchmark::State& state) {
    const auto vorlage = beteiligtenBlock(static_cast<int>(state.range(0)));
    IKRValidator* validator = mirt::ubar_q35::getFormValidator();
    mirt::zok2::ZOKErklDaten block;
    for (auto _ : state) {
        state.PauseTiming();
        block.setWerte(vorlage);
        state.ResumeTiming();
        mirt::zok2::PrintDaten daten(&block, 0, 1, validator, nullptr, "out.pdf", nullptr);
        benchmark::DoNotOptimize(&daten);
    }
    state.counters["zeit_pro_eintrag"] =
        benchmark::Counter(static_cast<double>(vorlage.size()) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["eintraege"] = static_cast<double>(vorlage.size());
}
BENCHMARK(BM_PrintDatenMitNummerierung)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
