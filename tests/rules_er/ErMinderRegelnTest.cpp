// What the host cannot show of the rules of the ER decrease amounts, grand
// totals and profit effect: which rules a partial run starts for one field,
// a partial run of a grand total with and without its class totals, and the
// profit-effect comparison instantiated with an operator code the engine
// refuses. The cases over the host are in tests/rules_er/faelle_er_*.py.

#include "rules/RegelDeklarationen.h"
#include "rules/frame/Familien.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022 {

// ER_669555 with operator code 7.
RULE_PRESENCE_COMPARE(Gewinn7, "/ER/Gewinnauswirkung/Gewinn7", 0, "E6600830", "99Gewinn7", "Meldung", GROUP(4),
                      PRAESENZ(alleHabenWert, "E6600830"), PRAESENZ(hatWert, "E6600810", "E6600820"),
                      CMP(7, ZAHL("E6600830"), FOLD("E6600810", MINUS("E6600820"))))

namespace test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One ER instance: key, name, then the given sections (already in XML).
std::string er(const std::string& schluessel, const std::string& abschnitte) {
    return "<ER><Beteiligter>" + schluessel + "</Beteiligter><Bet><E6600001>Name " + schluessel +
           "</E6600001><E6600003>9181</E6600003></Bet>" + abschnitte + "</ER>";
}

std::string feld(const std::string& name, const std::string& wert) {
    return wert.empty() ? "" : "<" + name + ">" + wert + "</" + name + ">";
}

// Lines 20 (with two class totals), 34 and 37.
std::string summen(const std::string& grund, const std::string& kfz, const std::string& g20, const std::string& g34,
                   const std::string& z37) {
    std::string s = "<Mehrbetrag>";
    s += grund.empty() ? "" : "<Grund_u_Boden><Sum>" + feld("E6607017", grund) + "</Sum></Grund_u_Boden>";
    s += kfz.empty() ? "" : "<KFZ><Sum>" + feld("E6607317", kfz) + "</Sum></KFZ>";
    s += g20.empty() ? "" : "<GesamtSum>" + feld("E6600810", g20) + "</GesamtSum>";
    s += "</Mehrbetrag>";
    s += g34.empty() ? "" : "<Minderbetraege><GesamtSum>" + feld("E6600820", g34) + "</GesamtSum></Minderbetraege>";
    s += z37.empty() ? "" : "<Gewinnauswirkung>" + feld("E6600830", z37) + "</Gewinnauswirkung>";
    return s;
}

std::vector<std::string> erRegeln(const RegelLauf& lauf) {
    std::vector<std::string> aus;
    for (const std::string& k : lauf.gelaufen()) {
        if (k.compare(0, 7, "mvk_ER_") == 0) {
            aus.push_back(k.substr(4));
        }
    }
    return aus;
}

// A partial run starts the rules anchored at the given field, in the order
// of the dispatch list; a class total or a correction amount starts none of
// the grand-total and profit rules.
TEST(ErMinderRegelnTest, EinFeldStartetDieRegelnSeinesAnkers) {
    const struct {
        RtExternalIdentifier feld;
        std::vector<std::string> regeln;
    } faelle[] = {
        {RtExternalIdentifier("E6600810", {1, 1, 1, 1}, -2), {"ER_669500", "ER_669603", "ER_669604"}},
        {RtExternalIdentifier("E6600820", {1, 1, 1, 1}, -2), {"ER_669550", "ER_669606", "ER_669607"}},
        {RtExternalIdentifier("E6600830", {1, 1, 1}, -2), {"ER_669555", "ER_669608", "ER_669609"}},
        {RtExternalIdentifier("E6600889", {1, 1, 1}, -2), {"ER_669605", "ER_669610", "ER_669611"}},
        {RtExternalIdentifier("E6600861", {1, 1, 1}, -2), {"ER_669600"}},
        {RtExternalIdentifier("E6600863", {1, 1, 1}, -2), {"ER_669601"}},
        {RtExternalIdentifier("E6600862", {1, 1, 1}, -2), {}},
        {RtExternalIdentifier("E6600864", {1, 1, 1}, -2), {}},
        {RtExternalIdentifier("E6607021", {1, 1, 1, 1, 1}, -2), {"ER_669201", "ER_669202"}},
        {RtExternalIdentifier("E6607410", {1, 1, 1, 2, 1}, -2), {"ER_666560"}},
    };
    for (const auto& f : faelle) {
        RegelLauf lauf;
        lauf.daten(er("1", summen("1,00", "", "1,00", "", ""))).formularRegeln().teilweise({f.feld}).lauf();
        EXPECT_EQ(erRegeln(lauf), f.regeln) << f.feld.getFeldkennung();
    }
    // The class totals of line 20 start none of its rules.
    for (const char* klasse : {"E6607017", "E6607637", "E6607737"}) {
        RegelLauf lauf;
        lauf.daten(er("1", summen("1,00", "", "1,00", "", "")))
            .formularRegeln()
            .teilweise({RtExternalIdentifier(klasse, {1, 1, 1, 1, 1}, -2)})
            .lauf();
        for (const std::string& r : erRegeln(lauf)) {
            const bool summenOderGewinn = r.compare(0, 7, "ER_6695") == 0 || r.compare(0, 7, "ER_6696") == 0;
            EXPECT_FALSE(summenOderGewinn) << klasse << " starts " << r;
        }
    }
}

// In a partial run only the given instances are addressable: the grand total
// with its 14 class totals reconciles; given alone it has no class total
// to compare with, and none of its three rules reports.
TEST(ErMinderRegelnTest, GesamtsummeImTeillaufMitUndOhneKlassensummen) {
    const std::vector<const char*> klassen = {"E6607017", "E6607037", "E6607057", "E6607226", "E6607317",
                                              "E6607337", "E6607357", "E6607393", "E6607637", "E6607417",
                                              "E6607437", "E6607515", "E6607717", "E6607737"};
    const RtExternalIdentifier ziel("E6600810", {1, 1, 1, 1}, -2);
    std::vector<RtExternalIdentifier> mitKlassen = {ziel};
    for (const char* k : klassen) {
        mitKlassen.emplace_back(k, std::vector<int>{1, 1, 1, 1, 1}, -2);
    }
    const std::string daten = er("1", summen("10,00", "-4,00", "6,01", "", ""));
    RegelLauf lauf;
    lauf.daten(daten).formularRegeln().teilweise(mitKlassen).lauf();
    EXPECT_THAT(kurz(lauf.befundeVon("669500")),
                ElementsAre("Fehler 669500 /ER/Mehrbetrag/GesamtSum/E6600810(1,1,1,1)"));

    RegelLauf allein;
    allein.daten(daten).formularRegeln().teilweise({ziel}).lauf();
    for (const char* id : {"669500", "669603", "669604"}) {
        EXPECT_THAT(allein.befundeVon(id), IsEmpty()) << id;
    }
}

// The comparison throws at participant 2 (participant 1 has no profit
// effect): one evaluation-error finding at the range's first tuple, and
// participant 3's mismatch is never reached.
TEST(ErMinderRegelnTest, UnbekannterVergleichImGewinnWirdEinBefundAmErstenTupel) {
    RegelLauf lauf;
    lauf.daten(er("1", summen("", "", "5,00", "", "")) + er("2", summen("", "", "5,00", "1,00", "4,00")) +
               er("3", summen("", "", "5,00", "1,00", "9,00")))
        .regel(Gewinn7, {})
        .lauf();
    ASSERT_EQ(lauf.befunde().size(), 1u);
    EXPECT_EQ(kurz(lauf.befunde()[0]), "Fehler 99Gewinn7 /ER/Gewinnauswirkung/E6600830(1,1,1)");
    EXPECT_EQ(lauf.befunde()[0].text,
              "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Fehlerhafte "
              "Codeerzeugung: Unbekannter Vergleichsoperator <7>");
    // With the operator of the row the same data reports participant 3 only.
    RegelLauf richtig;
    richtig
        .daten(er("1", summen("", "", "5,00", "", "")) + er("2", summen("", "", "5,00", "1,00", "4,00")) +
               er("3", summen("", "", "5,00", "1,00", "9,00")))
        .regel(ER_669555, {})
        .lauf();
    EXPECT_THAT(kurz(richtig.befunde()), ElementsAre("Fehler 669555 /ER/Gewinnauswirkung/E6600830(3,1,1)"));
}

}  // namespace
}  // namespace test
}  // namespace mirt_q35_2022
