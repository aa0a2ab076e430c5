// The add-back limit family over the real engine and form: fixture rows on
// the add-back list of 2019 (costs E6007306, add-back E6007307), each text
// operator, each period test, the rounding up of the limit and an engine
// failure in a later row.

#include "rules/frame/Familien.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include <string>
#include <utility>
#include <vector>

namespace mirt_q35_2022 {

#define G_KEY(NAME) "/UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm3/Einz/" #NAME
RULE_ADDBACK_LIMIT(GUngleich40, G_KEY(GUngleich40), 0, "E6007306", "95001", "ungleich 40", ROWS(6, 4), "E6007307",
                   UNGLEICH, NO_PERIOD, "40")
RULE_ADDBACK_LIMIT(GGleich40, G_KEY(GGleich40), 0, "E6007306", "95002", "gleich 40", ROWS(6, 4), "E6007307", GLEICH,
                   NO_PERIOD, "40")
RULE_ADDBACK_LIMIT(GMitZeitraum50, G_KEY(GMitZeitraum50), 0, "E6007306", "95003", "mit Zeitraum 50", ROWS(6, 4),
                   "E6007307", UNGLEICH, PERIOD_GIVEN, "50")
RULE_ADDBACK_LIMIT(GOhneZeitraum40, G_KEY(GOhneZeitraum40), 0, "E6007306", "95004", "ohne Zeitraum 40", ROWS(6, 4),
                   "E6007307", UNGLEICH, PERIOD_EMPTY, "40")

namespace test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Zeile {
    const char* kosten;
    const char* hinzurechnung;
};

// The kind of income (null: none), the period fields (null: none) and the rows of 2019.
std::string daten(const char* art, const char* beginn, const char* ende, const std::vector<Zeile>& zeilen) {
    std::string s = "<UBAR><Allg><E6000602>210</E6000602>";
    if (art != nullptr) s += std::string("<E6000603>") + art + "</E6000603>";
    s += "</Allg>";
    if (beginn != nullptr || ende != nullptr) {
        s += "<Abw_Zeitraum>";
        if (beginn != nullptr) s += std::string("<E6000302>") + beginn + "</E6000302>";
        if (ende != nullptr) s += std::string("<E6000303>") + ende + "</E6000303>";
        s += "</Abw_Zeitraum>";
    }
    s += "<Ermittlung_Gewinn><InvestAbzugsbetrag_P7g_VZm3>";
    for (const Zeile& z : zeilen) {
        s += "<Einz><E6007305>WG</E6007305><E6007306>" + std::string(z.kosten) + "</E6007306><E6007307>" +
             z.hinzurechnung + "</E6007307></Einz>";
    }
    return s + "</InvestAbzugsbetrag_P7g_VZm3></Ermittlung_Gewinn></UBAR>";
}

// A finding of the fixture row `id` at the costs of a row.
std::string bei(const char* id, int zeile) {
    return std::string("Fehler ") + id + " /UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm3/Einz/E6007306(1,1,1," +
           std::to_string(zeile) + ",1)";
}

// The findings of the fixture rows (the formal check may add its own).
std::vector<std::string> eigene(const RegelLauf& lauf) {
    std::vector<std::string> aus;
    for (const Befund& b : lauf.befunde()) {
        if (b.regelId.compare(0, 2, "95") == 0) aus.push_back(kurz(b));
    }
    return aus;
}

std::vector<std::string> lauf(const std::string& d) {
    RegelLauf l;
    l.daten(d).regel(GUngleich40).regel(GGleich40).regel(GMitZeitraum50).regel(GOhneZeitraum40).lauf();
    EXPECT_THAT(l.einlesefehler(), IsEmpty());
    return eigene(l);
}

TEST(HinzurechnungsgrenzeTest, DieGrenzeWirdAufDenCentAufgerundet) {
    // 40 % of 1000,01 is 400,004: the limit is 400,01 (half away from zero would give 400,00).
    EXPECT_THAT(lauf(daten("2", nullptr, nullptr, {{"1000,01", "400,01"}})), IsEmpty());
    EXPECT_THAT(lauf(daten("2", nullptr, nullptr, {{"1000,01", "400,02"}})),
                ElementsAre(bei("95001", 1), bei("95004", 1)));
    // A value equal to its limit passes.
    EXPECT_THAT(lauf(daten("2", nullptr, nullptr, {{"1000,00", "400,00"}})), IsEmpty());
}

TEST(HinzurechnungsgrenzeTest, DerTextoperatorVergleichtDieEinkunftsartMitEins) {
    struct Fall {
        const char* art;
        std::vector<std::string> befunde;
    };
    const Fall faelle[] = {
        {"2", {bei("95001", 1), bei("95004", 1)}},
        {"1", {bei("95002", 1)}},
        {nullptr, {}},  // an empty kind of income turns every limit off
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art == nullptr ? "leer" : f.art);
        EXPECT_EQ(lauf(daten(f.art, nullptr, nullptr, {{"1000,00", "500,01"}})), f.befunde);
    }
}

TEST(HinzurechnungsgrenzeTest, DieZeitraumpruefungen) {
    struct Fall {
        const char* name;
        const char* beginn;
        const char* ende;
        std::vector<std::string> befunde;
    };
    // 500,01 is above 40 % and above 50 % of 1000.
    const Fall faelle[] = {
        {"beide", "01.07.", "30.06.2022", {bei("95001", 1), bei("95003", 1)}},
        {"nur Beginn", "01.07.", nullptr, {bei("95001", 1)}},
        {"nur Ende", nullptr, "30.06.2022", {bei("95001", 1)}},
        {"keiner", nullptr, nullptr, {bei("95001", 1), bei("95004", 1)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(lauf(daten("2", f.beginn, f.ende, {{"1000,00", "500,01"}})), f.befunde);
    }
    // 50 % of 1000 exactly passes the limit with the period.
    EXPECT_THAT(lauf(daten("2", "01.07.", "30.06.2022", {{"1000,00", "500,00"}})), ElementsAre(bei("95001", 1)));
}

TEST(HinzurechnungsgrenzeTest, JedeZeileWirdFuerSichGeprueft) {
    EXPECT_EQ(lauf(daten("2", nullptr, nullptr, {{"1000,00", "400,01"}, {"1000,00", "400,00"}, {"10,00", "4,01"}})),
              (std::vector<std::string>{bei("95001", 1), bei("95001", 3), bei("95004", 1), bei("95004", 3)}));
    // Costs without an add-back, and an add-back without costs, are not compared.
    EXPECT_THAT(lauf("<UBAR><Allg><E6000603>2</E6000603></Allg><Ermittlung_Gewinn><InvestAbzugsbetrag_P7g_VZm3>"
                     "<Einz><E6007306>10,00</E6007306></Einz><Einz><E6007307>10,00</E6007307></Einz>"
                     "</InvestAbzugsbetrag_P7g_VZm3></Ermittlung_Gewinn></UBAR>"),
                IsEmpty());
}

TEST(HinzurechnungsgrenzeTest, EinFehlerInZeileDreiLaesstDieBefundeDerZeilenEinsUndZwei) {
    const std::vector<Zeile> zeilen(4, Zeile{"1000,00", "400,01"});
    RegelLauf l;
    // The third entry of the sink (the finding of row 3) fails.
    l.daten(daten("2", nullptr, nullptr, zeilen))
        .wirfBeiEintrag(3, std::make_exception_ptr(std::runtime_error("Ergebnis voll")))
        .regel(GUngleich40)
        .lauf();
    const std::vector<Befund> befunde = l.befundeVon("95001");
    ASSERT_EQ(befunde.size(), 3u);
    EXPECT_EQ(kurz(befunde[0]), bei("95001", 1));
    EXPECT_EQ(kurz(befunde[1]), bei("95001", 2));
    // The evaluation error names the range's first row; row 4 is not evaluated.
    EXPECT_EQ(kurz(befunde[2]), bei("95001", 1));
    EXPECT_EQ(befunde[2].text, "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Ergebnis voll");
}

}  // namespace
}  // namespace test
}  // namespace mirt_q35_2022
