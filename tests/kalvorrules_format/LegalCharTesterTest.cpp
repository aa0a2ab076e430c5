/*
 * Checks which UTF-8 strings the character tester accepts for a given set of permitted 16-bit
 * values. A helper builds the form's set, and a table of strings runs against it. The second test
 * puts a surrogate and U+FFFF into the set itself, so their refusal cannot come from the set
 * lookup.
 */
#include "kalvorrules/meta/LegalCharTester.h"

#include <gtest/gtest.h>

namespace kalvorrules_48_0 {
namespace {

// The form's 188 permitted characters.
std::unordered_set<unsigned short> formularZeichen() {
    std::unordered_set<unsigned short> z{0x0A,   0x0D,   0xA5,   0xA7,   0xB5,   0x0152, 0x0153,
                                         0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x20AC};
    auto bereich = [&z](unsigned short a, unsigned short b) {
        // The counter is wider than the bounds, so an upper bound of 0xFFFF would still end the
        // loop instead of wrapping to 0.
        for (unsigned c = a; c <= b; ++c) {
            z.insert(static_cast<unsigned short>(c));
        }
    };
    bereich(0x20, 0x7E);
    bereich(0xA1, 0xA3);
    bereich(0xAA, 0xAC);
    bereich(0xAE, 0xB3);
    bereich(0xB9, 0xBB);
    bereich(0xBF, 0xFF);
    return z;
}

TEST(LegalCharTester, FormCharacterSet) {
    const std::unordered_set<unsigned short> zeichen = formularZeichen();
    // 13 single values plus ranges of 95, 3, 3, 6, 3 and 65 give 188; an overlap between them
    // would make the set smaller and stop the test here.
    ASSERT_EQ(zeichen.size(), 188u);
    const LegalCharTester tester(&zeichen);
    struct Fall {
        std::string wert;
        bool erwartet;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: \x9Fe
    // would be one escape. The overlong cases decode to permitted characters, such as C1 BC to (1
    // << 6) | 0x3C = 0x7C, so a lookup of the decoded value alone would accept them.
    const Fall faelle[] = {
        {"", true},
        {"Stra\xC3\x9F"
         "e 1, M\xC3\xBCnchen",
         true},
        {"\xC3\x84", true},        // U+00C4
        {"\xC3\x9F", true},        // U+00DF
        {"\xE2\x82\xAC 5", true},  // U+20AC
        {"a\nb\r", true},
        {"\xC5\xA0\xC5\xBE", true},       // U+0160, U+017E
        {"a\tb", false},                  // tab
        {"\xC2\xA9", false},              // U+00A9
        {"\xC2\xB6", false},              // U+00B6
        {"\xC2\xA0", false},              // U+00A0
        {"\xC2\xA4", false},              // U+00A4
        {std::string("a\0b", 3), false},  // U+0000
        {"\x7F", false},
        {"abc\xC3", false},  // cut off at the end
        {"a\x80"
         "b",
         false},                      // lone continuation byte
        {"\xF0\x9F\x98\x80", false},  // four-byte character
        {"\xC3\x28", false},          // bad continuation byte
        {"\xC1\xBC", false},          // overlong "|"
        {"\xC0\xA0", false},          // overlong blank
        {"\xE0\x81\x81", false},      // overlong "A"
        {"\xE0\x83\x84", false},      // overlong U+00C4
        {"\xED\xA0\x80", false},      // surrogate U+D800
        {"\xED\xBF\xBF", false},      // surrogate U+DFFF
        {"\xEF\xBF\xBF", false},      // U+FFFF
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(tester.istZulaessig(f.wert), f.erwartet) << ::testing::PrintToString(f.wert);
    }
}

TEST(LegalCharTester, SetWithSurrogatesAndFFFFStillRefusesThem) {
    const std::unordered_set<unsigned short> zeichen{'a', 0xD800, 0xFFFF, 0x7C, 0xC4};
    const LegalCharTester tester(&zeichen);
    EXPECT_TRUE(tester.istZulaessig("a|\xC3\x84"));
    EXPECT_FALSE(tester.istZulaessig("\xED\xA0\x80"));
    EXPECT_FALSE(tester.istZulaessig("\xEF\xBF\xBF"));
    EXPECT_FALSE(tester.istZulaessig("\xC1\xBC"));
    EXPECT_FALSE(tester.istZulaessig("b"));

    // Without a set the empty string still passes, while a plain letter is refused.
    const LegalCharTester ohneSatz(nullptr);
    EXPECT_TRUE(ohneSatz.istZulaessig(""));
    EXPECT_FALSE(ohneSatz.istZulaessig("a"));
}

}  // namespace
}  // namespace kalvorrules_48_0
