// The message constants and the uniqueness cache.

#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/runtime/MeldungsKonstanten.h"
#include "kalvorrules/runtime/RepetitionNotUniqueErrorCache.h"

#include <gtest/gtest.h>

#include <set>

namespace kalvorrules_48_0 {
namespace {

// The message constants are pinned to their exact texts, and the uniqueness cache is tested on its
// own with hand-made index tuples. The cache keeps a set of partners for each tuple, filled either
// by single pairs or by whole groups, and both ways must lead to the same contents. Sets may be
// shared inside a group, so several tests check that a later entry changes only the tuples it
// names.
TEST(Meldungskonstanten, TexteUndMuster) {
    EXPECT_EQ(PersonLabels[0], "steuerpflichtige Person/Ehemann/Person A");
    EXPECT_EQ(PersonLabels[1], "Ehefrau/Person B");
    EXPECT_EQ(MeldungsKonstanten::TABELLEN_TRENNER, "->");
    EXPECT_EQ(MeldungsKonstanten::WERT_SUFFIX, ".Wert");
    EXPECT_EQ(MeldungsKonstanten::INDEX_PRAEFIX, "index(");
    EXPECT_EQ(MeldungsKonstanten::FELDWERT_PLATZHALTER, "$<fieldName>.Value$");
    EXPECT_EQ(MeldungsKonstanten::LEER, "");

    const Pattern& muster = PatternCache::get(LfdNrPattern);
    EXPECT_EQ(&muster, &PatternCache::get(LfdNrPattern));
    EXPECT_TRUE(muster.matches("#2+1"));
    EXPECT_TRUE(muster.matches("#10-15"));
    EXPECT_FALSE(muster.matches("#2+"));
    EXPECT_FALSE(muster.matches("#2*1"));
    EXPECT_FALSE(muster.matches("x#2+1"));
    EXPECT_FALSE(muster.matches("#2+1 "));
}

// Turns a missing entry into an empty set, so tuples with and without partners can be compared in
// the same way.
std::set<IndexVektor> partner(const RepetitionNotUniqueErrorCache& c, const IndexVektor& t) {
    const auto* m = c.getPartner(t);
    return m == nullptr ? std::set<IndexVektor>() : std::set<IndexVektor>(m->begin(), m->end());
}

// Three pairs among a, b and d give three entries, each holding all three tuples including its
// own. A tuple that was never paired has no entry, and getPartner returns null for it.
TEST(RepetitionNotUniqueErrorCache, PaareUndLeeren) {
    RepetitionNotUniqueErrorCache c;
    EXPECT_FALSE(c.istGeprueft());
    const IndexVektor a{-2, 1, 1};
    const IndexVektor b{-2, 2, 1};
    const IndexVektor d{-2, 3, 1};
    const IndexVektor einzeln{-2, 4, 1};
    c.vermerkePaar(a, b);
    c.vermerkePaar(a, d);
    c.vermerkePaar(b, d);
    c.vermerkePaar(a, b);  // again: changes nothing
    EXPECT_EQ(c.anzahlEintraege(), 3u);
    for (const IndexVektor& t : {a, b, d}) {
        EXPECT_TRUE(c.istDoppelt(t));
        EXPECT_EQ(partner(c, t), (std::set<IndexVektor>{a, b, d}));
    }
    EXPECT_FALSE(c.istDoppelt(einzeln));
    EXPECT_EQ(c.getPartner(einzeln), nullptr);

    // Set first so that the check after clear() proves that the flag is reset along with the
    // entries.
    c.setGeprueft(true);
    c.clear();
    EXPECT_FALSE(c.istGeprueft());
    EXPECT_EQ(c.anzahlEintraege(), 0u);
    EXPECT_FALSE(c.istDoppelt(a));
}

// Being paired isn't transitive: b ends up with all three tuples, a and d only with themselves and
// b.
TEST(RepetitionNotUniqueErrorCache, NurGepaarteTeilenIhreMenge) {
    // a-b and b-d paired, a and d not: a's set must not learn of d.
    RepetitionNotUniqueErrorCache c;
    const IndexVektor a{1}, b{2}, d{3};
    c.vermerkePaar(a, b);
    c.vermerkePaar(b, d);
    EXPECT_EQ(partner(c, a), (std::set<IndexVektor>{a, b}));
    EXPECT_EQ(partner(c, b), (std::set<IndexVektor>{a, b, d}));
    EXPECT_EQ(partner(c, d), (std::set<IndexVektor>{b, d}));
}

TEST(RepetitionNotUniqueErrorCache, GruppeWiePaare) {
    const std::vector<IndexVektor> gruppe{{1}, {4}, {7}};
    RepetitionNotUniqueErrorCache paarweise;
    // Enters every pair once, here 1-4, 1-7 and 4-7, as the yardstick for the single group call.
    for (std::size_t j = 1; j < gruppe.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            paarweise.vermerkePaar(gruppe[i], gruppe[j]);
        }
    }
    RepetitionNotUniqueErrorCache gruppiert;
    gruppiert.vermerkeGruppe(gruppe);
    gruppiert.vermerkeGruppe({{9}});  // one member: nothing
    // 9 is in neither cache, since a group of one leaves no entry; both sides give an empty set.
    for (const IndexVektor& t : {IndexVektor{1}, IndexVektor{4}, IndexVektor{7}, IndexVektor{9}}) {
        EXPECT_EQ(partner(gruppiert, t), partner(paarweise, t));
    }
    // A later pair copies the shared set before it writes into it.
    gruppiert.vermerkePaar({1}, {9});
    EXPECT_EQ(partner(gruppiert, {1}), (std::set<IndexVektor>{{1}, {4}, {7}, {9}}));
    // 4 shared its set with 1 until the pair 1-9 was entered. Without the copy, 9 would turn up
    // here too.
    EXPECT_EQ(partner(gruppiert, {4}), (std::set<IndexVektor>{{1}, {4}, {7}}));
    EXPECT_EQ(partner(gruppiert, {9}), (std::set<IndexVektor>{{1}, {9}}));
    // A group touching an existing entry falls back to the pairs.
    gruppiert.vermerkeGruppe({{4}, {20}});
    EXPECT_EQ(partner(gruppiert, {4}), (std::set<IndexVektor>{{1}, {4}, {7}, {20}}));
    EXPECT_EQ(partner(gruppiert, {7}), (std::set<IndexVektor>{{1}, {4}, {7}}));
    // 20 was grouped with 4 only, so it doesn't take over 1 and 7 from the set of 4.
    EXPECT_EQ(partner(gruppiert, {20}), (std::set<IndexVektor>{{4}, {20}}));
}

}  // namespace
}  // namespace kalvorrules_48_0
