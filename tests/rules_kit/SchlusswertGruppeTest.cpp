// CLOSING_VALUE in the participant shapes of AVSE: every field at the
// tuple's participant (and, in GROUP_ROWS, the tuple's row), C folded from the
// terms of each participant or row alone, the two roles never reporting the
// same tuple, and a C outside 64 bits an invalid number that reports nothing
// and raises nothing. Fixture rows on AVSE fields, run through the engine.

#include "rules/frame/Familien.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace mirt_q35_2022 {
namespace kit_test {

// The buildings' sums: begin + additions - special depreciation - AfA - disposals.
RULE_CLOSING_VALUE(SDiff, "/AVSE/Test/SDiff", 0, "E6507043", "95001", "diff", GROUP(6), DIFF,
                   PRESENCE("E6507035", "E6507037"),
                   TERMS("E6507035", PLUS("E6507037"), MINUS("E6507045"), MINUS("E6507039"), MINUS("E6507041")))
RULE_CLOSING_VALUE(SNeg, "/AVSE/Test/SNeg", 0, "E6507043", "95002", "neg", GROUP(6), NEG,
                   PRESENCE("E6507035", "E6507037", "E6507045", "E6507039", "E6507041"),
                   TERMS("E6507035", PLUS("E6507037"), MINUS("E6507045"), MINUS("E6507039"), MINUS("E6507041")))
// The rows of the intangible assets (one level less).
RULE_CLOSING_VALUE(ZDiff, "/AVSE/Test/ZDiff", 0, "E6507250", "95003", "zdiff", GROUP_ROWS(5, 3), DIFF,
                   PRESENCE("E6507246", "E6507247"),
                   TERMS("E6507246", PLUS("E6507247"), MINUS("E6507248"), MINUS("E6507249")))
RULE_CLOSING_VALUE(ZNeg, "/AVSE/Test/ZNeg", 0, "E6507250", "95004", "zneg", GROUP_ROWS(5, 3), NEG,
                   PRESENCE("E6507246", "E6507247", "E6507248", "E6507249"),
                   TERMS("E6507246", PLUS("E6507247"), MINUS("E6507248"), MINUS("E6507249")))

}  // namespace kit_test

namespace test {
namespace {

using namespace regelkit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr bool komponente(const Ref& r, int ebene, int von, int bis) {
    return r.ebenen[ebene].von == von && r.ebenen[ebene].bis == bis;
}

constexpr familie::Kette kSumme = familie::schlusswert(
    gestalt::GROUP(6), "E6507043", familie::Schlussrolle::DIFF, zeile::PRESENCE("E6507035", "E6507037"),
    zeile::TERMS("E6507035", zeile::PLUS("E6507037"), zeile::MINUS("E6507045")));
static_assert(kSumme.bereich.form == Form::gruppe && kSumme.teile.anzahlRefs == 4, "the closing sum and three terms");
static_assert(komponente(kSumme.teile.refs[0], 0, -1, -1) && komponente(kSumme.teile.refs[3], 0, -1, -1) &&
                  komponente(kSumme.teile.refs[3], 3, 1, 1),
              "every field at the tuple's participant, the Sum instance 1");

constexpr familie::Kette kZeilen =
    familie::schlusswert(gestalt::GROUP_ROWS(5, 3), "E6507250", familie::Schlussrolle::NEG, zeile::PRESENCE("E6507246"),
                         zeile::TERMS("E6507246", zeile::MINUS("E6507249")));
static_assert(kZeilen.bereich.form == Form::gruppeUndZeilen && kZeilen.bereich.zeilenEbene == 2, "rows at level 2");
static_assert(kZeilen.teile.refs[0].anzahl == 4 && komponente(kZeilen.teile.refs[0], 0, -1, -1) &&
                  komponente(kZeilen.teile.refs[0], 2, -1, -1) && komponente(kZeilen.teile.refs[2], 2, -1, -1) &&
                  komponente(kZeilen.teile.refs[2], 1, 1, 1),
              "every field at the tuple's participant and row");

std::string summe(const std::string& felder) {
    return "<Grundstueck><Gebaeude><Sum>" + felder + "</Sum></Gebaeude></Grundstueck>";
}
std::string avse(int schluessel, const std::string& rest) {
    return "<AVSE><Beteiligter>" + std::to_string(schluessel) + "</Beteiligter><Bet><E6500001>B</E6500001></Bet>" +
           rest + "</AVSE>";
}
std::string einz(const std::string& felder) { return "<Einz>" + felder + "</Einz>"; }
std::string immateriell(const std::string& zeilen) { return "<Immaterielle_WG>" + zeilen + "</Immaterielle_WG>"; }

TEST(SchlusswertGruppeTest, JederBeteiligteFuerSich) {
    // Participant 1: 1000 + 200 - 100 - 50 - 150 = 900 against 905; participant 2
    // consistent; participant 3: C = -50 with a closing sum of 0.
    const std::string daten =
        avse(7, summe("<E6507035>1000,00</E6507035><E6507037>200,00</E6507037><E6507045>100,00</E6507045>"
                      "<E6507039>50,00</E6507039><E6507041>150,00</E6507041><E6507043>905,00</E6507043>")) +
        avse(3, summe("<E6507035>100,00</E6507035><E6507043>100,00</E6507043>")) +
        avse(5, summe("<E6507035>100,00</E6507035><E6507041>150,00</E6507041><E6507043>0,00</E6507043>"));
    RegelLauf lauf;
    lauf.daten(daten);
    for (int n = 1; n <= 3; ++n) lauf.regel(kit_test::SDiff, {n}).regel(kit_test::SNeg, {n});
    lauf.lauf();
    EXPECT_THAT(kurz(lauf.befunde()), ElementsAre("Fehler 95001 /AVSE/Grundstueck/Gebaeude/Sum/E6507043(1,1,1,1,1)",
                                                  "Fehler 95002 /AVSE/Grundstueck/Gebaeude/Sum/E6507043(3,1,1,1,1)"));
}

TEST(SchlusswertGruppeTest, JedeZeileDesBeteiligtenFuerSich) {
    // Participant 2: row 1 consistent, row 2 0,01 off, row 3 negative.
    const std::string daten =
        avse(1, immateriell(einz("<E6507246>5,00</E6507246><E6507250>4,00</E6507250>"))) +
        avse(2, immateriell(einz("<E6507246>0,10</E6507246><E6507247>0,20</E6507247><E6507250>0,30</E6507250>") +
                            einz("<E6507246>100,00</E6507246><E6507248>30,00</E6507248><E6507250>70,01</E6507250>") +
                            einz("<E6507249>10,00</E6507249><E6507250>0,00</E6507250>")));
    RegelLauf lauf;
    lauf.daten(daten).regel(kit_test::ZDiff, {2}).regel(kit_test::ZNeg, {2}).regel(kit_test::ZDiff, {2, 1, 3, 1});
    lauf.lauf();
    EXPECT_THAT(kurz(lauf.befunde()), ElementsAre("Fehler 95003 /AVSE/Immaterielle_WG/Einz/E6507250(2,1,2,1)",
                                                  "Fehler 95004 /AVSE/Immaterielle_WG/Einz/E6507250(2,1,3,1)"));
}

TEST(SchlusswertGruppeTest, EinCUeber64BitIstUngueltigUndMeldetNichts) {
    // Begin value and additions each near the 64-bit bound: their sum is the
    // invalid number, so both comparisons are false; no exception.
    const std::string daten =
        avse(1, summe("<E6507035>1,00</E6507035><E6507037>1,00</E6507037><E6507043>1,00</E6507043>"));
    const kalvorrules_48_0::RtExternalIdentifier beginn("E6507035", {1, 1, 1, 1, 1}, -2);
    const kalvorrules_48_0::RtExternalIdentifier zugaenge("E6507037", {1, 1, 1, 1, 1}, -2);
    RegelLauf lauf;
    lauf.daten(daten)
        .ungeprueft(beginn, "92233720368547758,07")
        .ungeprueft(zugaenge, "92233720368547758,07")
        .regel(kit_test::SDiff, {1})
        .regel(kit_test::SNeg, {1});
    ASSERT_NO_THROW(lauf.lauf());
    EXPECT_THAT(lauf.befunde(), IsEmpty());
}

}  // namespace
}  // namespace test
}  // namespace mirt_q35_2022
