/*
 * Pins the behaviour of compiled patterns, of the matcher that runs them over a subject, and of
 * the shared cache in front of them. A full match must cover the whole subject, input that is not
 * valid UTF-8 matches nothing, and a bad pattern text throws. The cache tests read a process-wide
 * count of compilations before and after a step and compare the difference. They need pattern
 * texts of their own for that, because a text already in the cache adds nothing to the count.
 */
#include "kalvorrules/meta/Pattern.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

// Runs the subject through a Matcher and through Pattern::matches() and reports a failure if the
// two differ, so each table row covers both ways in.
bool passt(const std::string& muster, const std::string& wert) {
    Pattern p(muster);
    Matcher m(p, wert);
    const bool ergebnis = m.matches();
    EXPECT_EQ(ergebnis, p.matches(wert)) << muster << " / " << wert;
    return ergebnis;
}

TEST(Pattern, MatchesTheWholeSubject) {
    struct Fall {
        const char* muster;
        std::string wert;
        bool erwartet;
    };
    // With a|ab and the subject ab, the first alternative fits but leaves b over, so the second
    // must still be tried. The length argument in the last row keeps the NUL, which a conversion
    // from a plain literal would cut off.
    const Fall faelle[] = {
        {"[0-9]{4}", "1234", true},
        {"[0-9]{4}", "12345", false},
        {"[0-9]{4}", "x1234", false},
        {"a|ab", "ab", true},
        {"a|ab", "a", true},
        {"a|ab", "abc", false},
        {"([0]{1}[1-9]{1}[0-9]{3})|([1-9]{1}[0-9]{4})", "01234", true},
        {"([0]{1}[1-9]{1}[0-9]{3})|([1-9]{1}[0-9]{4})", "00123", false},
        {"([0]{1}[1-9]{1}[0-9]{3})|([1-9]{1}[0-9]{4})", "123456", false},
        {"[-]?[0-9]+(\\.[0-9]+)?", "-12.50", true},
        {"[-]?[0-9]+(\\.[0-9]+)?", "12,50", false},
        {"", "", true},
        {"", "x", false},
        {".", "\xC3\x84", true},              // UTF: one character, two bytes
        {"x", std::string("x\0", 2), false},  // embedded NUL is part of the subject
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(passt(f.muster, f.wert), f.erwartet) << f.muster << " / " << f.wert;
    }
}

TEST(Pattern, InvalidUtf8SubjectIsNoMatch) {
    // The subjects are a cut-off sequence, a lone continuation byte, an overlong form, a surrogate
    // and a byte that UTF-8 never uses. The pattern .* sets no demand of its own here, so the
    // refusal comes from the encoding.
    for (const std::string wert : {"\xC3", "a\x80", "\xC1\xBC", "\xED\xA0\x80", "\xFF"}) {
        EXPECT_FALSE(passt(".*", wert));
        Pattern p(".*");
        Matcher m(p, wert);
        EXPECT_FALSE(m.find());
    }
}

TEST(Pattern, CompileErrorText) {
    // An open group, an open class, a repetition with its bounds reversed and a lone backslash.
    // The message must carry the pattern text unchanged.
    for (const std::string text : {"(", "[a-", "a{2,1}", "\\"}) {
        try {
            Pattern p(text);
            ADD_FAILURE() << text << " compiled";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Pattern " + text + " nicht valide");
        }
    }
}

TEST(Pattern, CopyAndMoveKeepTheCompiledCode) {
    auto original = std::make_unique<Pattern>("[a-z]+[0-9]");
    Pattern kopie(*original);
    Pattern zugewiesen("x");
    zugewiesen = *original;
    // Destroys the source before the copies are used, so they must not depend on the original
    // object.
    original.reset();
    EXPECT_TRUE(kopie.matches("abc1"));
    EXPECT_FALSE(kopie.matches("abc"));
    EXPECT_TRUE(zugewiesen.matches("q7"));

    Pattern bewegt(std::move(kopie));
    EXPECT_TRUE(bewegt.matches("z9"));
    // z9 fits the pattern, so false shows that the compiled code has gone. The object must still
    // accept calls, also through a Matcher.
    EXPECT_FALSE(kopie.matches("z9"));  // moved from: matches nothing
    Matcher leer(kopie, "z9");
    EXPECT_FALSE(leer.matches());
    Pattern ziel("y");
    ziel = std::move(bewegt);
    EXPECT_TRUE(ziel.matches("a1"));
}

TEST(Matcher, GroupsAndCount) {
    // The subject splits into 28, 15, the fixed 0 and the eight digits 81508158, so the optional
    // group (x) takes no part.
    Pattern p("([0-9]{2})([0-9]{2})0(x)?[0-9]{8}");
    const std::string wert = "2815081508158";
    Matcher m(p, wert);
    // Group 0, the whole match, is counted: three bracketed groups give 4, and 3 is the highest
    // valid number.
    EXPECT_EQ(m.groupCount(), 4u);
    EXPECT_EQ(m.group(1), "");  // before any match
    ASSERT_TRUE(m.matches());
    EXPECT_EQ(m.group(0), wert);
    EXPECT_EQ(m.group(1), "28");
    EXPECT_EQ(m.group(2), "15");
    EXPECT_EQ(m.group(3), "");  // did not take part
    EXPECT_EQ(m.group(4), "");  // past the last group
    EXPECT_EQ(m.group(99), "");
    EXPECT_EQ(m.start(), 0u);
    EXPECT_EQ(m.end(), wert.size());
}

TEST(Matcher, RepeatedGroupCapturesTheLastRepetition) {
    Pattern p("[a-z]+@([a-z]+)(?:\\.([a-z]+))*");
    // The second group runs over b and then de and keeps the last. With x@de below it runs zero
    // times and stays empty.
    const std::string mehr = "x@a.b.de";
    Matcher m1(p, mehr);
    ASSERT_TRUE(m1.matches());
    EXPECT_EQ(m1.group(1), "a");
    EXPECT_EQ(m1.group(2), "de");
    const std::string eins = "x@de";
    Matcher m2(p, eins);
    ASSERT_TRUE(m2.matches());
    EXPECT_EQ(m2.group(2), "");
}

TEST(Matcher, FindMovesTheOffsetAndEnds) {
    Pattern p("[0-9]*");
    const std::string wert = "123";
    Matcher m(p, wert);
    ASSERT_TRUE(m.find());
    EXPECT_EQ(m.group(0), "123");
    // Anchored at the offset and at the end: only the empty match at the end
    // is left, then the search ends.
    int weitere = 0;
    // The limit of 5 keeps a matcher that never gets past the empty match from looping for ever.
    while (m.find() && weitere < 5) {
        ++weitere;
    }
    EXPECT_EQ(weitere, 1);
    EXPECT_FALSE(m.find());

    Pattern q("b");
    const std::string ab = "ab";
    Matcher n(q, ab);
    EXPECT_FALSE(n.find());  // anchored at offset 0
    EXPECT_FALSE(n.matches());
}

TEST(PatternCache, SameObjectCompiledOnce) {
    const std::string text = "cache-test-[0-9]{3}";
    const std::size_t vorher = PatternCache::anzahlUebersetzungen();
    const Pattern& a = PatternCache::get(text);
    const Pattern& b = PatternCache::get(text);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(PatternCache::anzahlUebersetzungen(), vorher + 1);
    EXPECT_TRUE(a.matches("cache-test-123"));
}

TEST(PatternCache, InvalidTextIsNotCachedAndThrowsEveryTime) {
    const std::string text = "cache-kaputt-(";
    for (int i = 0; i < 2; ++i) {
        // The count includes failed attempts, so each round adds one.
        const std::size_t vorher = PatternCache::anzahlUebersetzungen();
        try {
            PatternCache::get(text);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Pattern cache-kaputt-( nicht valide");
        }
        EXPECT_EQ(PatternCache::anzahlUebersetzungen(), vorher + 1);  // tried again, not cached
    }
    // The cache is still usable after a failure (its lock was released).
    EXPECT_TRUE(PatternCache::get("cache-nach-fehler").matches("cache-nach-fehler"));
}

TEST(PatternCache, EightThreadsGetOneObject) {
    const std::size_t vorher = PatternCache::anzahlUebersetzungen();
    constexpr int kThreads = 8;
    // One slot per thread and pattern, sized up front: thread 3 with k = 2 writes slot 14. No two
    // threads write the same slot, so the vector needs no lock.
    std::vector<const Pattern*> gefunden(kThreads * 4, nullptr);
    std::atomic<int> bereit{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, since the loop goes on changing it while the thread runs.
        threads.emplace_back([&, t] {
            ++bereit;
            // Spins until all eight threads have arrived, so that their first requests can
            // overlap.
            while (bereit.load() < kThreads) {
            }
            for (int k = 0; k < 4; ++k) {
                const Pattern& p = PatternCache::get("parallel-" + std::to_string(k) + "-[a-z]");
                gefunden[t * 4 + k] = &p;
                EXPECT_TRUE(p.matches("parallel-" + std::to_string(k) + "-q"));
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // 32 requests for 4 texts may cause only 4 compilations. The joins above must come first, as
    // they also make the writes to gefunden visible here.
    EXPECT_EQ(PatternCache::anzahlUebersetzungen(), vorher + 4);
    for (int t = 1; t < kThreads; ++t) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(gefunden[t * 4 + k], gefunden[k]);
        }
    }
}

TEST(MusterVerweis, CompilesOnFirstUseThroughTheCache) {
    // The empty pattern may already be cached by another test of this binary.
    EXPECT_TRUE(MusterVerweis().matches(std::string_view()));
    const std::size_t vorher = PatternCache::anzahlUebersetzungen();
    MusterVerweis verweis("verweis-[0-9]+");
    MusterVerweis kaputt("verweis-(");
    EXPECT_EQ(PatternCache::anzahlUebersetzungen(), vorher);  // nothing compiled yet
    EXPECT_TRUE(verweis.matches("verweis-12"));
    // The length of the view decides, not the NUL: 11 characters include the x, 10 stop before it.
    EXPECT_FALSE(verweis.matches(std::string_view("verweis-12x", 11)));
    EXPECT_TRUE(verweis.matches(std::string_view("verweis-12x", 10)));
    EXPECT_EQ(&verweis.get(), &PatternCache::get("verweis-[0-9]+"));
    const MusterVerweis kopie(verweis);
    EXPECT_EQ(&kopie.get(), &verweis.get());
    for (int i = 0; i < 2; ++i) {
        EXPECT_THROW(kaputt.get(), std::runtime_error);
    }
    // One for verweis and one for each of the two attempts on kaputt; the copy and the direct
    // cache request add none.
    EXPECT_EQ(PatternCache::anzahlUebersetzungen(), vorher + 3);
}

}  // namespace
}  // namespace kalvorrules_48_0
