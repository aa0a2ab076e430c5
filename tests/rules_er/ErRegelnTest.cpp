// What the host cannot show of the rules of the supplementary balance ER:
// values that the formal check refuses, a partial run of the agreement
// rules, the order of their findings, and the comparison of two families
// instantiated with another operator code. The cases over the host are in
// tests/rules_er/faelle_er_*.py.

#include "rules/RegelDeklarationen.h"
#include "rules/frame/Familien.h"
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

std::string er(const std::string& schluessel, const std::string& name, const std::string& mehrbetrag = "") {
    return "<ER><Beteiligter>" + schluessel + "</Beteiligter><Bet><E6600001>" + name +
           "</E6600001><E6600003>9181</E6600003></Bet>" +
           (mehrbetrag.empty() ? "" : "<Mehrbetrag>" + mehrbetrag + "</Mehrbetrag>") + "</ER>";
}

std::string se(const std::string& schluessel, const std::string& name) {
    return "<SE><Beteiligter>" + schluessel + "</Beteiligter><Bet><E6300001>" + name + "</E6300001></Bet></SE>";
}

// The low-value assets: rows of effective amounts, then the totals (empty: left out).
std::string gwg(const std::vector<std::string>& zeilen, const std::string& neutral, const std::string& wirksam) {
    std::string s = "<Geringwertiges_WG>";
    for (const std::string& z : zeilen) {
        s += "<Einz><E6607631>Posten</E6607631><E6607636>" + z + "</E6607636></Einz>";
    }
    if (!neutral.empty() || !wirksam.empty()) {
        s += "<Sum>";
        s += neutral.empty() ? "" : "<E6607635>" + neutral + "</E6607635>";
        s += wirksam.empty() ? "" : "<E6607637>" + wirksam + "</E6607637>";
        s += "</Sum>";
    }
    return s + "</Geringwertiges_WG>";
}

RtExternalIdentifier zeile(int r) { return RtExternalIdentifier("E6607636", {1, 1, 1, r, 1}, -2); }
RtExternalIdentifier summe(const char* feld) { return RtExternalIdentifier(feld, {1, 1, 1, 1, 1}, -2); }

// Zeros and signs that the formal check refuses, loaded without it: the
// outcomes the rules give such values.
TEST(ErRegelnTest, WerteOhneFormalePruefung) {
    struct Fall {
        const char* name;
        std::string mehrbetrag;
        std::vector<std::pair<RtExternalIdentifier, std::string>> ungeprueft;
        std::vector<std::string> befunde;
    };
    const std::string zeilenPfad = "/ER/Mehrbetrag/Geringwertiges_WG/Einz/E6607636";
    const std::string neutral = "/ER/Mehrbetrag/Geringwertiges_WG/Sum/E6607635(1,1,1,1,1)";
    const Fall faelle[] = {
        {"Betrag 0", gwg({"-1,00"}, "", ""), {{zeile(1), "0,00"}}, {"Fehler 669090 " + zeilenPfad + "(1,1,1,1,1)"}},
        {"Zeilen 10, -5 und 0",
         gwg({"10,00", "-5,00", "-1,00"}, "", ""),
         {{zeile(3), "0,00"}},
         {"Fehler 669090 " + zeilenPfad + "(1,1,1,1,1)", "Fehler 669090 " + zeilenPfad + "(1,1,1,3,1)"}},
        {"wirksame Summe 0",
         gwg({}, "", "-1,00"),
         {{summe("E6607637"), "0,00"}},
         {"Fehler 669091 /ER/Mehrbetrag/Geringwertiges_WG/Sum/E6607637(1,1,1,1,1)", "Fehler 669092 " + neutral}},
        {"nur die neutrale Summe 0", gwg({}, "1,00", ""), {{summe("E6607635"), "0,00"}}, {"Fehler 669092 " + neutral}},
        // The sign rule reports 0 (>= 0, kept as specified); the totals balance.
        {"neutral 0 und wirksam 0",
         gwg({}, "1,00", "-1,00"),
         {{summe("E6607635"), "0,00"}, {summe("E6607637"), "0,00"}},
         {"Fehler 669091 /ER/Mehrbetrag/Geringwertiges_WG/Sum/E6607637(1,1,1,1,1)"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        RegelLauf lauf;
        lauf.daten(er("1", "Anna", f.mehrbetrag));
        for (const auto& [feld, wert] : f.ungeprueft) {
            lauf.ungeprueft(feld, wert);
        }
        lauf.regel(ER_669090, {1}).regel(ER_669091, {1}).regel(ER_669092, {1}).regel(ER_669093, {1}).lauf();
        EXPECT_EQ(kurz(lauf.befunde()), f.befunde);
    }
}

TEST(ErRegelnTest, NamenMitNachfolgendemLeerzeichenSindVerschieden) {
    RegelLauf lauf;
    lauf.daten(er("1", "Anna") + se("1", "Anna"))
        .ungeprueft(RtExternalIdentifier("E6600001", {1, 1, 1}, -2), "Anna ")
        .regel(ER_661011)
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()), ElementsAre("Fehler 661011 /ER/Bet/E6600001(1,1,1)"));
}

// Keys run as texts: "10" before "2"; each finding names its own ER instance.
TEST(ErRegelnTest, AbgleichInDerReihenfolgeDerSchluessel) {
    RegelLauf lauf;
    lauf.daten(er("2", "Zwei ER") + er("10", "Zehn ER") + se("10", "Zehn SE") + se("2", "Zwei SE"))
        .regel(ER_661011)
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre("Fehler 661011 /ER/Bet/E6600001(2,1,1)", "Fehler 661011 /ER/Bet/E6600001(1,1,1)"));
}

// The agreement rules ignore the restriction (as intended). A partial run
// knows only the keys of the given instances: with the names alone the keyed
// range is empty, so the keys of both appendices are given too.
TEST(ErRegelnTest, AbgleichImTeillaufUeberAlleSchluessel) {
    const std::vector<RtExternalIdentifier> namen = {
        RtExternalIdentifier("E6600001", {1, 1, 1}, -2), RtExternalIdentifier("E6600001", {2, 1, 1}, -2),
        RtExternalIdentifier("E6300001", {1, 1, 1}, -2), RtExternalIdentifier("E6300001", {2, 1, 1}, -2)};
    std::vector<RtExternalIdentifier> mitSchluesseln = namen;
    for (int p : {1, 2}) {
        mitSchluesseln.emplace_back("Beteiligter_1", std::vector<int>{p, 1}, -2);
        mitSchluesseln.emplace_back("Beteiligter_2", std::vector<int>{p, 1}, -2);
    }
    const std::string daten = er("1", "A ER") + er("2", "B ER") + se("1", "A SE") + se("2", "B SE");
    RegelLauf lauf;
    lauf.daten(daten).teilweise(mitSchluesseln).regel(ER_661011, {1, 1, 1}).lauf();
    EXPECT_THAT(kurz(lauf.befundeVon("661011")),
                ElementsAre("Fehler 661011 /ER/Bet/E6600001(1,1,1)", "Fehler 661011 /ER/Bet/E6600001(2,1,1)"));

    RegelLauf ohneSchluessel;
    ohneSchluessel.daten(daten).teilweise(namen).regel(ER_661011, {1, 1, 1}).lauf();
    EXPECT_THAT(ohneSchluessel.befundeVon("661011"), IsEmpty());
}

// TOTAL_RECONCILE and KEY_AGREEMENT with an operator code the engine refuses.
constexpr regelkit::Kopf kopf_Summe7{"/ER/Mehrbetrag/Grund_u_Boden/Summe7", 0, "E6607013", "99Summe7", "Meldung"};
void Summe7(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>* e) {
    static constexpr auto regel = regelkit::familie::summenabgleich(regelkit::gestalt::GROUP(6), "E6607013", "E6607013",
                                                                    regelkit::zeile::PARTS(FELD_ZEILEN("E6607012")), 7);
    regelkit::familie::laufe(kopf_Summe7, regel, regelkit::texte<kopf_Summe7>(), v, k, e);
}

constexpr regelkit::Kopf kopf_Text0{"/ER/Bet/Text0", 0, "E6600001", "99Text0", "Meldung"};
void Text0(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>* e) {
    static constexpr auto regel = regelkit::familie::schluesselabgleich(
        regelkit::gestalt::KEYED(4, "/ER", "/SE"), "E6600001", "E6300001", "ER", "/ER", regelkit::GROESSER);
    regelkit::familie::laufe(kopf_Text0, regel, regelkit::texte<kopf_Text0>(), v, k, e);
}

std::string grundUndBoden(const std::string& zeilen, const std::string& summe) {
    return "<Grund_u_Boden>" + zeilen + (summe.empty() ? "" : "<Sum><E6607013>" + summe + "</E6607013></Sum>") +
           "</Grund_u_Boden>";
}

TEST(ErRegelnTest, UnbekannterVergleichWirdEinBefundAmErstenTupel) {
    const std::string zeilen = "<Einz><E6607011>a</E6607011><E6607012>1,00</E6607012></Einz>";
    // 1: rows and no total; 2: rows and total (the comparison throws); 3: a mismatch, not reached.
    RegelLauf lauf;
    lauf.daten(er("1", "A", grundUndBoden(zeilen, "")) + er("2", "B", grundUndBoden(zeilen, "1,00")) +
               er("3", "C", grundUndBoden(zeilen, "2,00")))
        .regel(Summe7, {})
        .lauf();
    ASSERT_EQ(lauf.befunde().size(), 1u);
    EXPECT_EQ(kurz(lauf.befunde()[0]), "Fehler 99Summe7 /ER/Mehrbetrag/Grund_u_Boden/Sum/E6607013(1,1,1,1,1)");
    EXPECT_EQ(lauf.befunde()[0].text,
              "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Fehlerhafte "
              "Codeerzeugung: Unbekannter Vergleichsoperator <7>");

    RegelLauf text;
    text.daten(er("2", "B") + er("1", "A") + se("1", "X") + se("2", "Y")).regel(Text0).lauf();
    ASSERT_EQ(text.befunde().size(), 1u);
    // The first key, "1", is ER instance 2.
    EXPECT_EQ(kurz(text.befunde()[0]), "Fehler 99Text0 /ER/Bet/E6600001(2,1,1)");
    EXPECT_EQ(text.befunde()[0].text,
              "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Fehlerhafte "
              "Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' "
              "erlaubt.");
}

}  // namespace
}  // namespace mirt_q35_2022::test
