/*
 * Remembers which index tuples clash on their key, as a map from each tuple to a set of its
 * partners. Entries written together as a fresh group point to one shared set, and a set is copied
 * only when one of its entries has to grow. Both write paths keep the rule that a tuple is a
 * member of its own entry's set.
 */
#include "kalvorrules/runtime/RepetitionNotUniqueErrorCache.h"

#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <cstdint>

namespace kalvorrules_48_0 {

std::size_t IndexVektorHash::operator()(const IndexVektor& v) const noexcept {
    std::uint64_t h = v.size();
    for (int i : v) {
        // The cast keeps a negative index at 32 bits before mixing: -1 enters as 4294967295, not
        // sign-extended.
        h = hash_detail::kombiniere(h, hash_detail::mische(static_cast<std::uint32_t>(i)));
    }
    return static_cast<std::size_t>(h);
}

RepetitionNotUniqueErrorCache::TupelMenge& RepetitionNotUniqueErrorCache::eigeneMenge(const IndexVektor& tupel) {
    std::shared_ptr<TupelMenge>& menge = eintraege_[tupel];
    if (!menge) {
        menge = std::make_shared<TupelMenge>();
    } else if (menge.use_count() > 1) {
        // Detaches this entry so that the other holders stay unchanged. With x and y sharing {x,
        // y}, recording the pair (y, z) leaves x at {x, y}, turns y into {x, y, z} and gives z {y,
        // z}.
        menge = std::make_shared<TupelMenge>(*menge);
    }
    return *menge;
}

void RepetitionNotUniqueErrorCache::vermerkePaar(const IndexVektor& a, const IndexVektor& b) {
    TupelMenge& beiA = eigeneMenge(a);
    beiA.insert(a);
    beiA.insert(b);
    TupelMenge& beiB = eigeneMenge(b);
    beiB.insert(a);
    beiB.insert(b);
}

void RepetitionNotUniqueErrorCache::vermerkeGruppe(const std::vector<IndexVektor>& tupel) {
    if (tupel.size() < 2) {
        return;
    }
    bool neu = true;
    for (const IndexVektor& t : tupel) {
        neu = neu && eintraege_.count(t) == 0;
    }
    // One tuple with an entry is enough to go pair by pair, because the emplace below would leave
    // that entry as it is and lose its new partners.
    if (!neu) {
        for (std::size_t spaeter = 1; spaeter < tupel.size(); ++spaeter) {
            for (std::size_t frueher = 0; frueher < spaeter; ++frueher) {
                vermerkePaar(tupel[frueher], tupel[spaeter]);
            }
        }
        return;
    }
    auto menge = std::make_shared<TupelMenge>(tupel.begin(), tupel.end());
    for (const IndexVektor& t : tupel) {
        eintraege_.emplace(t, menge);
    }
}

// The pointer belongs to the cache: clear() ends its validity, and a later vermerkePaar may give
// the entry a different set.
const RepetitionNotUniqueErrorCache::TupelMenge* RepetitionNotUniqueErrorCache::getPartner(
    const IndexVektor& tupel) const {
    const auto it = eintraege_.find(tupel);
    return it == eintraege_.end() ? nullptr : it->second.get();
}

void RepetitionNotUniqueErrorCache::clear() {
    eintraege_.clear();
    geprueft_ = false;
    ungelesen_.clear();
}

}  // namespace kalvorrules_48_0
