#pragma once

// The engine clock fixed for the VAT number tests: 15 June 2026, noon UTC,
// unless a test names another time.

#include "kalvorrules/runtime/GermanClock.h"

#include <cstdint>
#include <optional>

namespace kalvorrules_48_0::test {

constexpr std::int64_t kMitte2026 = 1781524800;  // 2026-06-15 12:00 UTC

class FesteUhr {
public:
    explicit FesteUhr(std::int64_t sekunden = kMitte2026)
        : quelle_([sekunden] { return std::optional<std::int64_t>(sekunden); }) {}

private:
    GermanClock::QuelleSetzen quelle_;
};

}  // namespace kalvorrules_48_0::test
