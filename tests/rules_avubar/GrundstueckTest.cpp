// What the host cannot show of the rules of the land and buildings section
// of the asset register: the order of the findings, the restriction of
// partial runs, engine failures while a finding is inserted, and values the
// formal check would refuse. The cases over the host are in the tables
// tests/rules_avubar/faelle_avubar_*.py.

#include "rules/RegelDeklarationen.h"
#include "tests/kalvorrules_fixture/TestLaufzeitdaten.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"
#include "tests/rules_harness/RegelLauf.h"
#include "tests/rules_harness/Regeltabelle.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/ValidationLogger.h"
#include "kalvorrules/runtime/ValidierungsModus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;

// The section's rules as its rows name them.
const DefRegel kRegeln[] = {
#include "tests/rules_harness/DefRegelnAn.h"
#include "rules/avubar/Grundstueck.def"
#include "tests/rules_harness/DefRegelnAus.h"
};

std::vector<const DefRegel*> amAnker(const std::string& anker) {
    std::vector<const DefRegel*> aus;
    for (const DefRegel& r : kRegeln) {
        if (anker == r.anker) aus.push_back(&r);
    }
    return aus;
}

std::string grundstueck(const std::string& inhalt) {
    return "<AVUBAR><Grundstueck>" + inhalt + "</Grundstueck></AVUBAR>";
}

// Rows 1 to n of the land list, each with the same fields.
std::string landZeilen(int n, const std::string& felder) {
    return "<Grund_u_Boden>" + einzZeilen(n, felder) + "</Grund_u_Boden>";
}

// "Fehler <id> <field>(<indices>)" of the findings of one rule.
std::vector<std::string> von(const RegelLauf& lauf, const std::string& id) { return kurz(lauf.befundeVon(id)); }

std::string zeileText(const std::string& id, const std::string& feld, int r) {
    return "Fehler " + id + " /AVUBAR/Grundstueck/Grund_u_Boden/Einz/" + feld + "(1,1,1," + std::to_string(r) + ",1)";
}

TEST(GrundstueckTest, ZeilenOhneBezeichnungInZeilenfolge) {
    RegelLauf lauf;
    lauf.daten(grundstueck("<Grund_u_Boden><Einz><E6007011>a</E6007011></Einz><Einz><E6007012>2,00</E6007012></Einz>"
                           "<Einz><E6007011>c</E6007011></Einz><Einz><E6007011>d</E6007011></Einz>"
                           "<Einz><E6007011>e</E6007011></Einz><Einz><E6007011>f</E6007011></Einz>"
                           "<Einz><E6007016>-7,00</E6007016></Einz></Grund_u_Boden>"))
        .regel(Ubar_606500, {1})
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre(zeileText("606500", "E6007011", 2), zeileText("606500", "E6007011", 7)));
}

// The closing value of land in row 4: each of its four rules, with data on
// which it reports in every row 1 to 5, evaluates row 4 only.
TEST(GrundstueckTest, DerSchlusswertInZeile4PrueftNurZeile4) {
    struct Fall {
        const char* id;
        const char* zeile;
    };
    const Fall faelle[] = {
        {"608106", "<E6007011>a</E6007011><E6007014>100,00</E6007014><E6007022>90,00</E6007022>"},
        {"609529", "<E6007011>a</E6007011><E6007014>100,00</E6007014>"},
        {"609530", "<E6007011>a</E6007011><E6007022>100,00</E6007022>"},
        {"608108",
         "<E6007011>a</E6007011><E6007014>10,00</E6007014><E6007020>50,00</E6007020><E6007022>0,00</E6007022>"},
    };
    // The partial run names every field of row 4, given or not.
    std::vector<RtExternalIdentifier> zeile4;
    for (const char* feld : {"E6007011", "E6007012", "E6007014", "E6007016", "E6007020", "E6007022"}) {
        zeile4.emplace_back(feld, std::vector<int>{1, 1, 1, 4, 1}, -2);
    }
    const std::vector<const DefRegel*> regeln = amAnker("E6007022");
    ASSERT_EQ(regeln.size(), 4u);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.id);
        const std::string daten = grundstueck(landZeilen(5, f.zeile));
        RegelLauf voll;
        voll.daten(daten).regeln(regeln, {1}).lauf();
        EXPECT_EQ(voll.befunde().size(), 5u);
        EXPECT_EQ(von(voll, f.id).size(), 5u);

        RegelLauf teil;
        teil.daten(daten).teilweise(zeile4).regeln(regeln, {1, 1, 1, 4, 1}).lauf();
        EXPECT_THAT(kurz(teil.befunde()), ElementsAre(zeileText(f.id, "E6007022", 4)));
    }
}

// A restriction outside the rows (row 120, instance 2 of AVUBAR) evaluates
// nothing in the rows rules; the single rules evaluate their tuple.
TEST(GrundstueckTest, EineEinschraenkungAusserhalbDerZeilen) {
    const std::string daten = grundstueck(
        "<Grund_u_Boden><Einz><E6007014>100,00</E6007014></Einz><Sum><E6007015>90,00</E6007015></Sum>"
        "</Grund_u_Boden><GesamtSum><E6007071>5,00</E6007071></GesamtSum>");
    for (const std::vector<int>& einschraenkung : {std::vector<int>{1, 1, 1, 120, 1}, std::vector<int>{2}}) {
        RegelLauf lauf;
        lauf.daten(daten).regeln(kRegeln, einschraenkung).lauf();
        std::vector<std::string> ids;
        for (const Befund& b : lauf.befunde()) ids.push_back(b.regelId);
        // Not 606500 (no designation), 609529 (no closing value) or 608106.
        EXPECT_THAT(ids, ElementsAre("607702", "606952", "609501")) << einschraenkung.size();
    }
}

// The sink fails at the third insertion: rows 1 and 2 keep their findings,
// the evaluation error names row 1, row 4 is not evaluated.
TEST(GrundstueckTest, EinFehlerBeimEinfuegenImZeilenlauf) {
    RegelLauf lauf;
    lauf.daten(grundstueck(landZeilen(4, "<E6007012>1,00</E6007012>")))
        .ergebnisVollBei(3)
        .regel(Ubar_606500, {1})
        .lauf();
    ASSERT_THAT(kurz(lauf.befunde()),
                ElementsAre(zeileText("606500", "E6007011", 1), zeileText("606500", "E6007011", 2),
                            zeileText("606500", "E6007011", 1)));
    EXPECT_EQ(lauf.befunde()[2].text, kErgebnisVoll);
    EXPECT_EQ(lauf.befunde()[2].regelKey, "/AVUBAR/Grundstueck/Grund_u_Boden/Einz/Ubar_606500");
}

TEST(GrundstueckTest, EinFehlerBeimEinfuegenDerSchlusswerte) {
    // Single: the one tuple.
    RegelLauf summen;
    summen.daten(grundstueck("<Gebaeude><Sum><E6007035>10,00</E6007035><E6007043>9,00</E6007043></Sum></Gebaeude>"))
        .ergebnisVollBei(1)
        .regel(Ubar_608010, {1})
        .lauf();
    ASSERT_THAT(kurz(summen.befunde()),
                ElementsAre("Fehler 608010 /AVUBAR/Grundstueck/Gebaeude/Sum/E6007043(1,1,1,1,1)"));
    EXPECT_EQ(summen.befunde()[0].text, kErgebnisVoll);

    // Rows: row 1 is consistent, rows 2 and 3 are not; the error at row 2
    // names row 1, and row 3 is not evaluated.
    RegelLauf zeilen;
    zeilen
        .daten(grundstueck("<Andere><Einz><E6007054>5,00</E6007054><E6007062>5,00</E6007062></Einz>"
                           "<Einz><E6007054>5,00</E6007054><E6007062>4,00</E6007062></Einz>"
                           "<Einz><E6007054>5,00</E6007054><E6007062>3,00</E6007062></Einz></Andere>"))
        .ergebnisVollBei(1)
        .regel(Ubar_608115, {1})
        .lauf();
    ASSERT_THAT(kurz(zeilen.befunde()),
                ElementsAre("Fehler 608115 /AVUBAR/Grundstueck/Andere/Einz/E6007062(1,1,1,1,1)"));
    EXPECT_EQ(zeilen.befunde()[0].text, kErgebnisVoll);
}

// Values the formal check refuses (a negative closing value is format A),
// loaded into the runtime data without it.
class OhneFormalePruefung : public ::testing::Test {
protected:
    std::vector<std::string> lauf(const std::vector<const DefRegel*>& regeln) {
        kalvorrules_48_0::RuntimeData& d = daten.lade();
        kalvorrules_48_0::ValidationLogger vlogger(&logger);
        kalvorrules_48_0::MainValidatorController kontext(&ergebnis, &d, &vlogger, &modus, &meta(), nullptr);
        R_mirt_q35_2022 regelsatz(&Meta_mirt_q35_2022::getInstance());
        const std::vector<int> einschraenkung{1};
        for (const DefRegel* r : regeln) r->fn(&regelsatz, &kontext, &einschraenkung);
        return kurz(ergebnis.befunde);
    }
    static const kalvorrules_48_0::IMetaDataValidierung& meta() {
        return Meta_mirt_q35_2022::getInstance().getMetaDataValidierung();
    }

    kalvorrules_48_0::test::TestLaufzeitdaten daten{meta()};
    kalvorrules_48_0::ValidierungsModus modus;
    kalvorrules_48_0::test::AufzeichnenderLogger logger{false};
    AufzeichnendesErgebnis ergebnis;
};

TEST_F(OhneFormalePruefung, EineNegativeSchlusssumme) {
    daten.wert("E6007015", {1, 1, 1, 1, 1}, "0,00")
        .wert("E6007021", {1, 1, 1, 1, 1}, "50,00")
        .wert("E6007023", {1, 1, 1, 1, 1}, "-50,00");
    std::vector<const DefRegel*> alle;
    for (const DefRegel& r : kRegeln) alle.push_back(&r);
    EXPECT_THAT(lauf(alle), ElementsAre("Fehler 608008 /AVUBAR/Grundstueck/Grund_u_Boden/Sum/E6007023(1,1,1,1,1)"));
}

TEST_F(OhneFormalePruefung, EinNegativerSchlusswertEinerZeile) {
    daten.wert("E6007011", {1, 1, 1, 1, 1}, "Acker")
        .wert("E6007014", {1, 1, 1, 1, 1}, "0,00")
        .wert("E6007022", {1, 1, 1, 1, 1}, "-10,00");
    EXPECT_THAT(lauf(amAnker("E6007022")),
                ElementsAre("Fehler 608106 /AVUBAR/Grundstueck/Grund_u_Boden/Einz/E6007022(1,1,1,1,1)"));
}

}  // namespace
}  // namespace mirt_q35_2022::test
