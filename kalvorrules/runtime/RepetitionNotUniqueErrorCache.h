#pragma once

// The result of one uniqueness scan over the occurrences of a repeated
// group: the index tuples of the occurrences whose keys repeat (or may
// repeat) another occurrence's, each with the tuples it was paired with and
// itself, and whether the scan has been done. One cache lives for one
// execution of a uniqueness rule.

#include "kalvorrules/runtime/IndexVektor.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace kalvorrules_48_0 {

struct IndexVektorHash {
    std::size_t operator()(const IndexVektor& v) const noexcept;
};

class RepetitionNotUniqueErrorCache {
public:
    using TupelMenge = std::unordered_set<IndexVektor, IndexVektorHash>;

    RepetitionNotUniqueErrorCache() = default;
    RepetitionNotUniqueErrorCache(const RepetitionNotUniqueErrorCache&) = delete;
    RepetitionNotUniqueErrorCache& operator=(const RepetitionNotUniqueErrorCache&) = delete;
    virtual ~RepetitionNotUniqueErrorCache() = default;

    // Gives a and b an entry each (when they have none) and puts a and b
    // into both entries.
    void vermerkePaar(const IndexVektor& a, const IndexVektor& b);
    // The same as vermerkePaar for every two of the tuples. Tuples without an
    // entry so far share one set, so that a key repeated by n occurrences
    // costs n entries, not n * n.
    void vermerkeGruppe(const std::vector<IndexVektor>& tupel);
    // The tuple has an entry.
    bool istDoppelt(const IndexVektor& tupel) const { return eintraege_.count(tupel) != 0; }
    // The tuples the tuple was recorded with, itself among them; null
    // without an entry.
    const TupelMenge* getPartner(const IndexVektor& tupel) const;
    // Empties the cache and clears the scanned flag.
    void clear();

    bool istGeprueft() const noexcept { return geprueft_; }
    void setGeprueft(bool geprueft) noexcept { geprueft_ = geprueft; }

    // What the scan of a partial run could not read (fields of occurrences
    // the given fields do not hold): an occurrence it found no repetition
    // for lacks it.
    const std::set<std::string>& getUngelesen() const noexcept { return ungelesen_; }
    void setUngelesen(std::set<std::string> namen) { ungelesen_ = std::move(namen); }

    std::size_t anzahlEintraege() const noexcept { return eintraege_.size(); }
    // Every entry in tuple order: f(tuple, set of partners).
    template <class F>
    void fuerAlle(F f) const {
        for (const auto& [tupel, menge] : eintraege_) {
            f(tupel, *menge);
        }
    }

private:
    // The entry's set for writing: created when missing, copied first when
    // another entry shares it.
    TupelMenge& eigeneMenge(const IndexVektor& tupel);

    std::map<IndexVektor, std::shared_ptr<TupelMenge>> eintraege_;
    bool geprueft_ = false;
    std::set<std::string> ungelesen_;
};

}  // namespace kalvorrules_48_0
