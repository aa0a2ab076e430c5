/*
 * Table-driven checks for helpers that treat a std::string as UTF-8: stepping through and encoding
 * characters, cutting, padding, searching, filtering, case mapping and tests for permitted
 * characters. Most tests hold rows of input and expected results and loop over them, streaming the
 * input into the message so that a failing row can be found. The sample strings shared by the
 * tests supply well-formed characters of two to four bytes as well as sequences a decoder has to
 * refuse. Positions are byte offsets, while the counts given to the cutting and padding calls are
 * characters.
 */
#include "util/utf8str/Utf8Str.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace mirt::util::utf8str;

namespace {
// Sample characters as UTF-8.
const std::string kAe = "\xC3\xA4";             // ä
const std::string kAeUpper = "\xC3\x84";        // Ä
const std::string kEuro = "\xE2\x82\xAC";       // €
const std::string kSmile = "\xF0\x9F\x98\x80";  // U+1F600
// Surrogates, overlong forms and values above U+10FFFF follow the bit layout of UTF-8 but are
// ruled out by the standard, so checking lead and continuation bytes alone would let them through.
const std::string kSurrogate = "\xED\xA0\x80";  // U+D800 encoded
const std::string kOverlong = "\xC0\xAF";       // '/' in two bytes
// The payload bits of E0 80 AF give 0x2F, the same '/' as above, this time spread over three
// bytes.
const std::string kOverlong3 = "\xE0\x80\xAF";
const std::string kAbove = "\xF4\x90\x80\x80";  // U+110000
// U+FFFF doubles as the replacement that writing and cutting put out for something that has no
// valid encoding.
const std::string kFFFF = "\xEF\xBF\xBF";
}  // namespace

// A bad sequence moves the position on by one byte only, whatever length its lead byte announces:
// E2 82 followed by 'a' goes from 0 to 1, so no later character is swallowed. At or behind the end
// the position becomes npos, which lets a scanning loop stop.
TEST(Utf8Decode, NextCodePoint) {
    // Some literals are split after an escape because a hex escape takes in every hex digit that
    // follows: written in one piece, "\xC3" and "a" would be read as the single escape \xC3A.
    struct {
        std::string text;
        std::size_t pos;
        char32_t cp;
        std::size_t next;
    } rows[] = {
        {"a", 0, U'a', 1},
        {kAe, 0, 0xE4, 2},
        {kEuro, 0, 0x20AC, 3},
        {kSmile, 0, 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4},
        {"\xA4", 0, kInvalidCodePoint, 1},  // stray continuation byte
        {"\xC3", 0, kInvalidCodePoint, 1},  // cut sequence
        {"\xE2\x82"
         "a",
         0, kInvalidCodePoint, 1},
        {"\xC3"
         "a",
         0, kInvalidCodePoint, 1},  // broken sequence
        {kSurrogate, 0, kInvalidCodePoint, 1},
        {kOverlong, 0, kInvalidCodePoint, 1},
        {kOverlong3, 0, kInvalidCodePoint, 1},
        {"\xF0\x8F\xBF\xBF", 0, kInvalidCodePoint, 1},  // overlong four bytes
        {kAbove, 0, kInvalidCodePoint, 1},
        {"\xF8\x88\x80\x80\x80", 0, kInvalidCodePoint, 1},
        {"\xFF", 0, kInvalidCodePoint, 1},
        {"ab", 2, kInvalidCodePoint, npos},
        {"ab", 7, kInvalidCodePoint, npos},
        {"", 0, kInvalidCodePoint, npos},
    };
    for (const auto& r : rows) {
        // nextCodePoint moves its position argument, so it works on a copy and r.pos stays usable
        // for nextCharPos, which must make the same step.
        std::size_t pos = r.pos;
        EXPECT_EQ(nextCodePoint(pos, r.text), r.cp) << r.text;
        EXPECT_EQ(pos, r.next) << r.text;
        EXPECT_EQ(nextCharPos(r.pos, r.text), r.next) << r.text;
    }
}

// A value without a UTF-8 form is replaced, not dropped: 0xD800 and 0x110000 both give EF BF BF,
// the same bytes as a genuine 0xFFFF. The row for 0 builds its string by length, since a plain
// "\0" literal would convert to an empty string.
TEST(Utf8Decode, WriteCodePoint) {
    struct {
        char32_t cp;
        std::string bytes;
    } rows[] = {
        {U'a', "a"},     {0xE4, kAe},     {0x20AC, kEuro},   {0x1F600, kSmile},
        {0xFFFF, kFFFF}, {0xD800, kFFFF}, {0x110000, kFFFF}, {0, std::string(1, '\0')},
    };
    for (const auto& r : rows) {
        std::ostringstream out;
        writeCodePoint(out, r.cp);
        EXPECT_EQ(out.str(), r.bytes) << std::hex << r.cp;
        EXPECT_EQ(encodeCodePoint(r.cp), r.bytes);
    }
}

// The result is the start of the character that ends just before the position: from 10 it is 6,
// because the four-byte character fills bytes 6 to 9. npos and positions past the end count as the
// end, and 0 has nothing before it, so walking back from npos visits 10, 6, 3, 1, 0 and then gets
// npos.
TEST(Utf8Decode, PrevCharPos) {
    const std::string t = "a" + kAe + kEuro + kSmile + "\xA4";  // starts 0, 1, 3, 6, 10; size 11
    struct {
        std::size_t pos, expected;
    } rows[] = {
        {npos, 10}, {11, 10}, {99, 10},  {10, 6}, {6, 3},
        {3, 1},     {1, 0},   {0, npos}, {5, 4},  // inside the euro sign: no character ends there, one byte back
    };
    for (const auto& r : rows) {
        EXPECT_EQ(prevCharPos(r.pos, t), r.expected) << r.pos;
    }
    EXPECT_EQ(prevCharPos(npos, ""), npos);
    EXPECT_EQ(prevCharPos(0, ""), npos);
}

TEST(Utf8Decode, LengthAndValidity) {
    struct {
        std::string text;
        std::size_t length;
        bool valid;
        std::size_t errorPos;
    } rows[] = {
        {"Stra\xC3\x9F"
         "e",
         6, true, npos},
        {"", 0, true, npos},
        {"ab\xFF", 3, false, 2},
        {"a" + kAe + "\xFF", 4, false, 3},  // byte length once anything is undecodable
        {kSmile, 1, true, npos},
        {"x" + kSurrogate, 4, false, 1},
        {kOverlong, 2, false, 0},
        {kAbove, 4, false, 0},
        {kEuro + kEuro, 2, true, npos},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(length(r.text), r.length) << r.text;
        EXPECT_EQ(isValidUtf8(r.text), r.valid) << r.text;
        // The odd start value shows that the overload writes the position on success too, where it
        // has to become npos.
        std::size_t pos = 12345;
        EXPECT_EQ(isValidUtf8(r.text, pos), r.valid);
        EXPECT_EQ(pos, r.errorPos) << r.text;
    }
}

// An undecodable byte counts as one character and is replaced in the part returned, so the pieces
// need not add up to the input: for a, FF, b and n = 2, left gives four bytes and dropLeft one,
// though the text had three.
TEST(Utf8Cut, LeftRightDrop) {
    const std::string aerger = kAeUpper + "rger";
    struct {
        std::string text;
        std::size_t n;
        std::string left, right, dropLeft, dropRight;
    } rows[] = {
        {aerger, 2, kAeUpper + "r", "er", "ger", kAeUpper + "rg"},
        {"abc", 5, "abc", "abc", "", ""},
        {"abc", 3, "abc", "abc", "", ""},
        {"abc", 0, "", "", "abc", "abc"},
        {"", 2, "", "", "", ""},
        {"a" + kSmile + "b", 2, "a" + kSmile, kSmile + "b", "b", "a"},
        // An undecodable byte comes out as U+FFFF.
        {"a\xFF"
         "b",
         2, "a" + kFFFF, kFFFF + "b", "b", "a"},
        {"a\xFF", 5, "a" + kFFFF, "a" + kFFFF, "", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(left(r.text, r.n), r.left) << r.text;
        EXPECT_EQ(right(r.text, r.n), r.right) << r.text;
        EXPECT_EQ(dropLeft(r.text, r.n), r.dropLeft) << r.text;
        EXPECT_EQ(dropRight(r.text, r.n), r.dropRight) << r.text;
    }
}

// Both calls return the characters taken and leave the rest in their argument: "abcd" with 2 gives
// "ab" and keeps "cd". A count beyond the length takes everything, and 0 takes nothing.
TEST(Utf8Cut, TakeLeftAndRight) {
    struct {
        std::string text;
        std::size_t n;
        std::string takenLeft, restLeft, takenRight, restRight;
    } rows[] = {
        {"abab", 2, "ab", "", "ab", ""},  // the rest equals the part taken: cleared
        {"abcd", 2, "ab", "cd", "cd", "ab"},
        {"abc", 5, "abc", "", "abc", ""},
        {"", 1, "", "", "", ""},  // both empty: equal, cleared
        {"abc", 0, "", "abc", "", "abc"},
    };
    for (const auto& r : rows) {
        std::string s = r.text;
        EXPECT_EQ(takeLeft(s, r.n), r.takenLeft) << r.text;
        EXPECT_EQ(s, r.restLeft) << r.text;
        // takeLeft has shortened s, so the text is restored before taking from the right.
        s = r.text;
        EXPECT_EQ(takeRight(s, r.n), r.takenRight) << r.text;
        EXPECT_EQ(s, r.restRight) << r.text;
    }
}

// The width counts characters: ä has two bytes but fills one place, so width 2 adds a single
// space. Text that already reaches the width comes back uncut, and the fill character may itself
// take several bytes.
TEST(Utf8Cut, Padding) {
    EXPECT_EQ(padLeft("7", 3, U'0'), "007");
    EXPECT_EQ(padLeft("1234", 3, U'0'), "1234");
    EXPECT_EQ(padLeft(kAe, 2, U' '), " " + kAe);
    EXPECT_EQ(padLeft("", 2, 0x20AC), kEuro + kEuro);
    EXPECT_EQ(padRight("7", 3, U'-'), "7--");
    EXPECT_EQ(padRight("ab", 2, U'-'), "ab");
    EXPECT_EQ(padRight("a", 2, 0x1F600), "a" + kSmile);
}

// The start is the lower end of the searched range for the backward searches as well, unlike the
// position of std::string::find_last_of: looking for the last 'a' in "abc" from 3 gives npos
// although one stands at 0. With an empty set findLastOf answers 0 even for empty text, so 0 is a
// hit only if the set has members.
TEST(Utf8Search, SetSearches) {
    struct {
        std::string text, set;
        std::size_t start;
        std::size_t firstOf, firstNotOf, lastOf, lastNotOf;
    } rows[] = {
        {"a-b_c", "_-", 0, 1, 0, 3, 4},
        {"a-b_c", "_-", 2, 3, 2, 3, 4},
        {"   ", " ", 0, 0, npos, 2, npos},
        {"abc", "x", 0, npos, 0, npos, 2},
        {"abc", "", 0, npos, 0, 0, 2},  // empty set: the stated answers
        {"", "", 0, npos, 0, 0, npos},
        {"abc", "\xFF", 0, npos, npos, npos, npos},  // set not valid UTF-8
        {"abc", "a", 3, npos, npos, npos, npos},     // start at the end
        {"abc", "a", 9, npos, npos, npos, npos},
        {"x" + kAe + "y" + kAe, kAe, 0, 1, 0, 4, 3},
        {kEuro + "a" + kSmile, kSmile, 0, 4, 0, 4, 3},
        {"a\xFF"
         "b",
         "b", 0, 2, 0, 2, npos},  // undecodable byte: never a member; lastNotOf gives up
        {"a\xFF"
         "b",
         "a", 0, 0, 1, 0, npos},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(findFirstOf(r.text, r.set, r.start), r.firstOf) << r.text << " / " << r.set;
        EXPECT_EQ(findFirstNotOf(r.text, r.set, r.start), r.firstNotOf) << r.text << " / " << r.set;
        EXPECT_EQ(findLastOf(r.text, r.set, r.start), r.lastOf) << r.text << " / " << r.set;
        EXPECT_EQ(findLastNotOf(r.text, r.set, r.start), r.lastNotOf) << r.text << " / " << r.set;
    }
}

// The match must lie wholly within the first n characters: "cd" in "abcdef" is found with n = 4
// but not with 3. The count is in characters and the result in bytes, so the x after two ä is the
// third character at offset 4.
TEST(Utf8Search, FindInLeft) {
    struct {
        std::string text, part;
        std::size_t n, expected;
    } rows[] = {
        {"abcdef", "cd", 4, 2},
        {"abcdef", "cd", 3, npos},
        {"abcdef", "", 0, 0},
        {"", "a", 3, npos},
        {"abc", "a", 0, npos},
        {kAe + kAe + "x", "x", 3, 4},
        {kAe + kAe + "x", "x", 2, npos},
        {"abc", "c", 99, 2},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(findInLeft(r.text, r.part, r.n), r.expected) << r.text << " / " << r.part;
    }
}

TEST(Utf8Filter, RemoveAndKeep) {
    // removeChars changes its argument and also returns the result, hence the two checks. The set
    // is read as characters, so ä goes as a whole and not byte by byte.
    std::string s = "a-b" + kAe + "c-" + kAe;
    EXPECT_EQ(removeChars(s, "-" + kAe), "abc");
    EXPECT_EQ(s, "abc");
    const std::string t =
        "x\xFF"
        "y.";
    // The copying form leaves t alone, and the undecodable FF passes through as it is, whereas
    // left and right replace such a byte.
    EXPECT_EQ(removeCharsCopy(t, "."),
              "x\xFF"
              "y");
    EXPECT_EQ(t,
              "x\xFF"
              "y.");
    EXPECT_EQ(removeCharsCopy("abc", ""), "abc");
    EXPECT_EQ(removeAll("a" + kEuro + "b" + kEuro, 0x20AC), "ab");
    EXPECT_EQ(removeAll("abcb", U'b'), "ac");

    // The keep functions drop what they do not list, the undecodable FF included. Only the German
    // variant lets the umlauts and ß through.
    const std::string mixed = "A1-" + kAeUpper + kAe + "\xC3\x9F\xC3\xB6z\xFF" + kEuro + "9";
    EXPECT_EQ(keepAsciiAlnum(mixed), "A1z9");
    EXPECT_EQ(keepGermanAlnum(mixed), "A1" + kAeUpper + kAe + "\xC3\x9F\xC3\xB6z9");
    EXPECT_EQ(keepDigits(mixed), "19");
    EXPECT_TRUE(isAsciiDigit(U'0'));
    // U+0660 is a digit in Unicode, but only '0' to '9' count here.
    EXPECT_FALSE(isAsciiDigit(0x0660));
    EXPECT_TRUE(isAsciiLetter(U'z'));
    EXPECT_FALSE(isAsciiLetter(0xE4));
    EXPECT_TRUE(isAsciiAlnum(U'Z'));
    EXPECT_FALSE(isAsciiAlnum(U'_'));
}

// Mapping can change the byte length: ǰ grows from two bytes to three and İ shrinks from two to
// one, so offsets taken before the call may not fit the result. Nor can it be undone in general,
// as ẞ lowers to ß but ß stays as it is in upper case.
TEST(Utf8Case, ToLowerToUpper) {
    struct {
        std::string text, lower, upper;
    } rows[] = {
        {"stra\xC3\x9F"
         "e",
         "stra\xC3\x9F"
         "e",
         "STRA\xC3\x9F"
         "E"},  // ß has no partner
        {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\x84\xC3\x96\xC3\x9C"},
        {"\xC7\xB0", "\xC7\xB0", "J\xCC\x8C"},         // ǰ grows
        {"J\xCC\x8C", "j\xCC\x8C", "J\xCC\x8C"},       // never joined back
        {"\xE1\xBA\x9E", "\xC3\x9F", "\xE1\xBA\x9E"},  // ẞ lowers to ß
        {"\xC3\xBF", "\xC3\xBF", "\xC5\xB8"},          // ÿ / Ÿ
        {"\xC4\xB0", "i", "\xC4\xB0"},                 // İ lowers to i
        {"\xC4\xB1", "\xC4\xB1", "\xC4\xB1"},          // dotless i: none
        {"\xC2\xB5", "\xC2\xB5", "\xC2\xB5"},          // µ: none
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x82\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9"},
        {"\xCE\xA3", "\xCE\xA3", "\xCE\xA3"},  // outside the table
        {"a" + kSmile + "B", "a" + kSmile + "b", "A" + kSmile + "B"},
        {"A\xFF"
         "B\xC3",
         "a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3"},  // undecodable bytes copied
        {"", "", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(toLower(r.text), r.lower) << r.text;
        EXPECT_EQ(toUpper(r.text), r.upper) << r.text;
    }
    EXPECT_EQ(compareIgnoreCase("\xC3\x84RGER", "\xC3\xA4rger"), 0);
    // Once case is folded "ab" is a prefix of "abc", and the shorter text sorts first.
    EXPECT_LT(compareIgnoreCase("ab", "ABC"), 0);
    EXPECT_GT(compareIgnoreCase("b", "A"), 0);
    EXPECT_GT(compareIgnoreCase("\xC3\xA4", "z"), 0);  // bytes compare unsigned
}

// A combining mark depends on the character before it: U+0302 passes after D but not after A, and
// a refused mark is reported at its own offset, 1, not at that of its base. The latin9 flag is
// stricter and also refuses the tab and the marks.
TEST(Utf8Table, PermittedCharacters) {
    struct {
        std::string text;
        bool latin9;
        bool expected;
        std::size_t pos;
    } rows[] = {
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         false, true, npos},  // Łódź
        {"D\xCC\x82", false, true, npos},
        {"d\xCC\x82\xCC\x82", false, true, npos},  // the mark does not replace the base character
        {"A\xCC\x82", false, false, 1},
        {"J\xCC\x8C", false, true, npos},
        {"j\xCC\x8C", false, false, 1},
        {"\xCC\x82", false, false, 0},
        {"\xE6\x97\xA5\xE6\x9C\xAC", false, false, 0},  // 日本
        {kSmile, false, false, 0},
        {"ab\xFF", false, false, 2},
        {"a\tb\r\n", false, true, npos},
        {"", false, true, npos},
        {"\xC5\x81", true, false, 0},            // Ł
        {kEuro + "\xC5\xA0", true, true, npos},  // € Š
        {"a\tb", true, false, 1},
        {"\xC2\xA9", true, false, 0},  // © without the flag
        {"\xC2\xA6", true, false, 0},  // ¦ not in ISO 8859-15
        {"D\xCC\x82", true, false, 1},
        {"\xE1\xBA\x9E", true, false, 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(isPermittedCharacters(r.text, r.latin9), r.expected) << r.text;
        // A start value that no row expects, so a call that left the position untouched would show
        // up.
        std::size_t pos = 777;
        EXPECT_EQ(isPermittedCharacters(r.text, r.latin9, pos), r.expected) << r.text;
        EXPECT_EQ(pos, r.pos) << r.text;
    }
}

// The result is the offset behind the offending character, not its start as with
// isPermittedCharacters: in a, Ł, z the Ł fills bytes 1 and 2, so the answer is 3. Allowing
// controls lets tab, carriage return and line feed pass.
TEST(Utf8Table, FindFirstNonLatin9) {
    struct {
        std::string text;
        bool allowControls;
        std::size_t expected;
    } rows[] = {
        {"abc", false, npos}, {"", false, npos},        {"a\xC5\x81z", false, 3},        // just after Ł
        {"a\tb", false, 2},   {"a\tb\r\n", true, npos}, {kEuro + "\xC2\xB7", false, 5},  // · carries no flag
        {"ab\xFF", false, 3}, {"a" + kSmile, true, 5},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(findFirstNonLatin9(r.text, r.allowControls), r.expected) << r.text;
    }
}
