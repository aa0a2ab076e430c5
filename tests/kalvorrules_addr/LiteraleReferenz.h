/*
 * Produces expected answers by brute force. Rows are first recorded in the table with collect; the
 * odometer then finds its first tuple in the constructor, and each advance looks for the next one
 * ahead of the caller. Checked candidates go through hasRepetition, which may add wildcard copies,
 * so probing changes the table. All rows have to be collected before the first probe at a
 * placeholder level, since the copies for a level are made once.
 */
#pragma once

// Straightforward implementations of the repetition table and the tuple
// walk, written as plainly as their definitions read: one hash set of key
// vectors per key length, the wildcard spread by copying every key, and an
// odometer that probes every candidate. The differential tests and the
// benchmark compare the engine against them.

#include "kalvorrules/runtime/IterationsBereich.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace kalvorrules_48_0::literal {

struct VektorHash {
    std::size_t operator()(const std::vector<int>& v) const noexcept {
        // Folding each entry into the running hash makes their order count. Collisions cost time
        // only, because the set compares the vectors themselves.
        std::size_t h = 0;
        for (int x : v) {
            h ^= std::hash<int>{}(x) + 0x9e3779b9 + (h << 6) + (h >> 2);
        }
        return h;
    }
};

class Wiederholungstabelle {
public:
    // Records every prefix along with the full tuple, the one of length k in ebenen[k - 1]: {-2,
    // 3, 1} also stores {-2} and {-2, 3}. An empty tuple leaves no trace.
    void collect(const std::vector<int>& voll) {
        for (std::size_t k = 1; k <= voll.size(); ++k) {
            if (ebenen.size() < k) {
                ebenen.resize(k);
            }
            ebenen[k - 1].insert(std::vector<int>(voll.begin(), voll.begin() + static_cast<std::ptrdiff_t>(k)));
        }
    }
    bool contains(const std::vector<int>& key) const {
        return !key.empty() && ebenen.size() >= key.size() && ebenen[key.size() - 1].count(key) != 0;
    }
    bool hasRepetition(const std::vector<int>& key, int position) {
        if (position < 0) {
            return contains(key);
        }
        std::vector<int> q = key;
        // Levels are counted without the leading entry, hence the + 1. For level 0 the key {-2, 1,
        // 4} becomes {-2, -4, 4} and matches a recorded {-2, 2, 4}. A key that ends at the
        // placeholder, such as {-2, 1}, is looked up as it stands.
        const int p = position + 1;
        if (static_cast<int>(key.size()) > position + 2) {
            q[static_cast<std::size_t>(p)] = -4;
        }
        if (expandiert.count(p) == 0) {
            expandWildcard(p);
            expandiert.insert(p);
        }
        return contains(q);
    }
    void expandWildcard(int p) {
        for (std::size_t j = static_cast<std::size_t>(p); j < ebenen.size(); ++j) {
            // Collected separately, since inserting into the set while iterating over it may
            // rehash and invalidate the iterator.
            std::vector<std::vector<int>> neu;
            for (const std::vector<int>& k : ebenen[j]) {
                std::vector<int> c = k;
                c[static_cast<std::size_t>(p)] = -4;
                neu.push_back(c);
            }
            ebenen[j].insert(neu.begin(), neu.end());
        }
    }

    std::vector<std::unordered_set<std::vector<int>, VektorHash>> ebenen;
    std::set<int> expandiert;
};

// The odometer over the bounds of a range, probing every candidate against
// a literal table (null: no existence check). Every candidate but the lower
// bound of a fresh start is checked; after a position moves, the positions
// behind it start fresh.
class Odometer {
public:
    Odometer(std::vector<int> unter, std::vector<int> ober, Wiederholungstabelle* tabelle, int platzhalter,
             const ISchluesselQuelle* quelle = nullptr, std::vector<std::string> namen = {},
             std::string festerName = std::string())
        : unter_(std::move(unter)),
          ober_(std::move(ober)),
          tabelle_(tabelle),
          platzhalter_(platzhalter),
          quelle_(quelle),
          namen_(std::move(namen)),
          festerName_(std::move(festerName)) {
        const auto it = std::find(unter_.begin(), unter_.end(), -6);
        marker_ = it == unter_.end() ? -1 : static_cast<int>(it - unter_.begin());
        tupel_ = unter_;
        hat_ = schalte(0, true);
    }

    bool hasNext() const { return hat_; }
    // The current tuple and key, then advances.
    std::pair<std::vector<int>, std::string> next() {
        if (!hat_) {
            throw std::runtime_error("NoSuchElement");
        }
        auto r = std::make_pair(tupel_, schluessel_);
        // An empty tuple is handed out once; schalte would report success for it every time.
        hat_ = !tupel_.empty() && schalte(0, false);
        return r;
    }
    // Advances without handing out the tuple.
    void weiter() {
        if (!hat_) {
            throw std::runtime_error("NoSuchElement");
        }
        hat_ = !tupel_.empty() && schalte(0, false);
    }
    const std::vector<int>& tupel() const { return tupel_; }
    std::vector<std::pair<std::vector<int>, std::string>> alle() {
        std::vector<std::pair<std::vector<int>, std::string>> v;
        while (hasNext()) {
            v.push_back(next());
        }
        return v;
    }

private:
    bool existiert(std::size_t ebene) {
        if (tabelle_ == nullptr) {
            return true;
        }
        std::vector<int> praefix(tupel_.begin(), tupel_.begin() + static_cast<std::ptrdiff_t>(ebene) + 1);
        if (marker_ >= 0 && static_cast<std::size_t>(marker_) <= ebene) {
            praefix[static_cast<std::size_t>(marker_)] = -4;
        }
        // hasRepetition adds 1 again, so marker_ - 1 lands on the marker's own position. A marker
        // takes precedence over the placeholder level.
        const int level = marker_ >= 0 ? marker_ - 1 : platzhalter_;
        return tabelle_->hasRepetition(praefix, level);
    }

    // Sets the positions from ebene on to their next valid combination by backtracking. With
    // frisch they start at their lower bounds, otherwise they move on from the current tuple.
    // False means they are exhausted and the position before must move.
    bool schalte(std::size_t ebene, bool frisch) {
        const std::size_t n = tupel_.size();
        if (ebene == n) {
            return true;
        }
        // Deeper positions move first, so the last one runs fastest. The length test stops before
        // n, where the call would report success without moving anything.
        if (!frisch && ebene + 1 < n && schalte(ebene + 1, false)) {
            return true;
        }
        if (static_cast<int>(ebene) != marker_) {
            // Counted in 64 bits, so that stepping past an upper bound at the int limit does not
            // overflow.
            std::int64_t k = frisch ? unter_[ebene] : static_cast<std::int64_t>(tupel_[ebene]) + 1;
            bool pruefen = !frisch;
            for (; k <= ober_[ebene]; ++k) {
                tupel_[ebene] = static_cast<int>(k);
                if (pruefen && !existiert(ebene)) {
                    continue;
                }
                if (schalte(ebene + 1, true)) {
                    return true;
                }
                pruefen = true;
            }
            return false;
        }
        std::size_t start = 0;
        if (frisch) {
            // The keys may depend on the positions before the marker, so the list is built anew on
            // each fresh start. A fixed name wins over the source; with neither, the list is empty
            // and the level yields nothing.
            liste_ = !festerName_.empty() ? std::vector<std::string>{festerName_}
                     : quelle_ != nullptr ? quelle_->schluessel(namen_, IndexVektor(tupel_))
                                          : std::vector<std::string>{};
            schluessel_.clear();
        } else if (!schluessel_.empty()) {
            // Resumes behind the current key by searching for it, so the keys of a list have to be
            // distinct.
            const auto it = std::find(liste_.begin(), liste_.end(), schluessel_);
            if (it == liste_.end()) {
                throw std::runtime_error("Current value not in iteration interval?!?");
            }
            start = static_cast<std::size_t>(it - liste_.begin()) + 1;
        }
        for (std::size_t i = start; i < liste_.size(); ++i) {
            // The key stays out of tupel_, which keeps -6 at the marker, and is not itself checked
            // against the table.
            schluessel_ = liste_[i];
            if (schalte(ebene + 1, true)) {
                return true;
            }
        }
        return false;
    }

    std::vector<int> unter_;
    std::vector<int> ober_;
    Wiederholungstabelle* tabelle_;
    int platzhalter_;
    const ISchluesselQuelle* quelle_;
    std::vector<std::string> namen_;
    std::string festerName_;
    int marker_ = -1;
    std::vector<int> tupel_;
    std::string schluessel_;
    std::vector<std::string> liste_;
    bool hat_ = false;
};

}  // namespace kalvorrules_48_0::literal
