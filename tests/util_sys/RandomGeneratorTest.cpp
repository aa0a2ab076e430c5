// RandomGenerator: ranges and properties only, never a drawn value.

#include "util/RandomGenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace mirt::util {
namespace {

// Zero and the letter O are absent, which leaves 9 digits and 25 letters, 34 symbols in all. Z has
// to stay last, because CodesAvoidExcludedTexts cuts off the final symbol and expects codes made
// of Z alone.
const std::string kAlphabet = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";
const char kNoCode[] = "Es konnte kein Code ohne ausgeschlossene Texte erzeugt werden";

TEST(RandomGenerator, NextIntRangeAndError) {
    RandomGenerator g;
    // An empty interval (5, 5) and a reversed one (6, 5) must both throw, so max itself is not a
    // permitted result.
    for (const auto& [min, max] : {std::pair<int, int>{5, 5}, {6, 5}}) {
        try {
            g.nextInt(min, max);
            ADD_FAILURE() << "no exception";
        } catch (const std::range_error& e) {
            EXPECT_STREQ(e.what(), "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
        }
    }
    for (int i = 0; i < 1000; ++i) {
        // With max exclusive, the interval from 0 to 1 holds the single value 0.
        ASSERT_EQ(g.nextInt(0, 1), 0);
    }
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int v = g.nextInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    // The values are -3 to 2, six in all. With 10000 draws a missing value points to a wrong
    // range, not to bad luck.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomGenerator, NextStaysBelow2To31) {
    RandomGenerator g;
    std::set<unsigned> seen;
    bool upperHalf = false;
    for (int i = 0; i < 10000; ++i) {
        const unsigned v = g.next();
        ASSERT_LT(v, 1u << 31);
        // A value of at least 2^30 has bit 30 set. Without this check a generator delivering only
        // 30 bits would pass the upper bound above.
        upperHalf = upperHalf || v >= (1u << 30);
        seen.insert(v);
    }
    EXPECT_TRUE(upperHalf);
    // Among 10000 draws from 2^31 values repeats are rare, so allowing 99 of them keeps the test
    // stable yet still catches a short cycle.
    EXPECT_GT(seen.size(), 9900u);
}

TEST(RandomGenerator, CodesUseTheAlphabet) {
    ASSERT_EQ(std::string(RandomGenerator::kCodeAlphabet), kAlphabet);
    RandomGenerator g;
    std::set<char> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string code = g.generateCode(3);
        ASSERT_EQ(code.size(), 3u);
        for (const char c : code) {
            ASSERT_NE(kAlphabet.find(c), std::string::npos) << code;
            seen.insert(c);
        }
    }
    // 3000 symbols are drawn from 34, so each one should turn up; a gap means part of the alphabet
    // is unreachable.
    EXPECT_EQ(seen.size(), kAlphabet.size());
    EXPECT_EQ(g.generateCode(0), "");
    // Length 0 gives the empty code even with exclusions, and not the error for impossible codes.
    EXPECT_EQ(g.generateCode(0, {"1"}), "");
}

TEST(RandomGenerator, CodesAvoidExcludedTexts) {
    RandomGenerator g;
    // "1" and "A" rule out a symbol altogether, while "BC", "22" and "XYZ" forbid only that
    // sequence: B, C and 2 may still appear apart.
    const std::set<std::string> exclusions = {"1", "A", "BC", "22", "XYZ"};
    for (int i = 0; i < 500; ++i) {
        const std::string code = g.generateCode(4, exclusions);
        ASSERT_EQ(code.size(), 4u);
        for (const std::string& excluded : exclusions) {
            ASSERT_EQ(code.find(excluded), std::string::npos) << code;
        }
    }
    // With 33 symbols excluded only the 34th remains.
    std::set<std::string> allButZ;
    for (const char c : kAlphabet.substr(0, kAlphabet.size() - 1)) {
        allButZ.insert(std::string(1, c));
    }
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(g.generateCode(5, allButZ), "ZZZZZ");
    }
}

TEST(RandomGenerator, ImpossibleExclusionsRaise) {
    RandomGenerator g;
    std::set<std::string> everySymbol;
    for (const char c : kAlphabet) {
        everySymbol.insert(std::string(1, c));
    }
    try {
        g.generateCode(3, everySymbol);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // std::range_error derives from std::runtime_error, so this handler would also catch the
        // error of nextInt; the text tells the two apart.
        EXPECT_STREQ(e.what(), kNoCode);
    }
    // No single symbol is excluded, yet no code of two symbols can exist.
    std::set<std::string> everyPair;
    for (const char a : kAlphabet) {
        for (const char b : kAlphabet) {
            // The braces build a string of the two characters. Parentheses would select the
            // constructor taking a count and a character.
            everyPair.insert(std::string{a, b});
        }
    }
    // 34 * 34 = 1156, which shows that no pair is missing or doubled.
    ASSERT_EQ(everyPair.size(), 1156u);
    // A code of two or more symbols contains at least one adjacent pair, so both lengths are
    // impossible. The call has to end with the error instead of drawing forever.
    for (const std::size_t length : {std::size_t{2}, std::size_t{6}}) {
        try {
            g.generateCode(length, everyPair);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), kNoCode);
        }
    }
    // A single symbol stays possible.
    EXPECT_EQ(g.generateCode(1, everyPair).size(), 1u);
}

}  // namespace
}  // namespace mirt::util
