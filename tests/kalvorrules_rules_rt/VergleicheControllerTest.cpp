// The controller's comparisons, literal sets, rounding, and the type and
// category tests.

#include "tests/kalvorrules_rules_rt/Hilfen.h"
#include "tests/kalvorrules_rules_rt/Regelumgebung.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <stdexcept>

namespace kalvorrules_48_0 {
namespace {

using test::beschreibe;
using test::feld;
constexpr ValidationResult T = ValidationResult::True;
constexpr ValidationResult U = ValidationResult::Undecided;
constexpr ValidationResult F = ValidationResult::False;

// Returns a pointer to a static slot, so the address stays valid after the call. Each slot holds
// its own index, so several codes can be in use at once without overwriting each other. The
// argument is the array index and must lie between 0 and 15.
const std::int32_t* code(std::int32_t c) {
    static std::int32_t codes[16];
    codes[c] = c;
    return &codes[c];
}

// Both decimal marks occur in the tests, "12,50" as well as "1000.01"; the text is parsed to an
// exact fraction.
ZOKRationalNumber z(const char* t) { return ZOKRationalNumber(std::string_view(t)); }

// SetUp records field values in the environment, and each test then calls u.lade() to get the
// controller that reads them. A test that needs more values records them before that call. Each
// pair in a reference is a range of one index, here from 1 to 1.
class VergleicheController : public ::testing::Test {
protected:
    void SetUp() override {
        u.lauf.wert("E6000016", {1, 1, 1}, "KOE");
        u.lauf.wert("E6000602", {1, 1, 1}, "320");
        u.lauf.wert("E6000017", {1, 1, 1}, "12,5");
        // An instance marked this way reads as undefined. That is a different state from an
        // instance for which nothing was recorded, which reads as empty.
        u.lauf.fehler("E6000018", {1, 1, 1});
    }
    const FeldReferenz text = feld("E6000016", {{1, 1}, {1, 1}, {1, 1}});
    // SetUp records nothing for this field. TypUndKategorie fills only its instances 2 and 3, so
    // this reference to instance 1 stays empty there too.
    const FeldReferenz leer = feld("E9000003", {{1, 1}, {1, 1}, {1, 1}});
    const FeldReferenz betrag = feld("E6000017", {{1, 1}, {1, 1}, {1, 1}});
    const FeldReferenz fehlerhaft = feld("E6000018", {{1, 1}, {1, 1}, {1, 1}});
    const FeldReferenz rechtsform = feld("E6000602", {{1, 1}, {1, 1}, {1, 1}});
    test::Regelumgebung u;
};

TEST_F(VergleicheController, TexteNurVerfuegbarVergleichbar) {
    const test::TestController& rc = u.lade();
    const IterationState s;
    const ZOKString koe = rc.getString(s, text);
    const ZOKString nichts = rc.getString(s, leer);
    const ZOKString undefiniert = rc.getString(s, fehlerhaft);
    // Code 3 is equality and code 1 inequality.
    EXPECT_EQ(rc.vergleicheWerte(code(3), koe, "KOE"), T);
    EXPECT_EQ(rc.vergleicheWerte(code(1), koe, "PG"), T);
    // An empty or unaddressable field is neither equal nor unequal to anything.
    for (int c : {1, 3}) {
        // Equality and inequality are both False here, so one can't be replaced by negating the
        // other.
        EXPECT_EQ(rc.vergleicheWerte(code(c), nichts, "KOE"), F);
        EXPECT_EQ(rc.vergleicheWerte(code(c), undefiniert, "KOE"), F);
        EXPECT_EQ(rc.vergleicheFelder(code(c), koe, nichts), F);
        EXPECT_EQ(rc.vergleicheTextMitWert(code(c), "KOE", undefiniert), F);
    }
    EXPECT_EQ(rc.vergleicheFelder(code(3), koe, koe), T);
    EXPECT_EQ(rc.vergleicheTextMitWert(code(1), "PG", koe), T);
    EXPECT_EQ(rc.vergleicheTexte(code(3), "a", "a"), T);
    // An ordering code on a text that has a value is an error, not a False.
    EXPECT_THROW(rc.vergleicheWerte(code(0), koe, "KOE"), std::runtime_error);
    // Code 12 is True when the pattern does not match; KOE matches three capitals, so it gives
    // False.
    EXPECT_EQ(rc.vergleicheMuster(code(12), koe, "[A-Z]{3}"), F);
    EXPECT_EQ(rc.vergleicheMuster(code(3), koe, "[A-Z]{3}"), T);
    // The pattern has to cover the whole text: KOE contains two capitals in a row, yet [A-Z]{2}
    // counts as not matching.
    EXPECT_EQ(rc.vergleicheMuster(code(12), koe, "[A-Z]{2}"), T);
    // An empty field does not match either, but its missing value decides first and gives False.
    EXPECT_EQ(rc.vergleicheMuster(code(12), nichts, "[A-Z]{2}"), F);
    EXPECT_TRUE(rc.istNichtVerfuegbar(nichts));
    EXPECT_TRUE(rc.istNichtVerfuegbar(undefiniert));
    EXPECT_FALSE(rc.istNichtVerfuegbar(koe));
}

TEST_F(VergleicheController, ZahlenUndDaten) {
    const test::TestController& rc = u.lade();
    const IterationState s;
    // An empty amount is zero or more, never a plain 0.
    const ZOKRationalNumber leerBetrag = rc.getZahl(s, feld("E6000018", {{1, 1}, {1, 1}, {2, 2}}));
    // The comparison runs on the number 0 first, and 0 > 0 is False. Open flags can turn a True
    // into Undecided but leave a False as it is.
    EXPECT_EQ(rc.vergleiche(code(0), leerBetrag, z("0")), F);
    EXPECT_EQ(rc.vergleiche(code(2), leerBetrag, z("100")), U);
    EXPECT_EQ(rc.vergleiche(code(3), leerBetrag, z("0")), U);
    // 12,5 and 12,50 are the same number, so inequality fails; the spelling of the decimals plays
    // no part.
    EXPECT_EQ(rc.vergleiche(code(1), rc.getZahl(s, betrag), z("12,50")), F);
    // Code 7 throws for usable numbers. The undefined operand is noticed first, so no exception
    // arises.
    EXPECT_EQ(rc.vergleiche(code(7), rc.getZahl(s, fehlerhaft), z("1")), F);
    EXPECT_TRUE(rc.istVollstaendigBekannt(rc.getZahl(s, betrag)));
    EXPECT_FALSE(rc.istVollstaendigBekannt(leerBetrag));

    const ZOKDate frueh(boost::posix_time::ptime(boost::gregorian::date(2022, 1, 1)));
    const ZOKDate spaet(boost::posix_time::ptime(boost::gregorian::date(2022, 6, 1)));
    EXPECT_EQ(rc.vergleicheDatum(code(2), frueh, spaet), T);
    // January lies before June, but a partly known date weakens that True to Undecided.
    EXPECT_EQ(rc.vergleicheDatum(code(2), frueh.mitTeilbekannt(), spaet), U);
    EXPECT_EQ(rc.vergleicheDatum(code(0), frueh, spaet), F);
    EXPECT_EQ(rc.vergleicheDatum(code(3), ZOKDate::UNDEFINIERT, spaet), F);
    EXPECT_EQ(rc.vergleicheDatum(code(9), ZOKDate::UNDEFINIERT, spaet), F);  // no date: no error
    // With two real dates the code is examined, and 9 is no date operator.
    EXPECT_THROW(rc.vergleicheDatum(code(9), frueh, spaet), std::runtime_error);
}

TEST_F(VergleicheController, LiteraleMengen) {
    const test::TestController& rc = u.lade();
    const IterationState s;
    const std::set<ZOKString> menge = {ZOKString("KOE"), ZOKString("PG")};
    EXPECT_EQ(rc.istInListe(s, text, menge), T);
    EXPECT_EQ(rc.istInListe(s, leer, menge), F);
    // For a field with a value and fully known members this is the opposite of istInListe. For an
    // empty or undefined field both give False.
    EXPECT_EQ(rc.istNichtInListe(s, text, menge), F);
    EXPECT_EQ(rc.istNichtInListe(s, text, {ZOKString("PG")}), T);
    EXPECT_EQ(rc.istNichtInListe(s, leer, {ZOKString("PG")}), F);  // an empty field
    EXPECT_EQ(rc.istNichtInListe(s, fehlerhaft, {ZOKString("PG")}), F);
    // Partly known and undefined members.
    EXPECT_EQ(rc.istNichtInListe(s, text, {ZOKString("PG"), ZOKString("Z", true, false)}), U);
    // An undefined member forces False and outranks the partly known one, which alone would give
    // Undecided.
    EXPECT_EQ(rc.istNichtInListe(s, text, {ZOKString("A", false, true), ZOKString("Z", true, false)}), F);
    // A table through the reference: the category of 320 is KOE.
    FeldReferenzBuilder b;
    // The field itself holds "320", which is not in the set. Only the table named in the reference
    // turns it into a category that is.
    const FeldReferenz gruppe = b.setName("E6000602")
                                    .setModus(true)
                                    .setUsb(-2)
                                    .addIndex(1)
                                    .addIndex(1)
                                    .addIndex(1)
                                    .setTabelle("Rechtsformgruppe")
                                    .build();
    EXPECT_EQ(rc.istInListe(s, gruppe, menge), T);

    const ZahlenMenge zahlen = {z("12,50"), z("7")};
    // Members are compared as numbers: the field's 12,5 finds 12,50.
    EXPECT_EQ(rc.istInZahlenliste(s, betrag, zahlen), T);
    EXPECT_EQ(rc.istInZahlenliste(s, betrag, {z("7")}), F);
    EXPECT_EQ(rc.istInZahlenliste(s, leer, zahlen), F);
    // The number is 12.5, the same as the field's, but flagged as possibly higher.
    const ZOKRationalNumber offen(RationalNumber(25, 2), false, true, false);
    EXPECT_EQ(rc.istInZahlenliste(s, betrag, {offen}), F);  // only fully known members count
    EXPECT_EQ(rc.istNichtInZahlenliste(s, betrag, {z("7")}), T);
    EXPECT_EQ(rc.istNichtInZahlenliste(s, betrag, zahlen), F);
    // The 7 differs and the open member can't be ruled out, so the result is Undecided. In
    // istInZahlenliste the same member is just ignored.
    EXPECT_EQ(rc.istNichtInZahlenliste(s, betrag, {z("7"), offen}), U);
    // As with texts, an undefined member makes the negative test False.
    EXPECT_EQ(rc.istNichtInZahlenliste(s, betrag, {ZOKRationalNumber::UNDEFINIERT}), F);
    EXPECT_EQ(rc.istNichtInZahlenliste(s, leer, {z("7")}), F);
}

TEST_F(VergleicheController, Runden) {
    const test::TestController& rc = u.lade();
    struct Fall {
        const char* wert;
        const char* auf;
        const char* ab;
        const char* kaufmaennisch;
    };
    // Expected values are reduced fractions, so 1.36 appears as 34/25. Rounding up goes towards
    // plus infinity (-2.001 becomes -2) and rounding down towards minus infinity (-2.001 becomes
    // -2.01). The third column rounds halves away from zero: 2.005 becomes 2.01 and -2.005 becomes
    // -2.01.
    const Fall faelle[] = {
        {"2.001", "201/100", "2", "2"},         {"-2.001", "-2", "-201/100", "-2"},
        {"2.005", "201/100", "2", "201/100"},   {"-2.005", "-2", "-201/100", "-201/100"},
        {"1,361", "137/100", "34/25", "34/25"}, {"1,365", "137/100", "34/25", "137/100"},
        {"20,002", "2001/100", "20", "20"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(beschreibe(rc.rundeAuf(z(f.wert), 2)), f.auf) << f.wert;
        EXPECT_EQ(beschreibe(rc.rundeAb(z(f.wert), 2)), f.ab) << f.wert;
        EXPECT_EQ(beschreibe(rc.runde(z(f.wert), 2)), f.kaufmaennisch) << f.wert;
    }
    // The rules' regression cases: 40 % of 1000.01 up, 6 % of 1234.59 down.
    EXPECT_EQ(beschreibe(rc.rundeAuf(z("1000.01") * z("0.40"), 2)), "40001/100");
    // The exact product is 74.0754, cut to 74.07.
    EXPECT_EQ(beschreibe(rc.rundeAb(z("1234.59") * z("0.06"), 2)), "7407/100");
    // Flags stay, empty is cleared; invalid stays invalid; negative places throw.
    const ZOKRationalNumber gerundet = rc.rundeAuf(ZOKRationalNumber::TEILBEKANNT, 2);
    EXPECT_TRUE(gerundet == ZOKRationalNumber(0));
    // The value is rebuilt with the number 0 and the flags of the rounded one, so the text depends
    // on the flags alone. "leer" is missing from it because rounding cleared that flag.
    EXPECT_EQ(beschreibe(ZOKRationalNumber(RationalNumber(), gerundet.isUndefiniert(), gerundet.isTeilbekanntNachOben(),
                                           gerundet.isTeilbekanntNachUnten(), gerundet.isLeer())),
              "0 nachOben nachUnten");
    EXPECT_EQ(beschreibe(rc.rundeAb(ZOKRationalNumber::UNGUELTIG, 2)), "ungueltig");
    EXPECT_THROW(rc.runde(z("1"), -1), std::runtime_error);
    const RtInternalIdentifier feldBetrag("E6000017", {1, 1, 1}, -2);
    // The field variants read the stored 12,5 themselves. With 0 places it becomes 12 downwards,
    // and 13 both upwards and by the half rule.
    EXPECT_EQ(beschreibe(rc.rundeAbFeld(feldBetrag, 0)), "12");
    EXPECT_EQ(beschreibe(rc.rundeAufFeld(feldBetrag, 0)), "13");
    EXPECT_EQ(beschreibe(rc.rundeFeld(feldBetrag, 0)), "13");
    EXPECT_EQ(beschreibe(rc.betrag(z("-3"))), "3");
    // The overload for a reference reads the field first and then takes the absolute value.
    EXPECT_EQ(beschreibe(rc.betrag(IterationState(), betrag)), "25/2");
}

TEST_F(VergleicheController, TypUndKategorie) {
    u.lauf.wert("E9000003", {1, 1, 2}, "DE123456788");
    // The two numbers differ in the last digit only, so length and character set can't tell the
    // valid one from the invalid one.
    u.lauf.wert("E9000003", {1, 1, 3}, "DE123456789");
    u.lauf.wert("E9000030", {1, 1, 1}, "320");
    const test::TestController& rc = u.lade();
    const IterationState s;
    const FeldReferenz gueltig = feld("E9000003", {{1, 1}, {1, 1}, {2, 2}});
    const FeldReferenz ungueltig = feld("E9000003", {{1, 1}, {1, 1}, {3, 3}});
    EXPECT_EQ(rc.istGueltigerTypwert(s, gueltig, "UStIdNr"), T);
    EXPECT_EQ(rc.istUngueltigerTypwert(s, gueltig, "UStIdNr"), F);
    EXPECT_EQ(rc.istGueltigerTypwert(s, ungueltig, "UStIdNr"), F);
    EXPECT_EQ(rc.istUngueltigerTypwert(s, ungueltig, "UStIdNr"), T);
    // No value: neither valid nor invalid.
    EXPECT_EQ(rc.istGueltigerTypwert(s, leer, "UStIdNr"), F);
    EXPECT_EQ(rc.istUngueltigerTypwert(s, leer, "UStIdNr"), F);

    const FeldReferenz tabellenform = feld("E9000030", {{1, 1}, {1, 1}, {1, 1}});
    EXPECT_EQ(rc.istInKategorie(s, {tabellenform}, {ZOKString("KOE")}), T);
    EXPECT_EQ(rc.istInKategorie(s, {tabellenform}, {ZOKString("PG")}), F);
    // The first category matches, yet a partly known entry in the list makes the whole test False.
    EXPECT_EQ(rc.istInKategorie(s, {tabellenform}, {ZOKString("KOE"), ZOKString("", true, false)}), F);
    EXPECT_EQ(rc.istInKategorie(s, {}, {ZOKString("KOE")}), F);
    EXPECT_EQ(rc.istInKategorie(s, {feld("E9000030", {{1, 1}, {1, 1}, {2, 2}})}, {ZOKString("KOE")}), F);
    // A closed enumeration files no rows under categories.
    EXPECT_EQ(rc.istInKategorie(s, {rechtsform}, {ZOKString("KOE")}), F);
}

}  // namespace
}  // namespace kalvorrules_48_0
