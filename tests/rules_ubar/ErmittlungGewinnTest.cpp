// What the host cannot show of the rules of the profit determination: the
// row restriction of a list rule and of an add-back limit, partial runs
// through the form's field-to-rule table (which rules start, in which order,
// and what is addressable). The cases over the host are in the
// faelle_eg_*.py tables.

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

// The timing keys of the profit determination's rules among those of a run.
std::vector<std::string> gelaufen(const RegelLauf& lauf, const std::vector<std::string>& namen) {
    std::vector<std::string> aus;
    for (const std::string& k : lauf.gelaufen()) {
        for (const std::string& n : namen) {
            if (k == "mvk_" + n) aus.push_back(n);
        }
    }
    return aus;
}

// n rows of line 91 with the amount 120 and no designation.
std::string zeilen91(int n) {
    std::string s = "<UBAR><Ermittlung_Gewinn><P3_26_26a_26b_abziehbar>";
    for (int r = 1; r <= n; ++r) s += "<Einz><E6007210>120,00</E6007210></Einz>";
    return s + "</P3_26_26a_26b_abziehbar></Ermittlung_Gewinn></UBAR>";
}

// n rows of the add-backs of 2019, costs 1000 and add-back 400,01, kind of income "2".
std::string zeilen2019(int n, const std::string& zeitraum = "") {
    std::string s = "<UBAR><Allg><E6000602>210</E6000602><E6000603>2</E6000603></Allg>" + zeitraum +
                    "<Ermittlung_Gewinn><InvestAbzugsbetrag_P7g_VZm3>";
    for (int r = 1; r <= n; ++r) {
        s += "<Einz><E6007305>WG</E6007305><E6007306>1000,00</E6007306><E6007307>400,01</E6007307></Einz>";
    }
    return s + "</InvestAbzugsbetrag_P7g_VZm3></Ermittlung_Gewinn></UBAR>";
}

std::string bei(const char* id, const char* feld, int zeile) {
    return std::string("Fehler ") + id + " " + feld + "(1,1,1," + std::to_string(zeile) + ",1)";
}

TEST(ErmittlungGewinnTest, DieEinschraenkungWaehltDieZeile) {
    const char* const d91 = "/UBAR/Ermittlung_Gewinn/P3_26_26a_26b_abziehbar/Einz/E6007209";
    const char* const k97 = "/UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm3/Einz/E6007306";
    struct Fall {
        const char* name;
        RuleFn regel;
        const char* id;
        std::string daten;
        std::vector<int> einschraenkung;
        std::vector<std::string> befunde;
    };
    const std::vector<Fall> faelle = {
        {"600504 alle Zeilen",
         Ubar_600504,
         "600504",
         zeilen91(4),
         {0},
         {bei("600504", d91, 1), bei("600504", d91, 2), bei("600504", d91, 3), bei("600504", d91, 4)}},
        {"600504 Zeile 3", Ubar_600504, "600504", zeilen91(4), {1, 1, 1, 3}, {bei("600504", d91, 3)}},
        {"600504 Zeile 3 bei zwei Zeilen", Ubar_600504, "600504", zeilen91(2), {1, 1, 1, 3}, {}},
        {"600504 eine 3 an Stelle 2", Ubar_600504, "600504", zeilen91(4), {1, 1, 3}, {}},
        {"600664 Zeile 3", Ubar_600664, "600664", zeilen2019(4), {1, 1, 1, 3}, {bei("600664", k97, 3)}},
        {"600664 eine 3 an Stelle 2", Ubar_600664, "600664", zeilen2019(4), {1, 1, 3}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        RegelLauf lauf;
        lauf.daten(f.daten).regel(f.regel, f.einschraenkung).lauf();
        EXPECT_EQ(kurz(lauf.befundeVon(f.id)), f.befunde);
    }
}

TEST(ErmittlungGewinnTest, TeillaeufeDerErgebniszeilen) {
    const std::string daten =
        "<UBAR><Ermittlung_Gewinn><Uebertrag><E6005501>100,00</E6005501></Uebertrag>"
        "<Korrektur_GuV><E6006801>90,00</E6006801></Korrektur_GuV>"
        "<Stpfl_GuV><E6007002>90,00</E6007002><E6007202>80,00</E6007202></Stpfl_GuV>"
        "</Ermittlung_Gewinn></UBAR>";
    const std::vector<std::string> regeln = {"Ubar_600640", "Ubar_600641", "Ubar_600642", "Ubar_600644",
                                             "Ubar_600645", "Ubar_600648", "Ubar_600661"};
    struct Fall {
        RtExternalIdentifier feld;
        std::vector<std::string> laufen;
    };
    const Fall faelle[] = {
        {RtExternalIdentifier("E6006801", {1, 1, 1, 1}, -2), {"Ubar_600640", "Ubar_600648"}},
        {RtExternalIdentifier("E6007002", {1, 1, 1, 1}, -2), {"Ubar_600641", "Ubar_600644"}},
        {RtExternalIdentifier("E6007202", {1, 1, 1, 1}, -2), {"Ubar_600642", "Ubar_600645"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld.getFeldkennung());
        RegelLauf lauf;
        lauf.daten(daten).formularRegeln().teilweise({f.feld}).lauf();
        EXPECT_EQ(gelaufen(lauf, regeln), f.laufen);
        // The terms of the sums are not part of the run, so not addressable: nothing reports.
        for (const std::string& r : regeln) EXPECT_THAT(lauf.befundeVon(r.substr(5)), IsEmpty()) << r;
    }

    // With line 104 empty only its presence rule reports.
    RegelLauf leer;
    leer.daten("<UBAR><Allg><E6000017>x</E6000017></Allg></UBAR>")
        .formularRegeln()
        .teilweise({RtExternalIdentifier("E6006801", {1, 1, 1, 1}, -2)})
        .lauf();
    EXPECT_EQ(gelaufen(leer, regeln), (std::vector<std::string>{"Ubar_600640", "Ubar_600648"}));
    EXPECT_THAT(kurz(leer.befundeVon("600640")),
                ElementsAre("Fehler 600640 /UBAR/Ermittlung_Gewinn/Korrektur_GuV/E6006801(1,1,1,1)"));
    EXPECT_THAT(leer.befundeVon("600648"), IsEmpty());
}

TEST(ErmittlungGewinnTest, DieErgebniszeilenFehlenAuchOhneUBAR) {
    // The presence rules of lines 104, 107 and 109 run once per declaration;
    // without UBAR its fields are addressable and empty.
    RegelLauf lauf;
    lauf.daten("<SE><Beteiligter>1</Beteiligter><Bet><E6300001>Anna</E6300001></Bet></SE>").formularRegeln().lauf();
    EXPECT_THAT(kurz(lauf.befundeVon("600640")),
                ElementsAre("Fehler 600640 /UBAR/Ermittlung_Gewinn/Korrektur_GuV/E6006801(1,1,1,1)"));
    EXPECT_THAT(kurz(lauf.befundeVon("600641")),
                ElementsAre("Fehler 600641 /UBAR/Ermittlung_Gewinn/Stpfl_GuV/E6007002(1,1,1,1)"));
    EXPECT_THAT(kurz(lauf.befundeVon("600642")),
                ElementsAre("Fehler 600642 /UBAR/Ermittlung_Gewinn/Stpfl_GuV/E6007202(1,1,1,1)"));
    // The group rules of UBAR do not run.
    EXPECT_THAT(lauf.befundeVon("600648"), IsEmpty());
    EXPECT_THAT(gelaufen(lauf, {"Ubar_600648", "Ubar_600644"}), IsEmpty());
}

TEST(ErmittlungGewinnTest, TeillaufDerHinzurechnungsgrenzeInZeileZwei) {
    const char* const k97 = "/UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm3/Einz/E6007306";
    const std::vector<RtExternalIdentifier> zeile2 = {RtExternalIdentifier("E6007306", {1, 1, 1, 2, 1}, -2),
                                                      RtExternalIdentifier("E6007307", {1, 1, 1, 2, 1}, -2),
                                                      RtExternalIdentifier("E6000603", {1, 1, 1}, -2)};
    std::vector<RtExternalIdentifier> mitZeitraum = zeile2;
    mitZeitraum.push_back(RtExternalIdentifier("E6000302", {1, 1, 1}, -2));
    mitZeitraum.push_back(RtExternalIdentifier("E6000303", {1, 1, 1}, -2));

    RegelLauf lauf;
    lauf.daten(zeilen2019(3)).formularRegeln().teilweise(mitZeitraum).lauf();
    EXPECT_THAT(kurz(lauf.befundeVon("600664")), ElementsAre(bei("600664", k97, 2)));
    EXPECT_THAT(lauf.befundeVon("600688"), IsEmpty());

    // Without the period fields in the run they are not addressable, so the
    // period test gives 2 and nothing reports.
    RegelLauf ohne;
    ohne.daten(zeilen2019(3)).formularRegeln().teilweise(zeile2).lauf();
    EXPECT_THAT(ohne.befundeVon("600664"), IsEmpty());
    EXPECT_THAT(ohne.befundeVon("600688"), IsEmpty());
}

}  // namespace
}  // namespace mirt_q35_2022::test
