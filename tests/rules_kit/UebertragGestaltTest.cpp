// TRANSFER and NONZERO_THEN_EMPTY in the participant shapes over the real
// engine and form: the references take the tuple's participant (GROUP) or
// the key's instance in each appendix (KEYED), the key-field step WITH_KEY
// and the summed source SOURCE_PLUS.

#include "rules/frame/Familien.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022 {

#define T_KEY(NAME) "/SE/Test/" #NAME
// Keyed: SE line 24 against AVSE line 12, SE line 31 against AVSE lines 7 + 16.
RULE_TRANSFER(KAbweichung, T_KEY(KAbweichung), 0, "E6302001", "95001", "abweichend", KEYED(6, "/AVSE", "/SE"), DIFFER,
              SOURCE_FIELD("E6507227"), WITH_KEY("Beteiligter_2"))
RULE_TRANSFER(KQuelleOhneZiel, T_KEY(KQuelleOhneZiel), 0, "E6302001", "95002", "nur Quelle", KEYED(6, "/AVSE", "/SE"),
              SOURCE_ONLY, SOURCE_FIELD("E6507227"))
RULE_TRANSFER(KQuelleOhneZielMitSchluessel, T_KEY(KQuelleOhneZielMitSchluessel), 0, "E6302001", "95003",
              "nur Quelle, Schluessel", KEYED(6, "/AVSE", "/SE"), SOURCE_ONLY, SOURCE_FIELD("E6507227"),
              WITH_KEY("Beteiligter_2"))
RULE_TRANSFER(KPlusAbweichung, T_KEY(KPlusAbweichung), 0, "E6302201", "95004", "Summe abweichend",
              KEYED(6, "/AVSE", "/SE"), DIFFER, SOURCE_PLUS("E6507045", "E6507371"), WITH_KEY("Beteiligter_2"))
RULE_TRANSFER(KPlusZielOhneQuelle, T_KEY(KPlusZielOhneQuelle), 0, "E6302201", "95005", "Ziel ohne Summanden",
              KEYED(6, "/AVSE", "/SE"), TARGET_ONLY, SOURCE_PLUS("E6507045", "E6507371"))
// Per participant: line 16 against the reserves total, line 17 against two items.
RULE_TRANSFER(GZielOhneQuelle, T_KEY(GZielOhneQuelle), 0, "E6301101", "95006", "Ziel ohne Quelle", GROUP(6),
              TARGET_ONLY, SOURCE_FIELD("E6306302"))
RULE_NONZERO_THEN_EMPTY(GWertOhnePosten, T_KEY(GWertOhnePosten), 0, "E6301201", "95007", "Wert ohne Posten", GROUP(6),
                        "E6301201", UNGLEICH, EMPTY("E6300010", "E6301101"))
#undef T_KEY

namespace test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string feld(const char* name, const char* wert) {
    return wert == nullptr ? std::string() : "<" + std::string(name) + ">" + wert + "</" + name + ">";
}

// An SE with its key and the fields of lines 10 (E6300010), 16, 17, 24, 31
// and the reserves total; null leaves a field out.
struct Se {
    const char* schluessel;
    const char* zeile10 = nullptr;
    const char* zeile16 = nullptr;
    const char* zeile17 = nullptr;
    const char* zeile24 = nullptr;
    const char* zeile31 = nullptr;
    const char* reserven = nullptr;
};

std::string se(const Se& s) {
    std::string bein;
    if (s.zeile10 != nullptr) bein += "<Dienst_an_Ges><Sum>" + feld("E6300010", s.zeile10) + "</Sum></Dienst_an_Ges>";
    if (s.zeile16 != nullptr)
        bein += "<Ruecklagen_Ausgleichsposten>" + feld("E6301101", s.zeile16) + "</Ruecklagen_Ausgleichsposten>";
    if (s.zeile17 != nullptr) bein += "<GesamtSum>" + feld("E6301201", s.zeile17) + "</GesamtSum>";
    std::string baus;
    if (s.zeile24 != nullptr) baus += "<AfA>" + feld("E6302001", s.zeile24) + "</AfA>";
    if (s.zeile31 != nullptr) baus += "<Sonderabschr>" + feld("E6302201", s.zeile31) + "</Sonderabschr>";
    std::string rechnung;
    if (!bein.empty()) rechnung += "<Sonder_BEin>" + bein + "</Sonder_BEin>";
    if (!baus.empty()) rechnung += "<Sonder_BAus>" + baus + "</Sonder_BAus>";
    if (s.reserven != nullptr) {
        rechnung += "<Erg_Angabe><Rueckl_stille_Reserve><Aufloesung><GesamtSum>" + feld("E6306302", s.reserven) +
                    "</GesamtSum></Aufloesung></Rueckl_stille_Reserve></Erg_Angabe>";
    }
    return "<SE><Beteiligter>" + std::string(s.schluessel) + "</Beteiligter><Bet><E6300001>B" + s.schluessel +
           "</E6300001></Bet>" + (rechnung.empty() ? "" : "<Sonderberechnung>" + rechnung + "</Sonderberechnung>") +
           "</SE>";
}

// An AVSE with its key and lines 7 (E6507045), 12 (E6507227) and 16 (E6507371).
std::string avse(const char* schluessel, const char* zeile7, const char* zeile12, const char* zeile16) {
    std::string s = "<AVSE><Beteiligter>" + std::string(schluessel) + "</Beteiligter><Bet><E6500001>B" + schluessel +
                    "</E6500001></Bet>";
    if (zeile7 != nullptr)
        s += "<Grundstueck><Gebaeude><Sum>" + feld("E6507045", zeile7) + "</Sum></Gebaeude></Grundstueck>";
    if (zeile12 != nullptr) s += "<Immaterielle_WG><Sum>" + feld("E6507227", zeile12) + "</Sum></Immaterielle_WG>";
    if (zeile16 != nullptr)
        s += "<Bewegliche_WG><GesamtSum>" + feld("E6507371", zeile16) + "</GesamtSum></Bewegliche_WG>";
    return s + "</AVSE>";
}

std::vector<std::string> befunde(const RegelLauf& lauf) { return kurz(lauf.befunde()); }

TEST(UebertragGestaltTest, SchluesselFindetDieInstanzJederAnlage) {
    // SE 1 keyed 2, SE 2 keyed 1; AVSE 1 keyed 1 (line 12 one cent above SE 2's
    // line 24), AVSE 2 keyed 3 (only AVSE has key 3).
    Se a{"2"};
    a.zeile24 = "100,00";
    Se b{"1"};
    b.zeile24 = "50,00";
    RegelLauf lauf;
    lauf.daten(se(a) + se(b) + avse("1", nullptr, "50,01", nullptr) + avse("3", nullptr, "7,00", nullptr))
        .regel(KAbweichung, {2})
        .regel(KQuelleOhneZiel)
        .regel(KQuelleOhneZielMitSchluessel)
        .lauf();
    // Key 3 lacks SE: the target there is empty (not found), and the key step is false.
    EXPECT_THAT(befunde(lauf), ElementsAre("Fehler 95001 /SE/Sonderberechnung/Sonder_BAus/AfA/E6302001(2,1,1,1,1)",
                                           "Fehler 95002 /SE/Sonderberechnung/Sonder_BAus/AfA/E6302001(-5,1,1,1,1)"));
}

TEST(UebertragGestaltTest, SummeZweierFelderAlsQuelle) {
    struct Fall {
        const char* name;
        const char* zeile31;
        const char* zeile7;
        const char* zeile16;
        std::vector<std::string> erwartet;
    };
    const std::string anker = "/SE/Sonderberechnung/Sonder_BAus/Sonderabschr/E6302201(1,1,1,1,1)";
    const Fall faelle[] = {
        {"ein Summand leer, gleich", "500,00", nullptr, "500,00", {}},
        {"ein Summand leer, 100 darunter", "500,00", nullptr, "400,00", {"Fehler 95004 " + anker}},
        {"beide Summanden", "500,00", "200,00", "300,00", {}},
        {"beide einen Cent darunter", "500,00", "200,00", "299,99", {"Fehler 95004 " + anker}},
        {"ohne Summanden", "500,00", nullptr, nullptr, {"Fehler 95005 " + anker}},
        {"Summand 0 ist vorhanden", "0,00", "0,00", nullptr, {}},
        {"ohne Ziel", nullptr, "1,00", "1,00", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Se s{"4"};
        s.zeile31 = f.zeile31;
        RegelLauf lauf;
        lauf.daten(se(s) + avse("4", f.zeile7, nullptr, f.zeile16))
            .regel(KPlusAbweichung)
            .regel(KPlusZielOhneQuelle)
            .lauf();
        EXPECT_EQ(befunde(lauf), f.erwartet);
    }
}

TEST(UebertragGestaltTest, GruppeNimmtDenBeteiligtenDesTupels) {
    // Participant 1: line 16 without the reserves total (line 16 is line 17's
    // item); 2: both given; 3: line 16 alone, line 17 0,00.
    Se eins{"9"};
    eins.zeile16 = "5,00";
    eins.zeile17 = "5,00";
    Se zwei{"8"};
    zwei.zeile16 = "5,00";
    zwei.zeile17 = "5,00";
    zwei.reserven = "5,00";
    Se drei{"7"};
    drei.zeile16 = "0,00";
    drei.zeile17 = "0,00";
    const std::string daten = se(eins) + se(zwei) + se(drei);
    const std::string z16 = "/SE/Sonderberechnung/Sonder_BEin/Ruecklagen_Ausgleichsposten/E6301101";
    const std::string z17 = "/SE/Sonderberechnung/Sonder_BEin/GesamtSum/E6301201";
    RegelLauf alle;
    alle.daten(daten).regel(GZielOhneQuelle).regel(GWertOhnePosten).lauf();
    EXPECT_THAT(befunde(alle),
                ElementsAre("Fehler 95006 " + z16 + "(1,1,1,1,1)", "Fehler 95006 " + z16 + "(3,1,1,1,1)"));
    // Line 17 of participant 1 alone holds no item: its own line 16 counts, not another's.
    Se ohne{"6"};
    ohne.zeile17 = "5,00";
    RegelLauf zweiter;
    zweiter.daten(se(zwei) + se(ohne)).regel(GWertOhnePosten).lauf();
    EXPECT_THAT(befunde(zweiter), ElementsAre("Fehler 95007 " + z17 + "(2,1,1,1,1)"));
    // A restriction names one participant.
    RegelLauf dritter;
    dritter.daten(daten).regel(GZielOhneQuelle, {3}).regel(GWertOhnePosten, {2}).lauf();
    EXPECT_THAT(befunde(dritter), ElementsAre("Fehler 95006 " + z16 + "(3,1,1,1,1)"));
    RegelLauf darueber;
    darueber.daten(daten).regel(GZielOhneQuelle, {4}).lauf();
    EXPECT_THAT(befunde(darueber), IsEmpty());
}

}  // namespace
}  // namespace test
}  // namespace mirt_q35_2022
