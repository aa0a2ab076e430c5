/*
 * Checks the constant tables behind the EWAz verifier and the converter that turns their
 * pseudo-regexes into patterns. The lookups by state number throw std::out_of_range for a state
 * they do not know, while getEWAzFinanzaemter takes the first two digits of an office number and
 * answers an unknown pair with an empty set. The last two tests cover the pattern notation itself
 * and then the finished display patterns of four states.
 */
#include "kalvorrules/verifier/EWAzTabellen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kalvorrules_48_0 {
namespace {

TEST(EWAzTabellen, Finanzaemter) {
    EXPECT_TRUE(getEWAzFinanzaemter(99).empty());
    // Unknown keys share one empty set that is returned by reference, so a caller can search the
    // result without a test for a missing entry.
    EXPECT_EQ(&getEWAzFinanzaemter(99), &getEWAzFinanzaemter(12));
    const std::set<int>& nw = getEWAzFinanzaemter(53);
    // 84 is the unbroken run from 5301 to 5384 with both ends included; 5385 is the first number
    // past it.
    EXPECT_EQ(nw.size(), 84u);
    EXPECT_EQ(nw.count(5301), 1u);
    EXPECT_EQ(nw.count(5384), 1u);
    EXPECT_EQ(nw.count(5385), 0u);
    EXPECT_EQ(getEWAzFinanzaemter(22), (std::set<int>{2216}));
    EXPECT_EQ(getEWAzFinanzaemter(24), (std::set<int>{2457, 2477}));
    // Gaps inside a row of ranges.
    const std::set<int>& be = getEWAzFinanzaemter(11);
    // A count is never negative, so a sum of 0 proves that each of the four numbers is missing.
    EXPECT_EQ(be.count(1115) + be.count(1128) + be.count(1138) + be.count(1191), 0u);
    EXPECT_EQ(be.count(1100) + be.count(1199), 2u);
    EXPECT_EQ(FINANZAMTSNUMMERN().size(), 19u);
}

TEST(EWAzTabellen, Bundeslaender) {
    const auto& laender = LAENDERKENNZAHLEN();
    EXPECT_EQ(laender.size(), 16u);
    EXPECT_EQ(laender.at(KUERZEL_NW), 5);
    EXPECT_EQ(laender.at(KUERZEL_SH), 21);
    EXPECT_EQ(laender.at("BY"), 9);
    // State 11 is known and its digit is 0, so 0 is a result here and no sign of failure. It is
    // the digit a stored number carries right behind its four office digits, such as the 4 in 9102
    // 4 for state 9.
    EXPECT_EQ(getEWAzKennziffer(11), 0);
    EXPECT_EQ(getEWAzKennziffer(5), 5);
    EXPECT_EQ(getEWAzKennziffer(9), 4);
    // The length leaves out the check digit: stored numbers of state 5 have 15 digits, those of
    // state 28 have 19 and those of state 21 have 13.
    EXPECT_EQ(getEWAzLaenge(5), 14);
    EXPECT_EQ(getEWAzLaenge(28), 18);
    EXPECT_EQ(getEWAzLaenge(21), 12);
    EXPECT_EQ(getEWAzFinanzamtsziffern(41), 3);
    EXPECT_EQ(getEWAzFinanzamtsziffern(26), 2);
    EXPECT_EQ(getEWAzPruefvariante(28), 1);
    EXPECT_EQ(getEWAzPruefvariante(23), 2);
    EXPECT_EQ(getEWAzPruefvariante(24), 3);
    EXPECT_EQ(getEWAzPruefvariante(5), 4);
    EXPECT_EQ(getEWAzPruefvariante(32), 0);
    // 51 and 91 begin office numbers of the states 5 and 9 but are no state numbers themselves, so
    // the lookups by state refuse them.
    for (int unbekannt : {0, 12, 51, 91}) {
        EXPECT_THROW(getEWAzFinanzamtsziffern(unbekannt), std::out_of_range);
        EXPECT_THROW(getEWAzKennziffer(unbekannt), std::out_of_range);
        EXPECT_THROW(getEWAzLaenge(unbekannt), std::out_of_range);
        EXPECT_THROW(getEWAzPruefvariante(unbekannt), std::out_of_range);
        EXPECT_THROW(getEWAzMuster(unbekannt), std::out_of_range);
    }
    // The loop above already proves that 12 throws; here only the text counts. The C++ standard
    // does not fix the text of std::map::at, so a plain at() could fail this with some libraries.
    try {
        getEWAzLaenge(12);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
}

TEST(EWAzTabellen, GleicheFormateTeilenEinMuster) {
    // Addresses are compared, not contents: states with the same format must return the very same
    // Pattern object.
    EXPECT_EQ(&getEWAzMuster(9), &getEWAzMuster(41));
    EXPECT_EQ(&getEWAzMuster(11), &getEWAzMuster(21));
    EXPECT_NE(&getEWAzMuster(9), &getEWAzMuster(23));
    EXPECT_EQ(AKTENZEICHEN_FORMATE().size(), 16u);
}

TEST(EWAzTabellen, BuildBundeslandTable) {
    EXPECT_EQ(buildBundeslandTable(21).size(), 22u);
    // An unknown state is an invalid_argument here, not the out_of_range of the lookups, so the
    // two need separate handlers.
    try {
        buildBundeslandTable(12);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Die übergebene Bundeslandnummer \"12\" ist nicht gültig");
    }
    std::set<int> menge{1};
    fuegeBereichEin(menge, 3, 5);
    // A range whose start lies above its end adds nothing. The call before it includes both ends
    // and keeps the 1 that was already in the set.
    fuegeBereichEin(menge, 7, 6);
    EXPECT_EQ(menge, (std::set<int>{1, 3, 4, 5}));
}

TEST(EWAzTabellen, PseudoRegex) {
    for (const char* falsch : {"ZZX", "ZZ ZZ", "Z.Z"}) {
        SCOPED_TRACE(falsch);
        EXPECT_THROW(convertPseudoRegex(falsch), std::domain_error);
    }
    try {
        convertPseudoRegex("ZX");
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "Unhandled character in pseudo-regex encountered: 'X'");
    }
    // Z stands for a digit, B for a capital letter, "-" for at most one separator, and "|" divides
    // alternatives. The match must cover the whole text: otherwise the alternative Z would find a
    // digit in "12//A@9".
    const Pattern p = convertPseudoRegex("ZZ-B@9|Z");
    EXPECT_TRUE(p.matches("12/A@9"));
    EXPECT_TRUE(p.matches("12A@9"));
    EXPECT_TRUE(p.matches("5"));
    EXPECT_FALSE(p.matches("12//A@9"));
    EXPECT_FALSE(p.matches("12a@9"));
}

TEST(EWAzTabellen, Anzeigemuster) {
    struct Fall {
        int land;
        const char* wert;
        bool gueltig;
    };
    // Separators decide which alternative can fit. With them, 01-123-8-12345-1234-6 has only the
    // grouping that needs a 7 and fails; the same 16 digits without them fit another grouping and
    // pass.
    const Fall faelle[] = {
        // F1: groups 3-3-4-3-3-1, or 3-3-(9 + 2)-4-3-1.
        {9, "102-123-4567-890-123-3@BY", true},
        {9, "10212345678901233@BY", true},
        {9, "102 123.4567/890-123 3@BY", true},
        {9, "102-123-923-4567-890-3@BY", true},
        {9, "102-123-823-4567-890-3@BY", false},
        {9, "102--123-4567-890-123-3@BY", false},
        {9, "10212345678901233@by", false},
        {9, "10212345678901233", false},
        // F4: 2-3-5; no two separators in a row.
        {21, "12-345-67890@SH", true},
        {21, "1234567890@SH", true},
        {21, "12--345-67890@SH", false},
        {21, "12-/345-67890@SH", false},
        {21, "12_345_67890@SH", false},
        // F5: 3-3-1-5-1.
        {5, "101-123-1-56789-9@NW", true},
        {5, "1011231567899@NW", true},
        {5, "101123156789@NW", false},
        // F6: its third alternative needs the 7.
        {28, "01-123-7-12345-1234-6@BW", true},
        {28, "01-123-8-12345-1234-6@BW", false},
        {28, "0112381234512346@BW", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(getEWAzMuster(f.land).matches(f.wert), f.gueltig);
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
