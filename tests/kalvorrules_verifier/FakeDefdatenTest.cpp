// The interfaces of the predefined field types and the definition data stand
// on their own, and the stand-in definition data behaves like the
// framework's object: answers by key, a refilled member per query, a log.
#include "kalvorrules/runtime/IDefdatenSteuernummer.h"
#include "kalvorrules/verifier/IFeldtypVordefiniert.h"
#include "tests/kalvorrules_verifier/FakeDefdatenSteuernummer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <type_traits>

namespace kalvorrules_48_0 {
namespace {

using test::FakeDefdatenSteuernummer;
using test::FakeFormatierung;
using test::FakePruefziffernverfahren;
using ::testing::ElementsAre;

// Checked at compile time: the interfaces cannot be instantiated, and deleting an implementation
// through a base pointer is well defined.
static_assert(std::is_abstract_v<IFeldtypVordefiniert> && std::has_virtual_destructor_v<IFeldtypVordefiniert>);
static_assert(std::is_abstract_v<IDefdatenSteuernummer> && std::has_virtual_destructor_v<IDefdatenSteuernummer>);
static_assert(std::is_abstract_v<IFormatierung> && std::has_virtual_destructor_v<IFormatierung>);
static_assert(std::is_abstract_v<IPruefziffernverfahrenDefinition> &&
              std::has_virtual_destructor_v<IPruefziffernverfahrenDefinition>);

// Fills each table with one state's data, queries through the interface and then compares the
// complete call log.
TEST(FakeDefdatenSteuernummer, AntwortetNachSchluesselUndProtokolliert) {
    FakeDefdatenSteuernummer daten;
    daten.formate[28] = FakeFormatierung(3, 2, 9, 4, "", "/", "/", "");
    daten.verfahren[{28, 2893, 81}] = FakePruefziffernverfahren("11er-Verfahren", {0, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 1});
    daten.negativmuster[28] = {{"28[0-9]{2}0000.*", "Test"}};
    daten.finanzaemter = {2893};
    daten.kuerzel = {"DE", "BW"};
    daten.ewazFinanzaemter = {2801};
    daten.landeskuerzel[28] = "BW";
    // Queries go through a const interface reference, as a verifier would make them. The log and
    // the answer members are mutable, so they can still change.
    const IDefdatenSteuernummer& d = daten;

    // The reference points to a member that the next getFormatierung call refills. It stays usable
    // here because the test makes no second call of that operation.
    const IFormatierung& f = d.getFormatierung(28);
    EXPECT_EQ(f.getLaengeBezirksnummer(), 3);
    EXPECT_EQ(f.getLaengeFinanzamtsnummer(), 2);
    EXPECT_EQ(f.getDritteLaenge(), 9);
    EXPECT_EQ(f.getLaengeUnterscheidungsnummer(), 4);
    EXPECT_EQ(f.getTrenner1(), "/");
    EXPECT_EQ(f.getTrenner3(), "");
    const IPruefziffernverfahrenDefinition& v = d.getPruefziffernverfahren(28, 2893, 81);
    EXPECT_EQ(v.getName(), "11er-Verfahren");
    EXPECT_EQ(v.getFaktoren().size(), 12u);
    EXPECT_TRUE(v.getSummanden().empty());
    EXPECT_EQ(d.getNegativmuster(28).size(), 1u);
    EXPECT_TRUE(d.isBundesfinanzamtsnummerGueltig(2893));
    EXPECT_FALSE(d.isBundesfinanzamtsnummerGueltig(2894));
    EXPECT_TRUE(d.isKuerzelGueltig("BW"));
    // Codes are compared by exact spelling, so the lower-case form misses.
    EXPECT_FALSE(d.isKuerzelGueltig("bw"));
    EXPECT_TRUE(d.isEWAzFinanzamtGueltig(2801));
    // 2893 is a known tax office but not in the separate set for unit values, so the two queries
    // must not share a table.
    EXPECT_FALSE(d.isEWAzFinanzamtGueltig(2893));
    EXPECT_EQ(d.getLandeskuerzel(28), "BW");

    // ElementsAre demands exactly these ten entries in this order. Queries answered with false are
    // logged as well, while getters on a returned object leave no entry.
    EXPECT_THAT(daten.aufrufe,
                ElementsAre("getFormatierung(28)", "getPruefziffernverfahren(28,2893,81)", "getNegativmuster(28)",
                            "isBundesfinanzamtsnummerGueltig(2893)", "isBundesfinanzamtsnummerGueltig(2894)",
                            "isKuerzelGueltig(BW)", "isKuerzelGueltig(bw)", "isEWAzFinanzamtGueltig(2801)",
                            "isEWAzFinanzamtGueltig(2893)", "getLandeskuerzel(28)"));
}

TEST(FakeDefdatenSteuernummer, ZweiterAufrufUeberschreibtDieErsteAntwort) {
    FakeDefdatenSteuernummer daten;
    daten.formate[28] = FakeFormatierung(3, 2, 0, 4, "", "/", "/", "");
    daten.formate[11] = FakeFormatierung(4, 2, 0, 3, "", "/", "", "");
    daten.negativmuster[28] = {{"a", ""}, {"b", ""}};
    daten.verfahren[{28, 2893, 81}] = FakePruefziffernverfahren("A", {1});
    daten.verfahren[{11, 1123, 5}] = FakePruefziffernverfahren("B", {2, 3});

    const IFormatierung& erste = daten.getFormatierung(28);
    const IFormatierung& zweite = daten.getFormatierung(11);
    // Both references name the same member, so erste now shows state 11: district length 4 instead
    // of 3, and an empty second separator instead of "/".
    EXPECT_EQ(&erste, &zweite);
    EXPECT_EQ(erste.getLaengeBezirksnummer(), 4);
    EXPECT_EQ(erste.getTrenner2(), "");

    const auto& muster = daten.getNegativmuster(28);
    // State 11 has no patterns, so this call replaces the two entries of state 28 with an empty
    // list, and muster sees that.
    daten.getNegativmuster(11);
    EXPECT_TRUE(muster.empty());

    const auto& verfahren = daten.getPruefziffernverfahren(28, 2893, 81);
    // The method for state 28 was "A"; after this query the older reference reads "B".
    daten.getPruefziffernverfahren(11, 1123, 5);
    EXPECT_EQ(verfahren.getName(), "B");
}

// Missing keys give default-constructed answers instead of exceptions. The fake looks them up with
// find, so a query adds nothing to the public tables.
TEST(FakeDefdatenSteuernummer, UnbekannteSchluesselGebenLeereAntworten) {
    FakeDefdatenSteuernummer daten;
    const IFormatierung& f = daten.getFormatierung(99);
    EXPECT_EQ(f.getLaengeBezirksnummer(), 0);
    EXPECT_EQ(f.getPraefix(), "");
    EXPECT_EQ(daten.getPruefziffernverfahren(1, 2, 3).getName(), "");
    EXPECT_TRUE(daten.getNegativmuster(99).empty());
    EXPECT_EQ(daten.getLandeskuerzel(99), "");
    EXPECT_FALSE(daten.isKuerzelGueltig(""));
}

}  // namespace
}  // namespace kalvorrules_48_0
