// The families of the rule kit over the real engine and form: fixture rows
// of the transfer family with a list and a single source, the set steps of
// the presence chain, and the comparison of PRESENCE_COMPARE, each on
// declarations that decide the chain.

#include "rules/frame/Familien.h"
#include "tests/rules_harness/RegelLauf.h"
#include "tests/rules_kit/KitDaten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022 {

// Fixture rows, as a section's .def writes them.
#define T_KEY(NAME) "/UBAR/Test/" #NAME
// Six rows cross the three transfer checks with two kinds of source for the same target E6001101:
// a single field, and a list whose members are added up. Codes 91001 to 91003 take the field and
// 91004 to 91006 the list, so one set of amounts can pass against one source and fail against the
// other.
RULE_TRANSFER(TZielFeld, T_KEY(TZielFeld), 0, "E6001101", "91001", "Ziel ohne Quelle", SINGLE(5), TARGET_ONLY,
              SOURCE_FIELD("E6006302"))
RULE_TRANSFER(TQuelleFeld, T_KEY(TQuelleFeld), 0, "E6001101", "91002", "Quelle ohne Ziel", SINGLE(5), SOURCE_ONLY,
              SOURCE_FIELD("E6006302"))
RULE_TRANSFER(TAbweichFeld, T_KEY(TAbweichFeld), 0, "E6001101", "91003", "Abweichung", SINGLE(5), DIFFER,
              SOURCE_FIELD("E6006302"))
RULE_TRANSFER(TZielListe, T_KEY(TZielListe), 0, "E6001101", "91004", "Ziel ohne Quelle", SINGLE(5), TARGET_ONLY,
              SOURCE_LIST("E6005902", "E6005402"))
RULE_TRANSFER(TQuelleListe, T_KEY(TQuelleListe), 0, "E6001101", "91005", "Quelle ohne Ziel", SINGLE(5), SOURCE_ONLY,
              SOURCE_LIST("E6005902", "E6005402"))
RULE_TRANSFER(TAbweichListe, T_KEY(TAbweichListe), 0, "E6001101", "91006", "Abweichung", SINGLE(5), DIFFER,
              SOURCE_LIST("E6005902", "E6005402"))

RULE_PRESENCE_CHAIN(MInKoe, T_KEY(MInKoe), 0, "E6000602", "92001", "in", SINGLE(4),
                    IN(TABLE("E6000602", "Rechtsformgruppe"), "KOE"))
RULE_PRESENCE_CHAIN(MNichtInKoe, T_KEY(MNichtInKoe), 0, "E6000602", "92002", "nicht in", SINGLE(4),
                    NICHT_IN(TABLE("E6000602", "Rechtsformgruppe"), "KOE"))
RULE_PRESENCE_CHAIN(MIn350, T_KEY(MIn350), 0, "E6000602", "92003", "in 350", SINGLE(4), IN("E6000602", "350"))
RULE_PRESENCE_CHAIN(MNichtIn350, T_KEY(MNichtIn350), 0, "E6000602", "92004", "nicht in 350", SINGLE(4),
                    NICHT_IN("E6000602", "350"))
RULE_PRESENCE_CHAIN(MVierSchritte, T_KEY(MVierSchritte), 0, "E6000602", "92005", "vier", SINGLE(4),
                    PRAESENZ(alleHabenWert, "E6000602"), NICHT_IN(TABLE("E6000602", "Rechtsformgruppe"), "TID"),
                    PRAESENZ(alleHabenWert, "E6000017"), IN("E6000017", "Schreinerei"))

// PRESENCE_COMPARE: line 21 (E6001101) against the operand forms over the
// reserve totals E6005902, E6005402 and their grand total E6006302.
RULE_PRESENCE_COMPARE(VZahl, T_KEY(VZahl), 0, "E6001101", "93001", "zahl", SINGLE(5),
                      PRAESENZ(alleHabenWert, "E6001101"), CMP(GROESSER, ZAHL("E6001101"), ZAHL("E6006302")))
RULE_PRESENCE_COMPARE(VLit, T_KEY(VLit), 0, "E6001101", "93002", "lit", SINGLE(5), PRAESENZ(alleHabenWert, "E6001101"),
                      CMP(UNGLEICH, LIT("100.00"), ZAHL("E6001101")))
RULE_PRESENCE_COMPARE(VSumme, T_KEY(VSumme), 0, "E6001101", "93003", "summe", SINGLE(5),
                      PRAESENZ(alleHabenWert, "E6001101"),
                      CMP(KLEINER, ZAHL("E6001101"), SUMME("E6005902", "E6005402")))
RULE_PRESENCE_COMPARE(VFold, T_KEY(VFold), 0, "E6001101", "93004", "fold", SINGLE(5),
                      PRAESENZ(alleHabenWert, "E6001101"),
                      CMP(GROESSER_GLEICH, FOLD("E6006302", MINUS("E6005902"), PLUS(LIT("0.01"))), ZAHL("E6001101")))
// A comparison code the engine refuses: reaching it is an evaluation error.
RULE_PRESENCE_COMPARE(VNieErreicht, T_KEY(VNieErreicht), 0, "E6001101", "93005", "nie", SINGLE(5),
                      PRAESENZ(hatWert, "E6005902"), PRAESENZ(isLeer, "E6005402"), CMP(7, LIT("1"), LIT("2")))
#undef T_KEY

namespace test {
namespace {

// All six transfer rows run on each data set, so an expected list also states which checks stay
// silent. TARGET_ONLY and SOURCE_ONLY decide on whether a value is given, DIFFER on the amounts,
// and DIFFER reports nothing while one side is empty: a lone target of 100,00 gives 91001 and
// 91004, but neither 91003 nor 91006.
TEST(FamilienTest, UebertragMitFeldUndListeAlsQuelle) {
    struct Fall {
        // Used only as the trace label; it does not affect the run.
        const char* name;
        // A null amount means the field is empty, which differs from "0,00": a target of 0,00
        // against an empty list still gives 91004.
        const char* ziel;
        const char* ruecklage;
        const char* ausgleich;
        const char* gesamt;
        Ids erwartet;
    };
    // One filled member is enough for the list to count as given, hence 91005 for a lone 100,00.
    // An empty member adds nothing to the sum: target 60,00 matches 60,00 plus empty, while the
    // single field at 60,01 gives 91003. The amounts one cent apart show that the comparison has
    // no tolerance of a cent.
    const Fall faelle[] = {
        {"beide leer", nullptr, nullptr, nullptr, nullptr, {}},
        {"nur Ziel", "100,00", nullptr, nullptr, nullptr, {"91001", "91004"}},
        {"Ziel und Feld gleich", "100,00", nullptr, nullptr, "100,00", {"91004"}},
        {"Ziel 0 gegen Feld 0", "0,00", nullptr, nullptr, "0,00", {"91004"}},
        {"nur Feld", nullptr, nullptr, nullptr, "100,00", {"91002"}},
        {"nur ein Listenglied", nullptr, nullptr, "100,00", nullptr, {"91005"}},
        {"Liste 60 + 40 gegen 100", "100,00", "60,00", "40,00", "100,00", {}},
        {"Liste 60 + 40,01 gegen 100", "100,00", "60,00", "40,01", "100,00", {"91006"}},
        {"Liste mit leerem Glied", "60,00", "60,00", nullptr, "60,01", {"91003"}},
        {"Feld einen Cent darunter", "100,00", "99,99", nullptr, "99,99", {"91003", "91006"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new run for each case keeps the rows and findings of the previous case out of this
        // one.
        RegelLauf lauf;
        lauf.daten(daten(f.ziel, f.ruecklage, f.ausgleich, f.gesamt));
        // The rows are registered in the order of their codes, which is also the order of the
        // expected lists.
        for (RuleFn r : {TZielFeld, TQuelleFeld, TAbweichFeld, TZielListe, TQuelleListe, TAbweichListe}) {
            lauf.regel(r);
        }
        lauf.lauf();
        EXPECT_EQ(ids(lauf), f.erwartet);
    }
}

// Each set step is tested with its negation, once on the field's own value and once on the group
// the table gives for it. 350 falls in KOE and 210 does not, so the two ways agree here. The
// four-step row adds a second field to the chain.
TEST(FamilienTest, MengenschritteDirektUndUeberDieTabelle) {
    struct Fall {
        const char* rechtsform;
        // 92005 separates 210 from 140: both lie outside KOE and differ from 350, but 140 belongs
        // to the group TID, so the second step of MVierSchritte ends the chain.
        Ids erwartet;
    };
    // Empty: no value is in a set and none is outside it.
    const Fall faelle[] = {
        {nullptr, {}},
        {"350", {"92001", "92003", "92005"}},
        {"210", {"92002", "92004", "92005"}},
        {"140", {"92002", "92004"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.rechtsform == nullptr ? "leer" : f.rechtsform);
        RegelLauf lauf;
        // The last argument satisfies the final two steps of MVierSchritte in every case, so only
        // the legal form decides whether 92005 appears.
        lauf.daten(daten(nullptr, nullptr, nullptr, nullptr, f.rechtsform, "Schreinerei"));
        for (RuleFn r : {MInKoe, MNichtInKoe, MIn350, MNichtIn350, MVierSchritte}) {
            lauf.regel(r);
        }
        lauf.lauf();
        EXPECT_EQ(ids(lauf), f.erwartet);
    }
}

TEST(FamilienTest, PraesenzvergleichUeberAlleOperandformen) {
    struct Fall {
        const char* name;
        const char* zeile21;
        const char* ruecklage;
        const char* ausgleich;
        const char* gesamt;
        Ids erwartet;
    };
    // 93001: line 21 > E6006302; 93002: 100.00 != line 21; 93003: line 21 <
    // E6005902 + E6005402; 93004: E6006302 - E6005902 + 0.01 >= line 21.
    const Fall faelle[] = {
        {"gleich", "100,00", "60,00", "40,00", "100,00", {}},
        {"ein Cent darueber", "100,01", "60,00", "40,00", "100,00", {"93001", "93002"}},
        {"ein Cent darunter", "99,99", "60,00", "40,00", "100,00", {"93002", "93003"}},
        {"leere Operanden zaehlen 0", "100,00", nullptr, nullptr, nullptr, {"93001"}},
        {"ohne Zeile 21 nichts", nullptr, "60,00", "40,00", "100,00", {}},
        {"Faltung knapp", "40,01", "60,00", nullptr, "100,00", {"93002", "93003", "93004"}},
        {"Faltung einen Cent zu wenig", "40,02", "60,00", nullptr, "100,00", {"93002", "93003"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        RegelLauf lauf;
        lauf.daten(daten(f.zeile21, f.ruecklage, f.ausgleich, f.gesamt));
        for (RuleFn r : {VZahl, VLit, VSumme, VFold}) {
            lauf.regel(r);
        }
        lauf.lauf();
        EXPECT_EQ(ids(lauf), f.erwartet);
    }
}

TEST(FamilienTest, EinSchrittMitZweiBeendetDasTupelVorDemVergleich) {
    // The comparison's code is refused by the engine; a 2 before it means the
    // comparison is never made, reaching it gives the evaluation error.
    RegelLauf still;
    // E6005402 holds 40,00, so the isLeer step is not met and the chain stops there.
    still.daten(daten(nullptr, "60,00", "40,00", nullptr)).regel(VNieErreicht).lauf();
    EXPECT_EQ(ids(still), Ids{});

    RegelLauf erreicht;
    // With E6005402 empty both presence steps hold and the chain goes on to the comparison with
    // code 7.
    erreicht.daten(daten(nullptr, "60,00", nullptr, nullptr)).regel(VNieErreicht).lauf();
    // ASSERT rather than EXPECT, because back() below needs at least one finding. The evaluation
    // error is reported under the code of the row that failed.
    ASSERT_EQ(ids(erreicht), Ids{"93005"});
    EXPECT_EQ(erreicht.befunde().back().text,
              "Es trat ein Fehler beim Auswerten der Datenprüfung auf: "
              "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>");
    // The error is placed at the row's anchor field, although that field is empty here and no step
    // of the row reads it.
    EXPECT_EQ(erreicht.befunde().back().feld, "/UBAR/BEin/Weitere_Angabe/E6001101");
}

}  // namespace
}  // namespace test
}  // namespace mirt_q35_2022
