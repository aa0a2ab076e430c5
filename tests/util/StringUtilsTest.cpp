/*
 * Covers the string helpers: affixes and searching, trimming, cutting and splitting, joining,
 * replacing, printf-style formatting, URL coding, byte order marks and scrambling. Helpers that
 * take a character set work on whole UTF-8 characters, while searches for a part compare bytes.
 * Several helpers change their argument and return the piece they cut off, so the tests work on a
 * fresh copy and check both halves. Inverse pairs such as urlEncode and urlDecode are run against
 * each other.
 */
#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mirt::util;

namespace {
const std::size_t npos = std::string::npos;
}

TEST(StringUtils, AffixesAndSearch) {
    EXPECT_TRUE(startsWith("abc", "ab"));
    EXPECT_TRUE(startsWith("abc", ""));
    EXPECT_FALSE(startsWith("ab", "abc"));
    EXPECT_TRUE(endsWith("abc", "bc"));
    EXPECT_TRUE(endsWith("", ""));
    EXPECT_FALSE(endsWith("c", "bc"));
    EXPECT_EQ(ensurePrefix("x", "ab"), "abx");
    // The affix is added only if it is missing, so a second call changes nothing.
    EXPECT_EQ(ensurePrefix("abx", "ab"), "abx");
    EXPECT_EQ(ensureSuffix("x", "\\"), "x\\");
    EXPECT_EQ(ensureSuffix("x\\", "\\"), "x\\");
    EXPECT_TRUE(contains("abc", ""));
    EXPECT_TRUE(contains("abc", "bc"));
    EXPECT_FALSE(contains("abc", "cb"));
    EXPECT_EQ(findLast("abab", "ab"), 2u);
    // An empty part is found at the very end, at the text's size, as with std::string::rfind.
    EXPECT_EQ(findLast("abab", ""), 4u);
    EXPECT_EQ(findLast("abab", "x"), npos);
    EXPECT_EQ(countChar("a.b.c", '.'), 2u);
    // Bytes are counted, not characters: each of the two characters contributes one C3.
    EXPECT_EQ(countChar("\xC3\xA4\xC3\xA4", '\xC3'), 2u);
}

TEST(StringUtils, EndsWithOccurrence) {
    // Occurrences are taken from the left without overlap. In "aaaa" they lie at 0 and 2 and the
    // second ends at 4, the text's end; in "aaa" the one at 0 leaves a single 'a' over. The part
    // must be shorter than the text, which is why an empty part fits "x" but not "".
    struct {
        const char* text;
        const char* part;
        bool expected;
    } rows[] = {
        {"abcab", "ab", true}, {"ab", "ab", false},  // part not shorter than the text
        {"aaa", "aa", false},                        // occurrences do not overlap: the last one ends at 2
        {"aaaa", "aa", true},  {"abcabx", "ab", false}, {"x", "", true}, {"", "", false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(endsWithOccurrence(r.text, r.part), r.expected) << r.text << " / " << r.part;
    }
}

TEST(StringUtils, Trims) {
    // The copying and the in-place form must agree for each row. In the last row A4 is also the
    // second byte of the character in the set; a trim by bytes would eat it, but as a stray byte
    // it is not that character and stays. In the row before, the right trim takes one character
    // and stops at FF.
    struct {
        std::string text;
        std::string set;
        std::string both, left, right;
    } rows[] = {
        {" \t a b \r\n", kTrimSet, "a b", "a b \r\n", " \t a b"},
        {"\r\n", kTrimSet, "", "", ""},
        {"a  ", kTrimSet, "a", "a  ", "a"},
        {"", kTrimSet, "", "", ""},
        {"  a  ", "", "  a  ", "  a  ", "  a  "},
        // An undecodable or four-byte character keeps the right trim working.
        {" \xFF ", kTrimSet, "\xFF", "\xFF ", " \xFF"},
        {"\xF0\x9F\x98\x80  ", kTrimSet, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80  ", "\xF0\x9F\x98\x80"},
        // A set with a non-ASCII character removes whole characters at the right.
        {"\xC3\xA4x\xC3\xA4\xC3\xA4", "\xC3\xA4", "x", "x\xC3\xA4\xC3\xA4", "\xC3\xA4x"},
        {"a\xC3\xA4\xFF\xC3\xA4", "\xC3\xA4", "a\xC3\xA4\xFF", "a\xC3\xA4\xFF\xC3\xA4", "a\xC3\xA4\xFF"},
        {"ab\xA4", "\xC3\xA4", "ab\xA4", "ab\xA4", "ab\xA4"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(trim(r.text, r.set), r.both) << r.text;
        EXPECT_EQ(trimLeft(r.text, r.set), r.left) << r.text;
        EXPECT_EQ(trimRight(r.text, r.set), r.right) << r.text;
        std::string s = r.text;
        trimInPlace(s, r.set);
        EXPECT_EQ(s, r.both);
        s = r.text;
        trimLeftInPlace(s, r.set);
        EXPECT_EQ(s, r.left);
        s = r.text;
        trimRightInPlace(s, r.set);
        EXPECT_EQ(s, r.right);
    }
}

TEST(StringUtils, CuttingAtASeparator) {
    // Without a separator in the text all four functions return the whole text. fromFirst keeps
    // the separator, afterLast drops it. An empty separator counts as found at offset 0, so
    // beforeFirst is empty, yet the two functions that look for the last one return everything.
    struct {
        const char* text;
        const char* sep;
        const char *beforeFirst, *fromFirst, *beforeLast, *afterLast;
    } rows[] = {
        {"a.b.c", ".", "a", ".b.c", "a.b", "c"},
        {"abc", ".", "abc", "abc", "abc", "abc"},
        {"a::b::c", "::", "a", "::b::c", "a::b", "c"},
        {"a.b", "", "", "a.b", "a.b", "a.b"},
        {"", ".", "", "", "", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(beforeFirst(r.text, r.sep), r.beforeFirst) << r.text;
        EXPECT_EQ(fromFirst(r.text, r.sep), r.fromFirst) << r.text;
        EXPECT_EQ(beforeLast(r.text, r.sep), r.beforeLast) << r.text;
        EXPECT_EQ(afterLast(r.text, r.sep), r.afterLast) << r.text;
    }

    std::string before, after;
    splitAtFirst("=", "k=v=w", before, after);
    EXPECT_EQ(before, "k");
    EXPECT_EQ(after, "v=w");
    splitAtFirst("=", "kv", before, after);
    EXPECT_EQ(before, "kv");
    EXPECT_EQ(after, "");
    std::string same = "a=b";
    // The text is also the output for the front part, so the rest must be taken before that output
    // is written.
    splitAtFirst("=", same, same, after);
    EXPECT_EQ(same, "a");
    EXPECT_EQ(after, "b");
}

TEST(StringUtils, SplitFirstAndSplitLast) {
    // splitFirst returns the front and leaves the rest in its argument. If the separator does not
    // occur, the whole text is returned and the argument ends up empty; an empty separator is
    // found at once and removes nothing. The two-byte character goes as a whole.
    struct {
        const char* text;
        const char* sep;
        const char* returned;
        const char* left;
    } first[] = {
        {"key=value", "=", "key", "value"},
        {"key", "=", "key", ""},
        {"key==value", "==", "key", "=value"},  // only the separator's first character goes
        {"a\xC3\xA4"
         "b",
         "\xC3\xA4", "a", "b"},
        {"ab", "", "", "ab"},
    };
    for (const auto& r : first) {
        std::string s = r.text;
        EXPECT_EQ(splitFirst(s, r.sep), r.returned) << r.text;
        EXPECT_EQ(s, r.left) << r.text;
    }
    std::string self = "a;b";
    EXPECT_EQ(splitFirst(self, self.substr(1, 1)), "a");
    EXPECT_EQ(self, "b");
    std::string whole = "ab";
    // Text and separator are the same object here. It is found at 0, so the front is empty and one
    // character, 'a', is dropped; the separator must not be used after the text has changed.
    EXPECT_EQ(splitFirst(whole, whole), "");
    EXPECT_EQ(whole, "b");

    // The second column is a set: the last character in the text that belongs to it makes the cut,
    // here the backslash and not the slash. The part behind the cut is returned and the front
    // stays in the argument.
    struct {
        const char* text;
        const char* set;
        const char* returned;
        const char* left;
    } last[] = {
        {"a/b\\c", "/\\", "c", "a/b"},
        {"abc", "/", "abc", ""},
        {"a\xC3\xA4"
         "b\xC3\xA4"
         "c",
         "\xC3\xA4", "c",
         "a\xC3\xA4"
         "b"},
        {"", "/", "", ""},
        {"", "", "", ""},
    };
    for (const auto& r : last) {
        std::string s = r.text;
        EXPECT_EQ(splitLast(s, r.set), r.returned) << r.text;
        EXPECT_EQ(s, r.left) << r.text;
    }
}

TEST(StringUtils, Split) {
    using V = std::vector<std::string>;
    // There is one piece more than there are separators, and empty pieces are kept: the three in
    // "a;;b;" give four pieces. Even an empty text gives one piece, so callers never get an empty
    // list. A three-byte character in the set separates as one character, not as three bytes.
    struct {
        const char* text;
        const char* set;
        V pieces;
    } rows[] = {
        {"a;;b;", ";", V{"a", "", "b", ""}},
        {";a", ";", V{"", "a"}},
        {"", ";", V{""}},
        {"a;b", "", V{"a;b"}},
        {"a,b;c", ",;", V{"a", "b", "c"}},
        {"a\xE2\x82\xAC"
         "b\xE2\x82\xAC",
         "\xE2\x82\xAC", V{"a", "b", ""}},
        {"a\xFF;b", ";", V{"a\xFF", "b"}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(split(r.text, r.set), r.pieces) << r.text;
    }
}

TEST(StringUtils, Joining) {
    using V = std::vector<std::string>;
    // An empty list gives a visible filler text instead of an empty string. Otherwise " oder "
    // joins the last two entries and commas the ones before.
    EXPECT_EQ(joinAlternatives(V{}), "{ leer! }");
    EXPECT_EQ(joinAlternatives(V{"a"}), "a");
    EXPECT_EQ(joinAlternatives(V{"a", "b"}), "a oder b");
    EXPECT_EQ(joinAlternatives(V{"a", "b", "c"}), "a, b oder c");
    EXPECT_EQ(joinAlternatives(V{"a", "b", "c", "d"}), "a, b, c oder d");
    // The result is sorted, not in the order given, and the separator follows the last element
    // too.
    EXPECT_EQ(joinWithSeparator({"b", "a"}, ","), "a,b,");
    EXPECT_EQ(joinWithSeparator({}, ","), "");
}

TEST(StringUtils, ReplaceAndRemove) {
    // Inserted text is not searched again, or replacing "a" by "aa" would never end. An empty
    // search text changes nothing.
    struct {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    } rows[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"1.234", ".", ",", "1,234"}, {"abc", "", "x", "abc"},
        {"abab", "ab", "", ""},       {"xabx", "ab", "ba", "xbax"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(replaceAll(r.text, r.search, r.replacement), r.expected) << r.text;
    }
    // Here, in contrast, a removal may create a new occurrence that must go as well: "aabb" loses
    // its middle "ab", the remaining halves form "ab", and that is removed too.
    EXPECT_EQ(removeAllSubstrings("aabb", "ab"), "");
    EXPECT_EQ(removeAllSubstrings("xaabbx", "ab"), "xx");
    EXPECT_EQ(removeAllSubstrings("abcabc", "bc"), "aa");
    EXPECT_EQ(removeAllSubstrings("aaa", ""), "aaa");
    EXPECT_EQ(removeAllSubstrings("aaabbbc", "ab"), "c");
}

TEST(StringUtils, Format) {
    EXPECT_EQ(format(100, "%s-%04d", "a", 7), "a-0007");
    // The first argument limits the length of the result: a longer text is cut to that many
    // characters. A null format gives an empty text.
    EXPECT_EQ(format(3, "%s", "abcdef"), "abc");
    EXPECT_EQ(format(0, "%s", "abc"), "");
    EXPECT_EQ(format(10, "%s", ""), "");
    EXPECT_EQ(format(10, nullptr), "");
    const std::string longText(300, 'x');
    EXPECT_EQ(format(1000, "%s", longText.c_str()), longText);
}

TEST(StringUtils, UrlEncodeMatchesPythonQuoteForEveryByte) {
    // A data line holds a byte in hex, a tab and the expected encoding. Binary mode keeps the
    // stream from translating line ends.
    std::ifstream in(MIRT_SOURCE_DIR "/tests/util/data/url_encode_vectors.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::string line;
    int seen = 0;
    std::string all, allEncoded;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, npos);
        // stoi returns 0 to 255; the cast maps the upper half to the char with the same bits.
        const char byte = static_cast<char>(std::stoi(line.substr(0, tab), nullptr, 16));
        const std::string expected = line.substr(tab + 1);
        EXPECT_EQ(urlEncode(std::string(1, byte)), expected) << line.substr(0, tab);
        EXPECT_EQ(urlDecode(expected), std::string(1, byte));
        all += byte;
        allEncoded += expected;
        ++seen;
    }
    // Guards against a shortened data file, with which the loop would pass without testing much.
    EXPECT_EQ(seen, 256);
    // The joined texts show that a byte's encoding does not depend on its neighbours.
    EXPECT_EQ(urlEncode(all), allEncoded);
    EXPECT_EQ(urlDecode(allEncoded), all);
}

TEST(StringUtils, UrlRows) {
    EXPECT_EQ(urlEncode("a b&c"), "a%20b%26c");
    EXPECT_EQ(urlEncode("\xC3\xA4"), "%C3%A4");
    EXPECT_EQ(urlEncode("~!*()"), "~!*()");
    EXPECT_EQ(urlEncode("100%"), "100%25");
    // The two characters behind '%' are read the way std::stoi reads base 16: leading blanks are
    // skipped, a sign is accepted and reading stops at the first character that does not fit. So
    // "4g" gives 4, " 4" gives 4 and "-1" gives the byte FF. Both characters are consumed in any
    // case.
    struct {
        std::string text, expected;
    } rows[] = {
        {"a%20b", "a b"}, {"%4", "\x04"},
        {"%4g", "\x04"},  // both characters skipped
        {"%41%42", "AB"}, {"% 4x", std::string("\x04", 1) + "x"},
        {"%-1", "\xFF"},  {"%0x", std::string(1, '\0')},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(urlDecode(r.text), r.expected) << r.text;
    }
    // With no digit to read the decoder throws. The message is compared literally because the text
    // std::stoi itself supplies differs between standard libraries.
    for (const char* bad : {"x%", "%", "%zz", "%g1", "%-"}) {
        try {
            urlDecode(bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "invalid stoi argument");
        }
    }
}

TEST(StringUtils, ByteOrderMarks) {
    // A mark counts only when complete: two of three bytes, or "+/v" without a fitting fourth
    // character, are not enough.
    struct {
        const char* text;
        bool expected;
    } rows[] = {
        {"\xEF\xBB\xBF"
         "A",
         true},
        {"\xFE\xFF", true},
        {"\xFF\xFE", true},
        {"\xF7\x64\x4C", true},
        {"+/v8", true},
        {"+/v9", true},
        {"+/v+", true},
        {"+/v/x", true},
        {"\xDD\x73\x66\x73", true},
        {"abc", false},
        {"\xEF\xBB", false},
        {"+/v", false},
        {"", false},
        {"\xDD\x73\x66", false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(hasByteOrderMark(r.text), r.expected) << r.text;
    }
    EXPECT_FALSE(hasByteOrderMark(nullptr));
    // The text ends at the zero byte, so the check must stop there although fitting bytes lie
    // behind it.
    const char cut[] = {'\xEF', '\0', '\xBB', '\xBF', '\0'};
    EXPECT_FALSE(hasByteOrderMark(cut));
}

TEST(StringUtils, ScrambleRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::string s = scramble(one);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(unscramble(s), one) << b;
    }
    // A fixed seed repeats the same texts on each run. Lengths go up to 300, past what a single
    // byte can count.
    std::mt19937 rng(20230906);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> len(0, 300);
    for (int i = 0; i < 500; ++i) {
        std::string text(len(rng), '\0');
        for (char& c : text) {
            c = static_cast<char>(byte(rng));
        }
        const std::string s = scramble(text);
        ASSERT_EQ(s.size(), 2 * text.size());
        EXPECT_EQ(unscramble(s), text);
    }
    EXPECT_EQ(scramble(""), "");
    EXPECT_EQ(unscramble(""), "");
    // Output always comes in pairs, so an odd length cannot be unscrambled and gives an empty
    // text.
    EXPECT_EQ(unscramble("abc"), "");
}

TEST(StringUtils, ScrambleLayout) {
    // Each output byte pair holds one nibble and its complement, and the
    // text is not readable in the result.
    const std::string s = scramble("einstellung");
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const unsigned char lo = static_cast<unsigned char>(s[i]);
        const unsigned char hi = static_cast<unsigned char>(s[i + 1]);
        // A first byte of 5A passes, for example: 5 xor F is A.
        EXPECT_EQ((lo >> 4) ^ 0x0F, lo & 0x0F);
        EXPECT_EQ((hi & 0x0F) ^ 0x0F, hi >> 4);
    }
    EXPECT_EQ(s.find("einstellung"), npos);
    // The same text of another length scrambles differently (the length is mixed in).
    EXPECT_NE(scramble("aa").substr(0, 2), scramble("aaa").substr(0, 2));
}
