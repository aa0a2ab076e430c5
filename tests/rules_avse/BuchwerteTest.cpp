// What the host cannot show of the AVSE closing book values and completeness
// rules: restrictions that name a row, a restriction beyond the range, a list
// beyond 99 rows, an engine failure in the loop, and the rules a partial run
// by field starts. The cases over the host are the case tables
// faelle_avse_buchwert_*.py and faelle_avse_vollstaendig_*.py.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* const kFehlerText = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Ergebnis nicht schreibbar";
const char* const kKfz = "/AVSE/Bewegliche_WG/KFZ/Einz/E6507324";

std::string avse(int schluessel, const std::string& rest) {
    return "<AVSE><Beteiligter>" + std::to_string(schluessel) + "</Beteiligter><Bet><E6500001>B</E6500001></Bet>" +
           rest + "</AVSE>";
}

// A vehicles row: begin value and closing value (C = the begin value).
std::string kfzZeile(const std::string& beginn, const std::string& abschluss) {
    return "<Einz><E6507314>" + beginn + "</E6507314><E6507324>" + abschluss + "</E6507324></Einz>";
}
std::string kfz(const std::string& zeilen) { return "<Bewegliche_WG><KFZ>" + zeilen + "</KFZ></Bewegliche_WG>"; }

// n vehicles rows, each 100,00 against a closing value of 100,01.
std::string kfzFalsch(int n) {
    std::string z;
    for (int r = 0; r < n; ++r) z += kfzZeile("100,00", "100,01");
    return kfz(z);
}

std::string gebaeudeSumme(const std::string& beginn, const std::string& abschluss) {
    return "<Grundstueck><Gebaeude><Sum><E6507035>" + beginn + "</E6507035><E6507043>" + abschluss +
           "</E6507043></Sum></Gebaeude></Grundstueck>";
}

std::string bei(const char* id, const char* feld, const std::string& indizes) {
    return std::string("Fehler ") + id + " " + feld + "(" + indizes + ")";
}

TEST(AvseBuchwerteTest, EineZeileDesZweitenBeteiligten) {
    RegelLauf lauf;
    lauf.daten(avse(7, kfzFalsch(3)) + avse(3, kfzFalsch(3))).regel(AVSE_658155, {2, 1, 1, 3, 1}).lauf();
    EXPECT_THAT(kurz(lauf.befunde()), ElementsAre(bei("658155", kKfz, "2,1,1,3,1")));
}

TEST(AvseBuchwerteTest, EineZeileGibtEsFuerDieSummeNicht) {
    // The sum's range holds row 1 only: row 3 returns at once, after beginRule.
    const std::string daten = avse(7, gebaeudeSumme("5,00", "6,00")) + avse(3, gebaeudeSumme("5,00", "6,00"));
    RegelLauf lauf;
    lauf.daten(daten).regel(AVSE_658010, {2, 1, 1, 3, 1}).regel(AVSE_658010, {2}).lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre(bei("658010", "/AVSE/Grundstueck/Gebaeude/Sum/E6507043", "2,1,1,1,1")));
    EXPECT_THAT(lauf.schluesselNachRegel(), ElementsAre("/AVSE/Grundstueck/Gebaeude/Sum/AVSE_658010",
                                                        "/AVSE/Grundstueck/Gebaeude/Sum/AVSE_658010"));
}

TEST(AvseBuchwerteTest, EinBeteiligterUeberDerAnzahl) {
    RegelLauf lauf;
    lauf.daten(avse(7, kfzFalsch(1)) + avse(3, gebaeudeSumme("5,00", "6,00")))
        .regel(AVSE_658155, {3})
        .regel(AVSE_658010, {3})
        .regel(AVSE_659541, {3})
        .lauf();
    EXPECT_THAT(lauf.befunde(), IsEmpty());
    EXPECT_THAT(lauf.schluesselNachRegel(),
                ElementsAre("/AVSE/Bewegliche_WG/KFZ/Einz/AVSE_658155", "/AVSE/Grundstueck/Gebaeude/Sum/AVSE_658010",
                            "/AVSE/Bewegliche_WG/KFZ/Einz/AVSE_659541"));
}

TEST(AvseBuchwerteTest, HoechstensNeunundneunzigZeilen) {
    RegelLauf lauf;
    lauf.daten(avse(7, kfzFalsch(120))).regel(AVSE_658155, {1}).lauf();
    ASSERT_EQ(lauf.befundeVon("658155").size(), 99u);
    EXPECT_EQ(kurz(lauf.befundeVon("658155").back()), bei("658155", kKfz, "1,1,1,99,1"));
}

// An engine failure at the rule's first finding, in row 3 of participant 2
// (rows 3 and 4 offend): one evaluation-error finding at row 1 of the
// participant, and row 4 is not tested.
struct Fehlerfall {
    const char* name;
    RuleFn regel;
    const char* id;
    std::string zeilen;
};

void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

class AvseBuchwertFehler : public ::testing::TestWithParam<Fehlerfall> {};

TEST_P(AvseBuchwertFehler, EinBefundAnZeileEinsDesBeteiligten) {
    const Fehlerfall& f = GetParam();
    RegelLauf lauf;
    lauf.daten(avse(7, kfzFalsch(4)) + avse(3, kfz(f.zeilen)))
        .meldungFehler(f.id, "Ergebnis nicht schreibbar")
        .regel(f.regel, {2})
        .lauf();
    ASSERT_EQ(lauf.befunde().size(), 1u) << testing::PrintToString(kurz(lauf.befunde()));
    EXPECT_EQ(kurz(lauf.befunde()[0]), bei(f.id, kKfz, "2,1,1,1,1"));
    EXPECT_EQ(lauf.befunde()[0].text, kFehlerText);
}

INSTANTIATE_TEST_SUITE_P(
    Familien, AvseBuchwertFehler,
    ::testing::Values(Fehlerfall{"Abweichung", AVSE_658155, "658155",
                                 kfzZeile("1,00", "1,00") + kfzZeile("2,00", "2,00") + kfzZeile("3,00", "3,01") +
                                     kfzZeile("4,00", "4,01")},
                      Fehlerfall{"Negativ", AVSE_658157, "658157",
                                 kfzZeile("1,00", "1,00") + kfzZeile("2,00", "2,00") +
                                     "<Einz><E6507322>3,00</E6507322><E6507324>0,00</E6507324></Einz>"
                                     "<Einz><E6507322>4,00</E6507322><E6507324>0,00</E6507324></Einz>"},
                      Fehlerfall{"Vollstaendigkeit", AVSE_659541, "659541",
                                 kfzZeile("1,00", "1,00") + kfzZeile("2,00", "2,00") +
                                     "<Einz><E6507314>3,00</E6507314></Einz><Einz><E6507314>4,00</E6507314></Einz>"}),
    [](const ::testing::TestParamInfo<Fehlerfall>& i) { return std::string(i.param.name); });

const std::vector<std::string> kRegeln = {"AVSE_656727", "AVSE_657716", "AVSE_658010", "AVSE_658012", "AVSE_658106",
                                          "AVSE_658108", "AVSE_659503", "AVSE_659504", "AVSE_659529", "AVSE_659530"};

TEST(AvseBuchwerteTest, TeillaufStartetDieRegelnAmAnker) {
    const std::string land =
        "<Grundstueck><Grund_u_Boden><Einz><E6507014>1,00</E6507014><E6507022>2,00</E6507022></Einz>"
        "<Einz><E6507014>1,00</E6507014><E6507022>2,00</E6507022></Einz></Grund_u_Boden>"
        "<Gebaeude><Sum><E6507035>5,00</E6507035><E6507043>6,00</E6507043></Sum></Gebaeude></Grundstueck>";
    struct Fall {
        RtExternalIdentifier feld;
        std::vector<std::string> laufen;
    };
    const Fall faelle[] = {
        {RtExternalIdentifier("E6507022", {1, 1, 1, 2, 1}, -2),
         {"AVSE_658106", "AVSE_659529", "AVSE_659530", "AVSE_658108"}},
        {RtExternalIdentifier("E6507043", {1, 1, 1, 1, 1}, -2),
         {"AVSE_656727", "AVSE_657716", "AVSE_658010", "AVSE_659503", "AVSE_659504", "AVSE_658012"}},
        // A term of a row starts none of them.
        {RtExternalIdentifier("E6507014", {1, 1, 1, 2, 1}, -2), {}},
    };
    for (const Fall& f : faelle) {
        RegelLauf lauf;
        lauf.daten(avse(7, land)).formularRegeln().teilweise({f.feld}).lauf();
        EXPECT_EQ(gelaufenVon(lauf, kRegeln), f.laufen) << f.feld.getFeldkennung();
        // The terms are not part of the run, so not addressable: nothing reports.
        for (const std::string& r : kRegeln) EXPECT_THAT(lauf.befundeVon(r.substr(5)), IsEmpty()) << r;
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
