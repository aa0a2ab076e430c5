#include "kalvorrules/runtime/FlacheHashtabelle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

// Every key in one probe chain: finding, refusing a second insert and
// growing must compare keys, not slots or hashes.
struct EinHash {
    std::size_t operator()(const std::string&) const noexcept { return 7; }
};

TEST(FlacheHashtabelle, KeysThatShareAHashStayApartThroughGrowth) {
    FlacheHashtabelle<std::string, int, EinHash> t;
    std::vector<const std::string*> adressen;
    for (int i = 0; i < 100; ++i) {
        const auto [e, neu] = t.emplace("k" + std::to_string(i), i);
        ASSERT_TRUE(neu);
        adressen.push_back(&e->first);
    }
    EXPECT_EQ(t.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        const auto* e = t.finde("k" + std::to_string(i));
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->second, i);
        // Entries keep their address while the slots grow.
        EXPECT_EQ(&e->first, adressen[static_cast<std::size_t>(i)]);
    }
    const auto [e, neu] = t.emplace("k42", -1);
    EXPECT_FALSE(neu);
    EXPECT_EQ(e->second, 42);
    EXPECT_EQ(t.finde("k100"), nullptr);
    EXPECT_EQ(t.size(), 100u);
}

TEST(FlacheHashtabelle, AnEmptyOrReservedTableFindsNothing) {
    FlacheHashtabelle<std::string, int, std::hash<std::string>> t;
    EXPECT_EQ(t.finde("a"), nullptr);
    t.reserve(1000);
    EXPECT_EQ(t.finde("a"), nullptr);
    t.emplace("a", 1);
    t.reserve(4);  // never shrinks
    ASSERT_NE(t.finde("a"), nullptr);
    EXPECT_EQ(t.finde("a")->second, 1);
}

}  // namespace
}  // namespace kalvorrules_48_0
