// What the host cannot show of the SE rules of income, partner data,
// expense totals, reserves and the match with AVSE: restrictions given by
// hand, set-aside keys, two instances with one key, values the formal check
// refuses, partial runs and engine failures. The cases over the host are the
// case tables faelle_se_*.py.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"
#include "tests/validator_run/Laufumgebung.h"
#include "validator/KRValidator_mirt_q35_2022.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kFehlerText = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";

// An SE with its key, its partner data and the content of Sonderberechnung.
std::string se(const std::string& schluessel, const std::string& rechnung = "",
               const std::string& bet = "<E6300001>B</E6300001><E6300003>9181</E6300003><E6300005>1</E6300005>") {
    return "<SE><Beteiligter>" + schluessel + "</Beteiligter><Bet>" + bet + "</Bet>" +
           (rechnung.empty() ? "" : "<Sonderberechnung>" + rechnung + "</Sonderberechnung>") + "</SE>";
}

std::string avse(const std::string& schluessel, const std::string& rest = "") {
    return "<AVSE><Beteiligter>" + schluessel + "</Beteiligter><Bet><E6500001>B</E6500001></Bet>" + rest + "</AVSE>";
}

std::string afa(const std::string& feld, const std::string& wert) {
    return "<Sonder_BAus><AfA><" + feld + ">" + wert + "</" + feld + "></AfA></Sonder_BAus>";
}

const std::string kAfaImmateriell = "/SE/Sonderberechnung/Sonder_BAus/AfA/E6302001";

// Participant p offends every per-participant rule it can at once: an
// income item row without designation and without total, a reserves scheme
// field without its total, the income total without items, a reduction
// without add-backs, a trip correction without vehicle costs, the expense
// total without items.
std::string alleVerletzt(const std::string& schluessel) {
    return se(schluessel,
              "<Sonder_BEin><Dienst_an_Ges><Einz><E6300015>5,00</E6300015></Einz></Dienst_an_Ges>"
              "<Ruecklagen_Ausgleichsposten><E6301101>1,00</E6301101></Ruecklagen_Ausgleichsposten>"
              "<GesamtSum><E6301201>9,00</E6301201></GesamtSum></Sonder_BEin>"
              "<Sonder_BAus><Herabsetzung_P7g><Sum><E6303102>1,00</E6303102></Sum></Herabsetzung_P7g>"
              "<KFZ_u_Fahrtkosten><Fahrtkosten_Arbeitsweg><Sum><E6302701>1,00</E6302701></Sum>"
              "</Fahrtkosten_Arbeitsweg></KFZ_u_Fahrtkosten>"
              "<Summe_BAus><E6305301>7,00</E6305301></Summe_BAus></Sonder_BAus>");
}

// The 40 rules the SE group dispatcher runs per participant.
const RuleFn kJeBeteiligtem[] = {
    SE_630300, SE_630301, SE_630302, SE_630303, SE_630304, SE_630305, SE_630306, SE_630307, SE_630308, SE_630309,
    SE_630310, SE_630311, SE_630315, SE_630316, SE_630317, SE_630318, SE_630319, SE_630320, SE_630321, SE_630322,
    SE_630323, SE_630324, SE_630325, SE_630326, SE_630327, SE_630328, SE_630329, SE_630260, SE_630271, SE_634008,
    SE_634009, SE_634010, SE_634018, SE_634019, SE_634020, SE_630563, SE_630564, SE_630573, SE_630604, SE_630614};

TEST(SeRegelnTest, EinschraenkungUeberDerAnzahlUndAufEinenBeteiligten) {
    const std::string daten = alleVerletzt("5") + alleVerletzt("6");
    RegelLauf darueber;
    darueber.daten(daten);
    for (RuleFn r : kJeBeteiligtem) darueber.regel(r, {3});
    darueber.lauf();
    EXPECT_THAT(darueber.befunde(), IsEmpty());

    RegelLauf zweiter;
    zweiter.daten(daten);
    for (RuleFn r : kJeBeteiligtem) zweiter.regel(r, {2});
    zweiter.lauf();
    // 630300, 630302 does not run without total, 630301, 630271 (9 != 1), 634008,
    // 630563, 630564; 630260 and 630604 see items (E6301101, E6302701).
    EXPECT_THAT(
        kurz(zweiter.befunde()),
        ElementsAre("Fehler 630300 /SE/Sonderberechnung/Sonder_BEin/Dienst_an_Ges/Einz/E6300014(2,1,1,1,1,1)",
                    "Fehler 630301 /SE/Sonderberechnung/Sonder_BEin/Dienst_an_Ges/Sum/E6300010(2,1,1,1,1,1)",
                    "Fehler 630271 /SE/Sonderberechnung/Sonder_BEin/GesamtSum/E6301201(2,1,1,1,1)",
                    "Fehler 634008 /SE/Sonderberechnung/Sonder_BEin/Ruecklagen_Ausgleichsposten/E6301101(2,1,1,1,1)",
                    "Fehler 630563 /SE/Sonderberechnung/Sonder_BAus/Herabsetzung_P7g/Sum/E6303102(2,1,1,1,1,1)",
                    "Fehler 630564 /SE/Sonderberechnung/Sonder_BAus/KFZ_u_Fahrtkosten/Fahrtkosten_Arbeitsweg/Sum/"
                    "E6302701(2,1,1,1,1,1,1)",
                    "Fehler 630614 /SE/Sonderberechnung/Sonder_BAus/Summe_BAus/E6305301(2,1,1,1,1)"));
}

TEST(SeRegelnTest, ZeilenEinschraenkung) {
    // Rows 1 and 3 lack their designation, and there is no total.
    const std::string daten = se("4",
                                 "<Sonder_BEin><Dienst_an_Ges><Einz><E6300015>1,00</E6300015></Einz><Einz>"
                                 "<E6300014>B</E6300014></Einz><Einz><E6300015>3,00</E6300015></Einz>"
                                 "</Dienst_an_Ges></Sonder_BEin>");
    RegelLauf lauf;
    lauf.daten(daten)
        .regel(SE_630300, {1, 1, 1, 1, 3})
        .regel(SE_630301, {1, 1, 1, 1, 3})
        .regel(SE_630301, {1, 1, 1, 1, 1})
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre("Fehler 630300 /SE/Sonderberechnung/Sonder_BEin/Dienst_an_Ges/Einz/E6300014(1,1,1,1,3,1)",
                            "Fehler 630301 /SE/Sonderberechnung/Sonder_BEin/Dienst_an_Ges/Sum/E6300010(1,1,1,1,1,1)"));
}

TEST(SeRegelnTest, SchluesselregelnLaufenUeberAlleSchluessel) {
    // Keys 1 to 3 each 0,01 apart; called with {3} the rule checks every key.
    const std::string daten = se("3", afa("E6302001", "1,00")) + se("1", afa("E6302001", "1,00")) +
                              se("2", afa("E6302001", "1,00")) +
                              avse("1", "<Immaterielle_WG><Sum><E6507227>1,01</E6507227></Sum></Immaterielle_WG>") +
                              avse("2", "<Immaterielle_WG><Sum><E6507227>1,01</E6507227></Sum></Immaterielle_WG>") +
                              avse("3", "<Immaterielle_WG><Sum><E6507227>1,01</E6507227></Sum></Immaterielle_WG>");
    RegelLauf lauf;
    lauf.daten(daten).regel(SE_636839, {3}).lauf();
    EXPECT_THAT(kurz(lauf.befunde()), ElementsAre("Fehler 636839 " + kAfaImmateriell + "(2,1,1,1,1)",
                                                  "Fehler 636839 " + kAfaImmateriell + "(3,1,1,1,1)",
                                                  "Fehler 636839 " + kAfaImmateriell + "(1,1,1,1,1)"));
}

TEST(SeRegelnTest, ZweiInstanzenMitEinemSchluessel) {
    // Both SE instances are keyed 4; the one registered last is compared.
    const std::string daten = se("4", afa("E6302001", "10,00")) + se("4", afa("E6302001", "20,00")) +
                              avse("4", "<Immaterielle_WG><Sum><E6507227>10,00</E6507227></Sum></Immaterielle_WG>");
    RegelLauf lauf;
    lauf.daten(daten).regel(SE_636839).lauf();
    EXPECT_THAT(kurz(lauf.befundeVon("636839")), ElementsAre("Fehler 636839 " + kAfaImmateriell + "(2,1,1,1,1)"));
}

TEST(SeRegelnTest, WerteDieDieFormalePruefungAblehnt) {
    // E6302701 and E6507517 admit no minus sign: loaded without the check, a
    // negative value is no correction above 0 and no bound above 0.
    const std::string daten =
        se("1",
           "<Sonder_BAus><KFZ_u_Fahrtkosten><Fahrtkosten_Arbeitsweg><Sum><E6302701>5,00</E6302701></Sum>"
           "</Fahrtkosten_Arbeitsweg></KFZ_u_Fahrtkosten></Sonder_BAus>") +
        avse("1", "<Umlaufvermoegen><Sum><E6507517>5,00</E6507517></Sum></Umlaufvermoegen>");
    RegelLauf gueltig;
    gueltig.daten(daten).regel(SE_630564).regel(SE_637907).lauf();
    EXPECT_EQ(gueltig.befunde().size(), 2u);
    RegelLauf negativ;
    negativ.daten(daten)
        .ungeprueft(RtExternalIdentifier("E6302701", {1, 1, 1, 1, 1, 1, 1}, -2), "-5,00")
        .ungeprueft(RtExternalIdentifier("E6507517", {1, 1, 1, 1}, -2), "-5,00")
        .regel(SE_630564)
        .regel(SE_637907)
        .lauf();
    EXPECT_THAT(kurz(negativ.befunde()), IsEmpty());
}

TEST(SeRegelnTest, TeillaufPrueftNurDenGegebenenBeteiligten) {
    const std::string bet = "<E6300001>B</E6300001><E6300005>1</E6300005>";
    const std::string daten = se("1", "", bet) + se("2", "", bet) + se("3", "", bet);
    RegelLauf teil;
    teil.daten(daten)
        .teilweise({RtExternalIdentifier("/SE", {3}, -2), RtExternalIdentifier("E6300003", {3, 1, 1}, -2)})
        .regel(SE_631015, {3, 1, 1})
        .lauf();
    EXPECT_THAT(kurz(teil.befunde()), ElementsAre("Fehler 631015 /SE/Bet/E6300003(3,1,1)"));
}

TEST(SeRegelnTest, AuswertungsfehlerBeendetDenLauf) {
    // Participants 1 to 3 lack their names; the sink fails at its second entry.
    const std::string bet = "<E6300003>9181</E6300003><E6300005>1</E6300005>";
    RegelLauf lauf;
    lauf.daten(se("1", "", bet) + se("2", "", bet) + se("3", "", bet))
        .wirfBeiEintrag(2, std::make_exception_ptr(std::runtime_error("Ergebnis nicht schreibbar")))
        .regel(SE_631010)
        .lauf();
    const std::vector<Befund> b = lauf.befundeVon("631010");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(kurz(b[0]), "Fehler 631010 /SE/Bet/E6300001(1,1,1)");
    EXPECT_EQ(kurz(b[1]), "Fehler 631010 /SE/Bet/E6300001(1,1,1)");
    EXPECT_EQ(b[1].text, kFehlerText + "Ergebnis nicht schreibbar");

    // Keyed: keys 2 and 10 differ; the failure at the first finding (key 10)
    // gives one error finding at the smallest key, 10.
    RegelLauf schluessel;
    schluessel
        .daten(se("2", afa("E6302001", "1,00")) + se("10", afa("E6302001", "1,00")) +
               avse("2", "<Immaterielle_WG><Sum><E6507227>2,00</E6507227></Sum></Immaterielle_WG>") +
               avse("10", "<Immaterielle_WG><Sum><E6507227>2,00</E6507227></Sum></Immaterielle_WG>"))
        .wirfBeiEintrag(1, std::make_exception_ptr(std::runtime_error("Ergebnis nicht schreibbar")))
        .regel(SE_636839)
        .lauf();
    const std::vector<Befund> k = schluessel.befundeVon("636839");
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(kurz(k[0]), "Fehler 636839 " + kAfaImmateriell + "(2,1,1,1,1)");
    EXPECT_EQ(k[0].text, kFehlerText + "Ergebnis nicht schreibbar");
}

// SE instances 1 and 3 with none at 2, which only data filled by hand can
// hold (a delivery numbers its instances by position): a full run checks the
// partner data of participants 1 and 3, each presence rule on its own, and
// nothing at 2.
TEST(SeRegelnTest, BeteiligteEinsUndDreiOhneZwei) {
    const char* const felder[] = {"E6300001", "E6300003", "E6300005"};
    const char* const werte[] = {"B", "9181", "1"};
    const char* const ids[] = {"631010", "631015", "631020"};
    for (std::size_t fehlt = 0; fehlt < 3; ++fehlt) {
        SCOPED_TRACE(felder[fehlt]);
        kalvorrules_48_0::DatenImpl daten;
        for (int p : {1, 3}) {
            daten.addWert(RtExternalIdentifier("Beteiligter_2", {p}, -2), std::to_string(p));
            for (std::size_t f = 0; f < 3; ++f) {
                if (p == 1 || f != fehlt) daten.addWert(RtExternalIdentifier(felder[f], {p, 1, 1}, -2), werte[f]);
            }
        }
        KRValidator_mirt_q35_2022 validator;
        kalvorrules_48_0::ErgebnisFacade ergebnis;
        kalvorrules_48_0::ValidierungsModus modus;
        AufzeichnenderLogger logger;
        validator.checkAll(&daten, {}, &ergebnis, modus, &logger);
        std::vector<std::string> befunde;
        for (const auto& e : ergebnis.getEintraege()) {
            if (e.regelId != ids[0] && e.regelId != ids[1] && e.regelId != ids[2]) continue;
            const std::vector<int> i = e.instanz.getIndizes().toVector();
            befunde.push_back(e.regelId + "(" + std::to_string(i.at(0)) + ")");
        }
        EXPECT_THAT(befunde, ElementsAre(std::string(ids[fehlt]) + "(3)"));
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
