/*
 * Checks free string functions and a level mask with literal inputs and exact results, many of
 * them at edges such as empty text, an empty search text or an overflowing number. Two tests loop
 * over a table of cases and print the failing input; the others state one expectation per line.
 * The tests share no state, so each can run alone.
 */
#include "kalvorrules/meta/EbenenMaske.h"
#include "kalvorrules/meta/StringHelper.h"

#include <gtest/gtest.h>

#include <climits>

namespace kalvorrules_48_0 {
namespace {

using Teile = std::vector<std::string>;

TEST(StringHelper, SplitKeepsEmptyPiecesAndAppends) {
    struct Fall {
        std::string text;
        Teile erwartet;
    };
    // There is one piece more than there are separators: "a;b;" has two and gives three pieces,
    // and the empty text has none and gives one empty piece.
    const Fall faelle[] = {
        {"a;b;", {"a", "b", ""}}, {"", {""}}, {";", {"", ""}}, {"a;;b", {"a", "", "b"}}, {"abc", {"abc"}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(split(f.text, ';'), f.erwartet) << f.text;
    }
    // The form with a target appends and does not clear, so "x" stays in front.
    Teile vorhanden{"x"};
    split("1;2", ';', vorhanden);
    EXPECT_EQ(vorhanden, (Teile{"x", "1", "2"}));
}

TEST(StringHelper, TrimAndBlank) {
    EXPECT_EQ(trim(" \tx \r\n"), "x");
    EXPECT_EQ(trim("\v\fx y\f"), "x y");
    EXPECT_EQ(trim(" \t "), "");
    // The second argument is a set of characters cut from both ends; an empty set cuts nothing.
    EXPECT_EQ(trim("--x-", "-"), "x");
    EXPECT_EQ(trim("ab", ""), "ab");

    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank("  \t\t\n\r"));  // blanks, then tabs, then line feed, then CR
    // The blank pass finds no blank at either end, the tab pass leaves " ", and no later pass
    // removes blanks.
    EXPECT_FALSE(isBlank("\t \t"));      // tabs enclose a blank
    EXPECT_TRUE(isBlank("\n\t"));
    EXPECT_FALSE(isBlank("\n\t\n"));  // the tab pass ran before the line feed pass
    EXPECT_FALSE(isBlank("\r \r"));
    // trim drops a vertical tab by default, but isBlank does not count it as blank.
    EXPECT_FALSE(isBlank("\v"));
    EXPECT_FALSE(isBlank(" x "));
}

TEST(StringHelper, PrefixesSuffixesAndBlanks) {
    EXPECT_TRUE(startsWith("abc", "ab"));
    EXPECT_TRUE(startsWith("abc", ""));
    EXPECT_FALSE(startsWith("ab", "abc"));
    EXPECT_TRUE(endsWith("abc", "bc"));
    EXPECT_FALSE(endsWith("c", "bc"));
    EXPECT_FALSE(endsWith("abc", "ab"));

    EXPECT_TRUE(beginntMitLeerzeichen(" a"));
    EXPECT_TRUE(beginntMitLeerzeichen("\ta"));
    EXPECT_FALSE(beginntMitLeerzeichen("a "));
    EXPECT_FALSE(beginntMitLeerzeichen(""));
    EXPECT_TRUE(endetMitLeerzeichen("a\t"));
    EXPECT_FALSE(endetMitLeerzeichen("a\n"));
    EXPECT_FALSE(endetMitLeerzeichen(""));
}

TEST(StringHelper, NullOrEmptyAndCount) {
    EXPECT_TRUE(isNullOrEmpty("null"));
    EXPECT_TRUE(isNullOrEmpty(""));
    EXPECT_FALSE(isNullOrEmpty("NULL"));
    EXPECT_FALSE(isNullOrEmpty(" null"));
    EXPECT_EQ(countChar("a-b--c", '-'), 3u);
    EXPECT_EQ(countChar("", '-'), 0u);
}

TEST(StringHelper, JoinAndReplace) {
    EXPECT_EQ(join(Teile{"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(join(Teile{"a"}, '/'), "a");
    EXPECT_EQ(join(Teile{}, '/'), "");
    EXPECT_EQ(join(Teile{"", ""}, ';'), ";");

    // Matches are taken from the left and do not overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAll("<x><x>", "<x>", "<x><x>"), "<x><x><x><x>");  // no rescan
    EXPECT_EQ(replaceAll("abc", "", "z"), "abc");
    EXPECT_EQ(replaceAll("a.b.c", ".", ""), "abc");
    // Here the second argument is a set of single characters, each replaced by the whole third
    // argument.
    EXPECT_EQ(replaceChars("1 2/3.4-5", " /.-", ""), "12345");
    EXPECT_EQ(replaceChars("a,b", ",", "\\,"), "a\\,b");
    EXPECT_EQ(replaceChar("1,5,0", ',', '.'), "1.5.0");
}

TEST(StringHelper, StripLowerLong) {
    EXPECT_EQ(stripFirstAndLast("(x)"), "x");
    EXPECT_EQ(stripFirstAndLast("()"), "");
    EXPECT_EQ(stripFirstAndLast("x"), "");
    EXPECT_EQ(stripFirstAndLast(""), "");

    EXPECT_EQ(toLower("XN--P1AI Ab"), "xn--p1ai ab");
    EXPECT_EQ(toLower("\xC3\x84"), "\xC3\x84");  // only ASCII letters change

    EXPECT_EQ(toLong("42"), 42);
    // Leading blanks are skipped and reading stops at the first character that is no decimal
    // digit; without digits the result is 0.
    EXPECT_EQ(toLong("  -17abc"), -17);
    EXPECT_EQ(toLong("+8"), 8);
    EXPECT_EQ(toLong("x1"), 0);
    EXPECT_EQ(toLong(""), 0);
    EXPECT_EQ(toLong("0x1F"), 0);
    EXPECT_EQ(toLong("99999999999999999999"), LONG_MAX);
}

TEST(StringHelper, CompareIgnoringAsciiCase) {
    struct Fall {
        std::string a, b;
        int erwartet;
    };
    const Fall faelle[] = {
        {"abc", "ABC", 0},
        {"abc", "abd", -1},
        {"B", "a", 1},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"", "", 0},
        {"", "a", -1},
        {"_", "a", 1},                // "a" is compared as "A" (0x41), below "_" (0x5F)
        {"\xC3\xA4", "\xC3\x84", 1},  // non-ASCII bytes are not folded; compared unsigned
        {"\xC3", "z", 1},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(vergleicheOhneGrossKlein(f.a, f.b), f.erwartet) << f.a << " / " << f.b;
    }
}

TEST(EbenenMaske, LevelTests) {
    const EbenenMaske leer;
    EXPECT_TRUE(istEbeneGesetzt(leer, 0));
    EXPECT_TRUE(istLetzteEbeneGesetzt(leer));

    const EbenenMaske maske{true, false, false};
    EXPECT_TRUE(istEbeneGesetzt(maske, 0));
    EXPECT_FALSE(istEbeneGesetzt(maske, 1));
    EXPECT_TRUE(istEbeneGesetzt(maske, 2));  // the last position counts as set
    // Positions past the end count as set too, while istLetzteEbeneGesetzt goes by the stored last
    // value.
    EXPECT_TRUE(istEbeneGesetzt(maske, 7));
    EXPECT_FALSE(istLetzteEbeneGesetzt(maske));
    EXPECT_TRUE(istLetzteEbeneGesetzt(EbenenMaske{false, true}));
}

}  // namespace
}  // namespace kalvorrules_48_0
