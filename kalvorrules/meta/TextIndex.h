// A hash index from texts to values for tables that are filled once and then
// only read: open addressing over a power-of-two table sized for all entries
// in advance, so that a lookup is one hash and, in the usual case, one probe,
// and never allocates. The keys are views; their texts must outlive the index.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kalvorrules_48_0 {

template <typename T>
class TextIndex {
public:
    // Room for up to `anzahl` keys; the values are value-initialised and
    // keep their addresses for the life of the index.
    explicit TextIndex(std::size_t anzahl = 0) {
        std::size_t groesse = 16;
        while (groesse < 2 * anzahl) {
            groesse *= 2;
        }
        slots_.assign(groesse, Slot{0, kFrei});
        maske_ = groesse - 1;
        eintraege_.reserve(anzahl);
    }

    // The value under the key, entered on first use. Throws
    // std::length_error beyond the size given at construction.
    T& operator[](std::string_view key) {
        const std::uint64_t h = hash(key);
        for (std::size_t i = h & maske_;; i = (i + 1) & maske_) {
            Slot& s = slots_[i];
            if (s.index == kFrei) {
                if (eintraege_.size() == eintraege_.capacity()) {
                    throw std::length_error("TextIndex: more keys than announced");
                }
                s.hash = static_cast<std::uint32_t>(h >> 32);
                s.index = static_cast<std::uint32_t>(eintraege_.size());
                eintraege_.push_back(Eintrag{key, T{}});
                return eintraege_.back().wert;
            }
            if (s.hash == static_cast<std::uint32_t>(h >> 32) && eintraege_[s.index].key == key) {
                return eintraege_[s.index].wert;
            }
        }
    }

    // Null for a key that was never entered.
    const T* finde(std::string_view key) const {
        const std::uint64_t h = hash(key);
        const auto oben = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = h & maske_;; i = (i + 1) & maske_) {
            const Slot& s = slots_[i];
            if (s.index == kFrei) {
                return nullptr;
            }
            if (s.hash == oben) {
                const Eintrag& e = eintraege_[s.index];
                if (e.key.size() == key.size() && std::memcmp(e.key.data(), key.data(), key.size()) == 0) {
                    return &e.wert;
                }
            }
        }
    }

    std::size_t size() const { return eintraege_.size(); }

    // From the length and three eight-byte windows (start, middle, end):
    // constant time for long paths, whose texts differ mostly at their
    // ends; a full comparison decides every hit.
    static std::uint64_t hash(std::string_view text) {
        const std::size_t n = text.size();
        const char* p = text.data();
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::uint64_t c = 0;
        if (n >= 8) {
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + n - 8, 8);
            std::memcpy(&c, p + n / 2 - 4, 8);
        } else {
            std::memcpy(&a, p, n);
        }
        std::uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xFF51AFD7ED558CCDull) ^ (c * 0xC4CEB9FE1A85EC53ull) ^ n;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return h;
    }

private:
    static constexpr std::uint32_t kFrei = 0xFFFFFFFFu;
    // The upper half of the hash and the place of the entry: small, so that
    // the probed part of the table stays in the cache.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t index;
    };
    struct Eintrag {
        std::string_view key;
        T wert;
    };

    std::vector<Slot> slots_;
    std::vector<Eintrag> eintraege_;  // never reallocated after construction
    std::size_t maske_ = 0;
};

}  // namespace kalvorrules_48_0
