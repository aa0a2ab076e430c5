// What the host cannot show of the AVSE rules: partial runs, restrictions
// given by hand, the key rules' disregard of the restriction, and an engine
// failure inside a rule of every family. The cases over the host are the
// case tables faelle_avse_*.py.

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

std::string se(const std::string& schluessel, const std::string& name) {
    return "<SE><Beteiligter>" + schluessel + "</Beteiligter><Bet><E6300001>" + name +
           "</E6300001><E6300003>9181</E6300003></Bet></SE>";
}

// An AVSE with its key, Bet data and further sections.
std::string avse(const std::string& schluessel, const std::string& bet, const std::string& rest = "") {
    return "<AVSE><Beteiligter>" + schluessel + "</Beteiligter><Bet>" + bet + "</Bet>" + rest + "</AVSE>";
}

std::string name(const std::string& n) { return "<E6500001>" + n + "</E6500001>"; }

TEST(AvseRegelnTest, AnlageOhneSENurImVollenLauf) {
    const std::string daten = se("7", "A") + avse("7", name("A")) + avse("5", name("B"));
    RegelLauf voll;
    voll.daten(daten).regel(AVSE_651003).lauf();
    EXPECT_THAT(kurz(voll.befundeVon("651003")), ElementsAre("Fehler 651003 /AVSE/Beteiligter(2,1)"));

    // In a partial run the SE test is false throughout.
    RegelLauf teil;
    teil.daten(daten).teilweise({RtExternalIdentifier("Beteiligter_0", {2, 1}, -2)}).regel(AVSE_651003, {2, 1}).lauf();
    EXPECT_THAT(teil.befundeVon("651003"), IsEmpty());
    EXPECT_THAT(teil.schluesselNachRegel(), ElementsAre("/AVSE/AVSE_651003"));
}

TEST(AvseRegelnTest, TeillaufPrueftNurDenGegebenenBeteiligten) {
    // Both participants lack the tax-office number; the partial run over
    // participant 2's instance and field runs the rules of that field in
    // their order (the instance must be named: in a partial run only the
    // named instances are known).
    const std::string daten = se("3", "A") + se("7", "B") + avse("3", name("A")) + avse("7", name("B"));
    RegelLauf teil;
    teil.daten(daten)
        .teilweise({RtExternalIdentifier("/AVSE", {2}, -2), RtExternalIdentifier("E6500003", {2, 1, 1}, -2)})
        .regel(AVSE_651015, {2, 1, 1})
        .regel(AVSE_651017, {2, 1, 1})
        .lauf();
    EXPECT_THAT(kurz(teil.befunde()), ElementsAre("Fehler 651015 /AVSE/Bet/E6500003(2,1,1)"));
    EXPECT_THAT(teil.schluesselNachRegel(), ElementsAre("/AVSE/Bet/AVSE_651015", "/AVSE/Bet/AVSE_651017"));
}

TEST(AvseRegelnTest, SchluesselregelnIgnorierenDieEinschraenkung) {
    // Keys "10" and "2" both differ; called with {2} the rule still checks
    // every key, in the keys' text order.
    const std::string daten = se("10", "A") + se("2", "B") + avse("2", name("b")) + avse("10", name("a"));
    RegelLauf lauf;
    lauf.daten(daten).regel(AVSE_651011, {2}).lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre("Fehler 651011 /AVSE/Bet/E6500001(2,1,1)", "Fehler 651011 /AVSE/Bet/E6500001(1,1,1)"));
}

TEST(AvseRegelnTest, EinschraenkungAufEineZeileEinesBeteiligten) {
    // Rows 2 and 3 of participant 2 and row 3 of participant 1 lack the designation.
    const std::string liste =
        "<Grundstueck><Grund_u_Boden><Einz><E6507011>Acker</E6507011></Einz><Einz><E6507012>1,00</E6507012></Einz>"
        "<Einz><E6507014>2,00</E6507014></Einz></Grund_u_Boden></Grundstueck>";
    const std::string daten = se("3", "A") + se("7", "B") + avse("3", name("A"), liste) + avse("7", name("B"), liste);
    RegelLauf lauf;
    lauf.daten(daten).regel(AVSE_656500, {2, 1, 1, 3, 1}).regel(AVSE_656500, {2}).lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre("Fehler 656500 /AVSE/Grundstueck/Grund_u_Boden/Einz/E6507011(2,1,1,3,1)",
                            "Fehler 656500 /AVSE/Grundstueck/Grund_u_Boden/Einz/E6507011(2,1,1,2,1)",
                            "Fehler 656500 /AVSE/Grundstueck/Grund_u_Boden/Einz/E6507011(2,1,1,3,1)"));
}

TEST(AvseRegelnTest, EinschraenkungUeberDerAnzahl) {
    const std::string daten = se("3", "A") + avse("3", name("A"),
                                                  "<Grundstueck><Grund_u_Boden><Einz><E6507014>1,00</E6507014>"
                                                  "</Einz></Grund_u_Boden></Grundstueck>");
    RegelLauf lauf;
    lauf.daten(daten).regel(AVSE_656700, {2}).regel(AVSE_651010, {2}).regel(AVSE_656700, {1}).lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre("Fehler 656700 /AVSE/Grundstueck/Grund_u_Boden/Sum/E6507015(1,1,1,1,1)"));
    EXPECT_THAT(lauf.schluesselNachRegel(),
                ElementsAre("/AVSE/Grundstueck/Grund_u_Boden/AVSE_656700", "/AVSE/Bet/AVSE_651010",
                            "/AVSE/Grundstueck/Grund_u_Boden/AVSE_656700"));
}

// An engine failure at the first finding of a call: one evaluation-error
// finding at the range's first tuple, and no later participant is tested.
struct Fehlerfall {
    const char* name;
    RuleFn regel;
    const char* id;
    std::vector<int> einschraenkung;
    std::string daten;
    std::string erwartet;  // kurz() of the one finding
};

void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

class EngineFehler : public ::testing::TestWithParam<Fehlerfall> {};

TEST_P(EngineFehler, EinBefundAmErstenTupel) {
    const Fehlerfall& f = GetParam();
    RegelLauf lauf;
    lauf.daten(f.daten).meldungFehler(f.id, "Ergebnis nicht schreibbar").regel(f.regel, f.einschraenkung).lauf();
    ASSERT_EQ(lauf.befunde().size(), 1u) << testing::PrintToString(kurz(lauf.befunde()));
    EXPECT_EQ(kurz(lauf.befunde()[0]), f.erwartet);
    EXPECT_EQ(lauf.befunde()[0].text, kFehlerText);
}

const std::string kZweiOhneSumme =
    se("3", "A") + se("7", "B") +
    avse("3", name("A"),
         "<Grundstueck><Grund_u_Boden><Einz><E6507014>1,00</E6507014></Einz></Grund_u_Boden></Grundstueck>") +
    avse("7", name("B"),
         "<Grundstueck><Grund_u_Boden><Einz><E6507014>1,00</E6507014></Einz></Grund_u_Boden></Grundstueck>");
const std::string kZweiFalscheSumme =
    se("3", "A") + se("7", "B") +
    avse("3", name("A"),
         "<Grundstueck><Grund_u_Boden><Einz><E6507014>1,00</E6507014></Einz><Sum><E6507015>2,00"
         "</E6507015></Sum></Grund_u_Boden></Grundstueck>") +
    avse("7", name("B"),
         "<Grundstueck><Grund_u_Boden><Einz><E6507014>1,00</E6507014></Einz><Sum><E6507015>2,00"
         "</E6507015></Sum></Grund_u_Boden></Grundstueck>");
const std::string kZweiOhneBezeichnung =
    se("3", "A") + se("7", "B") +
    avse("3", name("A"),
         "<Grundstueck><Grund_u_Boden><Einz><E6507011>Acker</E6507011></Einz><Einz><E6507014>1,00"
         "</E6507014></Einz></Grund_u_Boden></Grundstueck>") +
    avse("7", name("B"),
         "<Grundstueck><Grund_u_Boden><Einz><E6507014>1,00</E6507014></Einz></Grund_u_Boden></Grundstueck>");

INSTANTIATE_TEST_SUITE_P(Familien, EngineFehler,
                         ::testing::Values(
                             // Key "1" has an SE only: the first state's anchor has no AVSE instance.
                             Fehlerfall{"Schluesselabgleich",
                                        AVSE_651011,
                                        "651011",
                                        {0},
                                        se("1", "A") + se("2", "B") + avse("2", name("C")) + avse("3", name("D")) +
                                            se("3", "E"),
                                        "Fehler 651011 /AVSE/Bet/E6500001(-5,1,1)"},
                             Fehlerfall{"Beteiligtenangabe",
                                        AVSE_651010,
                                        "651010",
                                        {0},
                                        se("3", "A") + se("7", "B") + avse("3", "<E6500003>9181</E6500003>") +
                                            avse("7", "<E6500003>9181</E6500003>"),
                                        "Fehler 651010 /AVSE/Bet/E6500001(1,1,1)"},
                             Fehlerfall{"Zeilen",
                                        AVSE_656500,
                                        "656500",
                                        {0},
                                        kZweiOhneBezeichnung,
                                        "Fehler 656500 /AVSE/Grundstueck/Grund_u_Boden/Einz/E6507011(1,1,1,1,1)"},
                             Fehlerfall{"SummeFehlt",
                                        AVSE_656700,
                                        "656700",
                                        {0},
                                        kZweiOhneSumme,
                                        "Fehler 656700 /AVSE/Grundstueck/Grund_u_Boden/Sum/E6507015(1,1,1,1,1)"},
                             Fehlerfall{"Summenabgleich",
                                        AVSE_657702,
                                        "657702",
                                        {0},
                                        kZweiFalscheSumme,
                                        "Fehler 657702 /AVSE/Grundstueck/Grund_u_Boden/Sum/E6507015(1,1,1,1,1)"}),
                         [](const ::testing::TestParamInfo<Fehlerfall>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace mirt_q35_2022::test
