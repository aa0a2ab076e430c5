#pragma once

// The hash the value table files an address (name, Usb, indices) under, in
// parts: a start from the name's hash (hash_detail::text) and the number of
// indices, one term per position (0 the Usb, k the k-th index), summed, and
// one mix of the sum. As the terms are summed, a caller that knows some
// components ahead (a field reference's fixed ones) adds their terms once
// and only the rest at each lookup; the order the terms are added in does
// not matter.

#include "kalvorrules/runtime/Streuung.h"

#include <cstddef>
#include <cstdint>

namespace kalvorrules_48_0 {
namespace adresshash {

// Odd factors without a linear relation to each other, one per position, so
// that values swapped between positions or moved by a small step hash
// apart.
inline constexpr std::size_t kFaktoren = 17;
inline constexpr std::uint64_t kFaktor[kFaktoren] = {
    0x9417034723148989ULL, 0xdd555950609dfe03ULL, 0xdbafb150deb12801ULL, 0x7e789b2e6c442cb7ULL, 0xf41e5636c7e4f8c5ULL,
    0x0959d150f8fba7e5ULL, 0xa97316f13cdb9eebULL, 0x74cd8258f9520069ULL, 0x55c74a62e116868bULL, 0xd2f4c799a2023cbdULL,
    0xdf98cb79a37b51b9ULL, 0x396f5885524f3905ULL, 0xaf1d56386ca3b277ULL, 0xa9ffbe6b5104e85bULL, 0x6bd0c51b9fd533b3ULL,
    0x980ce91c50ab4b57ULL, 0x28ac395780fe62c5ULL};

inline std::uint64_t faktor(std::size_t position) noexcept {
    return position < kFaktoren ? kFaktor[position] : mischeBits(position) | 1;
}

inline std::uint64_t anfang(std::uint64_t namensHash, std::size_t n) noexcept {
    return namensHash ^ (static_cast<std::uint64_t>(n) * 0x9e3779b97f4a7c15ULL);
}

// The term of the value at the position.
inline std::uint64_t teil(std::size_t position, int wert) noexcept {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(wert)) * faktor(position);
}

inline std::uint64_t ende(std::uint64_t summe) noexcept { return mischeBits(summe); }

}  // namespace adresshash
}  // namespace kalvorrules_48_0
