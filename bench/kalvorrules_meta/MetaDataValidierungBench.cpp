// The validation lookups that the formal check asks per field value (isFeld,
// getFeldMaxIndices, getMaxUsb, getFormatDefinition, getUniqueName), by path
// and by unique name, over the form's 1,197 fields. Target: under 50 ns per
// query and at least 5 times faster than the same answers from
// std::map<std::string, ...> indexes, measured here as well.
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/MetaDatenartVZApp.h"
#include "kalvorrules/meta/MetaFeld.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace kalvorrules_48_0;
using mirt_q35_2022::Meta_mirt_q35_2022;

// Parallel lists: pfade[i] and uniqueNames[i] belong to the same field. MapIndex relies on this,
// so both have to be filled in step.
struct Namen {
    std::vector<std::string> pfade;
    std::vector<std::string> uniqueNames;
};

const Namen& namen() {
    static const Namen n = [] {
        Namen namen;
        // Work list for a walk over the container tree without recursion, seeded with the form's
        // top-level containers. It is a separate vector, so taking entries off leaves the model as
        // it is.
        std::vector<const IMetaContainer*> offen =
            wertVon<schluessel::formular::ContainerListe>(Meta_mirt_q35_2022::getInstance());
        while (!offen.empty()) {
            // The last entry is taken first, so the walk goes depth first. The pointer is copied
            // before pop_back removes its slot, and the children pushed below may then reallocate
            // the vector without harm.
            const IMetaContainer* c = offen.back();
            offen.pop_back();
            for (const IMetaContainer* kind : wertVon<schluessel::container::ContainerListe>(*c)) {
                offen.push_back(kind);
            }
            for (const IMetaFeld* f : wertVon<schluessel::container::FelderListe>(*c)) {
                namen.pfade.push_back(wertVon<schluessel::feld::PfadName>(*f));
                namen.uniqueNames.push_back(wertVon<schluessel::feld::UniqueName>(*f));
            }
        }
        return namen;
    }();
    return n;
}

// The same answers from ordered maps keyed by std::string.
struct MapIndex {
    // Apart from maxUsb, an entry only points into the form's model, so the index depends on the
    // singleton from getInstance staying alive.
    struct Feld {
        const IFormatDefinition* format;
        const std::vector<std::int32_t>* maxIndices;
        const std::string* uniqueName;
        std::int32_t maxUsb;
    };
    std::map<std::string, Feld> nachPfad;
    std::map<std::string, Feld> nachUniqueName;

    MapIndex() {
        const IMetaDataValidierung& m = Meta_mirt_q35_2022::getInstance().getMetaDataValidierung();
        // Files each field twice, under its path and under its unique name. On a repeated key
        // emplace keeps the first entry.
        for (std::size_t i = 0; i < namen().pfade.size(); ++i) {
            const std::string& name = namen().uniqueNames[i];
            const Feld f{m.getFormatDefinition(name), &m.getFeldMaxIndices(name), &m.getUniqueName(name),
                         m.getMaxUsb(name)};
            nachPfad.emplace(namen().pfade[i], f);
            nachUniqueName.emplace(name, f);
        }
    }
    const Feld* finde(const std::string& name) const {
        // A leading slash marks a path; other names, the empty one included, are looked up as
        // unique names.
        const auto& index = !name.empty() && name[0] == '/' ? nachPfad : nachUniqueName;
        const auto it = index.find(name);
        return it != index.end() ? &it->second : nullptr;
    }
};

// Five queries per name, as the formal check asks them.
void BM_MetaDataValidierung(benchmark::State& state, bool perPfad) {
    const IMetaDataValidierung& m = Meta_mirt_q35_2022::getInstance().getMetaDataValidierung();
    const std::vector<std::string>& liste = perPfad ? namen().pfade : namen().uniqueNames;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& name = liste[i];
        benchmark::DoNotOptimize(m.isFeld(name));
        // Only isFeld and this query see the name in the form under test. The other three always
        // use the unique name found here, so the path variant measures two path lookups and three
        // by unique name.
        const std::string& unique = m.getUniqueName(name);
        benchmark::DoNotOptimize(&m.getFeldMaxIndices(unique));
        benchmark::DoNotOptimize(m.getMaxUsb(unique));
        benchmark::DoNotOptimize(m.getFormatDefinition(unique));
        // Steps through all fields and wraps at the end, so the result is not that of a single
        // entry that stays in the processor cache; the comparison avoids a division in the timed
        // loop.
        i = i + 1 == liste.size() ? 0 : i + 1;
    }
    // Five items per pass make the reported rate one per query: 1,000 passes count as 5,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 5);
}

void BM_StdMap(benchmark::State& state, bool perPfad) {
    // Static, so both variants share one index and its construction stays outside the loop.
    static const MapIndex index;
    const std::vector<std::string>& liste = perPfad ? namen().pfade : namen().uniqueNames;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& name = liste[i];
        benchmark::DoNotOptimize(index.finde(name) != nullptr);
        // The result is used without a null test because each name in the list comes from namen(),
        // from which the index was filled. finde is called anew for every query to keep five
        // lookups per pass, as in BM_MetaDataValidierung.
        const std::string& unique = *index.finde(name)->uniqueName;
        benchmark::DoNotOptimize(index.finde(unique)->maxIndices);
        benchmark::DoNotOptimize(index.finde(unique)->maxUsb);
        benchmark::DoNotOptimize(index.finde(unique)->format);
        i = i + 1 == liste.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 5);
}

BENCHMARK_CAPTURE(BM_MetaDataValidierung, Pfad, true);
BENCHMARK_CAPTURE(BM_MetaDataValidierung, UniqueName, false);
BENCHMARK_CAPTURE(BM_StdMap, Pfad, true);
BENCHMARK_CAPTURE(BM_StdMap, UniqueName, false);

// Building the form's model, once per process in the plug-in.
void BM_ModellAufbau(benchmark::State& state) {
    for (auto _ : state) {
        // A separate object beside the singleton; its destruction at the end of each pass is timed
        // as well.
        const Meta_mirt_q35_2022 meta;
        benchmark::DoNotOptimize(&meta);
    }
}
BENCHMARK(BM_ModellAufbau)->Unit(benchmark::kMillisecond);

}  // namespace
