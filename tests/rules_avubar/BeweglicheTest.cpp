// What the host cannot show of the rules of the movable assets of the asset
// register: the restriction of partial runs in the row and single shapes,
// the negative depreciation of other movable assets in a partial run and
// with an engine failure while its finding is inserted, and a negative
// depreciation of vehicles loaded without the formal check. The cases over
// the host are in tests/rules_avubar/faelle_avubar_bew_*.py.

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
using ::testing::IsEmpty;

// The section's rules as its rows name them.
const DefRegel kRegeln[] = {
#include "tests/rules_harness/DefRegelnAn.h"
#include "rules/avubar/Bewegliche_WG.def"
#include "tests/rules_harness/DefRegelnAus.h"
};

// A rule over the rows of a list: the rows shapes, and the one hand-written
// rule of the section (the negative depreciation, over the rows of the other
// movable assets).
bool zeilenweise(const DefRegel& r) { return r.zeilen() || r.gestalt == DefRegel::Gestalt::Custom; }

std::string avubar(const std::string& inhalt) {
    return "<AVUBAR><Bewegliche_WG>" + inhalt + "</Bewegliche_WG></AVUBAR>";
}

std::string einkunftsart(const std::string& art) {
    return "<UBAR><Allg><E6000603>" + art + "</E6000603></Allg></UBAR>";
}

// Rows 1 to n of a group, each with the same fields.
std::string zeilen(const std::string& gruppe, int n, const std::string& felder) {
    return "<" + gruppe + ">" + einzZeilen(n, felder) + "</" + gruppe + ">";
}

std::string andere(const std::string& feld, int r) {
    return "Fehler 600083 /AVUBAR/Bewegliche_WG/Andere/Einz/" + feld + "(1,1,1," + std::to_string(r) + ",1)";
}

TEST(BeweglicheTest, DieRegelnDesAbschnitts) {
    // 71 rows of the movable assets and the five vehicle sums of the first series.
    EXPECT_EQ(std::size(kRegeln), 71u + 5u);
    int zeilenregeln = 0;
    for (const DefRegel& r : kRegeln) zeilenregeln += zeilenweise(r) ? 1 : 0;
    EXPECT_EQ(zeilenregeln, 3 + 1 + 6 + 6);
}

// Office rows 1 to 5, each drawing the designation rule, both closing-value
// presence rules and nothing else of the rows (a depreciation alone). A
// restriction to row 4 evaluates row 4 only; row 120 or a second AVUBAR
// instance evaluates no row; the single rules evaluate their tuple with (2)
// as with (1).
TEST(BeweglicheTest, EinschraenkungDerZeilenUndEinzelregeln) {
    const std::string daten =
        avubar(zeilen("Buero", 5, "<E6007340>1,00</E6007340>") + "<GesamtSum><E6007372>9,00</E6007372></GesamtSum>");
    const auto ids = [&](const std::vector<int>& einschraenkung, bool zeilenregeln) {
        RegelLauf lauf;
        lauf.daten(daten);
        for (const DefRegel& r : kRegeln) {
            if (zeilenweise(r) == zeilenregeln) lauf.regel(r.fn, einschraenkung);
        }
        lauf.lauf();
        return kurz(lauf.befunde());
    };
    const std::vector<std::string> voll = ids({1}, true);
    EXPECT_EQ(voll.size(), 15u);
    EXPECT_THAT(ids({1, 1, 1, 4}, true),
                ElementsAre("Fehler 606508 /AVUBAR/Bewegliche_WG/Buero/Einz/E6007331(1,1,1,4,1)",
                            "Fehler 609543 /AVUBAR/Bewegliche_WG/Buero/Einz/E6007344(1,1,1,4,1)",
                            "Fehler 609544 /AVUBAR/Bewegliche_WG/Buero/Einz/E6007344(1,1,1,4,1)"));
    EXPECT_THAT(ids({1, 1, 1, 120}, true), IsEmpty());
    EXPECT_THAT(ids({2}, true), IsEmpty());
    const std::vector<std::string> einzeln = ids({1}, false);
    EXPECT_THAT(einzeln, ElementsAre("Fehler 606882 /AVUBAR/Bewegliche_WG/Buero/Sum/E6007341(1,1,1,1,1)",
                                     "Fehler 606958 /AVUBAR/Bewegliche_WG/GesamtSum/E6007372(1,1,1,1)"));
    EXPECT_EQ(ids({2}, false), einzeln);
}

// In a partial run the income type is addressable only when it is handed
// over with the depreciation.
TEST(BeweglicheTest, NegativeAfaImTeillauf) {
    const std::string daten =
        einkunftsart("2") + avubar(
                                "<Andere><Einz><E6007351>a</E6007351></Einz>"
                                "<Einz><E6007351>b</E6007351><E6007360>-100,00</E6007360></Einz></Andere>");
    const RtExternalIdentifier afa("E6007360", {1, 1, 1, 2, 1}, -2);
    const RtExternalIdentifier art("E6000603", {1, 1, 1}, -2);

    RegelLauf nurAfa;
    nurAfa.daten(daten).teilweise({afa}).regel(Ubar_600083, {1, 1, 1, 2, 1}).lauf();
    EXPECT_THAT(kurz(nurAfa.befunde()), IsEmpty());

    RegelLauf beide;
    beide.daten(daten).teilweise({afa, art}).regel(Ubar_600083, {1, 1, 1, 2, 1}).lauf();
    EXPECT_THAT(kurz(beide.befunde()), ElementsAre(andere("E6007360", 2)));

    RegelLauf voll;
    voll.daten(daten).regel(Ubar_600083, {0}).lauf();
    EXPECT_THAT(kurz(voll.befunde()), ElementsAre(andere("E6007360", 2)));
}

// The sink fails at the first insertion (row 2): the evaluation error names
// row 1 and row 3 is not evaluated.
TEST(BeweglicheTest, NegativeAfaEinFehlerBeimEinfuegen) {
    RegelLauf lauf;
    lauf.daten(einkunftsart("3") + avubar("<Andere><Einz><E6007351>a</E6007351></Einz>"
                                          "<Einz><E6007351>b</E6007351><E6007360>-1,00</E6007360></Einz>"
                                          "<Einz><E6007351>c</E6007351><E6007360>-2,00</E6007360></Einz></Andere>"))
        .ergebnisVollBei(1)
        .regel(Ubar_600083, {0})
        .lauf();
    ASSERT_THAT(kurz(lauf.befunde()), ElementsAre(andere("E6007360", 1)));
    EXPECT_EQ(lauf.befunde()[0].text, kErgebnisVoll);
    EXPECT_EQ(lauf.befunde()[0].regelKey, "/AVUBAR/Bewegliche_WG/Andere/Einz/Ubar_600083");
}

// A negative depreciation of vehicles, loaded without the formal check, is
// never examined: the rule reads the other movable assets only.
TEST(BeweglicheTest, NegativeAfaDerFahrzeugeOhneFormalePruefung) {
    RegelLauf lauf;
    lauf.daten(einkunftsart("2") + avubar("<KFZ><Einz><E6007311>a</E6007311><E6007320>1,00</E6007320></Einz></KFZ>"))
        .ungeprueft(RtExternalIdentifier("E6007320", {1, 1, 1, 1, 1}, -2), "-100,00")
        .regel(Ubar_600083, {0})
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()), IsEmpty());
}

}  // namespace
}  // namespace mirt_q35_2022::test
