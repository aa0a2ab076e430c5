// What the host cannot show of the rules of the study room, the intangible
// assets and the vehicle sums of the asset register: the restriction of
// partial runs at both list levels, the rules a partial run starts for a
// field, engine failures while a finding is inserted, and values the formal
// check would refuse. The cases over the host are in the tables
// tests/rules_avubar/faelle_avubar_az_*.py.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"
#include "tests/rules_harness/Regeltabelle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The rules of the study room and the intangible assets as their rows name them.
const DefRegel kRegeln[] = {
#include "tests/rules_harness/DefRegelnAn.h"
#include "rules/avubar/Arbeitszimmer.def"
#include "rules/avubar/Immaterielle_WG.def"
#include "tests/rules_harness/DefRegelnAus.h"
};

std::vector<std::string> ids(const RegelLauf& lauf) {
    std::vector<std::string> aus;
    for (const Befund& b : lauf.befunde()) aus.push_back(b.regelId);
    return aus;
}

std::string arbeitszimmer(const std::string& grund, const std::string& gebaeude) {
    std::string s = "<AVUBAR><Arbeitszimmer>";
    if (!grund.empty()) s += "<Anteil_Grund_u_Boden>" + grund + "</Anteil_Grund_u_Boden>";
    if (!gebaeude.empty()) s += "<Anteil_Gebauede>" + gebaeude + "</Anteil_Gebauede>";
    return s + "</Arbeitszimmer></AVUBAR>";
}

std::string immaterielle(const std::string& inhalt) {
    return "<AVUBAR><Immaterielle_WG>" + inhalt + "</Immaterielle_WG></AVUBAR>";
}

const char kGuB[] = "/AVUBAR/Arbeitszimmer/Anteil_Grund_u_Boden/Einz/";
const char kGeb[] = "/AVUBAR/Arbeitszimmer/Anteil_Gebauede/Einz/";
const char kIwg[] = "/AVUBAR/Immaterielle_WG/Einz/";

std::string azZeile(const char* liste, const std::string& id, const std::string& feld, int r) {
    return "Fehler " + id + " " + liste + feld + "(1,1,1," + std::to_string(r) + ",1)";
}
std::string iwgZeile(const std::string& id, const std::string& feld, int r) {
    return "Fehler " + id + " " + kIwg + feld + "(1,1," + std::to_string(r) + ",1)";
}

// Rows of the building share on which each of its rows rules reports:
// no designation, a depreciation and no closing value (606504, 609537,
// 609538), or opening 10, depreciation 20 and closing 5 (608130 is silent
// there, as C < 0; 608133 reports).
const std::string kGebOhneSchluss = "<E6007138>20,00</E6007138>";
const std::string kGebNegativ =
    "<E6007131>a</E6007131><E6007134>10,00</E6007134><E6007138>20,00</E6007138>"
    "<E6007142>5,00</E6007142>";
const std::string kGebDifferenz = "<E6007131>a</E6007131><E6007134>10,00</E6007134><E6007142>5,00</E6007142>";

// A partial run for row 4 of the building share evaluates row 4 only, in
// every rows rule of the group; the dispatcher's restriction (1) all rows.
TEST(ArbeitszimmerImmaterielleTest, DieEinschraenkungAufZeile4DesArbeitszimmers) {
    struct Fall {
        const char* id;
        const std::string& zeile;
    };
    const Fall faelle[] = {{"606504", kGebOhneSchluss},
                           {"609537", kGebOhneSchluss},
                           {"609538", kGebOhneSchluss},
                           {"608133", kGebNegativ},
                           {"608130", kGebDifferenz}};
    std::vector<const DefRegel*> gebaeude;
    for (const DefRegel& r : kRegeln) {
        if (r.zeilen() && std::string(r.anker) >= "E6007131" && std::string(r.anker) <= "E6007143") {
            gebaeude.push_back(&r);
        }
    }
    ASSERT_EQ(gebaeude.size(), 5u);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.id);
        const std::string daten = arbeitszimmer("", einzZeilen(6, f.zeile));
        RegelLauf voll;
        voll.daten(daten).regeln(gebaeude, {1}).lauf();
        EXPECT_EQ(kurz(voll.befundeVon(f.id)).size(), 6u);

        RegelLauf teil;
        teil.daten(daten).regeln(gebaeude, {1, 1, 1, 4, 1}).lauf();
        const char* anker = std::string(f.id) == "606504" ? "E6007131" : "E6007142";
        EXPECT_THAT(kurz(teil.befundeVon(f.id)), ElementsAre(azZeile(kGeb, f.id, anker, 4)));
    }
}

// The intangible assets' rows lie at level 2: a restriction for row 3 there
// evaluates row 3 only.
TEST(ArbeitszimmerImmaterielleTest, DieEinschraenkungAufZeile3DerImmateriellenWirtschaftsgueter) {
    const std::string daten = immaterielle(einzZeilen(5, "<E6007248>3,00</E6007248>"));
    std::vector<const DefRegel*> iwg;
    for (const DefRegel& r : kRegeln) {
        if (r.zeilen() && std::string(r.anker) >= "E6007244") iwg.push_back(&r);
    }
    ASSERT_EQ(iwg.size(), 5u);
    RegelLauf voll;
    voll.daten(daten).regeln(iwg, {1}).lauf();
    // 606515, 609539 and 609540 in every row; the closing-value rules need a
    // closing value.
    EXPECT_EQ(voll.befunde().size(), 15u);

    RegelLauf teil;
    teil.daten(daten).regeln(iwg, {1, 1, 3, 1}).lauf();
    EXPECT_THAT(kurz(teil.befunde()), ElementsAre(iwgZeile("606515", "E6007244", 3), iwgZeile("609539", "E6007250", 3),
                                                  iwgZeile("609540", "E6007250", 3)));
}

// A restriction outside the rows (row 120, instance 2 of AVUBAR) makes the
// rows rules return; the single rules still evaluate their one tuple.
TEST(ArbeitszimmerImmaterielleTest, EineEinschraenkungAusserhalbDerZeilen) {
    const std::string daten =
        "<AVUBAR><Arbeitszimmer><Anteil_Grund_u_Boden><Einz><E6007114>100,00</E6007114></Einz>"
        "<Sum><E6007115>90,00</E6007115></Sum></Anteil_Grund_u_Boden></Arbeitszimmer>"
        "<Immaterielle_WG><Einz><E6007248>1,00</E6007248></Einz></Immaterielle_WG></AVUBAR>";
    RegelLauf voll;
    voll.daten(daten).regeln(kRegeln, {1}).lauf();
    EXPECT_THAT(ids(voll), ElementsAre("606503", "607732", "609507", "609535", "606515", "607867", "609539", "609540"))
        << ::testing::PrintToString(ids(voll));
    for (const std::vector<int>& einschraenkung :
         {std::vector<int>{1, 1, 1, 120, 1}, std::vector<int>{1, 1, 120, 1}, std::vector<int>{2}}) {
        RegelLauf lauf;
        lauf.daten(daten).regeln(kRegeln, einschraenkung).lauf();
        EXPECT_THAT(ids(lauf), ElementsAre("607732", "609507", "607867")) << einschraenkung.size();
    }
}

// A partial run starts a rule at its anchor only, in the order of the list.
TEST(ArbeitszimmerImmaterielleTest, TeillaeufeStartenDieRegelnIhresAnkers) {
    struct Fall {
        const char* feld;
        std::vector<int> index;
        std::vector<std::string> regeln;
    };
    const Fall faelle[] = {
        {"E6007113", {1, 1, 1, 1, 1}, {"Ubar_606740", "Ubar_607737"}},
        {"E6007115", {1, 1, 1, 1, 1}, {"Ubar_606747", "Ubar_607732"}},
        // The closing sum is also the anchor of its missing-sum and
        // reconciliation rules.
        {"E6007229",
         {1, 1, 1, 1},
         {"Ubar_607871", "Ubar_607872", "Ubar_608046", "Ubar_609511", "Ubar_609512", "Ubar_608048"}},
        {"E6007250", {1, 1, 3, 1}, {"Ubar_608146", "Ubar_609539", "Ubar_609540", "Ubar_608148"}},
        // The vehicles' special depreciation sum: its missing-sum rule, then the
        // reconciliation of the movable assets.
        {"E6007319", {1, 1, 1, 1, 1}, {"Ubar_606874", "Ubar_607774"}},
        // Fields only read by these rules start none of them.
        {"E6007114", {1, 1, 1, 2, 1}, {}},
        {"E6007246", {1, 1, 2, 1}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        RegelLauf lauf;
        lauf.daten(immaterielle(einzZeilen(3, "<E6007244>x</E6007244>")))
            .formularRegeln()
            .teilweise({RtExternalIdentifier(f.feld, f.index, -2)})
            .lauf();
        EXPECT_THAT(gelaufenMit(lauf, "Ubar_"), ElementsAreArray(f.regeln));
    }
}

// The sink fails at the third insertion in a rows rule: rows 1 and 2 keep
// their findings, the evaluation error names row 1, row 4 is not evaluated.
TEST(ArbeitszimmerImmaterielleTest, EinFehlerImZeilenlaufEinerPraesenzkette) {
    RegelLauf lauf;
    lauf.daten(arbeitszimmer(einzZeilen(4, "<E6007112>1,00</E6007112>"), ""))
        .ergebnisVollBei(3)
        .regel(Ubar_606503, {1})
        .lauf();
    ASSERT_THAT(kurz(lauf.befunde()),
                ElementsAre(azZeile(kGuB, "606503", "E6007111", 1), azZeile(kGuB, "606503", "E6007111", 2),
                            azZeile(kGuB, "606503", "E6007111", 1)));
    EXPECT_EQ(lauf.befunde()[2].text, kErgebnisVoll);
    EXPECT_EQ(lauf.befunde()[2].regelKey, "/AVUBAR/Arbeitszimmer/Anteil_Grund_u_Boden/Einz/Ubar_606503");
}

TEST(ArbeitszimmerImmaterielleTest, EinFehlerBeimEinfuegenDerSchlusswerte) {
    // Single: the one tuple of the intangible sums.
    RegelLauf summen;
    summen.daten(immaterielle("<Sum><E6007225>10,00</E6007225><E6007229>9,00</E6007229></Sum>"))
        .ergebnisVollBei(1)
        .regel(Ubar_608046, {1})
        .lauf();
    ASSERT_THAT(kurz(summen.befunde()), ElementsAre("Fehler 608046 /AVUBAR/Immaterielle_WG/Sum/E6007229(1,1,1,1)"));
    EXPECT_EQ(summen.befunde()[0].text, kErgebnisVoll);

    // Rows at level 2: row 1 is consistent, rows 2 and 3 are not; the error
    // at row 2 names row 1, and row 3 is not evaluated.
    RegelLauf iwg;
    iwg.daten(immaterielle("<Einz><E6007246>5,00</E6007246><E6007250>5,00</E6007250></Einz>"
                           "<Einz><E6007246>5,00</E6007246><E6007250>4,00</E6007250></Einz>"
                           "<Einz><E6007246>5,00</E6007246><E6007250>3,00</E6007250></Einz>"))
        .ergebnisVollBei(1)
        .regel(Ubar_608146, {1})
        .lauf();
    ASSERT_THAT(kurz(iwg.befunde()), ElementsAre(iwgZeile("608146", "E6007250", 1)));
    EXPECT_EQ(iwg.befunde()[0].text, kErgebnisVoll);

    // Rows at level 3: the same for the building share.
    RegelLauf geb;
    geb.daten(arbeitszimmer("", einzZeilen(3,
                                           "<E6007134>10,00</E6007134><E6007138>20,00</E6007138>"
                                           "<E6007142>0,00</E6007142>")))
        .ergebnisVollBei(2)
        .regel(Ubar_608133, {1})
        .lauf();
    ASSERT_THAT(kurz(geb.befunde()),
                ElementsAre(azZeile(kGeb, "608133", "E6007142", 1), azZeile(kGeb, "608133", "E6007142", 1)));
    EXPECT_EQ(geb.befunde()[1].text, kErgebnisVoll);
}

// Values the formal check refuses (the opening value and the closing value
// are format A, without negatives), loaded without it.
TEST(ArbeitszimmerImmaterielleTest, NegativeEroeffnungswerteWerdenSummiertWieSieSind) {
    const RtExternalIdentifier zeile1("E6007114", {1, 1, 1, 1, 1}, -2);
    for (const char* summe : {"200,00", "300,00"}) {
        SCOPED_TRACE(summe);
        RegelLauf lauf;
        lauf.daten(arbeitszimmer("<Einz><E6007111>a</E6007111><E6007114>100,00</E6007114></Einz>"
                                 "<Einz><E6007111>b</E6007111><E6007114>300,00</E6007114></Einz>"
                                 "<Sum><E6007115>" +
                                     std::string(summe) + "</E6007115></Sum>",
                                 ""))
            .ungeprueft(zeile1, "-100,00")
            .regel(Ubar_607732, {1})
            .lauf();
        if (std::string(summe) == "200,00") {
            EXPECT_THAT(lauf.befunde(), IsEmpty());
        } else {
            EXPECT_THAT(
                kurz(lauf.befunde()),
                ElementsAre("Fehler 607732 /AVUBAR/Arbeitszimmer/Anteil_Grund_u_Boden/Sum/E6007115(1,1,1,1,1)"));
        }
    }
}

TEST(ArbeitszimmerImmaterielleTest, EineNegativeSchlusssummeWirdNichtSelbstGeprueft) {
    RegelLauf lauf;
    lauf.daten(arbeitszimmer("<Sum><E6007115>10,00</E6007115><E6007121>15,00</E6007121><E6007123>5,00</E6007123>"
                             "</Sum>",
                             ""))
        .ungeprueft(RtExternalIdentifier("E6007123", {1, 1, 1, 1, 1}, -2), "-5,00")
        .regeln(kRegeln, {1})
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre("Fehler 608024 /AVUBAR/Arbeitszimmer/Anteil_Grund_u_Boden/Sum/E6007123(1,1,1,1,1)"));
}

}  // namespace
}  // namespace mirt_q35_2022::test
