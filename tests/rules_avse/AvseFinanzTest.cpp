// What the host cannot show of the AVSE rules of the financial and current
// assets, the pooled items and the total of releases: restrictions given by
// hand, an engine failure inside the group shape, and the rules the partial
// run starts for a field. The cases over the host are the case tables
// faelle_avse_finanz_*.py.

#include "rules/RegelDeklarationen.h"
#include "tests/partial_check/TeilTabellenHilfen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* const kFehlerText = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Ergebnis nicht schreibbar";

std::string se(const std::string& schluessel) {
    return "<SE><Beteiligter>" + schluessel + "</Beteiligter><Bet><E6300001>Beteiligter " + schluessel +
           "</E6300001><E6300003>9181</E6300003></Bet></SE>";
}

std::string avse(const std::string& schluessel, const std::string& rest) {
    return "<AVSE><Beteiligter>" + schluessel + "</Beteiligter><Bet><E6500001>Beteiligter " + schluessel +
           "</E6500001><E6500003>9181</E6500003></Bet>" + rest + "</AVSE>";
}

// Two participants (keys 3 and 7) with the same AVSE sections.
std::string zwei(const std::string& rest) { return se("3") + se("7") + avse("3", rest) + avse("7", rest); }

const std::string kVzm4NurAufloesung = "<Sammelposten_VZm4><E6517406>50,00</E6517406></Sammelposten_VZm4>";

TEST(AvseFinanzTest, VierterVorjahrespostenNurFuerDenGegebenenBeteiligten) {
    // Participant 1 has the begin value 0,00 only (silent: a declared 0 counts
    // as not given), participant 2 the release only.
    const std::string daten = se("3") + se("7") +
                              avse("3", "<Sammelposten_VZm4><E6517405>0,00</E6517405></Sammelposten_VZm4>") +
                              avse("7", kVzm4NurAufloesung);
    RegelLauf lauf;
    lauf.daten(daten)
        .regel(AVSE_659003, {2})
        .regel(AVSE_659003, {1})
        .regel(AVSE_659004, {0})
        .regel(AVSE_659003, {3})
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()), ElementsAre("Fehler 659003 /AVSE/Sammelposten_VZm4/E6517406(2,1,1)"));
    EXPECT_THAT(lauf.schluesselNachRegel(),
                ElementsAre("/AVSE/Sammelposten_VZm4/AVSE_659003", "/AVSE/Sammelposten_VZm4/AVSE_659003",
                            "/AVSE/Sammelposten_VZm4/AVSE_659004", "/AVSE/Sammelposten_VZm4/AVSE_659003"));
}

// An engine failure at the first finding of a call: one evaluation-error
// finding at the range's first tuple, and the offending later participant
// is not tested.
TEST(AvseFinanzTest, EngineFehlerImGruppenbereich) {
    RegelLauf lauf;
    lauf.daten(zwei(kVzm4NurAufloesung))
        .meldungFehler("659003", "Ergebnis nicht schreibbar")
        .regel(AVSE_659003, {0})
        .lauf();
    ASSERT_EQ(lauf.befunde().size(), 1u) << testing::PrintToString(kurz(lauf.befunde()));
    EXPECT_EQ(kurz(lauf.befunde()[0]), "Fehler 659003 /AVSE/Sammelposten_VZm4/E6517406(1,1,1)");
    EXPECT_EQ(lauf.befunde()[0].text, kFehlerText);
}

// Two participants with three current-asset rows (row 3 off by 0,01) and
// three share rows (row 3 off by 0,01), the year's pool likewise.
const std::string kDreiZeilen =
    "<Finanzanlage><Unternehmensanteile><Einz><E6507411>A</E6507411></Einz><Einz><E6507411>B</E6507411></Einz>"
    "<Einz><E6507414>10,00</E6507414><E6507422>10,01</E6507422></Einz><Sum><E6507415>10,00</E6507415>"
    "<E6507423>10,01</E6507423></Sum></Unternehmensanteile></Finanzanlage>"
    "<Sammelposten_VZ><Einz><E6507381>A</E6507381></Einz><Einz><E6507381>B</E6507381></Einz><Einz>"
    "<E6507384>10,00</E6507384><E6507386>10,01</E6507386></Einz></Sammelposten_VZ>";

TEST(AvseFinanzTest, SchlusswertEinerZeileEinesBeteiligten) {
    RegelLauf lauf;
    lauf.daten(zwei(kDreiZeilen))
        .regel(AVSE_658170, {2, 1, 1, 3, 1})
        .regel(AVSE_658167, {2, 1, 3, 1})
        .regel(AVSE_658070, {2, 1, 1, 3, 1})
        .regel(AVSE_658070, {2})
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre("Fehler 658170 /AVSE/Finanzanlage/Unternehmensanteile/Einz/E6507422(2,1,1,3,1)",
                            "Fehler 658167 /AVSE/Sammelposten_VZ/Einz/E6507386(2,1,3,1)",
                            "Fehler 658070 /AVSE/Finanzanlage/Unternehmensanteile/Sum/E6507423(2,1,1,1,1)"));
    // The sum rule restricted to row 3 returns after beginRule.
    EXPECT_THAT(lauf.schluesselNachRegel(), ElementsAre("/AVSE/Finanzanlage/Unternehmensanteile/Einz/AVSE_658170",
                                                        "/AVSE/Sammelposten_VZ/Einz/AVSE_658167",
                                                        "/AVSE/Finanzanlage/Unternehmensanteile/Sum/AVSE_658070",
                                                        "/AVSE/Finanzanlage/Unternehmensanteile/Sum/AVSE_658070"));
}

TEST(AvseFinanzTest, EngineFehlerImSchlusswert) {
    for (const auto& [regel, id, erwartet] :
         {std::tuple{&AVSE_658070, "658070",
                     "Fehler 658070 /AVSE/Finanzanlage/Unternehmensanteile/Sum/E6507423(1,1,1,1,1)"},
          std::tuple{&AVSE_658170, "658170",
                     "Fehler 658170 /AVSE/Finanzanlage/Unternehmensanteile/Einz/E6507422(1,1,1,1,1)"}}) {
        SCOPED_TRACE(id);
        RegelLauf lauf;
        lauf.daten(zwei(kDreiZeilen)).meldungFehler(id, "Ergebnis nicht schreibbar").regel(regel, {0}).lauf();
        ASSERT_EQ(lauf.befunde().size(), 1u) << testing::PrintToString(kurz(lauf.befunde()));
        EXPECT_EQ(kurz(lauf.befunde()[0]), erwartet);
        EXPECT_EQ(lauf.befunde()[0].text, kFehlerText);
    }
}

TEST(AvseFinanzTest, DieRegelnEinesFeldesImTeillauf) {
    EXPECT_EQ(fehlerRegeln(903),
              gebaut({"AVSE_656903", "AVSE_657810", "AVSE_658067", "AVSE_659519", "AVSE_659520", "AVSE_658064"}));
    EXPECT_EQ(fehlerRegeln(918), gebaut({"AVSE_656959", "AVSE_659003", "AVSE_659004"}));
    EXPECT_EQ(fehlerRegeln(919), gebaut({"AVSE_656960", "AVSE_659005", "AVSE_659006"}));
    EXPECT_EQ(fehlerRegeln(920), gebaut({"AVSE_656510"}));
    // These rows run: the built part of each list is not empty.
    EXPECT_THAT(gebaut({"AVSE_656903", "AVSE_656959", "AVSE_656960", "AVSE_656510"}),
                ElementsAre("AVSE_656903", "AVSE_656959", "AVSE_656960", "AVSE_656510"));
}

}  // namespace
}  // namespace mirt_q35_2022::test
