/*
 * Checks UTF-8 decoding, encoding, character counts and substrings, plus the splitting of
 * slash-separated paths. Decoding is the base: naechsterCodepoint reads at a byte position and
 * moves that position on, and the other text tests expect counts and cuts in characters, not
 * bytes. Invalid input is never an exception here but a defined result, so the tables fix what
 * each kind of broken text yields.
 */
#include "kalvorrules/runtime/Utf8.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kalvorrules_48_0 {
namespace {

// Has two roles: the position that naechsterCodepoint leaves behind at the end of the text, and an
// unbounded start or count for teilstringInZeichen.
constexpr std::uint64_t GANZ = std::numeric_limits<std::uint64_t>::max();

TEST(Utf8, DecodesOneCharacterAtATime) {
    struct Fall {
        std::string text;
        std::uint64_t start;
        std::uint16_t codepoint;
        std::uint64_t danach;
    };
    // 0xFFFF alone does not say whether decoding failed; the position does. A real U+FFFF moves on
    // by 3, an invalid sequence leaves the position where it was, and the end of the text sets it
    // to GANZ. A caller looping over text must handle the unmoved position or it never ends. The
    // overlong C1 BC gives (1 << 6) | 0x3C = 0x7C, which is '|'.
    const Fall faelle[] = {
        {"A", 0, 'A', 1},
        {"\xC3\xBC", 0, 0xFC, 2},            // ü
        {"\xE2\x82\xAC", 0, 0x20AC, 3},      // €
        {"\xC1\xBC", 0, '|', 2},             // overlong forms pass
        {"\xEF\xBF\xBF", 0, 0xFFFF, 3},      // U+FFFF itself
        {"\xF0\x9F\x98\x80", 0, 0xFFFF, 0},  // four-byte lead
        {"\xBC", 0, 0xFFFF, 0},              // continuation byte
        {"a\xC3", 1, 0xFFFF, 1},             // cut off at the end
        {"\xE2\x82", 0, 0xFFFF, 0},
        {"\xC3(", 0, 0xFFFF, 0},  // no continuation
        {"ab", 2, 0xFFFF, GANZ},  // at the end
        {"ab", 7, 0xFFFF, GANZ},  // past the end
    };
    for (const auto& f : faelle) {
        std::uint64_t p = f.start;
        EXPECT_EQ(naechsterCodepoint(p, f.text), f.codepoint) << f.text;
        EXPECT_EQ(p, f.danach) << f.text;
    }
}

TEST(Utf8, CountsCharacters) {
    EXPECT_EQ(laengeInZeichen(""), 0u);
    EXPECT_EQ(laengeInZeichen("M\xC3\xBCller"), 6u);
    EXPECT_EQ(laengeInZeichen("1 \xE2\x82\xAC"), 3u);
    // As soon as one decode is invalid: the byte length.
    EXPECT_EQ(laengeInZeichen("a\xF0\x9F\x98\x80"), 5u);
    EXPECT_EQ(laengeInZeichen("ab\xC3"), 3u);
    // The first character is valid, but the stray third byte turns the whole result into the byte
    // length 3 instead of 2.
    EXPECT_EQ(laengeInZeichen("\xC3\xBC\xBC"), 3u);
}

TEST(Utf8, SubstringsByCharacters) {
    EXPECT_EQ(teilstringInZeichen("M\xC3\xBCller", 1, 2), "\xC3\xBCl");
    EXPECT_EQ(teilstringInZeichen("M\xC3\xBCller", 4, GANZ), "er");
    EXPECT_EQ(teilstringInZeichen("M\xC3\xBCller", GANZ, GANZ), "");
    EXPECT_EQ(teilstringInZeichen("abc", 0, 0), "");
    // An invalid byte becomes U+FFFF and counts as one character; an
    // unbounded count ends with the text.
    EXPECT_EQ(teilstringInZeichen("a\xFF"
                                  "b",
                                  0, GANZ),
              "a\xEF\xBF\xBF"
              "b");
    EXPECT_EQ(teilstringInZeichen("a\xFF"
                                  "b",
                                  2, GANZ),
              "b");
    EXPECT_EQ(teilstringInZeichen("\xC3", 0, GANZ), "\xEF\xBF\xBF");
}

TEST(Utf8, EncodesOneToThreeBytes) {
    std::string s;
    // The values sit on both sides of each length change: 0x7F/0x80 and 0x7FF/0x800.
    for (std::uint16_t c : {0x41, 0x7F, 0x80, 0xFC, 0x7FF, 0x800, 0x20AC, 0xFFFF}) kodiereCodepoint(s, c);
    EXPECT_EQ(s, "A\x7F\xC2\x80\xC3\xBC\xDF\xBF\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF");
    std::uint64_t p = 0;
    for (std::uint16_t c : {0x41, 0x7F, 0x80, 0xFC, 0x7FF, 0x800, 0x20AC, 0xFFFF})
        EXPECT_EQ(naechsterCodepoint(p, s), c);
}

TEST(Utf8, PathSegments) {
    EXPECT_EQ(zaehleSchraegstriche("/UBAR/Allg/E1"), 3u);
    EXPECT_EQ(pfadTiefe("/UBAR/Allg"), 1u);
    EXPECT_EQ(pfadTiefe("/UBAR"), 0u);
    // Depth is the slash count minus one, so a path without a slash wraps from 0 to the largest
    // 32-bit value.
    EXPECT_EQ(pfadTiefe("E6000016"), 4294967295u);
    EXPECT_EQ(pfadPraefix("/A/B/C", 0), "/A");
    EXPECT_EQ(pfadPraefix("/A/B/C", 1), "/A/B");
    EXPECT_EQ(pfadPraefix("/A/B/C", 2), "/A/B/C");
    EXPECT_EQ(pfadPraefix("/A/B/C", 9), "/A/B/C");
    EXPECT_EQ(pfadPraefix("", 0), "");
}

}  // namespace
}  // namespace kalvorrules_48_0
