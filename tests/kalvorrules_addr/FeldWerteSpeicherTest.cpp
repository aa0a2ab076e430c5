#include "kalvorrules/runtime/FeldWerteSpeicher.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using Id = RtInternalIdentifier;

TEST(FeldWerteSpeicher, NormalisesNumberKeys) {
    test::TestMetaDaten meta;
    FeldWerteSpeicher s(&meta);
    const std::vector<std::pair<std::string, std::string>> tabelle{
        {"3", "3"},      {"03", "3"},   {"3,0", "3"},  {"3,00", "3"},  {"003,", "3"},      {"-0", "0"}, {"-", "0"},
        {"1,50", "1,5"}, {"0,5", ",5"}, {"0,00", ","}, {"100", "100"}, {"-03,10", "-3,1"}, {"", ""},
    };
    for (const auto& [wert, schluessel] : tabelle) {
        EXPECT_EQ(s.normalisiereSchluessel("Beteiligter_2", wert), schluessel) << wert;
    }
    // A text key is kept exactly.
    EXPECT_EQ(s.normalisiereSchluessel("Beteiligter_4", "03"), "03");
    EXPECT_EQ(s.normalisiereSchluessel("unbekannt", "03"), "03");
}

TEST(FeldWerteSpeicher, FindsInstancesByKey) {
    test::TestMetaDaten meta;
    FeldWerteSpeicher s(&meta);
    s.setValue(Id("Beteiligter_2", {1, 1}, -2), "03");
    s.setValue(Id("Beteiligter_2", {2, 1}, -2), "5");
    s.setValue(Id("Beteiligter_4", {1, 1}, -2), "03");
    EXPECT_EQ(s.getValue("/SE", std::vector<int>{}, "3"), 1);
    EXPECT_EQ(s.getValue("/SE", std::vector<int>{}, "3,0"), 1);
    EXPECT_EQ(s.getValue("/SE", std::vector<int>{}, "05"), 2);
    EXPECT_EQ(s.getValue("/SE", std::vector<int>{}, "4"), -5);
    EXPECT_EQ(s.getValue("/SE", std::vector<int>{1}, "3"), -5);  // no such prefix
    EXPECT_EQ(s.getValue("/ER", std::vector<int>{}, "3"), -5);   // text keys stay as given
    EXPECT_EQ(s.getValue("/ER", std::vector<int>{}, "03"), 1);
    EXPECT_EQ(s.getValue("/UBAR", std::vector<int>{}, "3"), -5);  // no keys recorded
    EXPECT_EQ(s.getValue("/gibtsnicht", std::vector<int>{}, "3"), -5);
    // The instance loaded last wins.
    s.setValue(Id("Beteiligter_2", {7, 1}, -2), "3");
    EXPECT_EQ(s.getValue("/SE", std::vector<int>{}, "3"), 7);
    const FeldWerteSpeicher::Schluesseltabelle* m = s.findValue("/SE", std::vector<int>{});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->size(), 2u);
    EXPECT_EQ(s.findValue("/SE", std::vector<int>{3}), nullptr);
    // Answers are remembered until a key is recorded: an unknown key found
    // after it was recorded, and every answer the same when asked again
    // after more than the remembered ones.
    EXPECT_EQ(s.getValue("/SE", std::vector<int>{}, "9"), -5);
    s.setValue(Id("Beteiligter_2", {8, 1}, -2), "9");
    EXPECT_EQ(s.getValue("/SE", std::vector<int>{}, "9"), 8);
    for (int runde = 0; runde < 2; ++runde) {
        EXPECT_EQ(s.getValue("/SE", std::vector<int>{}, "05"), 2);
        EXPECT_EQ(s.getValue("/ER", std::vector<int>{}, "03"), 1);
        EXPECT_EQ(s.getValue("/SE", std::vector<int>{}, "3"), 7);
        EXPECT_EQ(s.getValue("/SE", std::vector<int>{1}, "3"), -5);
        EXPECT_EQ(s.getValue("/ER", std::vector<int>{}, "3"), -5);
        EXPECT_EQ(s.getValue("/SE", std::vector<int>{}, "9"), 8);
    }
}

TEST(FeldWerteSpeicher, RecordsOccupancyAndSuppliesTheMissingKey) {
    test::TestMetaDaten meta;
    FeldWerteSpeicher s(&meta);
    s.setValue(Id("E6300010", {2, 5, 1}, -2), "7");  // deep inside the second /SE instance
    s.setValue(Id("E6000017", {1, 1, 1}, -2), "7");  // no index field on the path
    const auto& b = s.getBelegung();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b.at("/SE/Beteiligter").at(IndexVektor{}), (std::set<std::uint32_t>{2}));

    // The number key of /SE has no standard value: nothing to supply.
    EXPECT_TRUE(s.getAllIdentifiers().empty());
    EXPECT_TRUE(s.getBelegung().empty());

    // /ER's key field has the standard value "1": its only occupied
    // instance without key gets it.
    s.setValue(Id("E6400001", {3, 1}, -2), "1");
    const std::set<Id> einer = s.getAllIdentifiers();
    ASSERT_EQ(einer.size(), 1u);
    EXPECT_EQ(*einer.begin(), Id("Beteiligter_4", {3, 1}, -2));
    EXPECT_TRUE(s.getAllIdentifiers().empty());  // the occupancy is used up

    // Two occupied instances: no key is supplied.
    s.setValue(Id("E6400001", {1, 1}, -2), "1");
    s.setValue(Id("E6400001", {3, 1}, -2), "1");
    EXPECT_TRUE(s.getAllIdentifiers().empty());

    // An instance that has its key supplies nothing.
    FeldWerteSpeicher s2(&meta);
    s2.setValue(Id("Beteiligter_4", {1, 1}, -2), "2");
    s2.setValue(Id("E6400001", {1, 1}, -2), "1");
    EXPECT_TRUE(s2.getAllIdentifiers().empty());

    // An explicitly mandatory key field is not supplied.
    test::TestMetaDaten pflicht;
    pflicht.addContainer("/AVSE", 99999);
    pflicht.addFeld("Beteiligter_3", "/AVSE/Beteiligter", pflicht.getFormatDefinition("Beteiligter_4"), 1, true, true);
    pflicht.addFeld("E6500001", "/AVSE/E6500001", &pflicht.zahl());
    FeldWerteSpeicher s3(&pflicht);
    s3.setValue(Id("E6500001", {1, 1}, -2), "1");
    EXPECT_TRUE(s3.getAllIdentifiers().empty());
}

TEST(FeldWerteSpeicher, RegisteredIdentifiers) {
    test::TestMetaDaten meta;
    FeldWerteSpeicher s(&meta);
    s.addIdentifier(Id("Beteiligter_2", {4, 1}, -2));
    EXPECT_TRUE(s.containsIdentifier(Id("Beteiligter_2", {9, 1}, -2)));  // same (empty) prefix
    EXPECT_TRUE(s.containsIdentifier(Id("Beteiligter_2", {-5, 1}, -2)));
    EXPECT_FALSE(s.containsIdentifier(Id("Beteiligter_2", {1, 2, 1}, -2)));
    EXPECT_FALSE(s.containsIdentifier(Id("Beteiligter_4", {4, 1}, -2)));
}

TEST(FeldWerteSpeicher, UnknownNamesRaiseTheMetaDataError) {
    test::TestMetaDaten meta;
    FeldWerteSpeicher s(&meta);
    try {
        s.setValue(Id("E9999999", {1}, -2), "x");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Container <E9999999> in Regelmenge nicht definiert");
    }
    // Group identifiers are containers: their occupancy counts.
    s.setValue(Id("/SE/Bet", {6}, -2), "X");
    EXPECT_EQ(s.getBelegung().at("/SE/Beteiligter").at(IndexVektor{}), (std::set<std::uint32_t>{6}));
}

}  // namespace
}  // namespace kalvorrules_48_0
