/*
 * Checks the parsing, formatting and matching of the XPath subset used for queries. Patterns come
 * from parseXPath, while current paths are built step by step, as a reader would meet them in a
 * document. matchPath answers 2 when the pattern covers the whole path, 1 when it matches only a
 * beginning of it, and 0 otherwise. PathMatcher must give the same answer while steps are pushed
 * and popped, so matchPath serves as its reference. The last test guards against deep recursion
 * and runaway matching time.
 */
#include "util/xml/XmlPath.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <chrono>
#include <random>
#include <string>

using namespace mirt::util::xml;

namespace {

// A current path from "name:position" steps (position -1 for attributes).
XmlPath current(const std::vector<std::pair<std::string, std::int64_t>>& steps) {
    XmlPath p;
    for (const auto& [name, pos] : steps) {
        // A leading @ marks an attribute. It is cut from the name, and the position given in the
        // pair is ignored in favour of kNoPosition.
        if (!name.empty() && name[0] == '@') {
            p.push(name.substr(1), PathStep::kNoPosition, PathStepKind::Attribute);
        } else {
            p.push(name, pos, PathStepKind::Element);
        }
    }
    return p;
}

}  // namespace

TEST(XmlPath, ParseAndFormat) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/", ""},        {"", ""},
        {"a", "/a"},      {"/a/b[2]/@id", "/a/b[2]/@id"},
        {"a/b/", "/a/b"}, {"/a//c", "/a///c"},
        {"//c", "///c"},  {"a//", "/a//"},
        {"b[-1]", "/b"},  {"b[3]x", "/b[3]"},
        {"b[3", "/b[3"},  {"Zusatz/Info", "/Zusatz/Info"},
    };
    for (const auto& [text, formatted] : cases) {
        // Formatting is not the inverse of parsing. A descendant step prints as "//" and the next
        // step adds its own slash, so "/a//c" becomes "/a///c". A negative position is dropped, as
        // is text after the closing bracket, while an unclosed bracket stays part of the name.
        EXPECT_EQ(formatXPath(parseXPath(text)), formatted) << text;
    }
    const XmlPath p = parseXPath("/a//@id");
    // The "//" is a step of its own between a and @id, hence three steps.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1].kind, PathStepKind::Descendant);
    EXPECT_EQ(p[2].kind, PathStepKind::Attribute);
    EXPECT_EQ(p[2].name, "id");
    // A position that is not a number throws instead of being taken as part of the name.
    EXPECT_THROW(parseXPath("a/b[x]"), boost::bad_lexical_cast);
    EXPECT_EQ(formatXPath(concatPaths(parseXPath("/a"), parseXPath("b[1]/@c"))), "/a/b[1]/@c");
}

TEST(XmlPath, MatchTable) {
    // The table below stores pointers to these two paths, so they must outlive it.
    const XmlPath abc = current({{"a", 1}, {"b", 2}, {"c", 1}});
    const XmlPath attr = current({{"a", 1}, {"@id", -1}});
    const struct {
        const char* pattern;
        const XmlPath* path;
        int expected;
    } cases[] = {
        {"/a/b/c", &abc, 2},     {"/a/b[2]/c[1]", &abc, 2}, {"/a/b[1]/c", &abc, 0},
        {"/a/b", &abc, 1},       {"/a", &abc, 1},           {"/", &abc, 1},
        {"/a/b/c/d", &abc, 0},   {"/a/x", &abc, 0},         {"//c", &abc, 2},
        {"//b", &abc, 1},        {"/a//c", &abc, 2},        {"/a//b/c", &abc, 2},
        {"a//", &abc, 2},        {"/a/b/c//", &abc, 0},     {"//", &abc, 2},
        {"//x", &abc, 0},        {"/a/@id", &attr, 2},      {"/a/id", &attr, 0},
        {"/a/@id[3]", &attr, 0}, {"//@id", &attr, 2},       {"/a", &attr, 1},
        {"/b[0]", &abc, 0},
    };
    for (const auto& c : cases) {
        // A trailing "//" needs at least one step to cover: "a//" matches a/b/c fully, but
        // "/a/b/c//" gives 0 because nothing is left below c.
        EXPECT_EQ(matchPath(parseXPath(c.pattern), *c.path), c.expected) << c.pattern;
        EXPECT_EQ(matchesFully(parseXPath(c.pattern), *c.path), c.expected == 2) << c.pattern;
    }
    // Starting indexes.
    EXPECT_EQ(matchPath(parseXPath("b/c"), abc, 0, 1), 2);
    // The third argument is the start in the pattern, the fourth the start in the path. Skipping x
    // and a leaves b/c on both sides.
    EXPECT_EQ(matchPath(parseXPath("/x/b/c"), abc, 1, 1), 2);
    // An empty pattern covers an empty path fully, whereas "/" against a/b/c gave only 1 above.
    EXPECT_EQ(matchPath(XmlPath(), XmlPath()), 2);
}

// The step-by-step matcher agrees with matchPath on every prefix of random paths.
TEST(XmlPath, IncrementalMatcherAgreesWithMatchPath) {
    // The fixed seed lets a failing round be repeated.
    std::mt19937 rng(20220);
    const char* names[] = {"a", "b", "c"};
    for (int round = 0; round < 400; ++round) {
        XmlPath pattern;
        // Lengths run from 0 to 5, so the empty pattern is tested too.
        const int patternLength = static_cast<int>(rng() % 6);
        for (int i = 0; i < patternLength; ++i) {
            const unsigned kind = rng() % 5;
            if (kind == 0) {
                pattern.push("", PathStep::kNoPosition, PathStepKind::Descendant);
            } else if (kind == 1) {
                pattern.push(names[rng() % 3], PathStep::kNoPosition, PathStepKind::Attribute);
            } else {
                pattern.push(names[rng() % 3], (rng() % 3 == 0) ? 1 + rng() % 2 : -1, PathStepKind::Element);
            }
        }
        PathMatcher matcher(pattern);
        XmlPath path;
        // The two must already agree before the first step is pushed.
        EXPECT_EQ(matcher.result(), matchPath(pattern, path));
        for (int step = 0; step < 12; ++step) {
            // About a third of the moves go back up. Each pop has to restore the matcher's earlier
            // state exactly, or later results drift away from matchPath.
            if (!path.empty() && rng() % 3 == 0) {
                path.pop();
                matcher.pop();
            } else {
                // An attribute may get further steps below it here, which no document produces;
                // both matchers must still agree.
                const bool attribute = rng() % 6 == 0;
                const PathStep s{names[rng() % 3], attribute ? -1 : static_cast<std::int64_t>(1 + rng() % 2),
                                 attribute ? PathStepKind::Attribute : PathStepKind::Element};
                path.push(s);
                matcher.push(s);
            }
            ASSERT_EQ(matcher.result(), matchPath(pattern, path))
                << formatXPath(pattern) << " against " << formatXPath(path);
        }
    }
}

TEST(XmlPath, DeepPathsNeitherRecurseNorBlowUp) {
    XmlPath deep;
    // The path has 100001 steps, enough for a matcher that recurses once per step to risk the
    // stack.
    for (int i = 0; i < 100000; ++i) deep.push("a", 1, PathStepKind::Element);
    deep.push("c", 1, PathStepKind::Element);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(matchPath(parseXPath("//c"), deep), 2);
    // Two descendant steps over a long run of equal names are the costly case: trying every split
    // between them would take billions of attempts.
    EXPECT_EQ(matchPath(parseXPath("/a//a//a/c"), deep), 2);
    EXPECT_EQ(matchPath(parseXPath("//b"), deep), 0);
    EXPECT_EQ(matchPath(parseXPath("/a/a/a"), deep), 1);
    // The limit is generous for linear work, and steady_clock is unaffected by changes to the
    // system time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}
