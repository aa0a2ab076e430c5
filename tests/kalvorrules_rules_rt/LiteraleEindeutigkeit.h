#pragma once

// The uniqueness scan in its literal form: every row's key compared with
// the keys of all rows before it. The reference of the differential test
// and of the benchmark.

#include "kalvorrules/runtime/RegelZugriff.h"

#include <utility>
#include <vector>

namespace kalvorrules_48_0::test {

inline void quadratischePruefung(RuntimeData& d, const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                                 const std::vector<int>& ebenen, RepetitionNotUniqueErrorCache& cache, int position) {
    using namespace regellaufzeit;
    const IterationsBereich bereich = eindeutigkeitsBereich(d, zustand, ebenen, position);
    std::vector<std::pair<IndexVektor, Schluessel>> gesehen;
    for (auto it = bereich.begin(); it.hasNext();) {
        const IterationState zeile = it.next();
        Schluessel k = sammleSchluessel(d, zeile, refs);
        if (k.empty()) {
            continue;
        }
        for (const auto& [tupel, frueher] : gesehen) {
            if (vergleicheSchluessel(frueher, k) != ValidationResult::False) {
                cache.vermerkePaar(tupel, zeile.getIndizes());
            }
        }
        gesehen.emplace_back(zeile.getIndizes(), std::move(k));
    }
    cache.setGeprueft(true);
}

}  // namespace kalvorrules_48_0::test
