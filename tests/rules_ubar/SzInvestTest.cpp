// What the host cannot show of the rules of the appendix SZ and of the
// investment-deduction add-backs: the caller's row restriction, and a failure
// inside a rule's loop (the result sink throws at a given finding).

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace mirt_q35_2022::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Line 7 of SZ with four rows, each an amount without designation.
const char* const kVierZeilenOhneBezeichnung =
    "<SZ><Erm_Massgeblicher_GuV><Nicht_abziehb_Betriebsausgaben>"
    "<Einz><E6014403>1,00</E6014403></Einz><Einz><E6014403>2,00</E6014403></Einz>"
    "<Einz><E6014403>3,00</E6014403></Einz><Einz><E6014403>4,00</E6014403></Einz>"
    "</Nicht_abziehb_Betriebsausgaben></Erm_Massgeblicher_GuV></SZ>";

std::string zeile7(int r) {
    return "Fehler 606664 /SZ/Erm_Massgeblicher_GuV/Nicht_abziehb_Betriebsausgaben/Einz/E6014402(1,1,1," +
           std::to_string(r) + ",1)";
}

TEST(SzInvestTest, DieEinschraenkungWaehltDieZeile) {
    RegelLauf voll;
    voll.daten(kVierZeilenOhneBezeichnung).regel(Ubar_606664).lauf();
    EXPECT_THAT(kurz(voll.befundeVon("606664")), ElementsAre(zeile7(1), zeile7(2), zeile7(3), zeile7(4)));

    RegelLauf dritte;
    dritte.daten(kVierZeilenOhneBezeichnung).regel(Ubar_606664, {1, 1, 1, 3, 1}).lauf();
    EXPECT_THAT(kurz(dritte.befundeVon("606664")), ElementsAre(zeile7(3)));

    // A row above the row count: nothing is evaluated. The single-tuple rule
    // of the same list ignores the restriction.
    RegelLauf fuenfte;
    fuenfte.daten(kVierZeilenOhneBezeichnung)
        .regel(Ubar_606664, {1, 1, 1, 5, 1})
        .regel(Ubar_606662, {1, 1, 1, 5, 1})
        .lauf();
    EXPECT_THAT(fuenfte.befundeVon("606664"), IsEmpty());
    EXPECT_THAT(kurz(fuenfte.befundeVon("606662")),
                ElementsAre("Fehler 606662 /SZ/Erm_Massgeblicher_GuV/Nicht_abziehb_Betriebsausgaben/Sum/E6014401"
                            "(1,1,1,1,1)"));
}

const std::string kAuswertungsfehler = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Senke voll";

// Four faulty rows; the third finding throws. Rows 1 and 2 keep their
// findings, the error names the range's first tuple (row 1), row 4 is not
// evaluated.
void pruefeFehlerImVierten(RuleFn regel, const std::string& id, const std::string& daten, const std::string& feld) {
    RegelLauf lauf;
    lauf.daten(daten).wirfBeiEintrag(3, std::make_exception_ptr(std::runtime_error("Senke voll"))).regel(regel).lauf();
    const std::vector<Befund> befunde = lauf.befundeVon(id);
    ASSERT_EQ(befunde.size(), 3u) << id;
    EXPECT_EQ(kurz(befunde[0]), "Fehler " + id + " " + feld + "(1,1,1,1,1)");
    EXPECT_EQ(kurz(befunde[1]), "Fehler " + id + " " + feld + "(1,1,1,2,1)");
    EXPECT_EQ(kurz(befunde[2]), "Fehler " + id + " " + feld + "(1,1,1,1,1)");
    EXPECT_EQ(befunde[2].text, kAuswertungsfehler);
    EXPECT_NE(befunde[0].text, kAuswertungsfehler);
}

std::string liste2018(const std::string& zeilen) {
    return "<UBAR><Allg><E6000603>2</E6000603></Allg><Ermittlung_Gewinn><InvestAbzugsbetrag_P7g_VZm4>" + zeilen +
           "</InvestAbzugsbetrag_P7g_VZm4></Ermittlung_Gewinn></UBAR>";
}

std::string vierMal(const std::string& zeile) { return zeile + zeile + zeile + zeile; }

TEST(SzInvestTest, EinFehlerImLaufEndetDieZeilenregel) {
    pruefeFehlerImVierten(Ubar_606664, "606664", kVierZeilenOhneBezeichnung,
                          "/SZ/Erm_Massgeblicher_GuV/Nicht_abziehb_Betriebsausgaben/Einz/E6014402");
    // The add-back limit: 400,01 on costs of 1000,00 in every row.
    pruefeFehlerImVierten(
        Ubar_600706, "600706",
        liste2018(vierMal("<Einz><E6009602>M</E6009602><E6009603>1000,00</E6009603><E6009604>400,01</E6009604>"
                          "</Einz>")),
        "/UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm4/Einz/E6009603");
    // The reduction limit: a reduction 0,01 above the add-back in every row.
    pruefeFehlerImVierten(
        Ubar_600707, "600707",
        liste2018(vierMal("<Einz><E6009602>M</E6009602><E6009603>100,00</E6009603><E6009604>40,00</E6009604>"
                          "<E6009605>40,01</E6009605></Einz>")),
        "/UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm4/Einz/E6009605");
}

TEST(SzInvestTest, EinFehlerBeimBefundDerZeile24) {
    // 6 % of 1234,59 is 74,0754, rounded down 74,07: 74,08 reports, and the
    // report throws.
    const std::string sz =
        "<SZ><Erm_Ueber_Unterentnahme><E6011401>1234,59</E6011401></Erm_Ueber_Unterentnahme>"
        "<Erm_Entnahmeueberschuss><Haupt><E6012102>5000,00</E6012102></Haupt></Erm_Entnahmeueberschuss>"
        "<Schuldzins_Nichtabziehbar><E6013401>74,08</E6013401></Schuldzins_Nichtabziehbar></SZ>";
    RegelLauf lauf;
    lauf.daten(sz)
        .wirfBeiEintrag(1, std::make_exception_ptr(std::runtime_error("Senke voll")))
        .regel(Ubar_606437)
        .lauf();
    const std::vector<Befund> befunde = lauf.befundeVon("606437");
    ASSERT_EQ(befunde.size(), 1u);
    EXPECT_EQ(kurz(befunde[0]), "Fehler 606437 /SZ/Schuldzins_Nichtabziehbar/E6013401(1,1,1)");
    EXPECT_EQ(befunde[0].text, kAuswertungsfehler);
}

}  // namespace
}  // namespace mirt_q35_2022::test
