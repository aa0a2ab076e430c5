#pragma once

// A hash table for the loading paths of one run (the instance index, the
// group instances of the formal check, the writer's groups): open addressing
// with linear probing over a power-of-two array of slots that hold the hash
// and the entry's number, the entries themselves in blocks that never move.
// An insert costs no node of its own and no rehash of the entries; a probe
// compares hashes before it touches an entry. Entries are never removed.

#include "kalvorrules/runtime/Streuung.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

template <class Schluessel, class Wert, class Hash, class Gleich = std::equal_to<Schluessel>>
class FlacheHashtabelle {
public:
    using Eintrag = std::pair<const Schluessel, Wert>;

    FlacheHashtabelle() = default;
    FlacheHashtabelle(const FlacheHashtabelle&) = delete;
    FlacheHashtabelle& operator=(const FlacheHashtabelle&) = delete;

    std::size_t size() const noexcept { return eintraege_.size(); }
    bool empty() const noexcept { return eintraege_.empty(); }

    // Room for n entries without growing.
    void reserve(std::size_t n) {
        std::size_t groesse = 16;
        while (groesse < 2 * n) {
            groesse *= 2;
        }
        if (groesse > plaetze_.size()) {
            baueNeu(groesse);
        }
    }

    // The entry of the key, or null.
    Eintrag* finde(const Schluessel& schluessel) noexcept {
        if (eintraege_.empty()) {
            return nullptr;
        }
        const std::uint64_t h = streue(schluessel);
        const std::size_t maske = plaetze_.size() - 1;
        for (std::size_t i = h & maske;; i = (i + 1) & maske) {
            const Platz& p = plaetze_[i];
            if (p.nummer == 0) {
                return nullptr;
            }
            if (p.hash == h && gleich_(eintraege_[p.nummer - 1].first, schluessel)) {
                return &eintraege_[p.nummer - 1];
            }
        }
    }
    const Eintrag* finde(const Schluessel& schluessel) const noexcept {
        return const_cast<FlacheHashtabelle*>(this)->finde(schluessel);
    }

    // The entry of the key, entered with `wert` when absent; true when new.
    // Entries keep their address for the table's life.
    std::pair<Eintrag*, bool> emplace(const Schluessel& schluessel, Wert wert) {
        if (2 * (eintraege_.size() + 1) > plaetze_.size()) {
            baueNeu(plaetze_.empty() ? 16 : 2 * plaetze_.size());
        }
        const std::uint64_t h = streue(schluessel);
        const std::size_t maske = plaetze_.size() - 1;
        std::size_t i = h & maske;
        for (;; i = (i + 1) & maske) {
            const Platz& p = plaetze_[i];
            if (p.nummer == 0) {
                break;
            }
            if (p.hash == h && gleich_(eintraege_[p.nummer - 1].first, schluessel)) {
                return {&eintraege_[p.nummer - 1], false};
            }
        }
        eintraege_.emplace_back(schluessel, std::move(wert));
        plaetze_[i] = Platz{h, static_cast<std::uint32_t>(eintraege_.size())};
        return {&eintraege_.back(), true};
    }

    // Every entry in the order of insertion.
    template <class F>
    void fuerAlle(F f) {
        for (Eintrag& e : eintraege_) {
            f(e);
        }
    }

private:
    struct Platz {
        std::uint64_t hash = 0;
        // The entry's number + 1; 0 for an empty slot.
        std::uint32_t nummer = 0;
    };

    std::uint64_t streue(const Schluessel& schluessel) const noexcept {
        return mischeBits(static_cast<std::uint64_t>(hash_(schluessel)));
    }

    void baueNeu(std::size_t groesse) { verteileNeu(plaetze_, groesse); }

    std::vector<Platz> plaetze_;
    std::deque<Eintrag> eintraege_;
    Hash hash_;
    Gleich gleich_;
};

}  // namespace kalvorrules_48_0
