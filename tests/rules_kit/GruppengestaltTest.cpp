// The presence families and TOTAL_RECONCILE in the participant shapes of SE:
// a reference into the anchor's data group takes the tuple's participant
// (and, in GROUP_ROWS, the tuple's row), a reference into the main form
// stays at its single instance, a reference named twice is built once, and a
// comparison folds up to 24 terms. Fixture rows on SE fields, run through the engine over
// participants by position, with AVSE instances beyond the last SE one.

#include "rules/frame/Familien.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022 {
namespace kit_test {

// Line 89 missing in an SE instance that exists.
RULE_PRESENCE_CHAIN(GVorhanden, "/SE/Test/GVorhanden", 0, "E6306801", "94001", "vorhanden", GROUP(6),
                    GROUP_PRESENT("SE"), PRAESENZ(isLeer, "E6306801"))
// Three fields of a row not given together.
RULE_PRESENCE_CHAIN(GZeile, "/SE/Test/Einz/GZeile", 0, "E6306906", "94002", "zeile", GROUP_ROWS(7, 5),
                    PRAESENZ(nichtGemeinsamAngegeben, "E6306906", "E6306907", "E6306909"))
// Lines 78/81 of the participant against the main form's legal-form group.
RULE_PRESENCE_CHAIN(GHauptformular, "/SE/Test/GHauptformular", 0, "E6307205", "94003", "haupt", GROUP(6),
                    PRAESENZ(hatWert, "E6307205", "E6307208"), PRAESENZ(alleHabenWert, "E6000602"),
                    IN(TABLE("E6000602", "Rechtsformgruppe"), "KOE"))
RULE_TOTAL_RECONCILE(GSumme, "/SE/Test/GSumme", 0, "E6307202", "94004", "summe", GROUP(6), "E6307202",
                     PARTS("E6307002", "E6307102"))
// Line 89 against a fold that names it again (built once) and line 74 - 75.
RULE_PRESENCE_COMPARE(GFaltung, "/SE/Test/GFaltung", 0, "E6306801", "94005", "faltung", GROUP(6),
                      PRAESENZ(alleHabenWert, "E6306801"), PRAESENZ(hatWert, "E6305501", "E6305601"),
                      CMP(UNGLEICH, ZAHL("E6306801"), FOLD("E6305501", MINUS("E6305601"))))

}  // namespace kit_test

namespace test {
namespace {

using namespace regelkit;
using ::testing::ElementsAre;

constexpr bool komponente(const Ref& r, int ebene, int von, int bis) {
    return r.ebenen[ebene].von == von && r.ebenen[ebene].bis == bis;
}

constexpr familie::Kette kHaupt = familie::praesenzkette(
    gestalt::GROUP(6), "E6307205", familie::praesenz(familie::Praesenz::hatWert, "E6307205", "E6307208"),
    familie::praesenz(familie::Praesenz::alleHabenWert, "E6000602"),
    zeile::IN(zeile::TABLE("E6000602", "Rechtsformgruppe"), "KOE"));
// refs: E6307205, E6307208, E6000602, E6000602 through the table.
static_assert(kHaupt.teile.anzahlRefs == 4, "the plain and the table reference are two");
static_assert(komponente(kHaupt.teile.refs[0], 0, -1, -1) && komponente(kHaupt.teile.refs[1], 0, -1, -1),
              "SE fields at the tuple's participant");
static_assert(komponente(kHaupt.teile.refs[2], 0, 1, 1) && komponente(kHaupt.teile.refs[3], 0, 1, 1) &&
                  kHaupt.teile.refs[3].tabelle != nullptr,
              "the main form's field at its single instance, plainly and through the table");

constexpr familie::Kette kGruppe = familie::praesenzkette(gestalt::GROUP(6), "E6306801", familie::gruppenPraesenz("SE"),
                                                          familie::praesenz(familie::Praesenz::isLeer, "E6306801"));
static_assert(!kGruppe.teile.refs[0].feld && komponente(kGruppe.teile.refs[0], 0, -1, -1) &&
                  kGruppe.teile.refs[0].anzahl == 1,
              "the group reference /SE at the tuple's participant");

constexpr familie::Kette kZeile = familie::praesenzkette(
    gestalt::GROUP_ROWS(7, 5), "E6306906",
    familie::praesenz(familie::Praesenz::nichtGemeinsamAngegeben, "E6306906", "E6306907", FELD_ZEILEN("E6306909")));
static_assert(komponente(kZeile.teile.refs[0], 0, -1, -1) && komponente(kZeile.teile.refs[0], 4, -1, -1) &&
                  komponente(kZeile.teile.refs[1], 4, -1, -1),
              "a field of the list at the tuple's participant and row");
static_assert(komponente(kZeile.teile.refs[2], 0, -1, -1) && komponente(kZeile.teile.refs[2], 4, 1, 99),
              "a row range the row wrote stays");

// A main-form list in the rows shape: the list's field at the row, a
// field outside the list as written.
constexpr familie::Kette kHauptZeilen = familie::praesenzkette(
    gestalt::ROWS(6, 4), "E6006403", familie::praesenz(familie::Praesenz::hatWert, "E6006403", "E6006401"));
static_assert(komponente(kHauptZeilen.teile.refs[0], 0, 1, 1) && komponente(kHauptZeilen.teile.refs[0], 3, -1, -1) &&
                  komponente(kHauptZeilen.teile.refs[1], 3, 1, 1),
              "rows shape: the list's row, nothing else");

constexpr familie::Kette kFaltung = familie::praesenzvergleich(
    gestalt::GROUP(6), "E6306801", familie::praesenz(familie::Praesenz::alleHabenWert, "E6306801"),
    zeile::CMP(UNGLEICH, zeile::ZAHL("E6306801"),
               zeile::FOLD("E6305501", zeile::MINUS("E6305601"), zeile::PLUS("E6306801"), "E6305501", "E6305501",
                           "E6305501", "E6305501", "E6305501", "E6305501", "E6305501", "E6305501", "E6305501",
                           "E6305501", "E6305501", "E6305501", "E6305501", "E6305501", "E6305501")));
static_assert(kFaltung.teile.anzahlRefs == 3 && kFaltung.operanden[kFaltung.schritte[1].rechts].anzahl == 18,
              "18 terms over three references");

// SE instance n: the given fields below Ermittlung_Gewinn, in the form's order.
std::string se(int n, const std::string& ermittlung) {
    return "<SE><Beteiligter>" + std::to_string(n) + "</Beteiligter><Sonderberechnung><Ermittlung_Gewinn>" +
           ermittlung + "</Ermittlung_Gewinn></Sonderberechnung></SE>";
}
std::string avse(int n) {
    return "<AVSE><Beteiligter>" + std::to_string(n) + "</Beteiligter><Bet><E6500001>Name</E6500001></Bet></AVSE>";
}
std::string ubar(const char* rechtsform) {
    return std::string("<UBAR><Allg><E6000602>") + rechtsform + "</E6000602></Allg></UBAR>";
}

std::vector<std::string> eigene(const RegelLauf& lauf) {
    std::vector<std::string> aus;
    for (const Befund& b : lauf.befunde())
        if (b.regelId.compare(0, 2, "94") == 0) aus.push_back(kurz(b));
    return aus;
}

const std::string kErmittlung = "/SE/Sonderberechnung/Ermittlung_Gewinn/";

TEST(GruppengestaltTest, JederTeilnehmerLiestSeineFelderDasHauptformularBleibt) {
    // SE 1: lines 74, 75 and 89 consistent, row 2 of line 92 a designation
    // only; SE 2: line 81 and 95 off 93 + 94, no line 89; AVSE up to 3.
    const std::string daten =
        ubar("350") +
        se(1,
           "<Uebertrag><E6305501>100,00</E6305501><E6305601>40,00</E6305601></Uebertrag>"
           "<Korrektur_GuV><E6306801>60,00</E6306801></Korrektur_GuV>"
           "<Teileinkuenfte_P8b><Einz><E6306906>a</E6306906><E6306907>1,00</E6306907><E6306909>1,00</E6306909>"
           "</Einz><Einz><E6306906>b</E6306906></Einz></Teileinkuenfte_P8b>") +
        se(2,
           "<Uebertrag><E6305501>100,00</E6305501></Uebertrag><P3c_4><E6307208>5,00</E6307208></P3c_4>"
           "<Stpfl_GuV><E6307002>10,00</E6307002><E6307102>5,00</E6307102><E6307202>15,01</E6307202></Stpfl_GuV>") +
        avse(1) + avse(2) + avse(3);
    RegelLauf lauf;
    lauf.daten(daten);
    for (RuleFn r :
         {kit_test::GVorhanden, kit_test::GZeile, kit_test::GHauptformular, kit_test::GSumme, kit_test::GFaltung}) {
        lauf.regel(r, {0});
    }
    lauf.lauf();
    EXPECT_THAT(eigene(lauf),
                ElementsAre("Fehler 94001 " + kErmittlung + "Korrektur_GuV/E6306801(2,1,1,1,1)",
                            "Fehler 94002 " + kErmittlung + "Teileinkuenfte_P8b/Einz/E6306906(1,1,1,1,2,1)",
                            "Fehler 94003 " + kErmittlung + "P3a/E6307205(2,1,1,1,1)",
                            "Fehler 94004 " + kErmittlung + "Stpfl_GuV/E6307202(2,1,1,1,1)"));

    // A legal form outside the corporations: the main form is read, not SE's.
    RegelLauf personengesellschaft;
    personengesellschaft.daten(ubar("210") + se(1, "<P3a><E6307205>1,00</E6307205></P3a>"))
        .regel(kit_test::GHauptformular, {0})
        .lauf();
    EXPECT_THAT(eigene(personengesellschaft), ElementsAre());

    // Restricted to participant 2, only its findings; line 89 off 74 - 75 in 1.
    RegelLauf zwei;
    zwei.daten(se(1,
                  "<Uebertrag><E6305501>100,00</E6305501></Uebertrag>"
                  "<Korrektur_GuV><E6306801>99,99</E6306801></Korrektur_GuV>") +
               se(2, "<Stpfl_GuV><E6307202>1,00</E6307202></Stpfl_GuV>"))
        .regel(kit_test::GVorhanden, {2})
        .regel(kit_test::GFaltung, {2})
        .regel(kit_test::GFaltung, {1})
        .lauf();
    EXPECT_THAT(eigene(zwei), ElementsAre("Fehler 94001 " + kErmittlung + "Korrektur_GuV/E6306801(2,1,1,1,1)",
                                          "Fehler 94005 " + kErmittlung + "Korrektur_GuV/E6306801(1,1,1,1,1)"));
}

}  // namespace
}  // namespace test
}  // namespace mirt_q35_2022
