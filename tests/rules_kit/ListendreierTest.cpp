// The list triple in its participant shapes: GROUP_ROWS for the pair rule,
// GROUP for the missing-total and sum rules. Every reference takes the
// tuple's participant; the main-form shapes leave it at 1. Fixture rows on a
// list of SE (Gewinnzuschlag_6c_u_6b: designation E6306403, amount E6306404,
// total E6306401), run through the engine.

#include "rules/frame/Familien.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022 {
namespace kit_test {

RULE_LIST_TRIPLE(Paar, "/SE/Test/Einz/Paar", 0, "E6306403", "91paar", "Paar", GROUP_ROWS(7, 5), paar, "E6306403",
                 "E6306404", "E6306401")

RULE_LIST_TRIPLE(OhneSumme, "/SE/Test/OhneSumme", 0, "E6306401", "91ohne", "OhneSumme", GROUP(7), ohneSumme, "E6306403",
                 "E6306404", "E6306401")

RULE_LIST_TRIPLE(Summe, "/SE/Test/Summe", 0, "E6306401", "91summe", "Summe", GROUP(7), summe, "E6306403", "E6306404",
                 "E6306401")

}  // namespace kit_test

namespace test {
namespace {

using namespace regelkit;
using ::testing::ElementsAre;

constexpr familie::Kette kPaar = familie::listendreier(gestalt::GROUP_ROWS(7, 5), familie::Teil::paar, "E6306403",
                                                       "E6306403", "E6306404", "E6306401");
constexpr familie::Kette kSumme =
    familie::listendreier(gestalt::GROUP(7), familie::Teil::summe, "E6306401", "E6306403", "E6306404", "E6306401");
constexpr familie::Kette kEinzeln =
    familie::listendreier(gestalt::SINGLE(7), familie::Teil::summe, "E6306401", "E6306403", "E6306404", "E6306401");
// The main-form list of the same name, in the rows shape.
constexpr familie::Kette kZeilen =
    familie::listendreier(gestalt::ROWS(6, 4), familie::Teil::paar, "E6006403", "E6006403", "E6006404", "E6006401");

constexpr bool komponente(const Ref& r, int ebene, int von, int bis) {
    return r.ebenen[ebene].von == von && r.ebenen[ebene].bis == bis;
}

// Pair: participant and row of the tuple; the other levels 1.
static_assert(kPaar.bereich.form == Form::gruppeUndZeilen && kPaar.bereich.zeilenEbene == 4, "group and rows");
static_assert(komponente(kPaar.teile.refs[0], 0, -1, -1) && komponente(kPaar.teile.refs[0], 4, -1, -1) &&
                  komponente(kPaar.teile.refs[0], 1, 1, 1) && komponente(kPaar.teile.refs[0], 5, 1, 1) &&
                  komponente(kPaar.teile.refs[1], 0, -1, -1) && komponente(kPaar.teile.refs[1], 4, -1, -1),
              "designation and amount of the tuple's participant and row");
// Sum: the total and rows 1 to 99 of the tuple's participant.
static_assert(kSumme.bereich.form == Form::gruppe, "group");
static_assert(komponente(kSumme.teile.refs[0], 0, -1, -1) && komponente(kSumme.teile.refs[0], 4, 1, 1) &&
                  komponente(kSumme.teile.refs[1], 0, -1, -1) && komponente(kSumme.teile.refs[1], 4, 1, 99),
              "total and amounts of the tuple's participant");
// Without a participant shape the participant stays the first.
static_assert(komponente(kEinzeln.teile.refs[0], 0, 1, 1) && komponente(kEinzeln.teile.refs[1], 0, 1, 1), "single");
static_assert(komponente(kZeilen.teile.refs[0], 0, 1, 1) && komponente(kZeilen.teile.refs[0], 3, -1, -1), "rows");

// Participant n with the rows (designation or null, amount or null) and a total (or null).
struct Z {
    const char* bezeichnung;
    const char* betrag;
};
std::string teilnehmer(int n, const std::vector<Z>& zeilen, const char* gesamt) {
    std::string s = "<SE><Beteiligter>" + std::to_string(n) +
                    "</Beteiligter><Sonderberechnung><Ermittlung_Gewinn><Gewinnzuschlag_6c_u_6b>";
    for (const Z& z : zeilen) {
        s += "<Einz>";
        if (z.bezeichnung != nullptr) s += std::string("<E6306403>") + z.bezeichnung + "</E6306403>";
        if (z.betrag != nullptr) s += std::string("<E6306404>") + z.betrag + "</E6306404>";
        s += "</Einz>";
    }
    if (gesamt != nullptr) s += std::string("<Sum><E6306401>") + gesamt + "</E6306401></Sum>";
    return s + "</Gewinnzuschlag_6c_u_6b></Ermittlung_Gewinn></Sonderberechnung></SE>";
}

std::vector<std::string> eigene(const RegelLauf& lauf) {
    std::vector<std::string> aus;
    for (const Befund& b : lauf.befunde())
        if (b.regelId.compare(0, 2, "91") == 0) aus.push_back(kurz(b));
    return aus;
}

const char* const kD = "/SE/Sonderberechnung/Ermittlung_Gewinn/Gewinnzuschlag_6c_u_6b/Einz/E6306403";
const char* const kT = "/SE/Sonderberechnung/Ermittlung_Gewinn/Gewinnzuschlag_6c_u_6b/Sum/E6306401";

// Each participant is read on its own: participant 1 is consistent, 2 has a
// faulty row 2 and no total, 3 a total 0,01 off its rows.
TEST(ListendreierTest, JederTeilnehmerLiestSeineEigenenFelder) {
    const std::string daten = teilnehmer(1, {{"a", "5,00"}, {"b", "1,00"}}, "6,00") +
                              teilnehmer(2, {{"a", "5,00"}, {nullptr, "1,00"}}, nullptr) +
                              teilnehmer(3, {{"a", "5,00"}}, "5,01");
    RegelLauf lauf;
    lauf.daten(daten).regel(kit_test::Paar, {0}).regel(kit_test::OhneSumme, {0}).regel(kit_test::Summe, {0}).lauf();
    EXPECT_THAT(eigene(lauf), ElementsAre("Fehler 91paar " + std::string(kD) + "(2,1,1,1,2,1)",
                                          "Fehler 91ohne " + std::string(kT) + "(2,1,1,1,1,1)",
                                          "Fehler 91summe " + std::string(kT) + "(3,1,1,1,1,1)"));

    // Restricted to one participant, only its own findings.
    RegelLauf zwei;
    zwei.daten(daten).regel(kit_test::Paar, {2}).regel(kit_test::Summe, {2}).regel(kit_test::Summe, {3}).lauf();
    EXPECT_THAT(eigene(zwei), ElementsAre("Fehler 91paar " + std::string(kD) + "(2,1,1,1,2,1)",
                                          "Fehler 91summe " + std::string(kT) + "(3,1,1,1,1,1)"));
}

}  // namespace
}  // namespace test
}  // namespace mirt_q35_2022
