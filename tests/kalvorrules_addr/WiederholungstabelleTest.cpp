#include "kalvorrules/runtime/RtInternalIdentifier.h"
#include "kalvorrules/runtime/Wiederholungstabelle.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using K = IndexVektor;

TEST(Wiederholungstabelle, RecordsEveryPrefix) {
    Wiederholungstabelle t;
    t.collectRepetitions(RtInternalIdentifier("E1", {3, 1}, -2));
    EXPECT_TRUE(t.contains(K{-2}));
    EXPECT_TRUE(t.contains(K{-2, 3}));
    EXPECT_TRUE(t.contains(K{-2, 3, 1}));
    EXPECT_FALSE(t.contains(K{-2, 4}));
    EXPECT_FALSE(t.contains(K{-2, 3, 1, 1}));
    EXPECT_FALSE(t.contains(K{}));
    EXPECT_EQ(Wiederholungstabelle::praefix(RtInternalIdentifier("E1", {3, 1}, -2), 2), (K{-2, 3}));
    EXPECT_EQ(Wiederholungstabelle::praefix(RtInternalIdentifier("E1", {3, 1}, -2), 9), (K{-2, 3, 1}));
    EXPECT_EQ(t.getMaxLaenge(), 3u);
}

// Keys of few distinct elements, loaded in any order, again and again and
// as prefixes of keys loaded before or after: the table holds exactly
// every prefix of every key loaded.
TEST(Wiederholungstabelle, JederPraefixGleichWelcheFolge) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 gen(seed);
        const auto zahl = [&gen](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
        Wiederholungstabelle t;
        std::set<std::vector<int>> praefixe;
        std::vector<std::vector<int>> geladen;
        for (int n = zahl(1, 400); n > 0; --n) {
            std::vector<int> k;
            if (!geladen.empty() && zahl(1, 3) == 1) {
                // A key loaded before, or one of its prefixes.
                k = geladen[static_cast<std::size_t>(zahl(0, static_cast<int>(geladen.size()) - 1))];
                k.resize(static_cast<std::size_t>(zahl(1, static_cast<int>(k.size()))));
            } else {
                for (int i = zahl(1, 5); i > 0; --i) {
                    k.push_back(zahl(-2, 3));
                }
            }
            t.fuegeEin(k.data(), k.size());
            geladen.push_back(k);
            for (std::size_t l = 1; l <= k.size(); ++l) {
                praefixe.emplace(k.begin(), k.begin() + static_cast<std::ptrdiff_t>(l));
            }
        }
        // Every key of up to five elements from the same few.
        std::vector<int> k;
        const auto pruefe = [&](auto&& selbst) -> void {
            if (!k.empty()) {
                ASSERT_EQ(t.contains(k.data(), k.size()), praefixe.count(k) != 0) << ::testing::PrintToString(k);
            }
            if (k.size() == 5) {
                return;
            }
            for (int e = -2; e <= 3; ++e) {
                k.push_back(e);
                selbst(selbst);
                k.pop_back();
            }
        };
        pruefe(pruefe);
    }
}

TEST(Wiederholungstabelle, WildcardsFollowTheExpansionHistory) {
    Wiederholungstabelle t;
    t.collectRepetitions(RtInternalIdentifier("E1", {3, 1}, -2));
    t.collectRepetitions(RtInternalIdentifier("E1", {5, 2, 7, 1}, -2));

    // A -4 at a position that was never spread matches nothing.
    EXPECT_FALSE(t.contains(K{-2, -4, 1}));
    EXPECT_FALSE(t.hasRepetition(K{-2, -4, 1}, -1));
    // Level 0 turns (-2, 9, 1) into (-2, -4, 1) and spreads position 1.
    EXPECT_TRUE(t.hasRepetition(K{-2, 9, 1}, 0));
    EXPECT_TRUE(t.istExpandiert(1));
    EXPECT_TRUE(t.contains(K{-2, -4, 1}));  // found from now on
    EXPECT_FALSE(t.hasRepetition(K{-2, 9, 3}, 0));
    // The last element is never replaced, but the position is spread all the same.
    EXPECT_FALSE(t.hasRepetition(K{-2, 4}, 0));
    EXPECT_TRUE(t.hasRepetition(K{-2, 3}, 0));
    EXPECT_FALSE(t.istExpandiert(2));
    EXPECT_TRUE(t.hasRepetition(K{-2, 3}, 1));  // (-2, 3) has no element at 2: a plain lookup
    EXPECT_TRUE(t.istExpandiert(2));
    // Both spread positions combine.
    EXPECT_TRUE(t.contains(K{-2, -4, -4, 7}));
    EXPECT_TRUE(t.contains(K{-2, 5, -4}));
    EXPECT_FALSE(t.contains(K{-2, 3, -4, 7}));
    EXPECT_FALSE(t.contains(K{-2, -4, 2, -4}));  // position 3 not spread
    // A key longer than every loaded key.
    EXPECT_FALSE(t.hasRepetition(K{-2, 5, 2, 7, 1, 1}, 0));
    EXPECT_EQ(t.getExpandiert(), (std::set<int>{1, 2}));
}

TEST(Wiederholungstabelle, LevelZeroAsksForAnyTopLevelInstance) {
    Wiederholungstabelle t;
    EXPECT_FALSE(t.hasRepetition(K{-2, -4}, 0));
    Wiederholungstabelle t2;
    t2.collectRepetitions(RtInternalIdentifier("E1", {2, 1}, -2));
    // (-2, -4) has two elements: nothing is replaced, but -4 at the spread
    // position 1 matches any instance.
    EXPECT_TRUE(t2.hasRepetition(K{-2, -4}, 0));
    EXPECT_FALSE(t2.hasRepetition(K{-3, -4}, 0));
}

TEST(Wiederholungstabelle, FarPositionsWithoutProjection) {
    // Keys deeper than the projection masks reach are matched recursively.
    std::vector<int> lang(70, 1);
    lang[0] = -2;
    Wiederholungstabelle t;
    t.fuegeEin(lang.data(), lang.size());
    std::vector<int> frage = lang;
    frage[66] = -4;
    EXPECT_FALSE(t.contains(frage.data(), frage.size()));
    EXPECT_TRUE(t.hasRepetition(frage.data(), frage.size(), 65));  // element 66 spread, then found as -4
    EXPECT_TRUE(t.contains(frage.data(), frage.size()));
    frage[67] = 2;
    EXPECT_FALSE(t.contains(frage.data(), frage.size()));
}

}  // namespace
}  // namespace kalvorrules_48_0
