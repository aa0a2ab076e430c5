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

SemanticIndexSpec text(const char* t) { return SemanticIndexSpec(std::string(t)); }

class RuntimeDataTest : public ::testing::Test {
protected:
    test::TestMetaDaten meta;
    test::TestLaufzeitdaten lauf{meta};
};

TEST_F(RuntimeDataTest, CountsAndInstanceIndex) {
    RuntimeData& d = lauf.wert("E6000017", {2, 1}, "1").wert("E6000017", {4, 1}, "2").lade();
    EXPECT_EQ(d.anzahl(1), 4);
    EXPECT_EQ(d.anzahl(2), 1);
    EXPECT_EQ(d.anzahl(7), 1);
    EXPECT_EQ(d.anzahl(0), 0);
    EXPECT_THROW(d.anzahl(-1), std::out_of_range);
    Wiederholungstabelle& t = d.getWiederholungstabelle();
    for (const K& k : {K{-2}, K{-2, 2}, K{-2, 4}, K{-2, 2, 1}, K{-2, 4, 1}}) {
        EXPECT_TRUE(t.contains(k));
    }
    EXPECT_FALSE(t.contains(K{-2, 3}));
    EXPECT_TRUE(t.hasRepetition(K{-2, -4}, 0));
    EXPECT_EQ(d.getMaxZeile(), 1);
}

TEST_F(RuntimeDataTest, RowsAndGroupsInTheLevelCounts) {
    RuntimeData& d = lauf.wert("E6000100", {1, 42, 3}, "1").lade();
    d.registriereInstanz(Id("/SE/Bet", {5}, -2));  // a group counts at every level
    EXPECT_EQ(d.getMaxZeile(), 3);
    EXPECT_EQ(d.getMaxIndexJeEbene(), (std::vector<int>{5, 42}));
    EXPECT_EQ(d.getFeldInfo("E6000100")->maxZeile.at(K{-2, 1, 42}), 3);
    EXPECT_EQ(d.getFeldInfo("/SE/Bet"), nullptr);
}

// Rows recorded in any order: a key met again later, a key that is the
// prefix of another, another Usb.
TEST(RuntimeDataZeilen, LargestRowPerKeyInAnyOrder) {
    RuntimeData::Zeilenmaxima z;
    const int a[] = {1, 42};
    const int b[] = {1, 43};
    z.erfasse(-2, a, 2, 3);
    z.erfasse(-2, a, 2, 2);
    z.erfasse(-2, b, 2, 5);
    z.erfasse(-2, a, 2, 7);
    z.erfasse(-2, a, 1, 4);
    z.erfasse(4, a, 2, 9);
    EXPECT_EQ(z.at(K{-2, 1, 42}), 7);
    EXPECT_EQ(z.at(K{-2, 1, 43}), 5);
    EXPECT_EQ(z.at(K{-2, 1}), 4);
    EXPECT_EQ(z.at(K{4, 1, 42}), 9);
    EXPECT_THROW(z.at(K{-2, 1, 44}), std::out_of_range);
    EXPECT_THROW(z.at(K{-2}), std::out_of_range);
}

// The rows of a list, one key per row: consecutive keys with the same row
// share an entry, and each key still answers alone; a larger row for the
// run's last key, a gap, another row and a key met again out of order.
TEST(RuntimeDataZeilen, ConsecutiveKeysOfAListAnswerOneByOne) {
    RuntimeData::Zeilenmaxima z;
    const auto zeile = [&z](int usb, std::vector<int> gruppe, int wert) {
        z.erfasse(usb, gruppe.data(), gruppe.size(), wert);
    };
    for (int r = 1; r <= 99; ++r) zeile(-2, {7, 1, r}, 1);
    zeile(-2, {7, 1, 99}, 2);  // raises the run's last key only
    zeile(-2, {7, 1, 100}, 2);
    zeile(-2, {7, 1, 102}, 2);  // after a gap
    zeile(-2, {7, 1, 103}, 5);  // another row
    zeile(-2, {7, 1, 50}, 3);   // met again out of order
    zeile(-2, {7, 2, 1}, 1);    // another group above
    zeile(-2, {}, 4);
    zeile(-2, {}, 6);
    for (int r : {1, 49, 51, 98}) EXPECT_EQ(z.at(K{-2, 7, 1, r}), 1) << r;
    EXPECT_EQ(z.at(K{-2, 7, 1, 50}), 3);
    EXPECT_EQ(z.at(K{-2, 7, 1, 99}), 2);
    EXPECT_EQ(z.at(K{-2, 7, 1, 100}), 2);
    EXPECT_EQ(z.at(K{-2, 7, 1, 102}), 2);
    EXPECT_EQ(z.at(K{-2, 7, 1, 103}), 5);
    EXPECT_EQ(z.at(K{-2, 7, 2, 1}), 1);
    EXPECT_EQ(z.at(K{-2}), 6);
    for (const K& k : {K{-2, 7, 1, 0}, K{-2, 7, 1, 101}, K{-2, 7, 1, 104}, K{-2, 7, 2, 2}, K{4, 7, 1, 1}, K{-2, 7, 1},
                       K{-2, 8, 1, 1}}) {
        EXPECT_THROW(z.at(k), std::out_of_range);
    }
}

TEST_F(RuntimeDataTest, ValuesKeysAndTables) {
    RuntimeData& d = lauf.wert("Beteiligter_2", {3, 1}, "07")
                         .wert("Beteiligter_2", {5, 1}, "10")
                         .wert("Beteiligter_2", {6, 1}, "2")
                         .wert("E6300001", {3, 1, 1}, "Anna")
                         .wert("E6000016", {1, 1, 1}, "7")
                         .wert(Id("E6000602", {1, 1, 1}, -2), "Kapitalgesellschaft", "320")
                         .lade();
    EXPECT_EQ(d.getWert(Id("E6300001", {3, 1, 1}, -2)), "Anna");
    EXPECT_EQ(d.getWert(Id("E6300001", {4, 1, 1}, -2)), "");
    // By literal key, by the value of another field, and not at all.
    EXPECT_EQ(d.getWert(Id("E6300001", {-4, 1, 1}, -2, "", text("7"))), "Anna");
    const Id ueberFeld("E6300001", {-4, 1, 1}, -2, "", SemanticIndexSpec(Id("E6000016", {1, 1, 1}, -2)));
    EXPECT_EQ(d.getWert(ueberFeld), "Anna");
    const Id unbekannt("E6300001", {-4, 1, 1}, -2, "", text("abc"));
    EXPECT_EQ(d.aufloesen(unbekannt).getIndizes(), (std::vector<int>{-5, 1, 1}));
    EXPECT_TRUE(d.aufloesen(unbekannt).getSpec().isEmpty());
    EXPECT_EQ(d.getWert(unbekannt), "");
    EXPECT_FALSE(d.hatWert(unbekannt));
    // Without spec the identifier itself comes back.
    const Id ohne("E6300001", {3, 1, 1}, -2);
    RtInternalIdentifier puffer;
    EXPECT_EQ(&d.aufloesen(ohne, puffer), &ohne);
    // A spec without a -4 has nothing to select and is dropped.
    EXPECT_EQ(d.getWert(Id("E6300001", {3, 1, 1}, -2, "", text("x"))), "Anna");

    EXPECT_EQ(d.getWert(Id("E6000602", {1, 1, 1}, -2, "Rechtsformgruppe", {})), "KOE");
    EXPECT_EQ(d.getWert(Id("E6000602", {1, 1, 1}, -2)), "320");
    EXPECT_EQ(d.getEingabewert(Id("E6000602", {1, 1, 1}, -2, "Rechtsformgruppe", {})), "Kapitalgesellschaft");

    // Keys sorted bytewise, "10" before "2".
    EXPECT_EQ(d.schluessel({"/SE"}, K{-2, -6}), (std::vector<std::string>{"10", "2", "7"}));
    EXPECT_TRUE(d.schluessel({"/ER"}, K{-2, -6}).empty());
    EXPECT_EQ(d.positionZuSchluessel("SE", "007"), 3);
    EXPECT_EQ(d.positionZuSchluessel("SE", "8"), -5);

    const Id schluesselfeld = d.getSchluesselfeld(Id("E6300010", {-4, 2, 1}, 3, "", text("3")));
    EXPECT_EQ(schluesselfeld, Id("Beteiligter_2", {-4, 1}, -2, "", text("3")));
    EXPECT_THROW(d.getSchluesselfeld(Id("E6300010", {1, 2, 1}, -2)), std::out_of_range);
}

TEST_F(RuntimeDataTest, ReadingThroughAReferenceEqualsReadingTheIdentifier) {
    RuntimeData& d = lauf.wert("Beteiligter_2", {3, 1}, "4")
                         .wert("E6300010", {3, 2, 1}, "12,50")
                         .wert("E6300010", {4, 2, 1}, "1,00")
                         .wert("E6000016", {1, 1, 1}, "4")
                         .lade();
    const std::vector<std::pair<const char*, IterationState>> faelle{
        {"E6300010@-2@e@2@1", IterationState(K{-2, 3})},
        {"E6300010@-2@e@2@1", IterationState(K{-2, 9})},
        {"E6300010@-2@-6@2@1", IterationState(K{-2, -6}, "4")},
        {"E6300010@-2@-6@2@1", IterationState(K{-2, -6}, "9")},
        {"E6300010@-2@-4@2@1#\"04\"", IterationState(K{-2})},
        {"E6300010@-2@-4@2@1#E6000016@-2@1@1@1", IterationState(K{-2, 1})},
    };
    for (const auto& [text, zustand] : faelle) {
        const FeldReferenz r = FeldReferenz::parse(text);
        const Id id = Id::fromFeldReferenz(r, zustand);
        EXPECT_EQ(d.getWert(r, zustand), d.getWert(id)) << text;
        EXPECT_EQ(d.findeWert(r, zustand), d.findeWert(id)) << text;
    }
    EXPECT_EQ(d.getWert(FeldReferenz::parse("E6300010@-2@-6@2@1"), IterationState(K{-2, -6}, "4")), "12,50");
    const WertEintrag* e = d.findeWert(FeldReferenz::parse("E6300010@-2@e@2@1"), IterationState(K{-2, 4}));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->getZahl(), nullptr);  // a number field: parsed once at load
    EXPECT_TRUE(*e->getZahl() == RationalNumber(1));
    EXPECT_EQ(d.findeWert(Id("E6000016", {1, 1, 1}, -2))->getZahl(), nullptr);
}

// findeDirekt answers only where the identifier's path would find the
// instance available in both modes, and then with the same entry; it
// leaves faulty instances, their groups, key templates, keys that no
// instance carries and partial runs to that path.
TEST_F(RuntimeDataTest, DirectLookupAgreesWithTheIdentifierPath) {
    RuntimeData& d = lauf.wert("Beteiligter_2", {3, 1}, "4")
                         .wert("Beteiligter_2", {5, 1}, "7")
                         .wert("E6300010", {3, 2, 1}, "12,50")
                         .wert("E6300010", {4, 2, 1}, "1,00")
                         .wert("E6300010", {5, 2, 1}, "2,00")
                         .fehler("E6300010", {5, 2, 1})
                         .lade();
    d.markiereFehler(Id("E6300010", {4, 2, 1}, -2));
    d.markiereFehler(Id("E6300010", {6, 2, 1}, -2, "", text("x")));  // with spec: never a plain address
    struct Fall {
        const char* referenz;
        IterationState zustand;
        bool direkt;
    };
    const std::vector<Fall> faelle{
        {"E6300010@-2@e@2@1", IterationState(K{-2, 3}), true},
        {"E6300010@-2@e@2@1", IterationState(K{-2, 9}), true},   // no value there
        {"E6300011@-2@e@2@1", IterationState(K{-2, 3}), true},   // no value under the name
        {"E6300010@-2@e@2@1", IterationState(K{-2, 4}), false},  // marked by a rule
        {"E6300010@-2@e@2@1", IterationState(K{-2, 5}), false},  // faulty in the formal check
        {"E6300010@-2@e@2@1", IterationState(K{-2, 6}), true},
        {"E6300010@-2@-6@2@1", IterationState(K{-2, -6}, "4"), true},   // the key's instance
        {"E6300010@-2@-6@2@1", IterationState(K{-2, -6}, "9"), false},  // no instance carries it
        {"E6300010@-2@-6@2@1", IterationState(K{-2, -6}, "7"), false},  // the key's instance is faulty
        {"E6300010@-6@1@2@1", IterationState(K{-6}, "4"), false},       // a participant marker
        {"E6300010@-2@-4@2@1#\"04\"", IterationState(K{-2}), false},
        {"E6300010@-2@1-9@2@1", IterationState(K{-2}), false},  // repeatable
    };
    for (const Fall& f : faelle) {
        const FeldReferenz r = FeldReferenz::parse(f.referenz);
        const WertEintrag* e = reinterpret_cast<const WertEintrag*>(&f);
        ASSERT_EQ(d.findeDirekt(r, f.zustand, e), f.direkt) << f.referenz << " " << f.zustand.getIndizes()[1];
        if (f.direkt) {
            const Id id = Id::fromFeldReferenz(r, f.zustand);
            EXPECT_TRUE(d.istVerfuegbar(id, false) && d.istVerfuegbar(id, true)) << f.referenz;
            EXPECT_EQ(e, d.findeWert(id)) << f.referenz;
            if (!id.getSpec().isEmpty()) {
                continue;
            }
            K tupel{id.getUsb()};
            tupel.insert(tupel.end(), id.getIndizes().begin(), id.getIndizes().end());
            const WertEintrag* ausTupel = nullptr;
            ASSERT_TRUE(d.findeDirekt(r.getNamensHash(), r.getName(), tupel, ausTupel));
            EXPECT_EQ(ausTupel, e);
        }
    }
    const WertEintrag* e = nullptr;
    EXPECT_THROW(d.findeDirekt(FeldReferenz::parse("E6300010@-2@e@2@1"), IterationState(K{-2}), e), std::out_of_range);
    d.setzeTeilvalidierung(true);
    EXPECT_FALSE(d.findeDirekt(FeldReferenz::parse("E6300010@-2@e@2@1"), IterationState(K{-2, 3}), e));
}

// A tuple of a walk by key answers directly only where the identifier the
// walk makes of it (belegeAm with the tuple's key) finds the instance
// available in both modes, and then with the same entry.
TEST_F(RuntimeDataTest, LookupByKeyAgreesWithTheWalksIdentifier) {
    RuntimeData& d = lauf.wert("Beteiligter_2", {3, 1}, "4")
                         .wert("Beteiligter_2", {5, 1}, "7")
                         .wert("E6300010", {3, 2, 1}, "12,50")
                         .wert("E6300010", {5, 2, 1}, "2,00")
                         .fehler("E6300010", {5, 2, 1})
                         .lade();
    struct Fall {
        K tupel;
        const char* schluessel;
        bool direkt;
    };
    const std::vector<Fall> faelle{
        {K{-2, -6, 2, 1}, "4", true},   {K{-2, -6, 2, 1}, "04", true},  // a number key in its canonical form
        {K{-2, -6, 2, 7}, "4", true},                                   // no value in that row
        {K{-2, -6, 2, 1}, "9", false},                                  // no instance carries it
        {K{-2, -6, 2, 1}, "", false},                                   // nor the empty key
        {K{-2, -6, 2, 1}, "7", false},                                  // the key's instance is faulty
        {K{-2, 3, 2, 1}, "4", false},                                   // nothing to resolve
        {K{-6, -6, 2, 1}, "4", false},                                  // a participant marker
        {K{-2, -6, -6, 1}, "4", false},                                 // a marker left after the key
        {K{-2, -5, 2, 1}, "4", false},
    };
    for (const Fall& f : faelle) {
        const WertEintrag* e = reinterpret_cast<const WertEintrag*>(&f);
        const std::string schluessel = f.schluessel;
        ASSERT_EQ(d.findeMitSchluessel(hash_detail::text("E6300010"), "E6300010", f.tupel, schluessel, e), f.direkt)
            << f.tupel[1] << " " << f.tupel[3] << " " << schluessel;
        if (f.direkt) {
            Id id;
            id.belegeAm("E6300010", f.tupel, schluessel, "", SemanticIndexSpec());
            EXPECT_TRUE(d.istVerfuegbar(id, false) && d.istVerfuegbar(id, true)) << schluessel;
            EXPECT_EQ(e, d.findeWert(id)) << schluessel;
        }
    }
    const WertEintrag* e = nullptr;
    ASSERT_TRUE(d.findeMitSchluessel(hash_detail::text("E6300010"), "E6300010", K{-2, -6, 2, 1}, "4", e));
    EXPECT_NE(e, nullptr);
    d.setzeTeilvalidierung(true);
    EXPECT_FALSE(d.findeMitSchluessel(hash_detail::text("E6300010"), "E6300010", K{-2, -6, 2, 1}, "4", e));
}

// In a full run a name that holds no value and has no formal error answers
// at once (no entry), yet as the lookup would: a key no instance carries,
// fixed or from the state, and a state too short keep their answers. A
// formal error takes that answer from its own name only.
TEST_F(RuntimeDataTest, DirectLookupWithoutFormalErrors) {
    RuntimeData& d = lauf.wert("E6300010", {3, 2, 1}, "12,50").lade();
    const FeldReferenz unbekannt = FeldReferenzBuilder()
                                       .setName("E6300011")
                                       .setModus(true)
                                       .setUsb(-2)
                                       .addIndex(-5)
                                       .addIndex(2)
                                       .addIndex(1)
                                       .build();
    struct Fall {
        FeldReferenz referenz;
        IterationState zustand;
        bool direkt;
    };
    const std::vector<Fall> faelle{
        {FeldReferenz::parse("E6300011@-2@e@2@1"), IterationState(K{-2, 3}), true},
        {FeldReferenz::parse("E6300011@-2@e@2@1"), IterationState(K{-2, -5}), false},
        {FeldReferenz::parse("E6300010@-2@e@2@1"), IterationState(K{-2, -5}), false},
        {unbekannt, IterationState(K{-2}), false},
        {FeldReferenz::parse("E6300010@e@e@2@1"), IterationState(K{-2, 3}), true},  // the Usb from the state
        {FeldReferenz::parse("E6300010@e@e@2@1"), IterationState(K{1, 3}), true},
    };
    for (const Fall& f : faelle) {
        const WertEintrag* e = reinterpret_cast<const WertEintrag*>(&f);
        ASSERT_EQ(d.findeDirekt(f.referenz, f.zustand, e), f.direkt) << f.referenz.getName();
        if (f.direkt) {
            EXPECT_EQ(e, d.findeWert(Id::fromFeldReferenz(f.referenz, f.zustand))) << f.referenz.getName();
        }
    }
    const WertEintrag* e = nullptr;
    EXPECT_THROW(d.findeDirekt(FeldReferenz::parse("E6300011@-2@1@e@1"), IterationState(K{-2, 3}), e),
                 std::out_of_range);
    EXPECT_TRUE(d.ohneWerteUndFehler(hash_detail::text("E6300011")));
    EXPECT_FALSE(d.ohneWerteUndFehler(hash_detail::text("E6300010")));
    const std::size_t stand = d.fehlerstand();
    d.markiereFehler(Id("E6300010", {4, 2, 1}, -2));
    EXPECT_GT(d.fehlerstand(), stand);
    EXPECT_FALSE(d.ohneFehler());
    EXPECT_FALSE(d.ohneFehler(hash_detail::text("E6300010")));
    EXPECT_FALSE(d.ohneFehler(hash_detail::text("/SE/Liste")));  // the faulty instance's group
    EXPECT_TRUE(d.ohneWerteUndFehler(hash_detail::text("E6300011")));
    ASSERT_TRUE(d.findeDirekt(FeldReferenz::parse("E6300011@-2@e@2@1"), IterationState(K{-2, 4}), e));
    EXPECT_EQ(e, nullptr);
    // The faulty instance itself goes to its identifier, which refuses it.
    EXPECT_FALSE(d.findeDirekt(FeldReferenz::parse("E6300010@-2@e@2@1"), IterationState(K{-2, 4}), e));
    EXPECT_FALSE(d.istVerfuegbar(Id("E6300010", {4, 2, 1}, -2), false));
    d.markiereFehler(Id("E6300011", {5, 2, 1}, -2));
    EXPECT_FALSE(d.ohneWerteUndFehler(hash_detail::text("E6300011")));
    EXPECT_FALSE(d.findeDirekt(FeldReferenz::parse("E6300011@-2@e@2@1"), IterationState(K{-2, 5}), e));
    ASSERT_TRUE(d.findeDirekt(FeldReferenz::parse("E6300011@-2@e@2@1"), IterationState(K{-2, 4}), e));
    EXPECT_EQ(e, nullptr);
}

// The participant keys of a walk follow a key recorded after they were asked.
TEST_F(RuntimeDataTest, KeysOfAWalkFollowNewKeys) {
    RuntimeData& d = lauf.wert("Beteiligter_2", {3, 1}, "07").lade();
    EXPECT_EQ(d.schluessel({"/SE"}, K{-2, -6}), (std::vector<std::string>{"7"}));
    EXPECT_EQ(d.schluessel({"/SE"}, K{-2, -6}), (std::vector<std::string>{"7"}));
    d.addWert(Id("Beteiligter_2", {5, 1}, -2), "4", "4");
    EXPECT_EQ(d.schluessel({"/SE"}, K{-2, -6}), (std::vector<std::string>{"4", "7"}));
    EXPECT_TRUE(d.schluessel({"/ER"}, K{-2, -6}).empty());
}

TEST_F(RuntimeDataTest, FormalErrorsMarkTheEnclosingGroups) {
    RuntimeData& d = lauf.lade();
    d.markiereFehler(Id("E6300001", {3}, -2));
    const Id bet("/SE/Bet", {3}, -2);
    const Id se("/SE", {3}, -2);
    EXPECT_EQ(d.getFehlerGruppen(), (std::set<Id>{bet, se}));
    EXPECT_FALSE(d.hatFehler(bet, false));
    EXPECT_TRUE(d.hatFehler(bet, true));
    EXPECT_TRUE(d.hatFehler(Id("E6300001", {3}, -2), false));
    EXPECT_EQ(d.getFehlerExtern(), (std::set<RtExternalIdentifier>{RtExternalIdentifier("/SE/Bet/E6300001", {3}, -2)}));
    // Index fields are registered in the value store.
    EXPECT_FALSE(d.enthaeltWertespeicher(Id("Beteiligter_2", {5, 1}, -2)));
    d.markiereFehler(Id("Beteiligter_2", {5, 1}, -2));
    EXPECT_TRUE(d.enthaeltWertespeicher(Id("Beteiligter_2", {5, 1}, -2)));
}

TEST_F(RuntimeDataTest, ErrorsOfTheFormalCheckAreRecomputedInternally) {
    RuntimeData& d = lauf.fehler("E6300010", {2, 3, 1}).wert("E6300010", {2, 1, 1}, "1").lade();
    EXPECT_TRUE(d.hatFehler(Id("E6300010", {2, 3, 1}, -2), false));
    EXPECT_TRUE(d.hatFehler(Id("/SE/Liste", {2, 3}, -2), true));
    EXPECT_TRUE(d.hatFehler(Id("/SE", {2}, -2), true));
    EXPECT_FALSE(d.hatFehler(Id("E6300010", {2, 1, 1}, -2), true));
}

TEST_F(RuntimeDataTest, UnknownFieldsKeepTheirFirstInstance) {
    RuntimeData& d = lauf.lade();
    d.addIdentifier(RtExternalIdentifier("E9", {2}, -2));
    d.addIdentifier(RtExternalIdentifier("E9", {1}, -2));
    EXPECT_EQ(d.getUnbekannteFelder().at("E9"), RtExternalIdentifier("E9", {2}, -2));
}

TEST_F(RuntimeDataTest, SubAreasMapBackToTheirExternalNumbers) {
    RuntimeData& d = lauf.lade();
    IndexAbbildung& a = d.getIndexAbbildung();
    EXPECT_EQ(a.toInternalIndex(Id("E6100001", {1, 1}, 7)), 1);
    EXPECT_EQ(a.toInternalIndex(Id("E6100001", {1, 1}, 3)), 2);
    d.addWert(Id("E6100001", {1, 1}, 2), "5", "5");
    EXPECT_EQ(d.zuExtern(Id("E6100001", {1, 1}, 2)), RtExternalIdentifier("/SZ/E6100001", {1, 1}, 3));
    EXPECT_EQ(d.zuExtern(Id("E6000017", {1, 1, 1}, -2)), RtExternalIdentifier("/UBAR/Allg/E6000017", {1, 1, 1}, -2));
    EXPECT_EQ(d.anzahlUsb(), 2);
    EXPECT_EQ(d.anzahl(0), 2);
    EXPECT_EQ(d.maxUsb({"SZ", "UBAR"}), 2);
    EXPECT_EQ(d.maxUsb({"UBAR"}), 0);
}

TEST_F(RuntimeDataTest, NoSubAreasCountsNone) {
    RuntimeData& d = lauf.wert("E6000017", {1, 1, 1}, "1").lade();
    EXPECT_EQ(d.anzahlUsb(), 0);
    EXPECT_EQ(d.maxUsb({"UBAR"}), -2);
}

TEST_F(RuntimeDataTest, StandardValueOfAMissingKey) {
    RuntimeData& d = lauf.wert("E6400001", {2, 1}, "5").lade();
    EXPECT_EQ(d.getWert(Id("Beteiligter_4", {2, 1}, -2)), "1");
    EXPECT_EQ(d.positionZuSchluessel("ER", "1"), 2);
    EXPECT_FALSE(d.hatFehler(Id("Beteiligter_4", {2, 1}, -2), false));
}

TEST(RuntimeDataTeilvalidierung, MissingKeyIsMarkedInsteadOfFilled) {
    test::TestMetaDaten meta;
    test::TestLaufzeitdaten lauf(meta);
    RtExternalIdentifier gegeben("/ER/E6400001", {2, 1}, -2);
    RuntimeData& d = lauf.teilvalidierung({&gegeben}).wert("E6400001", {2, 1}, "5").lade();
    const Id schluessel("Beteiligter_4", {2, 1}, -2);
    EXPECT_FALSE(d.hatWert(schluessel));
    EXPECT_TRUE(d.hatFehler(schluessel, false));
    EXPECT_TRUE(d.enthaeltWertespeicher(schluessel));
    EXPECT_EQ(d.getFehlerExtern().count(RtExternalIdentifier("/ER/Beteiligter", {2, 1}, -2)), 1u);
}

TEST_F(RuntimeDataTest, PartsCountTheirContextNumbers) {
    for (int b = 1; b <= 50; ++b) {
        lauf.wert("E6300001", {b, 1, 1}, "Name");
        for (int z = 1; z <= 9; ++z) {
            lauf.wert("E6300010", {b, z, 1}, "1");
        }
    }
    RuntimeData& d = lauf.wert("E6000017", {1, 1, 1}, "1").lade();
    EXPECT_EQ(d.anzahlTeilInstanzen("SE", -2), 50);
    EXPECT_EQ(d.anzahlTeilInstanzen("SE", 1), 0);
    EXPECT_EQ(d.anzahlTeilInstanzen("ER", -2), 0);
    EXPECT_EQ(d.anzahlTeilInstanzen("UBAR", -2), 1);
    EXPECT_TRUE(d.hatTeilInstanzen("SE"));
    EXPECT_FALSE(d.hatTeilInstanzen("ER"));
    EXPECT_EQ(d.getTeilInstanzen("ER"), nullptr);
    const std::vector<int> nummern = d.getKontextnummern("SE");
    ASSERT_EQ(nummern.size(), 50u);
    EXPECT_EQ(nummern.front(), 1);
    EXPECT_EQ(nummern.back(), 50);
}

TEST_F(RuntimeDataTest, AvailabilityInAFullRun) {
    RuntimeData& d = lauf.wert("Beteiligter_2", {2, 1}, "8").fehler("E6300010", {2, 3, 1}).lade();
    EXPECT_FALSE(d.istVerfuegbar(Id("E6300010", {2, 3, 1}, -2), false));
    EXPECT_TRUE(d.istVerfuegbar(Id("E6300010", {2, 4, 1}, -2), true));
    EXPECT_TRUE(d.istDirektVerfuegbar(Id("/SE/Liste", {2, 3}, -2), false));
    EXPECT_FALSE(d.istDirektVerfuegbar(Id("/SE/Liste", {2, 3}, -2), true));
    // An absent group is addressable and empty.
    EXPECT_TRUE(d.istVerfuegbar(Id("E6400001", {7, 1}, -2), true));
    // By key: found, not found, and the key field and any other field of
    // the group read by a key that is not found while an instance of the key
    // field was faulty (the key set aside may have been that one); a key
    // that is found stays available, and so do other groups.
    EXPECT_TRUE(d.istVerfuegbar(Id("E6300010", {-4, 1, 1}, -2, "", text("8")), false));
    EXPECT_TRUE(d.istVerfuegbar(Id("E6300010", {-4, 1, 1}, -2, "", text("9")), false));
    EXPECT_TRUE(d.istVerfuegbar(Id("Beteiligter_2", {-4, 1}, -2, "", text("9")), false));
    EXPECT_TRUE(d.istVerfuegbar(Id("E6400001", {-4, 1}, -2, "", text("9")), false));
    d.markiereFehler(Id("Beteiligter_2", {5, 1}, -2));
    EXPECT_FALSE(d.istVerfuegbar(Id("Beteiligter_2", {-4, 1}, -2, "", text("9")), false));
    EXPECT_TRUE(d.istVerfuegbar(Id("Beteiligter_2", {-4, 1}, -2, "", text("8")), false));
    EXPECT_FALSE(d.istVerfuegbar(Id("E6300010", {-4, 1, 1}, -2, "", text("9")), false));
    EXPECT_TRUE(d.istVerfuegbar(Id("E6300010", {-4, 1, 1}, -2, "", text("8")), false));
    EXPECT_TRUE(d.istVerfuegbar(Id("E6400001", {-4, 1}, -2, "", text("9")), false));
    // A key taken from a faulty field makes the instance unavailable.
    d.markiereFehler(Id("E6000016", {1, 1, 1}, -2));
    EXPECT_FALSE(
        d.istVerfuegbar(Id("E6300010", {-4, 1, 1}, -2, "", SemanticIndexSpec(Id("E6000016", {1, 1, 1}, -2))), false));
}

TEST_F(RuntimeDataTest, AvailabilityInAPartialRun) {
    RuntimeData& d = lauf.wert("Beteiligter_2", {2, 1}, "8").lade();
    d.setzeTeilvalidierung(true);
    d.addRelevant(Id("E6300010", {2, 0, 1}, 0));
    d.addRelevant(Id("/SE/Liste", {2, 4}, -2));
    d.setVollstaendigeGruppen({{"/SE/Liste", {Id("/SE/Liste", {2, 0}, -2)}}});
    EXPECT_TRUE(d.istDirektVerfuegbar(Id("E6300010", {2, 5, 1}, -2), false));
    EXPECT_FALSE(d.istDirektVerfuegbar(Id("E6300010", {3, 5, 1}, -2), false));
    EXPECT_FALSE(d.istDirektVerfuegbar(Id("E6300011", {2, 5, 1}, -2), false));
    EXPECT_TRUE(d.istDirektVerfuegbar(Id("E6300010", {2, 5, 1}, -2), true));  // a field needs no complete group
    EXPECT_TRUE(d.istDirektVerfuegbar(Id("/SE/Liste", {2, 4}, -2), false));
    EXPECT_TRUE(d.istDirektVerfuegbar(Id("/SE/Liste", {2, 4}, -2), true));
    d.setVollstaendigeGruppen({});
    EXPECT_FALSE(d.istDirektVerfuegbar(Id("/SE/Liste", {2, 4}, -2), true));
    // A key that no instance carries: available only when the field has a
    // relevant instance at all.
    EXPECT_FALSE(d.istVerfuegbar(Id("E6300010", {3, -4, 1}, -2, "", text("9")), false));
    d.addRelevant(Id("E6300011", {0, 0, 1}, -2));
    EXPECT_TRUE(d.istVerfuegbar(Id("E6300011", {-4, 2, 1}, -2, "", text("9")), false));
    EXPECT_FALSE(d.istVerfuegbar(Id("E6300001", {-4, 1, 1}, -2, "", text("9")), false));
}

TEST_F(RuntimeDataTest, RegistersTheGroupsOfARelevantInstance) {
    RuntimeData& d = lauf.lade();
    d.registriereGruppen(Id("E6300010", {2, 5, 1}, -2), false);
    d.registriereGruppen(Id("E6300001", {3, 1, 1}, -2), true);
    const auto& r = d.getRelevanteNachName();
    EXPECT_EQ(r.at("/SE"), (std::set<Id>{Id("/SE", {2}, -2), Id("/SE", {3}, -2)}));
    EXPECT_EQ(r.at("/SE/Liste"), (std::set<Id>{Id("/SE/Liste", {2, 5}, -2)}));
    EXPECT_EQ(r.at("/SE/Bet"), (std::set<Id>{Id("/SE/Bet", {3}, -2)}));
}

TEST_F(RuntimeDataTest, AggregateSupportListsTheProducedValuesInWalkOrder) {
    RuntimeData& d = lauf.wert("E6300010", {2, 3, 1}, "3")
                         .wert("E6300010", {2, 1, 1}, "1")
                         .wert("E6300010", {2, 7, 1}, "7")
                         .wert("E6300010", {3, 2, 1}, "x")
                         .fehler("E6300010", {2, 5, 1})
                         .lade();
    const IterationsBereich b(K{-2, 2, 1, 1}, K{-2, 2, 6, 1}, &d.getWiederholungstabelle(), -1);
    std::vector<std::string> gesehen;
    d.fuerWerteImBereich("E6300010", b, [&](const WertEintrag& e) { gesehen.emplace_back(e.getIntern()); });
    EXPECT_EQ(gesehen, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(b.anzahlErzeugt(), 2);
    // The faulty row 5 has no value and so no instance in the index: not produced.
    EXPECT_FALSE(d.hatFehlerImBereich("E6300010", b));
    const IterationsBereich ohne(K{-2, 2, 1, 1}, K{-2, 2, 6, 1});
    EXPECT_TRUE(d.hatFehlerImBereich("E6300010", ohne));
    EXPECT_FALSE(d.hatFehlerImBereich("E6300011", ohne));
}

}  // namespace
}  // namespace kalvorrules_48_0
