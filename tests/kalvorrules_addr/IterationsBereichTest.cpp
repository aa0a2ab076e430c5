/*
 * Walks ranges of index tuples between a lower and an upper bound and compares what comes out, in
 * order, with hand-written lists. A range may consult a table of recorded instances to skip
 * candidates, and may contain a marker level (-6) that runs through keys from a source instead of
 * numbers. Tables and sources are passed by pointer, so the tests keep them as locals that outlive
 * the walk. Other tests cover narrowing, size limits and the queries that must agree with a full
 * walk.
 */
#include "kalvorrules/runtime/IterationsBereich.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using Tupel = std::vector<int>;

std::vector<Tupel> alle(const IterationsBereich& b) {
    std::vector<Tupel> v;
    for (auto it = b.begin(); it.hasNext();) {
        v.push_back(it.next().getIndizes().toVector());
    }
    return v;
}

void lade(Wiederholungstabelle& t, std::initializer_list<Tupel> tupel) {
    for (const Tupel& v : tupel) {
        t.fuegeEin(v.data(), v.size());
    }
}

// The key source of a marker level: fixed keys per first index.
class Schluessel : public ISchluesselQuelle {
public:
    std::vector<std::string> schluessel(const std::vector<std::string>& gruppen,
                                        const IndexVektor& tupel) const override {
        ++aufrufe;
        letzteGruppen = gruppen;
        // First index 2 has no keys, so a whole branch of the walk disappears. The size test keeps
        // shorter tuples from being read past their end.
        if (tupel.size() > 1 && tupel[1] == 2) {
            return {};
        }
        return {"10", "2"};
    }
    mutable int aufrufe = 0;
    mutable std::vector<std::string> letzteGruppen;
};

TEST(IterationsBereich, ExistenceCheckSkipsMissingInstancesButNeverTheLowerBound) {
    Wiederholungstabelle t;
    lade(t, {{-2, 1, 1}, {-2, 3, 1}});
    // Candidate 2 is dropped because no loaded row starts with {-2, 2}; the same bounds without a
    // table yield all three.
    EXPECT_EQ(alle(IterationsBereich({-2, 1, 1}, {-2, 3, 1}, &t, -1)), (std::vector<Tupel>{{-2, 1, 1}, {-2, 3, 1}}));
    EXPECT_EQ(alle(IterationsBereich({-2, 1, 1}, {-2, 3, 1})).size(), 3u);
    Wiederholungstabelle leer;
    EXPECT_EQ(alle(IterationsBereich({-2, 1, 1}, {-2, 3, 1}, &leer, -1)), (std::vector<Tupel>{{-2, 1, 1}}));
    // Deeper positions start at their lower bound under every new prefix.
    Wiederholungstabelle t2;
    lade(t2, {{-2, 1, 2}, {-2, 2, 3}});
    // No row {-2, 1, 1} or {-2, 2, 1} was loaded; both appear as unchecked starting points of
    // their prefix. The checked candidates {-2, 1, 3} and {-2, 2, 2} are missing from the table
    // and drop out.
    EXPECT_EQ(alle(IterationsBereich({-2, 1, 1}, {-2, 2, 3}, &t2, -1)),
              (std::vector<Tupel>{{-2, 1, 1}, {-2, 1, 2}, {-2, 2, 1}, {-2, 2, 3}}));
}

TEST(IterationsBereich, PlaceholderLevelMatchesAnyInstance) {
    // Rows of participant 2 and 5; with level 0 as placeholder, rows are
    // checked against any participant.
    Wiederholungstabelle t;
    lade(t, {{-2, 2, 4}, {-2, 5, 7}});
    // The range stays at participant 1, which has no row. Level 0 is the second tuple entry, so 4
    // is accepted through the row of 2 and 7 through that of 5. With -1 nothing is substituted and
    // the lower bound alone remains.
    EXPECT_EQ(alle(IterationsBereich({-2, 1, 1}, {-2, 1, 9}, &t, 0)),
              (std::vector<Tupel>{{-2, 1, 1}, {-2, 1, 4}, {-2, 1, 7}}));
    EXPECT_EQ(alle(IterationsBereich({-2, 1, 1}, {-2, 1, 9}, &t, -1)), (std::vector<Tupel>{{-2, 1, 1}}));
}

TEST(IterationsBereich, Enthaelt) {
    IterationsBereich a({-2, 1, 1}, {-2, 5, 1});
    // The call does more than ask: on success it narrows the range to the given values. The
    // restriction starts at the second tuple entry, so {2} turns 1 to 5 into 2 to 2. A fresh range
    // per case keeps the cases apart.
    EXPECT_TRUE(a.enthaelt({2}));
    EXPECT_EQ(alle(a), (std::vector<Tupel>{{-2, 2, 1}}));
    IterationsBereich b({-2, 1, 1}, {-2, 5, 1});
    EXPECT_FALSE(b.enthaelt({7}));
    IterationsBereich c({-2, 1, 1}, {-2, 5, 1});
    EXPECT_TRUE(c.enthaelt({0}));
    EXPECT_EQ(c.getObergrenze(), (Tupel{-2, 5, 1}));
    EXPECT_TRUE(c.enthaelt({}));
    // A restriction longer than the range: the surplus is not read.
    IterationsBereich d({-2, 1}, {-2, 5});
    EXPECT_TRUE(d.enthaelt({3, 8, 9}));
    EXPECT_EQ(alle(d), (std::vector<Tupel>{{-2, 3}}));
}

TEST(IterationsBereich, ErrorsAndFirstState) {
    IterationsBereich b({-2, 1}, {-2, 1});
    auto it = b.begin();
    EXPECT_EQ(it.next().getIndizes(), (Tupel{-2, 1}));
    EXPECT_FALSE(it.hasNext());
    try {
        it.next();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "NoSuchElement");
    }
    try {
        IterationsBereich({-2, 1}, {-2});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "lower and upper bounds differ in length");
    }
    // A marker range without keys yields nothing; its first state has 1 at the marker.
    const IterationsBereich leer({-2, -6, 1}, {-2, -6, 2}, std::vector<std::string>{"/SE"}, nullptr);
    EXPECT_EQ(leer.getMarkerEbene(), 1);
    EXPECT_TRUE(alle(leer).empty());
    const IterationState s = leer.firstState();
    EXPECT_EQ(s.getIndizes(), (Tupel{-2, 1, 1}));
    EXPECT_EQ(s.getName(), "");
    EXPECT_EQ(IterationsBereich({-2, 3}, {-2, 4}).firstState().getIndizes(), (Tupel{-2, 3}));
    // Bounds the wrong way round: no tuple.
    EXPECT_TRUE(alle(IterationsBereich({-2, 2}, {-2, 1})).empty());
    // No positions at all: one empty tuple, then the end.
    EXPECT_EQ(alle(IterationsBereich(IndexVektor{}, IndexVektor{})).size(), 1u);
}

TEST(IterationsBereich, MarkerLevelRunsThroughKeys) {
    Schluessel quelle;
    const IterationsBereich b({-2, 1, -6, 1}, {-2, 2, -6, 2}, std::vector<std::string>{"/AVSE", "/SE"}, &quelle);
    std::vector<std::pair<Tupel, std::string>> gesehen;
    for (auto it = b.begin(); it.hasNext();) {
        // The tuple keeps -6 at the marker level, and the current key travels beside it as the
        // state's name. The level behind the marker restarts for each key.
        const IterationState s = it.next();
        gesehen.emplace_back(s.getIndizes().toVector(), s.getName());
    }
    // The source's order is kept ("10" before "2"); under first index 2 there is no key.
    const std::vector<std::pair<Tupel, std::string>> erwartet{
        {{-2, 1, -6, 1}, "10"}, {{-2, 1, -6, 2}, "10"}, {{-2, 1, -6, 1}, "2"}, {{-2, 1, -6, 2}, "2"}};
    EXPECT_EQ(gesehen, erwartet);
    EXPECT_EQ(quelle.letzteGruppen, (std::vector<std::string>{"/AVSE", "/SE"}));

    IterationsBereich fest({-2, -6}, {-2, -6}, std::vector<std::string>{"/SE"}, &quelle);
    // The fixed name takes the place of the source, which would have offered "10" and "2". A new
    // iterator already stands on its first element, so key and tuple can be read before next().
    fest.setFesterName("7");
    const auto f = fest.begin();
    EXPECT_EQ(f.getSchluessel(), "7");
    EXPECT_EQ(f.getTupel(), (Tupel{-2, -6}));
}

TEST(IterationsBereich, SizesAndCapping) {
    EXPECT_FALSE(IterationsBereich({-2, 1, 1}, {-2, 10, 10}).istGross());
    EXPECT_TRUE(IterationsBereich({-2, 1, 1}, {-2, 101, 1}).istGross());
    EXPECT_TRUE(
        IterationsBereich({-2, 5, 1}, {-2, 1, 200}).istGross());  // a negative factor is skipped, not multiplied
    EXPECT_EQ(IterationsBereich({-2, 1, 1}, {-2, 10, 99}).anzahlTupel(), 990);
    Wiederholungstabelle t;
    IterationsBereich klein({-2, 1}, {-2, 100});
    // Size is the product of the candidates per level, and the table is attached to large ranges:
    // 100 candidates go without it, 101 get it.
    klein.setzeWiederholungstabelleWennGross(&t);
    EXPECT_EQ(klein.getWiederholungstabelle(), nullptr);
    IterationsBereich gross({-2, 1}, {-2, 101});
    gross.setzeWiederholungstabelleWennGross(&t);
    EXPECT_EQ(gross.getWiederholungstabelle(), &t);

    IterationsBereich b({-2, 1, 3}, {-2, 99999, 3});
    EXPECT_FALSE(b.kappeObergrenze(0, 5));  // a closed position stays
    EXPECT_FALSE(b.kappeObergrenze(2, 1));
    // The result tells whether the bound moved: 99999 drops to 4, and capping at 4 again reports
    // false.
    EXPECT_TRUE(b.kappeObergrenze(1, 4));
    EXPECT_EQ(b.getObergrenze(), (Tupel{-2, 4, 3}));
    EXPECT_FALSE(b.kappeObergrenze(1, 4));
    EXPECT_TRUE(b.kappeObergrenze(1, 0));  // never below the lower bound
    EXPECT_EQ(b.getObergrenze()[1], 1);
    EXPECT_THROW(b.kappeObergrenze(3, 1), std::out_of_range);
    b.setzeEbene(2, -6);
    EXPECT_EQ(b.getMarkerEbene(), 2);
}

TEST(IterationsBereich, AggregateSupport) {
    Wiederholungstabelle t;
    lade(t, {{-2, 1, 2}, {-2, 3, 1}, {-2, 3, 4}});
    const IterationsBereich b({-2, 1, 1}, {-2, 4, 4}, &t, -1);
    // Four tuples: {-2, 1, 1} as unchecked lower bound, then {-2, 1, 2}, {-2, 3, 1} and {-2, 3,
    // 4}. Count and membership test must agree with the walk, including that first tuple, which no
    // row contains.
    EXPECT_EQ(b.anzahlErzeugt(), static_cast<std::int64_t>(alle(b).size()));
    for (const Tupel& x : alle(b)) {
        EXPECT_TRUE(b.wirdErzeugt(x.data(), x.size()));
    }
    const Tupel nicht{-2, 2, 1};
    EXPECT_FALSE(b.wirdErzeugt(nicht.data(), nicht.size()));
    const Tupel aussen{-2, 5, 1};
    EXPECT_FALSE(b.wirdErzeugt(aussen.data(), aussen.size()));
    EXPECT_EQ(IterationsBereich({-2, 1, 1}, {-2, 4, 4}).anzahlErzeugt(), 16);
}

}  // namespace
}  // namespace kalvorrules_48_0
