// The repetition table and the tuple walk against their literal forms, on
// random data and random query sequences.

#include "tests/kalvorrules_addr/LiteraleReferenz.h"

#include "kalvorrules/runtime/IterationsBereich.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/Wiederholungstabelle.h"
#include "tests/kalvorrules_fixture/TestLaufzeitdaten.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

// One seeded generator feeds the random choices, so the seed printed by a failing assertion
// replays the same data, given the same standard library (uniform_int_distribution is not
// specified bit for bit). Each call advances the generator: adding, dropping or reordering a draw
// changes everything drawn after it.
struct Zufall {
    std::mt19937 gen;
    explicit Zufall(unsigned seed) : gen(seed) {}
    int zahl(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    // The comparison is inclusive over 1 to 100, so ja(0) never holds, ja(100) always does and
    // ja(15) holds for 15 of 100 outcomes.
    bool ja(int prozent) { return zahl(1, 100) <= prozent; }
};

// Yields 2 to maxLaenge entries: a leading -2 (or now and then 1 or 2), then values from 1 to 6.
// The narrow range makes shared prefixes and duplicates likely. maxLaenge must be at least 2,
// otherwise zahl(1, maxLaenge - 1) gets a reversed range.
std::vector<int> zufallsSchluessel(Zufall& z, int maxLaenge) {
    std::vector<int> v{z.ja(80) ? -2 : z.zahl(1, 2)};
    const int n = z.zahl(1, maxLaenge - 1);
    for (int i = 0; i < n; ++i) {
        v.push_back(z.zahl(1, 6));
    }
    return v;
}

void ladeBeide(Zufall& z, Wiederholungstabelle& schnell, literal::Wiederholungstabelle& lit, int anzahl) {
    std::vector<std::vector<int>> werte;
    for (int i = 0; i < anzahl; ++i) {
        werte.push_back(zufallsSchluessel(z, 6));
    }
    std::sort(werte.begin(), werte.end());  // loads come in identifier order, but any order must do
    if (z.ja(50)) {
        std::shuffle(werte.begin(), werte.end(), z.gen);
    }
    for (const auto& w : werte) {
        // Both tables take the same tuples in the same order, duplicates included, so a later
        // difference stems from the tables and not from their input.
        schnell.fuegeEin(w.data(), w.size());
        lit.collect(w);
    }
}

// The limit of 7 is one more than the 6 used for loading, so some queries are longer than any
// loaded key.
std::vector<int> zufallsFrage(Zufall& z) {
    std::vector<int> q = zufallsSchluessel(z, 7);
    for (std::size_t i = 0; i < q.size(); ++i) {
        if (z.ja(15)) {
            // The first entry can be replaced too, so a query need not start with -2, 1 or 2.
            q[i] = -4;
        } else if (z.ja(3)) {
            q[i] = z.zahl(-6, 0);
        }
    }
    return q;
}

TEST(Differential, RepetitionTableAnswersLikeTheLiteralOne) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        Zufall z(seed);
        Wiederholungstabelle schnell;
        literal::Wiederholungstabelle lit;
        ladeBeide(z, schnell, lit, z.zahl(0, 40));
        for (int i = 0; i < 300; ++i) {
            const std::vector<int> q = zufallsFrage(z);
            if (z.ja(40)) {
                ASSERT_EQ(schnell.contains(q.data(), q.size()), lit.contains(q)) << seed << " " << i;
            } else {
                // A query has 2 to 7 entries, so the level may lie before its start (-1) or past
                // its end, for instance 5 for a query of two entries.
                const int ebene = z.zahl(-1, 5);
                ASSERT_EQ(schnell.hasRepetition(q.data(), q.size(), ebene), lit.hasRepetition(q, ebene))
                    << seed << " " << i;
            }
        }
        // Equal answers are not enough: the expansions recorded over the 300 queries must agree as
        // well.
        ASSERT_EQ(schnell.getExpandiert(), lit.expandiert);
    }
}

// Keys per first and second index, some lists empty.
class Schluessel : public ISchluesselQuelle {
public:
    std::vector<std::string> schluessel(const std::vector<std::string>&, const IndexVektor& tupel) const override {
        // Adding 3 before the second modulo keeps negative indices in 0 to 2: -4 % 3 is -1, which
        // becomes 2 and so an empty list, while -6 gives 0.
        const int a = ((tupel.size() > 1 ? tupel[1] : 0) % 3 + 3) % 3;
        if (a == 2) {
            return {};
        }
        std::vector<std::string> k{"1", "10", "2"};
        // a = 0 leaves "1" and "10", a = 1 keeps all three. The keys stand in text order, where
        // "10" comes before "2", so a walk that sorted them as numbers would show.
        k.resize(static_cast<std::size_t>(2 + a));
        return k;
    }
};

// unter and ober run in parallel, one entry per position, both bounds inclusive. marker records
// that one position holds -6 and the walk needs a key source.
struct Bereich {
    std::vector<int> unter;
    std::vector<int> ober;
    int platzhalter = -1;
    bool mitTabelle = false;
    bool marker = false;
};

// An ordinary position spans one to five values, which with at most six positions keeps the full
// walk small enough for the literal form to enumerate.
Bereich zufallsBereich(Zufall& z) {
    Bereich b;
    const int n = z.zahl(1, 6);
    for (int i = 0; i < n; ++i) {
        int u = z.zahl(1, 3);
        int o = u + z.zahl(0, 4);
        if (i == 0) {
            u = o = z.ja(80) ? -2 : z.zahl(1, 2);
            if (z.ja(15)) {
                // This range runs through -1 and 0 on its way from -2 to 2, so the first position
                // is also tested as a real loop.
                u = -2;
                o = 2;
            }
        } else if (z.ja(5)) {
            u = o = -4;  // a key-resolved entry taken as pattern
        } else if (z.ja(4)) {
            u = -5;  // the candidate -4 lies inside
            o = -3;
        }
        b.unter.push_back(u);
        b.ober.push_back(o);
    }
    if (n > 1 && z.ja(25)) {
        // Position 0 is never chosen, hence the check for n > 1. The marker overwrites whatever
        // bounds were drawn for that position.
        const int m = z.zahl(1, n - 1);
        b.unter[static_cast<std::size_t>(m)] = -6;
        b.ober[static_cast<std::size_t>(m)] = -6;
        b.marker = true;
    }
    b.mitTabelle = z.ja(75);
    // The upper limit n is one past the last position, so a value that matches no position is
    // tried too. The marker branch of the walk does not use this field.
    b.platzhalter = z.ja(50) ? -1 : z.zahl(0, n);
    return b;
}

TEST(Differential, TupleWalkProducesTheLiteralSequence) {
    Schluessel quelle;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        Zufall z(seed);
        Wiederholungstabelle schnell;
        literal::Wiederholungstabelle lit;
        // Loaded once per seed and kept for all 25 ranges, so expansions made by one walk are
        // still there for the next.
        ladeBeide(z, schnell, lit, z.zahl(0, 60));
        for (int r = 0; r < 25; ++r) {
            const Bereich b = zufallsBereich(z);
            std::vector<std::pair<std::vector<int>, std::string>> gesehen;
            if (b.marker) {
                IterationsBereich bereich(IndexVektor(b.unter), IndexVektor(b.ober), std::vector<std::string>{"/SE"},
                                          &quelle);
                if (b.mitTabelle) {
                    bereich.setWiederholungstabelle(&schnell);
                }
                // The loop has no step expression because next() both returns the state and
                // advances.
                for (auto it = bereich.begin(); it.hasNext();) {
                    const IterationState s = it.next();
                    gesehen.emplace_back(s.getIndizes().toVector(), s.getName());
                }
                literal::Odometer odo(b.unter, b.ober, b.mitTabelle ? &lit : nullptr, -1, &quelle, {"/SE"});
                // Whole sequences are compared, so order, repeated tuples and the name delivered
                // with each tuple all count.
                ASSERT_EQ(gesehen, odo.alle()) << seed << " " << r;
            } else {
                const IterationsBereich bereich(IndexVektor(b.unter), IndexVektor(b.ober),
                                                b.mitTabelle ? &schnell : nullptr, b.platzhalter);
                for (auto it = bereich.begin(); it.hasNext();) {
                    const IterationState s = it.next();
                    gesehen.emplace_back(s.getIndizes().toVector(), s.getName());
                }
                literal::Odometer odo(b.unter, b.ober, b.mitTabelle ? &lit : nullptr, b.platzhalter);
                ASSERT_EQ(gesehen, odo.alle()) << seed << " " << r;
                // The aggregate support asks the table too; it may only do so
                // where the walk has already spread its position.
                if (gesehen.size() < 2) {
                    // This leaves the round at once, so the query and the comparison of expansions
                    // further down are passed over too. Both tables keep their state for the next
                    // round.
                    continue;
                }
                ASSERT_EQ(bereich.anzahlErzeugt(), static_cast<std::int64_t>(gesehen.size()));
                for (const auto& [t, k] : gesehen) {
                    ASSERT_TRUE(bereich.wirdErzeugt(t.data(), t.size()));
                }
            }
            // Queries between the walks move the expansion history.
            if (z.ja(30)) {
                const std::vector<int> q = zufallsFrage(z);
                const int ebene = z.zahl(-1, 4);
                ASSERT_EQ(schnell.hasRepetition(q.data(), q.size(), ebene), lit.hasRepetition(q, ebene));
            }
            ASSERT_EQ(schnell.getExpandiert(), lit.expandiert) << seed << " " << r;
        }
    }
}

// The values an aggregate folds are exactly those of the walked tuples that
// hold a value, in walk order.
TEST(Differential, ValuesInARangeAreThoseOfTheWalk) {
    test::TestMetaDaten meta;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Zufall z(seed);
        test::TestLaufzeitdaten lauf(meta);
        // The counter is also the value, so each loaded text is unique and a value taken from the
        // wrong tuple shows up. With 8 by 12 positions the same one may be drawn twice.
        for (int i = z.zahl(0, 80); i > 0; --i) {
            lauf.wert("E6300010", {z.zahl(1, 8), z.zahl(1, 12), 1}, std::to_string(i));
        }
        RuntimeData& d = lauf.lade();
        for (int r = 0; r < 20; ++r) {
            const int a = z.zahl(1, 8);
            const int b = z.zahl(1, 12);
            // At most 5 by 7 tuples. The upper bounds can reach 12 and 18 while data ends at 8 and
            // 12, so ranges reaching past the loaded data occur.
            const IterationsBereich bereich(IndexVektor{-2, a, b, 1},
                                            IndexVektor{-2, a + z.zahl(0, 4), b + z.zahl(0, 6), 1},
                                            z.ja(70) ? &d.getWiederholungstabelle() : nullptr, z.ja(30) ? 0 : -1);
            std::vector<std::string> erwartet;
            // Here the cursor is read with getTupel() and moved separately by weiter(), unlike the
            // loops built on next().
            for (auto it = bereich.begin(); it.hasNext(); it.weiter()) {
                // A null result means that the walked tuple holds no value; it adds nothing to the
                // expected list.
                if (const WertEintrag* e =
                        d.findeWert(RtInternalIdentifier::amZustand("E6300010", IterationState(it.getTupel())))) {
                    erwartet.emplace_back(e->getIntern());
                }
            }
            std::vector<std::string> gesehen;
            d.fuerWerteImBereich("E6300010", bereich,
                                 [&](const WertEintrag& e) { gesehen.emplace_back(e.getIntern()); });
            ASSERT_EQ(gesehen, erwartet) << seed << " " << r;
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
