// What the host cannot show of the rules of the general business expenses:
// partial runs through the form's field-to-rule table (which rules start,
// what is addressable), the row restriction of a list, and an engine
// failure while a hand-written rule reports. The cases over the host are in
// the faelle_baus_*.py tables.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const RtExternalIdentifier kZeile24("E6002402", {1, 1, 1}, -2);
const RtExternalIdentifier kWeinbauSumme("E6701101", {1, 1, 1, 1}, -2);
const RtExternalIdentifier kWaren("E6001601", {1, 1, 1, 1, 1}, -2);
const RtExternalIdentifier kAbgaenge("E6007517", {1, 1, 1, 1}, -2);
const RtExternalIdentifier kSumme("E6005301", {1, 1, 1, 1}, -2);

// The rules of the business expenses among the timing keys of a run.
std::vector<std::string> ausgabenregeln(const RegelLauf& lauf) {
    std::vector<std::string> aus;
    for (const std::string& k : lauf.gelaufen()) {
        if (k.compare(0, 9, "mvk_Ubar_") == 0) {
            aus.push_back(k.substr(4));
        }
    }
    return aus;
}

TEST(BausRegelnTest, Zeile24OhneLuFImVollenUndImTeillauf) {
    const std::string daten = "<UBAR><BAus><E6002402>500,00</E6002402></BAus></UBAR>";
    // Full run: the LuF total of an absent LuF is addressable and empty.
    RegelLauf voll;
    voll.daten(daten).formularRegeln().lauf();
    EXPECT_THAT(kurz(voll.befundeVon("600701")), ElementsAre("Fehler 600701 /UBAR/BAus/E6002402(1,1,1)"));

    // Only line 24 named: its three rules start, the LuF total is not
    // addressable, and none reports.
    RegelLauf nurZeile;
    nurZeile.daten(daten).formularRegeln().teilweise({kZeile24}).lauf();
    EXPECT_THAT(ausgabenregeln(nurZeile), ElementsAre("Ubar_600699", "Ubar_600700", "Ubar_600701"));
    EXPECT_THAT(nurZeile.befunde(), IsEmpty());

    // The LuF total named too: as in the full run; the source starts no rule.
    RegelLauf beide;
    beide.daten(daten).formularRegeln().teilweise({kZeile24, kWeinbauSumme}).lauf();
    EXPECT_THAT(ausgabenregeln(beide), ElementsAre("Ubar_600699", "Ubar_600700", "Ubar_600701"));
    EXPECT_THAT(kurz(beide.befunde()), ElementsAre("Fehler 600701 /UBAR/BAus/E6002402(1,1,1)"));
}

TEST(BausRegelnTest, WarenGegenAbgaengeImTeillauf) {
    const std::string daten =
        "<UBAR><BAus><Ware_Rohstoff_Hilfsstoff><Sum><E6001601>100,00</E6001601></Sum></Ware_Rohstoff_Hilfsstoff>"
        "</BAus></UBAR><AVUBAR><Umlaufvermoegen><Sum><E6007517>150,00</E6007517></Sum></Umlaufvermoegen></AVUBAR>";
    RegelLauf nurWaren;
    nurWaren.daten(daten).formularRegeln().teilweise({kWaren}).lauf();
    EXPECT_THAT(ausgabenregeln(nurWaren), ElementsAre("Ubar_600337", "Ubar_600338", "Ubar_607907"));
    EXPECT_THAT(nurWaren.befundeVon("607907"), IsEmpty());

    RegelLauf beide;
    beide.daten(daten).formularRegeln().teilweise({kWaren, kAbgaenge}).lauf();
    // The disposals sum also starts the two register rules anchored at it.
    EXPECT_THAT(ausgabenregeln(beide),
                ElementsAre("Ubar_600337", "Ubar_600338", "Ubar_607907", "Ubar_606943", "Ubar_607823"));
    EXPECT_THAT(kurz(beide.befundeVon("607907")),
                ElementsAre("Fehler 607907 /UBAR/BAus/Ware_Rohstoff_Hilfsstoff/Sum/E6001601(1,1,1,1,1)"));
}

TEST(BausRegelnTest, DieSummeStartetIhreDreiRegeln) {
    RegelLauf lauf;
    lauf.daten("<UBAR><BAus><Summe_BAus><E6005301>500,00</E6005301></Summe_BAus></BAus></UBAR>")
        .formularRegeln()
        .teilweise({kSumme})
        .lauf();
    EXPECT_THAT(ausgabenregeln(lauf), ElementsAre("Ubar_600597", "Ubar_600604", "Ubar_600614"));
    // The expense lines are not named and so not addressable: neither empty
    // for Ubar_600604 nor given for Ubar_600614. The full run reports.
    EXPECT_THAT(lauf.befunde(), IsEmpty());
    RegelLauf voll;
    voll.daten("<UBAR><BAus><Summe_BAus><E6005301>500,00</E6005301></Summe_BAus></BAus></UBAR>")
        .regel(Ubar_600597)
        .regel(Ubar_600604)
        .regel(Ubar_600614)
        .lauf();
    EXPECT_THAT(kurz(voll.befunde()), ElementsAre("Fehler 600604 /UBAR/BAus/Summe_BAus/E6005301(1,1,1,1)"));
}

// Which rules of this section a partial run starts for one field: those
// anchored at it, in the order of the form's dispatch list, and none for a
// source, an amount or a non-deductible part (other sections' rules anchored
// there are left aside).
TEST(BausRegelnTest, EinFeldStartetDieRegelnSeinesAnkers) {
    const std::set<std::string> eigene = {"Ubar_600336", "Ubar_600337", "Ubar_600338", "Ubar_600394", "Ubar_600395",
                                          "Ubar_600546", "Ubar_600597", "Ubar_600604", "Ubar_600614", "Ubar_600699",
                                          "Ubar_600700", "Ubar_600701", "Ubar_600702", "Ubar_600703", "Ubar_600704",
                                          "Ubar_604018", "Ubar_604019", "Ubar_604020", "Ubar_607907"};
    const struct {
        RtExternalIdentifier feld;
        std::vector<std::string> regeln;
    } faelle[] = {
        {RtExternalIdentifier("E6002304", {1, 1, 1}, -2), {"Ubar_600546"}},
        {RtExternalIdentifier("E6002403", {1, 1, 1}, -2), {"Ubar_600702", "Ubar_600703", "Ubar_600704"}},
        {RtExternalIdentifier("E6005201", {1, 1, 1, 1, 1}, -2), {"Ubar_604020", "Ubar_604018", "Ubar_604019"}},
        {RtExternalIdentifier("E6001602", {1, 1, 1, 2, 1}, -2), {"Ubar_600336"}},
        {RtExternalIdentifier("E6004901", {1, 1, 1, 1, 1, 1}, -2), {"Ubar_600394", "Ubar_600395"}},
        {RtExternalIdentifier("E6001603", {1, 1, 1, 2, 1}, -2), {}},
        {RtExternalIdentifier("E6004001", {1, 1, 1, 1, 1, 1, 1}, -2), {}},
        {kAbgaenge, {}},
        {kWeinbauSumme, {}},
        {RtExternalIdentifier("E6701501", {1, 1, 1, 1}, -2), {}},
        {RtExternalIdentifier("E6006301", {1, 1, 1, 1, 1, 1}, -2), {}},
    };
    for (const auto& f : faelle) {
        RegelLauf lauf;
        lauf.daten("<UBAR><BAus><E6002304>1,00</E6002304></BAus></UBAR>").formularRegeln().teilweise({f.feld}).lauf();
        std::vector<std::string> gelaufen;
        for (const std::string& r : ausgabenregeln(lauf)) {
            if (eigene.count(r) != 0) {
                gelaufen.push_back(r);
            }
        }
        EXPECT_EQ(gelaufen, f.regeln) << f.feld.getFeldkennung();
    }
}

TEST(BausRegelnTest, DerTeillaufEinerZeileSiehtNurDieseZeile) {
    // Rows 3 and 5 hold an amount without designation.
    std::string zeilen;
    for (int r = 1; r <= 5; ++r) {
        const std::string betrag = "<E6004503>" + std::to_string(10 * r) + ",00</E6004503>";
        zeilen += "<Einz>" + (r == 3 || r == 5 ? std::string() : "<E6004502>Posten</E6004502>") + betrag + "</Einz>";
    }
    const std::string daten = "<UBAR><BAus><Sonst_unbeschraenkt><Werbung>" + zeilen +
                              "<Sum><E6004501>150,00</E6004501></Sum></Werbung></Sonst_unbeschraenkt></BAus></UBAR>";
    const std::string zeile3 = "Fehler 600378 /UBAR/BAus/Sonst_unbeschraenkt/Werbung/Einz/E6004502(1,1,1,1,3,1)";

    RegelLauf voll;
    voll.daten(daten).formularRegeln().lauf();
    EXPECT_THAT(kurz(voll.befundeVon("600378")),
                ElementsAre(zeile3, "Fehler 600378 /UBAR/BAus/Sonst_unbeschraenkt/Werbung/Einz/E6004502(1,1,1,1,5,1)"));

    // The designation of row 3 starts the pair rule restricted to row 3 (the
    // fifth component); the amount starts nothing.
    RegelLauf teil;
    teil.daten(daten)
        .formularRegeln()
        .teilweise({RtExternalIdentifier("E6004502", {1, 1, 1, 1, 3, 1}, -2),
                    RtExternalIdentifier("E6004503", {1, 1, 1, 1, 3, 1}, -2)})
        .lauf();
    EXPECT_THAT(ausgabenregeln(teil), ElementsAre("Ubar_600378"));
    EXPECT_THAT(kurz(teil.befunde()), ElementsAre(zeile3));
}

TEST(BausRegelnTest, EinFehlerBeimMeldenWirdEinBefundDerRegel) {
    const std::string text = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Ergebnis nicht beschreibbar";
    // Goods missing, disposals 150: the second alternative holds and the
    // report fails.
    RegelLauf waren;
    waren
        .daten(
            "<UBAR><BAus><E6002304>0,00</E6002304></BAus></UBAR>"
            "<AVUBAR><Umlaufvermoegen><Sum><E6007517>150,00</E6007517></Sum></Umlaufvermoegen></AVUBAR>")
        .meldungFehler("607907", "Ergebnis nicht beschreibbar")
        .regel(Ubar_607907)
        .lauf();
    ASSERT_EQ(waren.befunde().size(), 1u);
    EXPECT_EQ(kurz(waren.befunde()[0]), "Fehler 607907 /UBAR/BAus/Ware_Rohstoff_Hilfsstoff/Sum/E6001601(1,1,1,1,1)");
    EXPECT_EQ(waren.befunde()[0].text, text);

    // 500 against goods 300 and non-deductible amounts 100.
    RegelLauf summe;
    summe
        .daten(
            "<UBAR><BAus><Ware_Rohstoff_Hilfsstoff><Sum><E6001601>300,00</E6001601></Sum>"
            "</Ware_Rohstoff_Hilfsstoff><Nicht_abziehbar><Sum><E6003601>100,00</E6003601></Sum></Nicht_abziehbar>"
            "<Summe_BAus><E6005301>500,00</E6005301></Summe_BAus></BAus></UBAR>")
        .meldungFehler("600614", "Ergebnis nicht beschreibbar")
        .regel(Ubar_600614)
        .lauf();
    ASSERT_EQ(summe.befunde().size(), 1u);
    EXPECT_EQ(kurz(summe.befunde()[0]), "Fehler 600614 /UBAR/BAus/Summe_BAus/E6005301(1,1,1,1)");
    EXPECT_EQ(summe.befunde()[0].text, text);
    EXPECT_EQ(summe.befunde()[0].regelKey, "/UBAR/BAus/Summe_BAus/Ubar_600614");
}

}  // namespace
}  // namespace mirt_q35_2022::test
