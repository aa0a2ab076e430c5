// What the host cannot show of the rules of depreciation, vehicle costs and
// limited-deductible expenses: the caller's restriction of the row pair
// checks at both list depths, and partial runs through the form's
// field-to-rule table (which rules start, in which order, and what a rule
// sees of the asset register). The cases over the host are in the
// faelle_baus2_*.py tables.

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

std::vector<std::string> regeln(const RegelLauf& lauf) {
    std::vector<std::string> aus;
    for (const std::string& k : lauf.gelaufen()) {
        if (k.compare(0, 9, "mvk_Ubar_") == 0) {
            aus.push_back(k.substr(4));
        }
    }
    return aus;
}

// Rows 1 to n of a list, each with an amount and no designation.
std::string ohneBezeichnung(const char* a, int n) {
    std::string s;
    for (int r = 1; r <= n; ++r) {
        s += "<Einz><" + std::string(a) + ">" + std::to_string(r) + "00,00</" + a + "></Einz>";
    }
    return s;
}

const std::string kGeschenke = "<UBAR><BAus><Beschr_abziehbar><Nicht_abziehbar><Geschenke>" +
                               ohneBezeichnung("E6004006", 4) +
                               "</Geschenke></Nicht_abziehbar></Beschr_abziehbar></BAus></UBAR>";
const std::string kLeasing = "<UBAR><BAus><KFZ_u_Fahrtkosten><Leasing>" + ohneBezeichnung("E6005803", 3) +
                             "<Sum><E6005801>600,00</E6005801></Sum></Leasing></KFZ_u_Fahrtkosten></BAus></UBAR>";

std::string geschenkZeile(int r) {
    return "Fehler 600396 /UBAR/BAus/Beschr_abziehbar/Nicht_abziehbar/Geschenke/Einz/E6004005(1,1,1,1,1," +
           std::to_string(r) + ",1)";
}
std::string leasingZeile(int r) {
    return "Fehler 600423 /UBAR/BAus/KFZ_u_Fahrtkosten/Leasing/Einz/E6005802(1,1,1,1," + std::to_string(r) + ",1)";
}

TEST(Baus2RegelnTest, DieEinschraenkungWaehltDieZeileDerListe) {
    struct Fall {
        const char* name;
        RuleFn regel;
        const std::string* daten;
        std::vector<int> einschraenkung;
        std::vector<std::string> erwartet;
    };
    const std::string ohneZeile3 = "<UBAR><BAus><Beschr_abziehbar><Nicht_abziehbar><Geschenke>" +
                                   ohneBezeichnung("E6004006", 2) +
                                   "</Geschenke></Nicht_abziehbar></Beschr_abziehbar></BAus></UBAR>";
    const Fall faelle[] = {
        {"level 5, row 3", Ubar_600396, &kGeschenke, {1, 1, 1, 1, 1, 3, 1}, {geschenkZeile(3)}},
        {"level 5, no row 3", Ubar_600396, &ohneZeile3, {1, 1, 1, 1, 1, 3, 1}, {}},
        {"level 5, a 3 at level 4", Ubar_600396, &kGeschenke, {1, 1, 1, 1, 3, 0, 1}, {}},
        {"level 5, unrestricted",
         Ubar_600396,
         &kGeschenke,
         {0},
         {geschenkZeile(1), geschenkZeile(2), geschenkZeile(3), geschenkZeile(4)}},
        {"level 4, row 3", Ubar_600423, &kLeasing, {1, 1, 1, 1, 3, 1}, {leasingZeile(3)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        RegelLauf lauf;
        lauf.daten(*f.daten).regel(f.regel, f.einschraenkung).lauf();
        EXPECT_EQ(kurz(lauf.befundeVon(f.regel == Ubar_600396 ? "600396" : "600423")), f.erwartet);
    }
}

TEST(Baus2RegelnTest, TeillaufEinerListenzeile) {
    // Rows 1 to 3 with 300 each and no designation.
    const std::string daten =
        "<UBAR><BAus><KFZ_u_Fahrtkosten><Leasing>"
        "<Einz><E6005803>300,00</E6005803></Einz><Einz><E6005803>300,00</E6005803></Einz>"
        "<Einz><E6005803>300,00</E6005803></Einz><Sum><E6005801>900,00</E6005801></Sum>"
        "</Leasing></KFZ_u_Fahrtkosten></BAus></UBAR>";
    RegelLauf zeile;
    zeile.daten(daten)
        .formularRegeln()
        .teilweise({RtExternalIdentifier("E6005802", {1, 1, 1, 1, 2, 1}, -2),
                    RtExternalIdentifier("E6005803", {1, 1, 1, 1, 2, 1}, -2)})
        .lauf();
    EXPECT_THAT(regeln(zeile), ElementsAre("Ubar_600423"));
    EXPECT_THAT(kurz(zeile.befunde()), ElementsAre(leasingZeile(2)));

    RegelLauf betrag;
    betrag.daten(daten).formularRegeln().teilweise({RtExternalIdentifier("E6005803", {1, 1, 1, 1, 2, 1}, -2)}).lauf();
    EXPECT_THAT(regeln(betrag), IsEmpty());
    EXPECT_THAT(betrag.befunde(), IsEmpty());
}

TEST(Baus2RegelnTest, TeillaufEinesUebertragenenBetrags) {
    const std::string daten =
        "<AVUBAR><Grundstueck><GesamtSum><E6007071>1000,00</E6007071></GesamtSum>"
        "</Grundstueck></AVUBAR>";
    const RtExternalIdentifier zeile29("E6001901", {1, 1, 1, 1}, -2);
    // Only the main-form field named: the register field is not
    // addressable, so none of the three reports.
    RegelLauf nurZeile;
    nurZeile.daten(daten).formularRegeln().teilweise({zeile29}).lauf();
    EXPECT_THAT(regeln(nurZeile), ElementsAre("Ubar_606840", "Ubar_607901", "Ubar_606846"));
    EXPECT_THAT(nurZeile.befunde(), IsEmpty());

    RegelLauf beide;
    beide.daten(daten).formularRegeln().teilweise({zeile29, RtExternalIdentifier("E6007071", {1, 1, 1, 1}, -2)}).lauf();
    // The register field starts its own three rules too; the depreciation
    // sums they read are not named, so they stay silent.
    EXPECT_THAT(regeln(beide),
                ElementsAre("Ubar_606840", "Ubar_607901", "Ubar_606846", "Ubar_606951", "Ubar_606952", "Ubar_607840"));
    EXPECT_THAT(kurz(beide.befunde()), ElementsAre("Fehler 606840 /UBAR/BAus/AfA/E6001901(1,1,1,1)"));
}

TEST(Baus2RegelnTest, TeillaufDesArbeitszimmers) {
    RegelLauf lauf;
    lauf.daten(
            "<UBAR><BAus><Beschr_abziehbar><Abziehbar><Arbeitszimmer><Sum><E6003101>500,00</E6003101></Sum>"
            "</Arbeitszimmer></Abziehbar></Beschr_abziehbar></BAus></UBAR>")
        .formularRegeln()
        .teilweise({RtExternalIdentifier("E6003101", {1, 1, 1, 1, 1, 1, 1}, -2)})
        .lauf();
    EXPECT_THAT(regeln(lauf), ElementsAre("Ubar_600418", "Ubar_600419", "Ubar_607908"));
    EXPECT_THAT(lauf.befunde(), IsEmpty());
}

}  // namespace
}  // namespace mirt_q35_2022::test
