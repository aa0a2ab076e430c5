// What the host cannot show of the rules of the UBAR general and
// supplementary data: partial runs, an engine failure inside a rule, and how
// a hint is counted. The cases over the host are in the section tables.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* const kSchuldzinsen =
    "<UBAR><Allg><E6000602>120</E6000602></Allg><BAus><Sonst_unbeschraenkt><Schuldzins_Uebrige><Sum>"
    "<E6004303>2050,01</E6004303></Sum></Schuldzins_Uebrige></Sonst_unbeschraenkt></BAus></UBAR>";

TEST(EinzelregelnTest, SchuldzinsenOhneAnlageSZNurImVollenLauf) {
    RegelLauf voll;
    voll.daten(kSchuldzinsen).regel(Ubar_600068).lauf();
    EXPECT_THAT(kurz(voll.befundeVon("600068")), ElementsAre("Fehler 600068 /UBAR/Allg/E6000602(1,1,1)"));

    // Both fields are given, so both are addressable: the test of the
    // appendix SZ alone silences the rule.
    RegelLauf teil;
    teil.daten(kSchuldzinsen)
        .teilweise(
            {RtExternalIdentifier("E6000602", {1, 1, 1}, -2), RtExternalIdentifier("E6004303", {1, 1, 1, 1, 1, 1}, -2)})
        .regel(Ubar_600068, {1, 1, 1})
        .lauf();
    EXPECT_THAT(teil.befundeVon("600068"), IsEmpty());
}

TEST(EinzelregelnTest, MehrAls500BeteiligteNurImVollenLauf) {
    std::string se;
    for (int n = 1; n <= 501; ++n) {
        se += "<SE><Beteiligter>" + std::to_string(n) + "</Beteiligter><Bet><E6300001>B" + std::to_string(n) +
              "</E6300001></Bet></SE>";
    }
    RegelLauf voll;
    voll.daten(se).regel(Ubar_600003).lauf();
    EXPECT_THAT(kurz(voll.befundeVon("600003")), ElementsAre("Fehler 600003 /SE/Bet/E6300001(1,1,1)"));

    RegelLauf teil;
    teil.daten(se).teilweise({RtExternalIdentifier("E6300001", {1, 1, 1}, -2)}).regel(Ubar_600003, {1, 1, 1}).lauf();
    EXPECT_THAT(teil.befundeVon("600003"), IsEmpty());
}

TEST(EinzelregelnTest, EinFehlerDerEngineWirdEinBefundDerRegel) {
    // The message's field placeholder is resolved through the data, which fail.
    RegelLauf lauf;
    lauf.daten("<UBAR><Allg><E6000017>Schreinerei</E6000017></Allg></UBAR>")
        .kennungstextFehler("Daten nicht lesbar")
        .regel(Ubar_600035)
        .regel(Ubar_600010)
        .lauf();
    const std::vector<Befund> befunde = lauf.befundeVon("600035");
    ASSERT_EQ(befunde.size(), 1u);
    EXPECT_EQ(kurz(befunde[0]), "Fehler 600035 /UBAR/Allg/E6000016(1,1,1)");
    EXPECT_EQ(befunde[0].text, "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Daten nicht lesbar");
    EXPECT_EQ(befunde[0].regelKey, "/UBAR/Allg/Ubar_600035");
    // The next rule runs.
    EXPECT_THAT(lauf.schluesselNachRegel(), ElementsAre("/UBAR/Allg/Ubar_600035", "/UBAR/Allg/Ubar_600010"));
}

TEST(EinzelregelnTest, DerHinweisZaehltNichtAlsFehler) {
    RegelLauf lauf;
    lauf.daten(
            "<UBAR><Steuerberater><Mitwirkung><Anfertigung><E6000022>M-17</E6000022></Anfertigung>"
            "</Mitwirkung></Steuerberater></UBAR>")
        .regel(Ubar_600016, {1})
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre("Hinweis 600016 /UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000022(1,1,1,1,1)"));
    EXPECT_EQ(lauf.fehlerAnzahl(), 0u);
}

}  // namespace
}  // namespace mirt_q35_2022::test
