/*
 * Checks how a field reference with open levels becomes a sequence of concrete identifiers, for a
 * single reference and for several members under an outer range. The iterators are built from
 * parsed text, a builder or a pattern identifier, and an iteration state fills the levels left to
 * it. Calls that narrow the range or attach the repetition table come before the walk, because
 * they change what it visits. The fixture loads a few values for participants 2 and 4, and the
 * expected bounds and sequences follow from these.
 */
#include "kalvorrules/runtime/FeldInstanzIterator.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "tests/kalvorrules_fixture/TestLaufzeitdaten.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using Id = RtInternalIdentifier;
using K = IndexVektor;

// Starts a fresh cursor with begin() and leaves the iterator itself unchanged, so the same
// iterator can be walked again.
std::vector<Id> alle(const FeldInstanzIterator& it) {
    std::vector<Id> v;
    for (auto c = it.begin(); c.hasNext();) {
        v.push_back(c.next());
    }
    return v;
}

class FeldInstanzIteratorTest : public ::testing::Test {
protected:
    // The values are chained first and lade() comes last, as it hands out the RuntimeData the
    // tests work on. The test framework builds a new fixture for each test, so switching on
    // partial validation in one does not reach another.
    void SetUp() override {
        lauf.wert("Beteiligter_2", {2, 1}, "10")
            .wert("Beteiligter_2", {4, 1}, "3")
            .wert("E6300010", {2, 1, 1}, "1")
            .wert("E6300010", {2, 3, 1}, "3")
            .wert("E6300010", {4, 2, 1}, "2")
            .wert("E6300001", {4, 1, 1}, "Bert");
        daten = &lauf.lade();
    }
    test::TestMetaDaten meta;
    // Declared after meta because it is constructed from it; members are initialised in
    // declaration order and destroyed in reverse.
    test::TestLaufzeitdaten lauf{meta};
    RuntimeData* daten = nullptr;
};

TEST_F(FeldInstanzIteratorTest, WalksTheReferenceAtTheState) {
    // Positions count the leading -2 as 0, so the e at position 1 takes the state's 2 and position
    // 2 is the open 1-99. The tuple count is 1 * 1 * 99 * 1 = 99.
    FeldInstanzIterator it(FeldReferenz::parse("E6300010@-2@e@1-99@1"), IterationState(K{-2, 2}));
    EXPECT_EQ(it.anzahlTupel(), 99);
    EXPECT_TRUE(it.istOffen(2));
    EXPECT_FALSE(it.istUsbOffen());
    EXPECT_FALSE(it.istFeld());  // a parsed reference names a group path by mode
    // Clipping the row level to the largest index seen there, then the walk.
    EXPECT_TRUE(it.kappeAlle(*daten, {}, 1));
    // Participant 2 has rows 1 and 3, so the bound drops from 99 to 3. Row 2 of participant 4
    // plays no part, since the range is fixed to participant 2.
    EXPECT_EQ(it.getBereich().getObergrenze(), (std::vector<int>{-2, 2, 3, 1}));
    it.setzeWiederholungstabelleWennGross(*daten);
    EXPECT_EQ(it.getBereich().getWiederholungstabelle(), nullptr);  // 3 tuples are not large
    const std::vector<Id> ids = alle(it);
    ASSERT_EQ(ids.size(), 3u);
    // Row 2 has no value but is still visited: clipping moves the upper end and leaves gaps inside
    // the range alone.
    EXPECT_EQ(ids[1], Id("E6300010", {2, 2, 1}, -2));
    EXPECT_EQ(it.ersterIdentifier(), Id("E6300010", {2, 1, 1}, -2));

    // With the index: a range over 99999 participants visits the present ones.
    FeldReferenzBuilder b;
    FeldInstanzIterator gross(
        b.setName("E6300010").setModus(true).setUsb(-2).addIndexBereich(1, 99999).addIndex(1).addIndex(1).build(),
        IterationState());
    EXPECT_TRUE(gross.istFeld());
    gross.setzeWiederholungstabelleWennGross(*daten);
    EXPECT_NE(gross.getBereich().getWiederholungstabelle(), nullptr);
    const std::vector<Id> teilnehmer = alle(gross);
    // Participants 2 and 4 have loaded rows and 3 is skipped. Participant 1, the lower end of the
    // range, is visited although nothing was loaded for it.
    EXPECT_EQ(teilnehmer, (std::vector<Id>{Id("E6300010", {1, 1, 1}, -2), Id("E6300010", {2, 1, 1}, -2),
                                           Id("E6300010", {4, 1, 1}, -2)}));
}

TEST_F(FeldInstanzIteratorTest, StateMustCoverEveryCurrentIndex) {
    try {
        // The second e stands at position 2, but the state only covers positions 0 and 1. The
        // constructor already throws, before any walk.
        FeldInstanzIterator(FeldReferenz::parse("E6300010@-2@e@e@1"), IterationState(K{-2, 2}));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "given iteration state is insufficient to resolve all iterations in given layer spec");
    }
}

TEST_F(FeldInstanzIteratorTest, TheStatesKeyRunsTheMarkerLevel) {
    // The key "3" comes from the state and gives the -6 level exactly one step. In the identifier
    // the level reads -4, with the key held in its spec.
    FeldInstanzIterator it(FeldReferenz::parse("E6300001@-2@-6@1@1"), IterationState(K{-2, -6}, "3"));
    const std::vector<Id> ids = alle(it);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].getIndizes(), (std::vector<int>{-4, 1, 1}));
    EXPECT_EQ(ids[0].getSpec().getText(), "3");
    // The key leads back to an instance: Beteiligter_2 holds "3" at {4, 1}, so the -4 stands for
    // participant 4 and the value loaded at {4, 1, 1} is found.
    EXPECT_EQ(daten->getWert(ids[0]), "Bert");
    // Without a key the marker level has none to run through.
    EXPECT_TRUE(alle(FeldInstanzIterator(FeldReferenz::parse("E6300001@-2@-6@1@1"), IterationState())).empty());
    // An empty walk has no first identifier, and asking for one throws instead of returning an
    // empty identifier.
    EXPECT_THROW(FeldInstanzIterator(FeldReferenz::parse("E6300001@-2@-6@1@1"), IterationState()).ersterIdentifier(),
                 std::runtime_error);
}

TEST_F(FeldInstanzIteratorTest, PatternForm) {
    // The -1 in a pattern is filled from the state. The pattern's indices start after the -2, so
    // its index 0 takes the state's position 1, here 2.
    const Id muster("E6300010", {-1, 3, 1}, -2, "T", SemanticIndexSpec(std::string("k")));
    FeldInstanzIterator it(muster, IterationState(K{-2, 2}));
    EXPECT_EQ(it.getBereich().getUntergrenze(), (std::vector<int>{-2, 2, 3, 1}));
    EXPECT_TRUE(it.istFeld());
    const Id erster = it.ersterIdentifier();
    EXPECT_EQ(erster, Id("E6300010", {2, 3, 1}, -2, "", SemanticIndexSpec(std::string("k"))));
    // The table name and the key spec of the pattern carry over to the identifiers made from it.
    EXPECT_EQ(erster.getTabelle(), "T");
    EXPECT_FALSE(FeldInstanzIterator(Id("/SE/Liste", {2, 3}, -2), IterationState()).istFeld());
}

TEST_F(FeldInstanzIteratorTest, NotJudgeableInAPartialRun) {
    // The verdict depends on the relevance recorded in the data at the time of the call, so the
    // same iterator is asked again after the data has changed.
    const FeldInstanzIterator zeilen(FeldReferenz::parse("E6300010@-2@2@1-9@1"), IterationState());
    EXPECT_TRUE(zeilen.nichtAuswertbar(*daten, false));  // the field is not relevant at all
    daten->setzeTeilvalidierung(true);
    daten->addRelevant(Id("E6300010", {2, 4, 1}, -2));
    EXPECT_TRUE(zeilen.nichtAuswertbar(*daten, false));  // a relevant row lies in the open range
    const FeldInstanzIterator andere(FeldReferenz::parse("E6300010@-2@3@1-9@1"), IterationState());
    EXPECT_TRUE(andere.nichtAuswertbar(*daten, false));  // first row [3, 1, 1] is not relevant
    // One single tuple, {2, 4, 1}, and exactly the one registered as relevant. With no open range
    // left, it can be judged.
    const FeldInstanzIterator einzeln(FeldReferenz::parse("E6300010@-2@2@4@1"), IterationState());
    EXPECT_FALSE(einzeln.nichtAuswertbar(*daten, false));
    // The key reference of the template is judged as well.
    const FeldInstanzIterator mitSchluessel(FeldReferenz::parse("E6300010@-2@2@4@1#E6000016@-2@1@1@1"),
                                            IterationState(K{-2}));
    EXPECT_TRUE(mitSchluessel.nichtAuswertbar(*daten, false));
    daten->addRelevant(Id("E6000016", {1, 1, 1}, -2));
    EXPECT_FALSE(mitSchluessel.nichtAuswertbar(*daten, false));
}

TEST_F(FeldInstanzIteratorTest, MultiIteratorWalksTheMembersUnderEachOuterTuple) {
    // The outer range supplies the e of both members. For each participant the first member gives
    // two rows and the second gives one identifier, so 4 * (2 + 1) = 12.
    FeldInstanzMultiIterator multi(
        {FeldReferenz::parse("E6300010@-2@e@1-2@1"), FeldReferenz::parse("E6300001@-2@e@1@1")},
        FeldReferenz::parse("/SE@-2@1-4"), IterationState(K{-2, 1}));
    std::vector<Id> gesehen;
    // hatMehr() tells whether the identifier just fetched is valid, not whether another follows.
    // Hence fetch, check, then use; checking before the first fetch would change the meaning of
    // the loop.
    for (Id id = multi.naechsterIdentifier(); multi.hatMehr(); id = multi.naechsterIdentifier()) {
        gesehen.push_back(id);
    }
    ASSERT_EQ(gesehen.size(), 12u);  // four participants, three identifiers each
    EXPECT_EQ(gesehen[0], Id("E6300010", {1, 1, 1}, -2));
    EXPECT_EQ(gesehen[2], Id("E6300001", {1, 1, 1}, -2));
    EXPECT_EQ(gesehen[11], Id("E6300001", {4, 1, 1}, -2));
    const Id ende = multi.naechsterIdentifier();
    EXPECT_TRUE(ende.getFeldname().empty());
    EXPECT_EQ(ende.getUsb(), -2);
    EXPECT_FALSE(multi.hatMehr());

    // Narrowed to the present participants and rows, with the index.
    FeldInstanzMultiIterator eng({FeldReferenz::parse("E6300010@-2@e@1-99@1")}, FeldReferenz::parse("/SE@-2@1-99999"),
                                 IterationState(K{-2, 1}));
    // Must run before the first fetch. The row bound is common to all participants: the largest
    // row is 3 (participant 2), so participant 4 also gets rows 1 to 3, which makes 4 * 3 = 12.
    eng.kappe(*daten, {});
    gesehen.clear();
    for (Id id = eng.naechsterIdentifier(); eng.hatMehr(); id = eng.naechsterIdentifier()) {
        gesehen.push_back(id);
    }
    EXPECT_EQ(gesehen.size(), 12u);                   // participants 1 to 4, rows 1 to 3
    EXPECT_TRUE(eng.nichtAuswertbar(*daten, false));  // no member has a relevant instance
}

}  // namespace
}  // namespace kalvorrules_48_0
