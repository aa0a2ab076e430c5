// Feeds every character operation and the trims with every byte sequence of
// one to three bytes, four-byte lead bytes with sample continuations and
// random byte strings. Under the sanitizers nothing may read out of bounds,
// and every position returned must be npos or inside the text.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "util/StringUtils.h"
#include "util/utf8str/Utf8Str.h"

using namespace mirt::util;
using namespace mirt::util::utf8str;

namespace {

// Characters of one, two, three and four bytes, so that set lookups meet each sequence length.
const std::string kSet = " \t-\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80";  // blank tab - ä € 😀

// Runs the string functions on one text after another and counts broken rules instead of reporting
// each at once. With tens of thousands of inputs a single fault would otherwise flood the log. A
// test uses one Checker for all its texts and asserts zero failures at the end.
class Checker {
public:
    // The limit is inclusive, so callers pass the last index or the size, depending on what the
    // function may return.
    void position(std::size_t pos, std::size_t limit, const std::string& text, const char* what) {
        if (pos != npos && pos > limit) {
            fail(text, what);
        }
    }
    void truth(bool ok, const std::string& text, const char* what) {
        if (!ok) {
            fail(text, what);
        }
    }
    int failures() const { return failures_; }
    const std::string& first() const { return first_; }

    void exercise(const std::string& t) {
        const std::size_t size = t.size();
        // The last index of the text. The empty text needs its own case because size - 1 would
        // wrap around to npos.
        const std::size_t inside = size == 0 ? 0 : size - 1;
        // Walking forwards and backwards.
        std::size_t count = 0;
        // The count bounds the loop, so a function that fails to advance is reported instead of
        // hanging the test. A step must move at least one byte forward or end with npos.
        for (std::size_t pos = 0; pos != npos && count <= size; ++count) {
            const std::size_t before = pos;
            nextCodePoint(pos, t);
            truth(pos == npos || (pos > before && pos <= size), t, "nextCodePoint");
            // Both functions must agree on where a character ends, on broken sequences too.
            const std::size_t next = nextCharPos(before, t);
            truth(next == pos, t, "nextCharPos");
        }
        truth(count <= size + 1, t, "walk ends");
        count = 0;
        // Starting from npos yields the last character. Positions must fall strictly until npos
        // marks the front.
        for (std::size_t pos = prevCharPos(npos, t); pos != npos && count <= size; ++count) {
            const std::size_t prev = prevCharPos(pos, t);
            truth(prev == npos || prev < pos, t, "prevCharPos");
            pos = prev;
        }
        truth(count <= size, t, "backward walk ends");

        truth(length(t) <= size, t, "length");
        std::size_t errorPos;
        const bool valid = isValidUtf8(t, errorPos);
        // Both overloads must agree, and the error position is npos exactly when the text is
        // valid; otherwise it points at a byte of the text.
        truth(valid == isValidUtf8(t) && (valid ? errorPos == npos : errorPos < size), t, "isValidUtf8");
        truth(!valid || length(t) <= size, t, "length of valid");

        // The counts include zero, the byte size, which may exceed the number of characters, and
        // npos. The pieces must be valid UTF-8 even if the text they were cut from is not.
        for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(2), size, npos}) {
            truth(isValidUtf8(left(t, n)) && isValidUtf8(right(t, n)) && isValidUtf8(dropLeft(t, n)) &&
                      isValidUtf8(dropRight(t, n)),
                  t, "cuts");
            // takeLeft and takeRight shorten their argument, so each gets its own copy, and what
            // remains must be valid as well.
            std::string a = t, b = t;
            truth(isValidUtf8(takeLeft(a, n)) && isValidUtf8(a), t, "takeLeft");
            truth(isValidUtf8(takeRight(b, n)) && isValidUtf8(b), t, "takeRight");
            position(findInLeft(t, "\x80", n), inside, t, "findInLeft");
            position(findInLeft(t, t, n), inside, t, "findInLeft self");
        }
        // The width counts characters, and a text that is already longer must not be cut, hence
        // the smaller of 4 and the length.
        truth(length(padLeft(t, 4, U'0')) >= std::min<std::size_t>(4, length(t)), t, "padLeft");
        truth(padRight(t, 4, 0x20AC).size() >= size, t, "padRight");

        // Besides the regular set, the text serves as its own set, which brings broken sequences
        // into the set as well; the last set is a lead byte without its continuation. The start
        // offsets include the end of the text and npos.
        for (const std::string& set : {kSet, t, std::string("\xC3")}) {
            for (std::size_t start : {std::size_t(0), std::size_t(1), size, npos}) {
                position(findFirstOf(t, set, start), inside, t, "findFirstOf");
                position(findFirstNotOf(t, set, start), inside, t, "findFirstNotOf");
                position(findLastOf(t, set, start), inside, t, "findLastOf");
                position(findLastNotOf(t, set, start), inside, t, "findLastNotOf");
            }
            std::string r = t;
            removeChars(r, set);
            truth(r.size() <= size && removeCharsCopy(t, set) == r, t, "removeChars");
            for (const std::string& trimSet : {std::string(kTrimSet), set}) {
                const std::string both = trim(t, trimSet);
                truth(
                    both.size() <= size && trimLeft(t, trimSet).size() <= size && trimRight(t, trimSet).size() <= size,
                    t, "trims");
                std::string s = t;
                trimInPlace(s, trimSet);
                truth(s == both, t, "trimInPlace");
                s = t;
                trimLeftInPlace(s, trimSet);
                truth(s == trimLeft(t, trimSet), t, "trimLeftInPlace");
                s = t;
                trimRightInPlace(s, trimSet);
                truth(s == trimRight(t, trimSet), t, "trimRightInPlace");
            }
            const std::vector<std::string> pieces = split(t, set);
            // Even the empty text must yield a piece.
            truth(!pieces.empty(), t, "split");
            std::string s = t;
            splitLast(s, set);
            truth(s.size() <= size, t, "splitLast");
            s = t;
            splitFirst(s, set);
            truth(s.size() <= size, t, "splitFirst");
        }
        truth(removeAll(t, 0xE4).size() <= size, t, "removeAll");
        truth(keepAsciiAlnum(t).size() <= size && keepGermanAlnum(t).size() <= size && keepDigits(t).size() <= size, t,
              "keep");
        const std::string lower = toLower(t);
        const std::string upper = toUpper(t);
        // Case mapping promises valid output only for valid input, so broken texts are exempt
        // here.
        truth(!valid || (isValidUtf8(lower) && isValidUtf8(upper)), t, "case mapping keeps UTF-8");
        // The second text is the first one in lower case plus one letter. Ignoring case, the first
        // is a prefix of it and must sort before it.
        truth(compareIgnoreCase(t, t) == 0 && compareIgnoreCase(t, lower + "a") < 0, t, "compareIgnoreCase");
        for (bool latin9 : {false, true}) {
            std::size_t pos;
            const bool ok = isPermittedCharacters(t, latin9, pos);
            truth(ok == isPermittedCharacters(t, latin9) && (ok ? pos == npos : pos < size), t,
                  "isPermittedCharacters");
            // Here the size itself is also an allowed answer, unlike in the searches above.
            position(findFirstNonLatin9(t, latin9), size, t, "findFirstNonLatin9");
        }
        std::ostringstream out;
        // nextCodePoint moves pos while its result is written; npos is larger than any size and
        // ends the loop. What is written must be valid UTF-8 even where the input was not.
        for (std::size_t pos = 0; pos < size;) {
            writeCodePoint(out, nextCodePoint(pos, t));
        }
        truth(isValidUtf8(out.str()), t, "writeCodePoint");
    }

private:
    void fail(const std::string& text, const char* what) {
        // All failures are counted, but only the first is described, as hex bytes, because the
        // text may not be printable: "split on e2 82".
        if (failures_++ == 0) {
            std::ostringstream s;
            s << what << " on";
            // Going through unsigned char matters: a negative char would be widened and printed as
            // ffffffe2 instead of e2.
            for (unsigned char c : text) {
                s << ' ' << std::hex << static_cast<int>(c);
            }
            first_ = s.str();
        }
    }

    int failures_ = 0;
    std::string first_;
};

}  // namespace

TEST(Utf8Robustness, AllShortSequences) {
    Checker check;
    check.exercise("");
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        check.exercise(one);
        check.exercise("x" + one + "\xE2\x82");  // with a cut sequence behind it
    }
    // Two-byte leads with all 256 second bytes, fitting or not. C0 and C1 are included although no
    // valid text contains them.
    for (int a = 0xC0; a < 0xE0; ++a) {
        for (int b = 0; b < 256; ++b) {
            check.exercise(std::string{static_cast<char>(a), static_cast<char>(b)});
        }
    }
    // Three-byte leads with all pairs of continuation bytes, 16 * 64 * 64 = 65536 texts. Among
    // them are overlong forms (E0 80 80) and surrogates (ED A0 80), which look well formed but are
    // not valid.
    for (int a = 0xE0; a < 0xF0; ++a) {
        for (int b = 0x80; b < 0xC0; ++b) {
            for (int c = 0x80; c < 0xC0; ++c) {
                check.exercise(std::string{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
            }
            // Cut and broken three-byte sequences.
            check.exercise(std::string{static_cast<char>(a), static_cast<char>(b)});
            check.exercise(std::string{static_cast<char>(a), static_cast<char>(b), 'z'});
        }
    }
    EXPECT_EQ(check.failures(), 0) << check.first();
}

TEST(Utf8Robustness, FourByteLeadsWithSampleContinuations) {
    Checker check;
    // 8F and 90 lie on either side of a border: after F0 the second byte must be at least 90,
    // after F4 at most 8F. 80 and BF are the ends of the continuation range, 41 is plain ASCII and
    // C0 is never valid.
    const int samples[] = {0x80, 0x8F, 0x90, 0xBF, 0x41, 0xC0};
    for (int a = 0xF0; a < 0x100; ++a) {
        for (int b : samples) {
            for (int c : samples) {
                for (int d : samples) {
                    check.exercise(std::string{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                                               static_cast<char>(d)});
                }
            }
            // The same leads with the last byte missing.
            check.exercise(std::string{static_cast<char>(a), static_cast<char>(b), '\x80'});
        }
    }
    EXPECT_EQ(check.failures(), 0) << check.first();
}

TEST(Utf8Robustness, RandomByteStrings) {
    Checker check;
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> len(0, 24);
    // Mostly high bytes and characters of the set, so sequences are frequent.
    const std::string pieces[] = {"a", " ", "\t", "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "-"};
    for (int i = 0; i < 4000; ++i) {
        std::string t;
        const int n = len(rng);
        for (int k = 0; k < n; ++k) {
            // A quarter of the draws append a whole piece. Otherwise a random byte is added, and r
            // from 128 up forces its top bit: with r = 200 the byte 41 becomes C1.
            const int r = byte(rng);
            if (r < 64) {
                t += pieces[r % 7];
            } else {
                t += static_cast<char>(byte(rng) | (r & 0x80));
            }
        }
        check.exercise(t);
    }
    EXPECT_EQ(check.failures(), 0) << check.first();
}
