/*
 * Drives the attendant that fills references such as $Name.Wert$ and $#/SE$ in block texts with
 * field values and instance numbers. A context handed to onFormatContext is kept as pending if its
 * text holds a reference, and the next beginDataField rewrites block.text in that same context
 * object. The values come from the fixture's data, the indices and the field id from the variables
 * of the current scope. Besides the resulting text the tests compare the pending count and the
 * logged messages, so the log has to be empty when a test begins.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "PrintFieldsSupport.h"
#include "comp/mirtzok2/print/BlockVariableAttendant.h"

namespace {

using namespace printfields;

class BlockVariableAttendantTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test, so leftovers would break the exact comparisons of
        // messages.
        resetLog();
        feldKontext = s.enter();
        feldKontext->setStringVariable("feld.kennung", "/SE/Bet/E6300001");
    }

    // A null basis leaves the variable kontext unset, which differs from an empty one.
    p2::BaseIntrusivePtr<p2::FormatContext> kontext(const std::string& text, const char* basis = "/SE") {
        p2::BaseIntrusivePtr<p2::FormatContext> fc(new p2::FormatContext);
        fc->setStringVariable("block.text", text);
        if (basis != nullptr) fc->setStringVariable("kontext", basis);
        return fc;
    }
    // The text of one context resolved at the next field.
    std::string resolve(const std::string& text, const char* basis = "/SE") {
        // The pointer is kept here because the result is read from the context after the attendant
        // has dropped it.
        auto fc = kontext(text, basis);
        attendant->onFormatContext(s.state.get(), fc);
        attendant->beginDataField(s.state.get(), nullptr, nullptr);
        return textOf(*fc);
    }
    static std::string textOf(const p2::FormatContext& fc) {
        std::string text;
        fc.getStringVariable("block.text", text);
        return text;
    }
    // Levels count from 0 at the top group: for /SE/Bet/E6300001, level 0 is SE and level 1 is
    // Bet.
    void index(int ebene, int n) { feldKontext->setIntVariable("feld.index." + std::to_string(ebene), n); }

    // Declared before s, which takes its address, and therefore destroyed after it.
    Daten daten;
    State s{&daten};
    p2::BaseIntrusivePtr<p2::FormatStateVariables> feldKontext;
    p2::BaseIntrusivePtr<p2::BlockVariableAttendant> attendant{new p2::BlockVariableAttendant};
};

TEST_F(BlockVariableAttendantTest, OnlyTextsWithAReferenceAreRemembered) {
    // $Name$ lacks "Wert", and the form in braces has no closing dollar sign, so neither is
    // remembered.
    for (const char* text : {"", "Anlage SE", "Betrag in $", "$Name$", "${Beteiligter.Wert}"})
        attendant->onFormatContext(s.state.get(), kontext(text));
    EXPECT_EQ(attendant->getPendingCount(), 0u);
    // Any character before "Wert" makes a reference; only ".Wert" is resolved.
    auto fc = kontext("$aXWert$");
    attendant->onFormatContext(s.state.get(), fc);
    EXPECT_EQ(attendant->getPendingCount(), 1u);
    attendant->beginDataField(s.state.get(), nullptr, nullptr);
    EXPECT_EQ(textOf(*fc), "$aXWert$");
    EXPECT_EQ(attendant->getPendingCount(), 0u);
    EXPECT_TRUE(logLines().empty());
}

// The name is appended to the end of the whole text, not at the reference, and a missing name is
// no error. The pseudo-field is read at {1, 1} although the current participant is 2, because the
// number is already part of its path.
TEST_F(BlockVariableAttendantTest, TheHeadingShowsTheParticipantAndItsName) {
    index(0, 2);
    daten.add("/SE/Beteiligter", "2", {2, 1});
    const std::string heading = "Anlage SE (Beteiligter Nummer $Beteiligter.Wert$)";
    EXPECT_EQ(resolve(heading), "Anlage SE (Beteiligter Nummer 2)");
    daten.add("/_Beteiligter_/2", "Anna J\xc3\xa4ger", {1, 1});
    EXPECT_EQ(resolve(heading), "Anlage SE (Beteiligter Nummer 2) (Anna J\xc3\xa4ger)");
    // The display text of the value is printed and names the pseudo-field.
    daten.anzeige[{"/SE/Beteiligter", "2"}] = "B2";
    daten.add("/_Beteiligter_/B2", "Peter Brandt", {1, 1});
    EXPECT_EQ(resolve(heading), "Anlage SE (Beteiligter Nummer B2) (Peter Brandt)");
    EXPECT_TRUE(logLines().empty());
}

// A has no value, so the replacement stops there and B stays as it is although it has one. In the
// reverse order B is already replaced when A ends the run.
TEST_F(BlockVariableAttendantTest, AnEmptyValueEndsTheValueReferences) {
    daten.add("/SE/B", "b", {1, 1});
    EXPECT_EQ(resolve("$A.Wert$ und $B.Wert$"), "$A.Wert$ und $B.Wert$");
    EXPECT_EQ(logTexts(4),
              std::vector<std::string>{"Kein Wert f\xc3\xbcr Variablenersetzung im Blocktext vorhanden! (/SE/A)"});
    resetLog();
    EXPECT_EQ(resolve("$B.Wert$ und $A.Wert$"), "b und $A.Wert$");
    EXPECT_EQ(logLines().size(), 1u);
}

// The text is searched again after a replacement: [$A.Wert$] becomes [x $B.Wert$ y], then [x b y].
TEST_F(BlockVariableAttendantTest, ANestedReferenceIsReplacedInTurn) {
    daten.add("/SE/A", "x $B.Wert$ y", {1, 1});
    daten.add("/SE/B", "b", {1, 1});
    EXPECT_EQ(resolve("[$A.Wert$]"), "[x b y]");
}

// Each replacement puts the reference back and adds one exclamation mark, so the 100 marks count
// the replacements made before the cap ends the loop.
TEST_F(BlockVariableAttendantTest, ASelfReproducingValueStopsAtTheCap) {
    daten.add("/SE/A", "$A.Wert$!", {1, 1});
    const std::string text = resolve("$A.Wert$ $#/SE$");
    // Value and index references share the cap: the index reference stays.
    EXPECT_EQ(text, "$A.Wert$" + std::string(100, '!') + " $#/SE$");
    EXPECT_EQ(logTexts(3), std::vector<std::string>{
                               "Zu viele Ersetzungen im Blocktext - die restlichen Verweise bleiben unveraendert"});
    // The next context is resolved as usual.
    daten.add("/SE/B", "b", {1, 1});
    // Both kinds work again here, so the count starts anew with a context.
    EXPECT_EQ(resolve("$B.Wert$ $#/SE$"), "b 1");
}

// The boundary of the cap: exactly 100 replacements leave no reference over, and so nothing is
// logged.
TEST_F(BlockVariableAttendantTest, OneHundredReferencesAreAllReplaced) {
    daten.add("/SE/B", "b", {1, 1});
    std::string text;
    for (int i = 0; i < 100; ++i) text += "$B.Wert$";
    EXPECT_EQ(resolve(text), std::string(100, 'b'));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(BlockVariableAttendantTest, IndexReferencesGiveTheInstanceOfTheirGroup) {
    index(0, 3);
    EXPECT_EQ(resolve("Beteiligter $#/SE$ von $#/SE$"), "Beteiligter 3 von 3");
    // The field now lies under /AVSE, outside the group /SE, so there is no instance number to
    // print and the reference stays.
    feldKontext->setStringVariable("feld.kennung", "/AVSE/Bet/E6400001");
    EXPECT_EQ(resolve("Nr. $#/SE$"), "Nr. $#/SE$");
    EXPECT_EQ(logTexts(4), std::vector<std::string>{"Indexkontext im Feld passt nicht zum Blockkontext (/SE)"});
    feldKontext->setStringVariable("feld.kennung", "/SE/Bet/E6300001");
    // A level without an index variable counts as instance 1.
    feldKontext->removeVariable("feld.index.0");
    EXPECT_EQ(resolve("Nr. $#/SE$"), "Nr. 1");
    // A deeper group reads the index of its own level.
    index(1, 4);
    EXPECT_EQ(resolve("$#/SE/Bet$"), "4");
}

// A leading slash makes a name absolute; other names are put below the context. Group levels take
// the field's indices by position, even in another form, while the last level stays 1:
// /UBAR/Allg/E6000011 is read at {2, 3, 1}, and /SE/Name at {2, 1} although level 1 holds 3.
TEST_F(BlockVariableAttendantTest, NamesAreCompletedWithTheContextAndIndexedByTheField) {
    index(0, 2);
    index(1, 3);
    daten.add("/UBAR/Allg/E6000011", "absolut", {2, 3, 1});
    EXPECT_EQ(resolve("$/UBAR/Allg/E6000011.Wert$"), "absolut");
    daten.add("/SE/Name", "relativ", {2, 1});
    EXPECT_EQ(resolve("$Name.Wert$"), "relativ");
    EXPECT_TRUE(logLines().empty());
    // Without a context the name stands below the root.
    daten.add("/Name", "oben", {1});
    // The missing context is logged, yet the value is still found and replaced.
    EXPECT_EQ(resolve("$Name.Wert$", nullptr), "oben");
    EXPECT_EQ(logTexts(4),
              std::vector<std::string>{"Kein Kontext f\xc3\xbcr Variablenersetzung im Blocktext vorhanden! (Name)"});
}

TEST_F(BlockVariableAttendantTest, WithoutLocalScopeTheContextsWaitForTheNextField) {
    daten.add("/SE/B", "b", {1, 1});
    auto fc = kontext("$B.Wert$");
    attendant->onFormatContext(s.state.get(), fc);
    // A null state offers no variables, so the attendant gives up before it takes a context from
    // the pending ones.
    attendant->beginDataField(nullptr, nullptr, nullptr);
    EXPECT_EQ(logTexts(4),
              std::vector<std::string>{"Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch"});
    EXPECT_EQ(attendant->getPendingCount(), 1u);
    EXPECT_EQ(textOf(*fc), "$B.Wert$");
    attendant->beginDataField(s.state.get(), nullptr, nullptr);
    EXPECT_EQ(textOf(*fc), "b");
    EXPECT_EQ(attendant->getPendingCount(), 0u);
}

TEST_F(BlockVariableAttendantTest, AMissingServiceDropsOnlyTheNewestContext) {
    State ohne;
    // With a scope entered, the run gets past the scope check and fails at the data object, which
    // this state was built without.
    ohne.enter();
    daten.add("/SE/B", "b", {1, 1});
    auto alt = kontext("alt $B.Wert$");
    auto neu = kontext("neu $B.Wert$");
    attendant->onFormatContext(ohne.state.get(), alt);
    attendant->onFormatContext(ohne.state.get(), neu);
    // The newest context is taken first and is lost when the service is missing; the older one is
    // not reached and stays pending.
    attendant->beginDataField(ohne.state.get(), nullptr, nullptr);
    EXPECT_EQ(logTexts(4),
              std::vector<std::string>{"Es kann kein Steuerfallobjekt im BasicIteratorAttendant ermittelt werden."});
    EXPECT_EQ(attendant->getPendingCount(), 1u);
    EXPECT_EQ(neu->getReferenceCount(), 1);  // released by the attendant
    // Contexts are not bound to the state they were registered with: the other state, which has
    // data, resolves the remaining one.
    attendant->beginDataField(s.state.get(), nullptr, nullptr);
    EXPECT_EQ(textOf(*alt), "alt b");
    EXPECT_EQ(textOf(*neu), "neu $B.Wert$");
}

TEST_F(BlockVariableAttendantTest, DataAddressedByKennzahlReadTheCurrentFormAndSubArea) {
    daten.a12dv = false;
    daten.pfade["E6000011"] = "/UBAR/Allg/E6000011";
    // Stored for form 2 and sub-area 3, the same numbers the context carries in vordrucknr and
    // aktuellerUSB below.
    daten.add("/UBAR/Allg/E6000011", "wert", {2, 1}, 3);
    auto fc = kontext("[$E6000011.Wert$|$E9.Wert$|$#/SE$]");
    fc->setStringVariable("vordrucknr", "2");
    fc->setStringVariable("untersachbereich.aktuellerUSB", "3");
    attendant->onFormatContext(s.state.get(), fc);
    attendant->beginDataField(s.state.get(), nullptr, nullptr);
    // A field id without path disappears; index references stay.
    EXPECT_EQ(textOf(*fc), "[wert||$#/SE$]");
    // The outer parentheses are needed because the preprocessor would split the macro argument at
    // the comma between the two strings.
    EXPECT_EQ(logTexts(4),
              (std::vector<std::string>{"Kein Wert f\xc3\xbcr Variablenersetzung im Blocktext vorhanden! (E9)",
                                        "Keine Ersetzung von Indexvariablen bei dieser Datenart!"}));
    // The form number must be a number: the conversion error goes to the engine.
    auto ohneNummer = kontext("$E6000011.Wert$");
    // This context has no vordrucknr, so the conversion has nothing to read.
    attendant->onFormatContext(s.state.get(), ohneNummer);
    EXPECT_THROW(attendant->beginDataField(s.state.get(), nullptr, nullptr), std::bad_cast);
}

}  // namespace
