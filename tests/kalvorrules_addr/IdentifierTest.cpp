/*
 * Checks the value behaviour that lookups and ordered containers rely on, for small index vectors,
 * for the specs an identifier can carry and for the identifiers that combine both. The tests on
 * equality, order, hash and deep copies come first; matching, merging, group derivation and
 * slicing build on them. Identifiers are written as name, index entries and Usb, optionally
 * followed by table and spec. The tests share no state.
 */
#include "kalvorrules/runtime/IndexVektor.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using Id = RtInternalIdentifier;

TEST(IndexVektor, BehavesLikeAVectorInlineAndOnTheHeap) {
    IndexVektor v{1, 2, 3};
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
    for (int i = 4; i <= 12; ++i) {
        v.push_back(i);  // past the inline room of nine entries
    }
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[11], 12);
    IndexVektor kopie(v);
    IndexVektor bewegt(std::move(v));
    EXPECT_EQ(kopie, bewegt);
    EXPECT_TRUE(v.empty());
    v = kopie;  // the moved-from vector is usable again
    EXPECT_EQ(v, kopie);

    IndexVektor klein{7};
    IndexVektor klein2(std::move(klein));
    EXPECT_EQ(klein2, (std::vector<int>{7}));
    // The source range lies inside the vector being changed, so insert must not read entries it
    // has already shifted or freed: {7} has to become {7, 7}.
    klein2.insert(klein2.begin(), klein2.begin(), klein2.end());  // self insert
    EXPECT_EQ(klein2, (std::vector<int>{7, 7}));
    klein2.resize(4, 9);
    EXPECT_EQ(klein2, (std::vector<int>{7, 7, 9, 9}));

    // Lexicographic, a prefix first, exactly as std::vector.
    EXPECT_LT((IndexVektor{1, 2}), (IndexVektor{1, 2, 0}));
    // Entries compare as signed numbers; as unsigned values -3 would sort behind 1.
    EXPECT_LT((IndexVektor{-3}), (IndexVektor{1}));
    EXPECT_FALSE((IndexVektor{2}) < (IndexVektor{1, 9}));
    EXPECT_THROW(klein2.at(4), std::out_of_range);
}

// Rows in ascending order: each sorts before the next.
TEST(RtInternalIdentifier, OrderTable) {
    // Read down the rows, the criteria apply in this order: name length, number of indices, Usb,
    // entries, name bytes, spec. Name length comes first, which is why E9 with entry 5 precedes
    // E10 with entry 1, and why E100 with one index follows E10 with three.
    const std::vector<Id> aufsteigend{
        Id("E9", {5}, -2),
        Id("E10", {1}, -2),
        Id("E10", {9, 9}, -2),     // two levels before three, whatever the entries
        Id("E10", {1, 1, 1}, -3),  // Usb before the entries
        Id("E10", {1, 1, 1}, -2),
        Id("E10", {1, 1, 2}, -2),
        Id("E11", {1, 1, 2}, -2),  // name bytes only after the entries
        Id("E10", {1, 1, 3}, -2),
        Id("E100", {1}, -2),
        Id("E100", {1}, -2, "", SemanticIndexSpec(std::string("a"))),  // the spec last
        Id("E100", {1}, -2, "", SemanticIndexSpec(std::string("b"))),
    };
    for (std::size_t i = 0; i + 1 < aufsteigend.size(); ++i) {
        EXPECT_TRUE(aufsteigend[i] < aufsteigend[i + 1]) << i;
        EXPECT_FALSE(aufsteigend[i + 1] < aufsteigend[i]) << i;
    }
    // The same order drives the ordered sets of the engine.
    const std::set<Id> menge(aufsteigend.rbegin(), aufsteigend.rend());
    // The set was filled from the last row to the first, so matching the table shows that the
    // comparison sorted it, not the order of insertion.
    EXPECT_TRUE(std::equal(menge.begin(), menge.end(), aufsteigend.begin()));
}

TEST(RtInternalIdentifier, TableTakesNoPartInEqualityOrHash) {
    const Id a("E6000602", {1}, -2, "Rechtsformgruppe", SemanticIndexSpec());
    const Id b("E6000602", {1}, -2);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    // Objects that compare equal must hash alike, or the unordered set below could look for b in
    // the wrong bucket and miss a.
    EXPECT_EQ(std::hash<Id>{}(a), std::hash<Id>{}(b));
    std::unordered_set<Id> menge{a};
    EXPECT_EQ(menge.count(b), 1u);
    EXPECT_NE(a, Id("E6000602", {1}, -2, "", SemanticIndexSpec(std::string("3"))));
}

TEST(SemanticIndexSpec, OrderAndEquality) {
    const SemanticIndexSpec leer;
    const SemanticIndexSpec text(std::string("abc"));
    const SemanticIndexSpec id1(Id("Beteiligter_2", {1, 1}, -2));
    const SemanticIndexSpec id2(Id("Beteiligter_2", {2, 1}, -2));
    EXPECT_TRUE(leer.isEmpty());
    EXPECT_TRUE(text.isText());
    EXPECT_TRUE(id1.isIdentifier());
    // Kind first: empty, identifier, text.
    EXPECT_TRUE(leer < id1);
    EXPECT_TRUE(id1 < text);
    EXPECT_TRUE(id1 < id2);
    EXPECT_FALSE(id2 < id1);
    // Copies are deep and equal.
    SemanticIndexSpec kopie(id1);
    EXPECT_EQ(kopie, id1);
    // Compares pointers, not contents: the copy must hold an identifier of its own.
    EXPECT_NE(kopie.getIdentifier(), id1.getIdentifier());
    EXPECT_EQ(kopie.hash(), id1.hash());
    EXPECT_NE(id1, id2);
    EXPECT_EQ(leer.hash(), 0u);
    // Move assignment swaps.
    SemanticIndexSpec ziel(std::string("x"));
    ziel = SemanticIndexSpec(Id("E1", {1}, -2));
    EXPECT_TRUE(ziel.isIdentifier());
    EXPECT_EQ(ziel.getIdentifier()->getFeldname(), "E1");
    // An identifier carrying a spec that carries an identifier copies all the way down.
    const Id tief("E2", {-4}, -2, "", id1);
    const Id tiefKopie = tief;
    EXPECT_EQ(tiefKopie, tief);
    EXPECT_EQ(tiefKopie.getSpec().getIdentifier()->getIndizes(), (std::vector<int>{1, 1}));
}

TEST(RtInternalIdentifier, PasstZu) {
    // A 0 in the pattern, as index or as Usb, accepts any value in that place; the other entries
    // must be equal. So {0, 3} takes {7, 3} and refuses {7, 4}.
    const Id muster("E1", {0, 3}, 0);
    EXPECT_TRUE(muster.passtZu(Id("E1", {7, 3}, -2)));
    EXPECT_TRUE(muster.passtZu(Id("E1", {1, 3}, 4)));
    EXPECT_FALSE(muster.passtZu(Id("E1", {7, 4}, -2)));
    EXPECT_FALSE(muster.passtZu(Id("E1", {7, 3, 1}, -2)));  // another length
    EXPECT_FALSE(muster.passtZu(Id("E2", {7, 3}, -2)));
    // The wildcard index does not loosen the Usb: -2 in the pattern still demands -2.
    EXPECT_FALSE(Id("E1", {0, 3}, -2).passtZu(Id("E1", {7, 3}, 1)));
    EXPECT_TRUE(Id("E1", {0, 3}, -2).passtZu(Id("E1", {7, 3}, -2)));
}

TEST(RtInternalIdentifier, Vereinige) {
    const Id muster("E1", {0, 3}, 0, "T", SemanticIndexSpec(std::string("k")));
    // The pattern sets length, table and spec of the result, and the concrete identifier fills its
    // zeros: {0, 3} with {2, 3, 7} gives {2, 3}, and Usb 0 becomes -2. The surplus 7 is dropped.
    const auto r = Id::vereinige(muster, Id("E1", {2, 3, 7}, -2));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->getIndizes(), (std::vector<int>{2, 3}));
    EXPECT_EQ(r->getUsb(), -2);
    EXPECT_EQ(r->getTabelle(), "T");
    EXPECT_EQ(r->getSpec().getText(), "k");
    EXPECT_FALSE(Id::vereinige(muster, Id("E1", {2, 4}, -2)));
    EXPECT_FALSE(Id::vereinige(muster, Id("E1", {2}, -2)));  // fewer indices
    // A concrete 0 keeps the pattern's entry; conflicting Usb gives nothing.
    const auto kopie = Id::vereinige(Id("E1", {5, 3}, -2), Id("E1", {0, 3}, 0));
    ASSERT_TRUE(kopie);
    EXPECT_EQ(kopie->getIndizes(), (std::vector<int>{5, 3}));
    EXPECT_EQ(kopie->getUsb(), -2);
    EXPECT_FALSE(Id::vereinige(Id("E1", {5}, 2), Id("E1", {5}, 3)));
}

TEST(RtInternalIdentifier, GruppenIdentifier) {
    // The group path is the field path cut at its last slash. The last index goes as well, but a
    // single index is kept: {1, 2} gives {1}, while {5} below stays {5}.
    const auto a = Id("Name_1", {1, 2}, -2).getGruppenIdentifier("/SE/Bet/Name");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getFeldname(), "/SE/Bet");
    EXPECT_EQ(a->getIndizes(), (std::vector<int>{1}));
    const auto b = Id("Name_1", {5}, 3).getGruppenIdentifier("/SE/Bet/Name");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getIndizes(), (std::vector<int>{5}));
    EXPECT_EQ(b->getUsb(), 3);
    EXPECT_TRUE(b->istGruppe());
    // Cutting "/Name" at its slash leaves an empty path, so there is no group to return.
    EXPECT_FALSE(Id("Name_1", {1}, -2).getGruppenIdentifier("/Name"));
    EXPECT_FALSE(Id("Name_1", {}, -2).getGruppenIdentifier("/SE/Bet/Name"));  // no index, no group
    EXPECT_EQ(Id::getGruppenpfad("ohne"), "ohne");
    EXPECT_EQ(Id::getGruppenpfad(""), "");
}

TEST(RtInternalIdentifier, SmallOperationsCheckTheirPositions) {
    const Id id("E1", {2, -4}, -2, "T", SemanticIndexSpec(std::string("abc")));
    // Positions count from 0, so 1 replaces the -4. The result keeps the table but loses the spec,
    // and id itself stays unchanged.
    const Id r = id.mitIndex(1, 7);
    EXPECT_EQ(r.getIndizes(), (std::vector<int>{2, 7}));
    EXPECT_TRUE(r.getSpec().isEmpty());
    EXPECT_EQ(r.getTabelle(), "T");
    EXPECT_THROW(id.mitIndex(2, 1), std::out_of_range);
    EXPECT_EQ(id.letzterIndex(), -4);
    EXPECT_THROW(Id("E1", {}, -2).letzterIndex(), std::out_of_range);
    EXPECT_EQ(id.alsVektor(), (std::vector<int>{-2, 2, -4}));
    std::vector<int> v{9};
    id.alsVektor(v);
    EXPECT_EQ(v, (std::vector<int>{9, -2, 2, -4}));
}

TEST(SemanticIndexSpec, SliceAndPrefix) {
    const std::vector<int> q{4, 5, 6};
    std::vector<int> aus{1};
    // The range is half open and the target's old content is replaced. Positions 1 to 4 are asked
    // for, the source ends after position 2, and the two missing entries become 0.
    SemanticIndexSpec::sliceInto(q, 1, 5, aus);
    EXPECT_EQ(aus, (std::vector<int>{5, 6, 0, 0}));
    // A start equal to the source size gives an empty result, without zeros for the requested
    // length; one position further is an error.
    SemanticIndexSpec::sliceInto(q, 3, 5, aus);
    EXPECT_TRUE(aus.empty());
    aus = {1};
    SemanticIndexSpec::sliceInto(q, 1, 1, aus);
    EXPECT_TRUE(aus.empty());
    try {
        SemanticIndexSpec::sliceInto(q, 4, 5, aus);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(),
            "Value for params i_from (4), i_to (5) and the size of input vector i_source (3) are incompatible.");
    }
    EXPECT_THROW(SemanticIndexSpec::sliceInto(q, 2, 1, aus), std::invalid_argument);
    EXPECT_THROW(SemanticIndexSpec::sliceInto(q, -1, 1, aus), std::invalid_argument);
    IndexVektor klein;
    SemanticIndexSpec::sliceInto(IndexVektor{4, 5, 6}, 0, 2, klein);
    EXPECT_EQ(klein, (std::vector<int>{4, 5}));

    // Unlike sliceInto, slice clips to the source: end 9 is cut back to 3 without padding, and a
    // start of 5 yields nothing instead of throwing.
    EXPECT_EQ(SemanticIndexSpec::slice(q, 1, 9), (std::vector<int>{5, 6}));
    EXPECT_TRUE(SemanticIndexSpec::slice(q, 2, 2).empty());
    EXPECT_TRUE(SemanticIndexSpec::slice(q, 5, 9).empty());

    EXPECT_TRUE(SemanticIndexSpec::gleicherPraefix(q, std::vector<int>{9, 5, 6}, 1));
    EXPECT_FALSE(SemanticIndexSpec::gleicherPraefix(q, std::vector<int>{9, 5, 6}, 0));
    EXPECT_FALSE(SemanticIndexSpec::gleicherPraefix(q, std::vector<int>{4, 5}, 1));
    EXPECT_FALSE(SemanticIndexSpec::gleicherPraefix(q, q, 3));  // the length must exceed `von`
}

}  // namespace
}  // namespace kalvorrules_48_0
