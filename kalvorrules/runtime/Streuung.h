#pragma once

// The pieces every open-addressing table of the engine shares: the bit
// mixer that spreads a hash over the low bits a slot is chosen by, and the
// re-insertion of occupied slots into a larger power-of-two array.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kalvorrules_48_0 {

// Mixes a 64-bit value so that every bit of it reaches the low bits the
// slot is chosen by.
inline std::uint64_t mischeBits(std::uint64_t x) noexcept {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Moves the occupied slots (nummer != 0) into `groesse` slots, a power of
// two, by linear probing from their hash.
template <class Platz>
void verteileNeu(std::vector<Platz>& plaetze, std::size_t groesse) {
    std::vector<Platz> neu(groesse);
    const std::size_t maske = groesse - 1;
    for (const Platz& p : plaetze) {
        if (p.nummer != 0) {
            std::size_t i = p.hash & maske;
            while (neu[i].nummer != 0) {
                i = (i + 1) & maske;
            }
            neu[i] = p;
        }
    }
    plaetze.swap(neu);
}

}  // namespace kalvorrules_48_0
