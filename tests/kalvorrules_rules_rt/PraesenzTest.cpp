// The three-valued result, the presence tests and the structure tests.

#include "tests/kalvorrules_rules_rt/Hilfen.h"
#include "tests/kalvorrules_rules_rt/Regelumgebung.h"

#include "kalvorrules/runtime/RuntimeData.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kalvorrules_48_0 {
namespace {

using test::feld;
using test::liste;
constexpr ValidationResult T = ValidationResult::True;
constexpr ValidationResult U = ValidationResult::Undecided;
constexpr ValidationResult F = ValidationResult::False;

// The values are listed as True, Undecided, False. In that order oder yields the entry with the
// smaller index and und the one with the larger: Undecided and False give Undecided for oder,
// False for und.
TEST(ValidationResult, OderUndUndUngueltigeCodes) {
    const ValidationResult werte[] = {T, U, F};
    const ValidationResult oder[3][3] = {{T, T, T}, {T, U, U}, {T, U, F}};
    const ValidationResult und[3][3] = {{T, U, F}, {U, U, F}, {F, F, F}};
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(werte[a].oder(werte[b]), oder[a][b]) << a << b;
            EXPECT_EQ(werte[a].und(werte[b]), und[a][b]) << a << b;
        }
    }
    // The answers are the constants or the object itself, never new values.
    EXPECT_EQ(&T.oder(F), &T);
    // U is a copy of ValidationResult::Undecided, so the equal address shows that the receiver
    // itself came back and not the constant.
    EXPECT_EQ(&U.und(T), &U);
    // 3 is none of the three codes. Each constant is the receiver in turn, so T.oder(drei) and
    // F.und(drei) must throw too, although the receiver alone would settle the result.
    const ValidationResult drei(3);
    for (const ValidationResult& a : werte) {
        EXPECT_THROW(a.oder(drei), std::invalid_argument);
        EXPECT_THROW(a.und(drei), std::invalid_argument);
    }
    // Without a throw no expectation would run here; the loop above already requires it for this
    // call, so this block only pins the message.
    try {
        T.und(drei);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid validation result type.");
    }
}

// Each test starts from the same stored data, but the controller exists only after the test calls
// u.lade(). The references cover the three states of an instance: a value, addressable and empty,
// not addressable.
class Praesenz : public ::testing::Test {
protected:
    void SetUp() override {
        u.lauf.wert("E6000016", {1, 1, 1}, "Text");
        u.lauf.wert("E6000602", {1, 1, 1}, "310");
        u.lauf.fehler("E6000018", {1, 1, 1});
        // Rows 1 and 3 of E9000001, row 2 missing.
        u.lauf.wert("E9000001", {1, 1, 1}, "5");
        u.lauf.wert("E9000001", {1, 1, 3}, "7");
    }
    const FeldReferenz gegeben = feld("E6000016", {{1, 1}, {1, 1}, {1, 1}});
    const FeldReferenz gegeben2 = feld("E6000602", {{1, 1}, {1, 1}, {1, 1}});
    // Empty only because SetUp stores nothing under E6000017; a value there would change several
    // rows of the table below.
    const FeldReferenz leer = feld("E6000017", {{1, 1}, {1, 1}, {1, 1}});
    const FeldReferenz fehlerhaft = feld("E6000018", {{1, 1}, {1, 1}, {1, 1}});
    static FeldReferenz zeilen(int von, int bis) { return feld("E9000001", {{1, 1}, {1, 1}, {von, bis}}); }
    test::Regelumgebung u;
};

TEST_F(Praesenz, EinzelneInstanzen) {
    const test::TestController& rc = u.lade();
    const IterationState s;
    // The initialisers are positional and the seven results share one type, so swapped columns
    // would still compile.
    struct Fall {
        const char* name;
        std::vector<FeldReferenz> refs;
        ValidationResult alle, hat, isLeer, einerLeer, nichtGemeinsam, mehrAlsEiner, nichtGenauEiner;
    };
    // One value is enough for hatWert, while one instance that is empty or not addressable makes
    // alleHabenWert False. isLeer needs each instance addressable and empty, so {leer, fehlerhaft}
    // gives False, whereas einerIstLeer is Undecided as soon as one is empty.
    // nichtGemeinsamAngegeben needs a value next to an empty field; next to a formal error it
    // gives False.
    const Fall faelle[] = {
        {"leere Liste", {}, T, F, U, F, F, F, U},
        {"gegeben", {gegeben}, T, T, F, F, F, F, F},
        {"leer", {leer}, F, F, U, U, F, F, U},
        {"nicht adressierbar", {fehlerhaft}, F, F, F, F, F, F, F},
        {"gegeben und leer", {gegeben, leer}, F, T, F, U, U, F, F},
        {"gegeben und nicht adressierbar", {gegeben, fehlerhaft}, F, T, F, F, F, F, F},
        {"leer und nicht adressierbar", {leer, fehlerhaft}, F, F, F, U, F, F, F},
        {"zwei gegeben", {gegeben, gegeben2}, T, T, F, F, F, T, T},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(rc.alleHabenWert(s, f.refs), f.alle) << f.name;
        EXPECT_EQ(rc.alleHabenWert2(s, f.refs), f.alle) << f.name;
        EXPECT_EQ(rc.hatWert(s, f.refs), f.hat) << f.name;
        EXPECT_EQ(rc.hatWert2(s, f.refs), f.hat) << f.name;
        // Has no column of its own: it must be true just where hatWert is False.
        EXPECT_EQ(rc.keinerHatWert(s, f.refs), f.hat == F) << f.name;
        EXPECT_EQ(rc.isLeer(s, f.refs), f.isLeer) << f.name;
        EXPECT_EQ(rc.isLeer2(s, f.refs), f.isLeer) << f.name;
        EXPECT_EQ(rc.einerIstLeer(s, f.refs), f.einerLeer) << f.name;
        EXPECT_EQ(rc.einerIstLeer2(s, f.refs), f.einerLeer) << f.name;
        EXPECT_EQ(rc.mindestensEinerLeer(s, f.refs), f.einerLeer) << f.name;
        EXPECT_EQ(rc.nichtGemeinsamAngegeben(s, f.refs), f.nichtGemeinsam) << f.name;
        EXPECT_EQ(rc.nichtGemeinsamAngegeben2(s, f.refs), f.nichtGemeinsam) << f.name;
        EXPECT_EQ(rc.mehrAlsEinerHatWert(s, f.refs), f.mehrAlsEiner) << f.name;
        EXPECT_EQ(rc.nichtGenauEinerAngegeben(s, f.refs), f.nichtGenauEiner) << f.name;
    }
    // State of an instance.
    EXPECT_EQ(rc.pruefeFeldinstanz(RtInternalIdentifier("E6000016", {1, 1, 1}, -2), false), 0);
    EXPECT_EQ(rc.pruefeFeldinstanz(RtInternalIdentifier("E6000017", {1, 1, 1}, -2), false), 1);
    EXPECT_EQ(rc.pruefeFeldinstanz(RtInternalIdentifier("E6000018", {1, 1, 1}, -2), true), 2);
}

TEST_F(Praesenz, BereicheMitFehlendenZeilen) {
    const test::TestController& rc = u.lade();
    const IterationState s;
    // The clipped expectations below hold only for this maximum, so another one stops the test
    // here.
    ASSERT_EQ(u.lauf.daten().getMaxZeile(), 3);
    // Unclipped: the missing row 2 decides; so do rows past the data.
    EXPECT_EQ(rc.alleHabenWert(s, {zeilen(1, 3)}), F);
    EXPECT_EQ(rc.alleHabenWert(s, {zeilen(1, 1)}), T);
    EXPECT_EQ(rc.einerIstLeer(s, {zeilen(1, 99)}), U);
    EXPECT_EQ(rc.einerIstLeer(s, {zeilen(3, 3)}), F);
    EXPECT_EQ(rc.nichtGemeinsamAngegeben(s, {zeilen(1, 2)}), U);
    // Clipped to the largest row: (5, 99) keeps only row 5, which is empty.
    EXPECT_EQ(rc.hatWert(s, {zeilen(5, 99)}), F);
    EXPECT_EQ(rc.hatWert(s, {zeilen(2, 99)}), T);
    EXPECT_EQ(rc.mehrAlsEinerHatWert(s, {zeilen(1, 99)}), T);
    // Clipping leaves rows 2 and 3, and only row 3 holds a value.
    EXPECT_EQ(rc.mehrAlsEinerHatWert(s, {zeilen(2, 99)}), F);
    // The start lies past the largest row, yet row 4 stays in the range and is empty.
    EXPECT_EQ(rc.isLeer(s, {zeilen(4, 99)}), U);
    EXPECT_EQ(rc.isLeer(s, {zeilen(2, 2)}), U);
    EXPECT_EQ(rc.isLeer(s, {zeilen(2, 3)}), F);
    // A row from the state.
    const FeldReferenz aktuell = feld("E9000001", {{1, 1}, {1, 1}, {-1, -1}});
    // The -1 is filled from the state. Position 0 of its vector is the Usb, so the third layer
    // takes position 3: row 3 here, which has a value, and row 2 on the next line, which has none.
    EXPECT_EQ(rc.hatWert(IterationState(IndexVektor{-2, 1, 1, 3}), {aktuell}), T);
    EXPECT_EQ(rc.isLeer(IterationState(IndexVektor{-2, 1, 1, 2}), {aktuell}), U);
}

// Participant 7 has no data at all, which counts as empty and not as unaddressable; otherwise
// isLeer would be False, as it is for a formal error.
TEST_F(Praesenz, AbwesendeGruppeIstAdressierbarUndLeer) {
    const test::TestController& rc = u.lade();
    const std::vector<FeldReferenz> teilnehmer = {feld("E6300001", {{7, 7}, {1, 1}, {1, 1}})};
    EXPECT_EQ(rc.alleHabenWert(IterationState(), teilnehmer), F);
    EXPECT_EQ(rc.isLeer(IterationState(), teilnehmer), U);
    EXPECT_EQ(rc.hatWert(IterationState(), teilnehmer), F);
}

class Struktur : public ::testing::Test {
protected:
    test::Regelumgebung u;
};

// Participant 1 holds key 17 and participant 2 key 4; SZ has entries under Usb 1 and 3. The
// arguments are the group, the context number and the Usb, in that order.
TEST_F(Struktur, PruefeZeilenSchrittFuerSchritt) {
    u.lauf.wert("E6000016", {1, 1, 1}, "x");
    u.lauf.wert("E6100001", {1, 1}, "1", 1);
    u.lauf.wert("E6100001", {1, 1}, "1", 3);
    u.lauf.wert("Beteiligter_2", {1, 1}, "17");
    u.lauf.wert("Beteiligter_2", {2, 1}, "4");
    u.lauf.wert("E6300001", {2, 1, 1}, "B");
    const test::TestController& rc = u.lade();
    const IterationState s;
    const SemanticIndexTemplate ohne;
    // 1. No table for the group.
    EXPECT_EQ(rc.pruefeZeilen("ER", 0, 0, s, ohne), F);
    // Even 0 and 0 fail for ER, so the missing table has to be decided before step 2, which
    // accepts them.
    EXPECT_EQ(rc.pruefeGruppe("ER", 0, 0), F);
    // 2. Both 0.
    EXPECT_EQ(rc.pruefeZeilen("UBAR", 0, 0, s, ohne), T);
    EXPECT_EQ(rc.pruefeGruppe("SE", 0, 0), T);
    // 3. Context number 0: the Usb must have an entry.
    EXPECT_EQ(rc.pruefeZeilen("SZ", 0, 3, s, ohne), T);
    EXPECT_EQ(rc.pruefeZeilen("SZ", 0, 2, s, ohne), F);
    // 4. Both given: the context number under that Usb.
    EXPECT_EQ(rc.pruefeZeilen("SE", 2, -2, s, ohne), T);
    EXPECT_EQ(rc.pruefeZeilen("SE", 3, -2, s, ohne), F);
    EXPECT_EQ(rc.pruefeZeilen("SE", 1, 4, s, ohne), F);
    EXPECT_EQ(rc.pruefeZeilen("UBAR", 1, -2, s, test::gruppe("/UBAR", {{1, 1}})), T);
    // ... -6 through the state's key, -4 through the template.
    EXPECT_EQ(rc.pruefeZeilen("SE", -6, -2, IterationState(IndexVektor{-2, -6}, "4"), ohne), T);
    // No participant carries key 5; key 4 on the line above leads to participant 2.
    EXPECT_EQ(rc.pruefeZeilen("SE", -6, -2, IterationState(IndexVektor{-2, -6}, "5"), ohne), F);
    EXPECT_EQ(rc.pruefeZeilen("SE", -4, -2, s, SemanticIndexTemplate(SemanticIndexSpec(std::string("17")))), T);
    EXPECT_EQ(rc.bestimmeKontextnummer("SE", -4, s, SemanticIndexTemplate(SemanticIndexSpec(std::string("4")))), 2);
    // A key that matches no participant yields -5, while -4 without a key in the template and -6
    // without one in the state come back unchanged.
    EXPECT_EQ(rc.bestimmeKontextnummer("SE", -4, s, SemanticIndexTemplate(SemanticIndexSpec(std::string("9")))), -5);
    EXPECT_EQ(rc.bestimmeKontextnummer("SE", -4, s, ohne), -4);
    EXPECT_EQ(rc.bestimmeKontextnummer("SE", -6, s, ohne), -6);
    EXPECT_EQ(rc.bestimmeKontextnummer("SE", 7, s, ohne), 7);
    // 5. Usb 0: any entry with that context number.
    EXPECT_EQ(rc.pruefeZeilen("SZ", 1, 0, s, ohne), T);
    // Both stored SZ entries have context number 1, so 2 is found under no Usb.
    EXPECT_EQ(rc.pruefeZeilen("SZ", 2, 0, s, ohne), F);
}

TEST_F(Struktur, PruefeIndexGueltig) {
    u.lauf.wert("E6000016", {1, 1, 1}, "x");
    u.lauf.fehler("E6300001", {3, 1, 1});
    test::TestController& rc = u.lade();
    const IterationState s;
    const SemanticIndexTemplate ohne;
    // Present: False. Absent and addressable: Undecided.
    EXPECT_EQ(rc.pruefeIndexGueltig("UBAR", 1, -2, s, test::gruppe("/UBAR", {{1, 1}})), F);
    EXPECT_EQ(rc.pruefeIndexGueltig("SZ", 1, -2, s, ohne), U);
    EXPECT_EQ(rc.pruefeIndexGueltigOhneZustand("SZ", 1, -2, ohne), U);
    // A group instance enclosing a formal error is not addressable strictly.
    EXPECT_EQ(rc.pruefeIndexGueltig("SE", 3, -2, s, ohne), F);
    // No formal error lies under participant 4, so it stays addressable.
    EXPECT_EQ(rc.pruefeIndexGueltig("SE", 4, -2, s, ohne), U);
    // Never anything but False during a partial run.
    rc.setzeMaske({true, true, true});
    // The same call gave Undecided before the mask was set.
    EXPECT_EQ(rc.pruefeIndexGueltig("SZ", 1, -2, s, ohne), F);
}

// Undecided marks a row with a value whose predecessor is empty in both references. Row 3 gives
// False because row 2 holds E9000020, although the value of row 3 itself is in E9000021.
TEST_F(Struktur, ZeilenNichtAufsteigend) {
    u.lauf.wert("E9000020", {1, 2}, "5");
    u.lauf.wert("E9000021", {1, 3}, "c");
    u.lauf.wert("E9000021", {1, 4}, "d");
    u.ausgabe.ein[test::AufzeichnenderLogger::Trace] = true;
    const test::TestController& rc = u.lade();
    const std::vector<FeldReferenz> refs = {feld("E9000020", {{1, 1}, {-1, -1}}), feld("E9000021", {{1, 1}, {-1, -1}})};
    auto at = [](int zeile) { return IterationState(IndexVektor{-2, 1, zeile}); };
    EXPECT_EQ(rc.zeilenNichtAufsteigend(at(1), refs), F);  // row 1 never
    EXPECT_EQ(rc.zeilenNichtAufsteigend(at(2), refs), U);  // row 1 entirely empty
    EXPECT_EQ(rc.zeilenNichtAufsteigend(at(3), refs), F);  // row 2 holds a value
    EXPECT_EQ(rc.zeilenNichtAufsteigend(at(4), refs), F);
    EXPECT_EQ(rc.zeilenNichtAufsteigend(at(5), refs), F);  // row 5 has no value
    // One trace line for each of the five calls, whatever the answer. ASSERT keeps the next line
    // from reading an empty list.
    ASSERT_EQ(u.ausgabe.zeilen.size(), 5u);
    EXPECT_EQ(u.ausgabe.zeilen[0].second, "zeilenNichtAufsteigend");
}

TEST_F(Struktur, LueckenInZeilenUndUnterbereichen) {
    u.lauf.wert("E6100001", {1, 1}, "1", 1);
    u.lauf.wert("E6100001", {1, 1}, "1", 3);
    u.lauf.wert("Beteiligter_2", {1, 1}, "1");
    u.lauf.wert("Beteiligter_2", {2, 1}, "2");
    u.lauf.wert("Beteiligter_4", {1, 1}, "1");
    u.lauf.wert("Beteiligter_4", {3, 1}, "2");
    u.lauf.wert("E9000020", {1, 1}, "1");
    u.lauf.wert("E9000020", {1, 2}, "1");
    u.lauf.wert("E9000021", {1, 4}, "x");
    u.lauf.fehler("E9000021", {1, 5});
    test::TestController& rc = u.lade();
    EXPECT_EQ(rc.zeileLueckenhaft("SE", -2), F);
    EXPECT_EQ(rc.zeileLueckenhaft("ER", -2), U);
    // Nothing is stored for ER under Usb 5, and without entries there is no gap.
    EXPECT_EQ(rc.zeileLueckenhaft("ER", 5), F);
    EXPECT_EQ(rc.zeilenLueckenhaft("XX"), F);
    const IterationState s;
    const FeldReferenz spalte = feld("E9000020", {{1, 1}, {1, 9}});
    // Here Undecided stands for numbers without a gap. Rows 1 and 2 are filled, and the empty rows
    // 3 to 9 behind them do not count as one.
    EXPECT_EQ(rc.zeilennummernLueckenlos(s, {spalte}), U);
    EXPECT_EQ(rc.zeilennummernLueckenlos(s, {spalte, feld("E9000021", {{1, 1}, {1, 4}})}), F);  // row 3 missing
    EXPECT_EQ(rc.zeilennummernLueckenlos(s, {feld("E9000021", {{1, 1}, {1, 9}})}), F);          // row 5 not addressable
    EXPECT_EQ(rc.zeilennummernLueckenlos(s, {spalte, feld("E9000021", {{1, 1}, {1, 9}})}), F);
    rc.setzeMaske({true, true});
    EXPECT_EQ(rc.zeileLueckenhaft("ER", -2), F);
}

// The internal numbers 1 and 2 have no gap in either pass, so the Undecided for SZ can only come
// from the registered external numbers 1 and 3.
TEST(StrukturUsb, ExterneUnterbereichsnummern) {
    for (const bool luecke : {false, true}) {
        test::Regelumgebung u;
        // Internal numbers 1 and 2; externally 1 and 2, or 1 and 3.
        u.lauf.wert("E6100001", {1, 1}, "1", 1);
        u.lauf.wert("E6100001", {1, 1}, "1", 2);
        RuntimeData& d = u.lauf.lade();
        for (const int usb : {1, luecke ? 3 : 2}) {
            d.getIndexAbbildung().registerSubArea(RtInternalIdentifier("E6100001", {1, 1}, usb), "1");
        }
        // This loads a second time through lauf.lade(), so the test relies on the numbers
        // registered through d still being in the data the controller gets.
        test::TestController& rc = u.lade();
        EXPECT_EQ(rc.zeilenLueckenhaft("SZ"), luecke ? U : F) << luecke;
        EXPECT_EQ(rc.zeilenLueckenhaft("SE"), F);
        rc.setzeMaske({true});
        EXPECT_EQ(rc.zeilenLueckenhaft("SZ"), F);
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
