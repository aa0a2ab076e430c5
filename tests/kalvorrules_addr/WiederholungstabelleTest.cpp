#include "kalvorrules/runtime/RtInternalIdentifier.h"
#include "kalvorrules/runtime/Wiederholungstabelle.h"

#include <gtest/gtest.h>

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
