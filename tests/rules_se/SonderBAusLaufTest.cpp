// What the host cannot show of the line-item rules of the partners' special
// business expenses: restrictions, row 100, values held empty, an
// overflowing sum, engine failures inside the loop, the order of findings and
// partial runs through the validator. The cases over the host are in
// tests/rules_se/faelle_se_sonder_baus.py.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"
#include "tests/rules_harness/ValidatorTeillauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Personal (depth 1, format S): total E6301801, designation E6301802, amount E6301803.
const char* const kPaar = "630342";
const char* const kOhneSumme = "630343";
const char* const kSumme = "630344";
const std::string kBezeichnung = "/SE/Sonderberechnung/Sonder_BAus/Personal/Einz/E6301802";
const std::string kGesamt = "/SE/Sonderberechnung/Sonder_BAus/Personal/Sum/E6301801";
const std::string kFehlertext = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";

// One row: designation (null: none) and amount (null: none).
struct Z {
    const char* bezeichnung;
    const char* betrag;
};

// A participant with the rows of Personal and its total (null: none).
std::string beteiligter(int n, const std::vector<Z>& zeilen, const char* gesamt = nullptr) {
    std::string s = "<SE><Beteiligter>" + std::to_string(n) + "</Beteiligter><Bet><E6300001>B" + std::to_string(n) +
                    "</E6300001></Bet><Sonderberechnung><Sonder_BAus><Personal>";
    for (const Z& z : zeilen) {
        s += "<Einz>";
        if (z.bezeichnung != nullptr) s += std::string("<E6301802>") + z.bezeichnung + "</E6301802>";
        if (z.betrag != nullptr) s += std::string("<E6301803>") + z.betrag + "</E6301803>";
        s += "</Einz>";
    }
    if (gesamt != nullptr) s += std::string("<Sum><E6301801>") + gesamt + "</E6301801></Sum>";
    return s + "</Personal></Sonder_BAus></Sonderberechnung></SE>";
}

std::string zeile(int p, int r) {
    return "Fehler " + std::string(kPaar) + " " + kBezeichnung + "(" + std::to_string(p) + ",1,1,1," +
           std::to_string(r) + ",1)";
}

TEST(SonderBAusLauf, BefundeNachBeteiligtemUndZeile) {
    RegelLauf lauf;
    lauf.daten(beteiligter(1, {{nullptr, "1,00"}, {"b", "2,00"}, {nullptr, "3,00"}}, "6,00") +
               beteiligter(2, {{nullptr, "-4,00"}, {nullptr, "0,00"}, {nullptr, "5,00"}}, "2,00"))
        .regel(SE_630342, {0})
        .regel(SE_630343, {0})
        .regel(SE_630344, {0})
        .lauf();
    EXPECT_THAT(regelBefunde(lauf), ElementsAre(zeile(1, 1), zeile(1, 3), zeile(2, 1), zeile(2, 3),
                                                "Fehler " + std::string(kSumme) + " " + kGesamt + "(2,1,1,1,1,1)"));
    ASSERT_FALSE(lauf.befunde().empty());
    EXPECT_EQ(lauf.befunde().front().regelKey, "/SE/Sonderberechnung/Sonder_BAus/Personal/Einz/SE_630342");
    EXPECT_EQ(lauf.befunde().back().regelKey, "/SE/Sonderberechnung/Sonder_BAus/Personal/SE_630344");
}

TEST(SonderBAusLauf, EinschraenkungAusserhalbDesBereichs) {
    const std::string daten =
        beteiligter(1, {{nullptr, "1,00"}, {nullptr, "2,00"}}) + beteiligter(2, {{nullptr, "3,00"}});
    struct Fall {
        RuleFn regel;
        std::vector<int> einschraenkung;
        std::vector<std::string> erwartet;
    };
    const std::vector<Fall> faelle = {
        // Participant 2 alone, then one above N = 2.
        {SE_630342, {2}, {zeile(2, 1)}},
        {SE_630342, {3}, {}},
        // Row 2 of participant 1, then one above R = 2.
        {SE_630342, {1, 1, 1, 1, 2}, {zeile(1, 2)}},
        {SE_630342, {1, 1, 1, 1, 3}, {}},
        // Missing total and sum: a row other than 0 or 1 after the participant.
        {SE_630343, {1}, {"Fehler " + std::string(kOhneSumme) + " " + kGesamt + "(1,1,1,1,1,1)"}},
        {SE_630343, {1, 1, 1, 1, 2}, {}},
        {SE_630343, {3}, {}},
    };
    for (const Fall& f : faelle) {
        RegelLauf lauf;
        lauf.daten(daten).regel(f.regel, f.einschraenkung).lauf();
        EXPECT_EQ(kurz(lauf.befunde()), f.erwartet) << ::testing::PrintToString(f.einschraenkung);
        // The rule began in every case.
        ASSERT_EQ(lauf.schluesselNachRegel().size(), 1u);
        EXPECT_EQ(lauf.schluesselNachRegel()[0].rfind("/SE/Sonderberechnung/Sonder_BAus/Personal/", 0), 0u);
    }
    // The sum rule restricted to row 2 reads nothing: the total 0 would differ.
    RegelLauf summe;
    summe.daten(beteiligter(1, {{"a", "1,00"}, {"b", "2,00"}}, "0,00"))
        .regel(SE_630344, {1, 1, 1, 1, 2})
        .regel(SE_630344, {1})
        .lauf();
    EXPECT_THAT(kurz(summe.befunde()), ElementsAre("Fehler " + std::string(kSumme) + " " + kGesamt + "(1,1,1,1,1,1)"));
}

TEST(SonderBAusLauf, Zeile100WirdNichtGelesen) {
    std::vector<Z> zeilen(99, Z{"nur Bezeichnung", nullptr});
    zeilen.push_back(Z{nullptr, "7,00"});
    RegelLauf lauf;
    lauf.daten(beteiligter(1, zeilen)).regel(SE_630342).regel(SE_630343).lauf();
    EXPECT_THAT(lauf.befundeVon(kPaar), IsEmpty());
    EXPECT_THAT(lauf.befundeVon(kOhneSumme), IsEmpty());

    // Row 99 is the last one read.
    zeilen[98] = Z{nullptr, "7,00"};
    RegelLauf neunundneunzig;
    neunundneunzig.daten(beteiligter(1, zeilen)).regel(SE_630342).regel(SE_630343).lauf();
    // Row 100 itself is a formal error of the form (99 rows at most).
    EXPECT_THAT(regelBefunde(neunundneunzig),
                ElementsAre(zeile(1, 99), "Fehler " + std::string(kOhneSumme) + " " + kGesamt + "(1,1,1,1,1,1)"));
}

// An engine failure while the third finding is reported.
TEST(SonderBAusLauf, LaufzeitfehlerImDrittenBefund) {
    const std::string daten =
        beteiligter(1, {{nullptr, "1,00"}, {nullptr, "2,00"}, {nullptr, "3,00"}, {nullptr, "4,00"}});
    for (const std::string& was : {std::string("Wert nicht lesbar"), std::string()}) {
        RegelLauf lauf;
        lauf.daten(daten).wirfBeiEintrag(3, std::make_exception_ptr(std::runtime_error(was))).regel(SE_630342).lauf();
        EXPECT_THAT(kurz(lauf.befunde()), ElementsAre(zeile(1, 1), zeile(1, 2), zeile(1, 1)));
        ASSERT_EQ(lauf.befunde().size(), 3u);
        EXPECT_EQ(lauf.befunde()[2].text, kFehlertext + was);
        EXPECT_EQ(lauf.befunde()[2].regelId, kPaar);
    }
    // Any other exception leaves the rule; the findings before it stay.
    RegelLauf anders;
    anders.daten(daten).wirfBeiEintrag(3, std::make_exception_ptr(std::invalid_argument("falsch"))).regel(SE_630342);
    EXPECT_THROW(anders.lauf(), std::invalid_argument);
    EXPECT_THAT(kurz(anders.befunde()), ElementsAre(zeile(1, 1), zeile(1, 2)));

    // In the missing-total rule the error stands on the total of the range's
    // first participant, also when the failing one is the second.
    RegelLauf ohne;
    ohne.daten(beteiligter(1, {{"a", "1,00"}}) + beteiligter(2, {{"b", "2,00"}}))
        .wirfBeiEintrag(2, std::make_exception_ptr(std::runtime_error("x")))
        .regel(SE_630343, {0})
        .lauf();
    EXPECT_THAT(kurz(ohne.befunde()),
                ElementsAre("Fehler " + std::string(kOhneSumme) + " " + kGesamt + "(1,1,1,1,1,1)",
                            "Fehler " + std::string(kOhneSumme) + " " + kGesamt + "(1,1,1,1,1,1)"));
    EXPECT_EQ(ohne.befunde()[1].text, kFehlertext + "x");
}

// In a partial run the evaluation error stands on the changed row itself,
// the first tuple of the range as the restriction narrowed it.
TEST(SonderBAusLauf, LaufzeitfehlerImTeillaufAnDerGeaendertenZeile) {
    RegelLauf lauf;
    lauf.daten(beteiligter(1, {{nullptr, "1,00"}, {nullptr, "2,00"}, {nullptr, "3,00"}}))
        .teilweise({RtExternalIdentifier("E6301802", {1, 1, 1, 1, 3, 1}, -2),
                    RtExternalIdentifier("E6301803", {1, 1, 1, 1, 3, 1}, -2)})
        .wirfBeiEintrag(1, std::make_exception_ptr(std::runtime_error("kaputt")))
        .regel(SE_630342, {1, 1, 1, 1, 3, 1})
        .lauf();
    EXPECT_THAT(regelBefunde(lauf), ElementsAre(zeile(1, 3)));
    ASSERT_EQ(lauf.befunde().size(), 1u);
    EXPECT_EQ(lauf.befunde()[0].text, kFehlertext + "kaputt");
}

// Values held with an empty text and an overflowing sum, on runtime data
// filled by hand (the formal check sets empty values and such numbers aside).
class Handdaten : public ::testing::Test {
protected:
    void wert(const std::string& feld, std::vector<int> indizes, const std::string& text) {
        k.daten.addWert(kalvorrules_48_0::RtInternalIdentifier(feld, std::move(indizes), -2), text, text);
    }
    void betrag(int p, int r, const std::string& text) { wert("E6301803", {p, 1, 1, 1, r, 1}, text); }
    void bezeichnung(int p, int r, const std::string& text) { wert("E6301802", {p, 1, 1, 1, r, 1}, text); }
    void gesamt(int p, const std::string& text) { wert("E6301801", {p, 1, 1, 1, 1, 1}, text); }

    std::vector<std::string> ids(RuleFn regel) {
        k.daten.berechneWiederholungen();
        const std::vector<int> e{1};
        regel(nullptr, &k.controller, &e);
        std::vector<std::string> aus;
        for (const auto& eintrag : k.ergebnis.getEintraege()) aus.push_back(eintrag.regelId);
        return aus;
    }

    Kontext k;
};

TEST_F(Handdaten, GesamtLeerGegen40) {
    gesamt(1, "");
    bezeichnung(1, 1, "a");
    betrag(1, 1, "40");
    EXPECT_THAT(ids(SE_630344), ElementsAre(kSumme));
}

TEST_F(Handdaten, Gesamt25GegenLeereZeile) {
    gesamt(1, "25");
    bezeichnung(1, 1, "a");
    betrag(1, 1, "");
    EXPECT_THAT(ids(SE_630344), ElementsAre(kSumme));
}

TEST_F(Handdaten, LeereBezeichnungZaehltAlsAngegeben) {
    bezeichnung(1, 1, "");
    betrag(1, 1, "12");
    EXPECT_THAT(ids(SE_630342), IsEmpty());
}

TEST_F(Handdaten, BetragOhneBezeichnung) {
    betrag(1, 1, "12");
    EXPECT_THAT(ids(SE_630342), ElementsAre(kPaar));
}

// 0 in any notation, also those the formal check would refuse.
TEST_F(Handdaten, NullOhneBezeichnung) {
    betrag(1, 1, "0");
    betrag(1, 2, "0.00");
    betrag(1, 3, "-0");
    EXPECT_THAT(ids(SE_630342), IsEmpty());
}

TEST_F(Handdaten, LeererBetragOhneBezeichnung) {
    betrag(1, 1, "");
    EXPECT_THAT(ids(SE_630342), IsEmpty());
}

TEST_F(Handdaten, SummeAusserhalbDes64BitBereichs) {
    gesamt(1, "1");
    bezeichnung(1, 1, "a");
    betrag(1, 1, "9223372036854775807");
    bezeichnung(1, 2, "b");
    betrag(1, 2, "9223372036854775807");
    EXPECT_THAT(ids(SE_630344), IsEmpty());
}

// Partial runs through the validator: the rules anchored at the given field,
// restricted to its instance.
struct Teillauf : ValidatorTeillauf {
    using ValidatorTeillauf::ValidatorTeillauf;

    // The timing lines of the rules of Personal.
    std::vector<Zeit> personal() const { return zeitenVon({"SE_630342", "SE_630343", "SE_630344"}); }
};

RtExternalIdentifier amBeteiligten(const char* feld, int p, int r = 1) {
    return RtExternalIdentifier(feld, {p, 1, 1, 1, r, 1}, -2);
}

TEST(SonderBAusTeillauf, BezeichnungLaeuftNurDiePaarregelIhrerZeile) {
    // Participant 2, rows 1 to 3 all without designation; row 3 is given.
    Teillauf t({amBeteiligten("E6301802", 2, 3), amBeteiligten("E6301803", 2, 3)});
    for (int r = 1; r <= 3; ++r) t.wert("E6301803", {2, 1, 1, 1, r, 1}, std::to_string(r) + ",00");
    t.lauf();
    EXPECT_EQ(t.personal(), (std::vector<Zeit>{{"mvk_SE_630342", 2}}));
    EXPECT_THAT(t.befunde(), ElementsAre(kPaar));
    ASSERT_EQ(t.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(t.ergebnis.getEintraege()[0].instanz.getIndizes(), (std::vector<int>{2, 1, 1, 1, 3, 1}));
}

TEST(SonderBAusTeillauf, GesamtbetragLaeuftFehlendeSummeDannSumme) {
    Teillauf t({amBeteiligten("E6301801", 2), amBeteiligten("E6301803", 2, 1)});
    t.wert("E6301801", {2, 1, 1, 1, 1, 1}, "10,00").wert("E6301803", {2, 1, 1, 1, 1, 1}, "9,00");
    t.lauf();
    EXPECT_EQ(t.personal(), (std::vector<Zeit>{{"mvk_SE_630343", 2}, {"mvk_SE_630344", 2}}));
    // The rows' range reference fails the coverage check of a partial run, so
    // the sum is undefined and the sum rule silent, as specified.
    EXPECT_THAT(t.befunde(), IsEmpty());

    // The total given without a value: the missing-total rule reports.
    Teillauf ohne({amBeteiligten("E6301801", 2), amBeteiligten("E6301803", 2, 1)});
    ohne.wert("E6301803", {2, 1, 1, 1, 1, 1}, "9,00");
    ohne.lauf();
    EXPECT_EQ(ohne.personal(), (std::vector<Zeit>{{"mvk_SE_630343", 2}, {"mvk_SE_630344", 2}}));
    EXPECT_THAT(ohne.befunde(), ElementsAre(kOhneSumme));
}

TEST(SonderBAusTeillauf, BetragLaeuftKeineDerDrei) {
    Teillauf t({amBeteiligten("E6301803", 2, 1)});
    t.wert("E6301803", {2, 1, 1, 1, 1, 1}, "9,00");
    t.lauf();
    EXPECT_THAT(t.personal(), IsEmpty());
    EXPECT_THAT(t.befunde(), IsEmpty());
}

}  // namespace
}  // namespace mirt_q35_2022::test
