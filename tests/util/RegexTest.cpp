/*
 * Drives a compiled pattern and the matcher that walks it over one subject. findFirst starts a
 * walk, findNext carries on behind the last match, and the group and text accessors read what the
 * last successful search stored. The matcher looks at the caller's pattern and subject again on
 * each use, so changes to either show up in its later answers. Only a bad pattern throws; a
 * subject that cannot be searched counts as no match.
 */
#include "util/Regex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using mirt::util::Regex;
using mirt::util::RegexMatcher;

namespace {
const std::size_t kUnset = ~std::size_t(0);
}

TEST(Regex, PlaceholderWalk) {
    const Regex re("\\$([^{.\\$]+)\\.Wert\\$", true, 0);
    const std::string subject = "a $x.Wert$ b";
    RegexMatcher m(re, subject);
    ASSERT_TRUE(m.findFirst());
    EXPECT_EQ(m.textBeforeMatch(), "a ");
    EXPECT_EQ(m.group(1), "x");
    EXPECT_EQ(m.group(0), "$x.Wert$");
    // The whole match counts as group 0, so one pair of parentheses gives 2.
    EXPECT_EQ(m.groupCount(), 2u);
    // A range is start and end, not start and length: the match begins at 2 and is 8 bytes long,
    // so it ends at 10.
    EXPECT_EQ(m.groupRange(0), RegexMatcher::Range(2, 10));
    EXPECT_EQ(m.group(5), "");
    EXPECT_EQ(m.groupRange(5), RegexMatcher::Range(0, 0));
    EXPECT_FALSE(m.findNext());
    EXPECT_EQ(m.textAfterMatch(), " b");
    EXPECT_EQ(m.group(1), "x");  // a failed search changes nothing
}

TEST(Regex, WalkCollectsGapsGroupsAndRest) {
    const Regex re("\\$(#?)(\\w+)\\$", true);
    const std::string subject = "A$#n$B$m$C\xC3\xA4";
    RegexMatcher m(re, subject);
    std::string rebuilt;
    std::vector<std::string> names;
    // textBeforeMatch covers only the gap since the previous match, here "A" and then "B", so
    // gaps, matches and the final rest add up to the whole subject.
    for (bool found = m.findFirst(); found; found = m.findNext()) {
        rebuilt += m.textBeforeMatch() + "[" + m.group(1) + m.group(2) + "]";
        names.push_back(m.group(2));
    }
    rebuilt += m.textAfterMatch();
    EXPECT_EQ(rebuilt, "A[#n]B[m]C\xC3\xA4");
    EXPECT_EQ(names, (std::vector<std::string>{"n", "m"}));
}

TEST(Regex, UnsetGroup) {
    const Regex re("(a)|(b)");
    const std::string subject = "b";
    RegexMatcher m(re, subject);
    ASSERT_TRUE(m.findFirst());
    // Group 1 exists but took no part in the match. Its text is empty like that of a group number
    // out of range, and only the range tells the two apart.
    EXPECT_EQ(m.groupRange(1), RegexMatcher::Range(kUnset, kUnset));
    EXPECT_EQ(m.group(1), "");
    EXPECT_EQ(m.group(2), "b");
}

TEST(Regex, MatchesEntirely) {
    struct {
        const char* pattern;
        const char* subject;
        bool expected;
    } rows[] = {
        {"a+", "aaa", true},  {"a+", "aaab", false}, {"a|ab", "ab", false},  // the leftmost match decides
        {"ab|a", "ab", true}, {"b", "ab", false},    {"", "", true},        {"x*", "", true},
    };
    for (const auto& r : rows) {
        const Regex re(r.pattern);
        const std::string subject = r.subject;
        RegexMatcher m(re, subject);
        EXPECT_EQ(m.matchesEntirely(), r.expected) << r.pattern << " on " << r.subject;
    }
}

TEST(Regex, RefusedPattern) {
    // In order: an unclosed group, a maximum below the minimum, a reversed class range and a lone
    // backslash.
    for (const std::string pattern : {"(", "a{2,1}", "[z-a]", "\\"}) {
        try {
            Regex re(pattern);
            ADD_FAILURE() << pattern;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Pattern " + pattern + " nicht valide");
        }
    }
    // An invalid UTF-8 pattern in UTF mode is refused, not trusted.
    EXPECT_THROW(Regex("a\xFF", true, 0x40000000u /* PCRE2_NO_UTF_CHECK */), std::runtime_error);
}

TEST(Regex, InvalidUtf8SubjectIsNoMatch) {
    const Regex re("a", true);
    // The byte FF occurs nowhere in UTF-8, so the subject is refused as a whole although an 'a'
    // stands before it.
    const std::string subject = "a\xFF";
    RegexMatcher m(re, subject);
    EXPECT_FALSE(m.findFirst());
    EXPECT_FALSE(m.matchesEntirely());
    const Regex bytes("a", false);
    RegexMatcher byteMatcher(bytes, subject);
    EXPECT_TRUE(byteMatcher.findFirst());  // without UTF the bytes are just bytes
}

TEST(Regex, EmptyMatchesEndTheWalk) {
    const Regex re("a*");
    const std::string subject = "baaa";
    RegexMatcher m(re, subject);
    ASSERT_TRUE(m.findFirst());
    EXPECT_EQ(m.groupRange(0), RegexMatcher::Range(0, 0));
    EXPECT_EQ(m.textBeforeMatch(), "");
    // The search has to get past the empty match at 0, or it would find it again forever; the 'b'
    // it passes becomes the next gap.
    ASSERT_TRUE(m.findNext());
    EXPECT_EQ(m.groupRange(0), RegexMatcher::Range(1, 4));
    EXPECT_EQ(m.textBeforeMatch(), "b");
    ASSERT_TRUE(m.findNext());
    EXPECT_EQ(m.groupRange(0), RegexMatcher::Range(4, 4));
    EXPECT_FALSE(m.findNext());
    EXPECT_EQ(m.textAfterMatch(), "");
}

TEST(Regex, EmptyMatchStepsOneCharacterInUtfMode) {
    const Regex re("x*", true);
    const std::string subject =
        "\xC3\xA4"
        "b";
    RegexMatcher m(re, subject);
    std::vector<RegexMatcher::Range> ranges;
    std::string gaps;
    // The limit of 10 ends the loop if a walk stops advancing.
    for (bool found = m.findFirst(); found && ranges.size() < 10; found = m.findNext()) {
        ranges.push_back(m.groupRange(0));
        gaps += m.textBeforeMatch();
    }
    EXPECT_EQ(ranges, (std::vector<RegexMatcher::Range>{{0, 0}, {2, 2}, {3, 3}}));
    EXPECT_EQ(gaps, subject);  // no character lost between the matches
}

TEST(Regex, SubjectChangedOrPatternFreed) {
    Regex re("b+");
    std::string subject = "abbbc";
    RegexMatcher m(re, subject);
    ASSERT_TRUE(m.findFirst());
    // The stored match is still 1 to 4 while the subject now has one byte, so the accessors must
    // limit their offsets to the current size.
    subject = "a";  // shorter than the last match
    EXPECT_EQ(m.group(0), "");
    EXPECT_EQ(m.textAfterMatch(), "");
    EXPECT_EQ(m.textBeforeMatch(), "a");
    EXPECT_FALSE(m.findNext());  // offset beyond the subject
    subject = "xbb";
    EXPECT_TRUE(m.findFirst());
    EXPECT_EQ(m.group(0), "bb");
    re.free();
    EXPECT_EQ(re.code(), nullptr);
    EXPECT_FALSE(m.findFirst());
    RegexMatcher late(re, subject);
    EXPECT_FALSE(late.findFirst());
    EXPECT_EQ(late.groupCount(), 1u);
}

TEST(Regex, UnicodeVersion) {
    const std::string v = mirt::util::getUnicodeVersion();
    ASSERT_FALSE(v.empty());
    EXPECT_NE(v.find('.'), std::string::npos);
    EXPECT_EQ(v.find('\0'), std::string::npos);
}
