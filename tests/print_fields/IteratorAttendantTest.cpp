/*
 * Checks the hooks that the print engine calls around forms, areas, blocks and fields, and the
 * variables they leave in the print state. beginBlock and beginMziBereich announce extra space,
 * the next beginDataField uses it up and writes the feld.* variables, and endDataField of
 * ErklIteratorAttendant remembers the last Sachbereich globally. print() plays the engine for one
 * field, with a context of its own around both hooks. The tests at the end cover the texts for
 * legal forms and religions, which depend on the key, the period and, for one key, on a second
 * field.
 */
#include <gtest/gtest.h>

#include "PrintFieldsSupport.h"
#include "comp/mirtzok2/print/BasicIteratorAttendant.h"
#include "mirtapi/print2/PrintEngine.h"

namespace {

using namespace printfields;

// Print state and attendant last for a whole test, so calls to print() build on each other. That
// is wanted where a block or the last Sachbereich has to be carried from field to field.
class IteratorAttendantTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetLog();
        // Two variables a page template and the export would supply: the space before a block's
        // first field, and the period that reaches the formatters. Tests remove or add variables
        // after this point.
        s.global().setStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", "2");
        s.global().setStringVariable("export.meta.veranlagungszeitraum", "2022");
    }

    // One field as the engine prints it: its own context, the hooks around it.
    // Answers the field's variables.
    std::map<std::string, std::string> print(const Feld& f) {
        // The handle is kept so that the entries can be read after the context has been left.
        const auto kontext = s.enter();
        auto feld = makeField(f);
        // Both hooks run while the field's context is the current one; that is where the feld.*
        // variables are expected.
        attendant->beginDataField(s.state.get(), nullptr, feld.get());
        attendant->endDataField(s.state.get(), nullptr, feld.get());
        s.leave();
        std::map<std::string, std::string> v;
        for (const auto& [name, wert] : kontext->getEntries()) v[name] = wert.toText();
        return v;
    }
    // Prefilled with a marker, so that a variable that is not found can be told from one that is
    // empty.
    std::string global(const std::string& name) {
        std::string text = "<undefiniert>";
        s.global().getStringVariable(name, text);
        return text;
    }
    // An empty sachbereich or kennzahl stands for a field without one. The id keeps the default of
    // Feld, which the display text test relies on.
    static Feld feld(const std::string& wert, const std::string& sachbereich = "", const std::string& kennzahl = "") {
        Feld f;
        f.wert = wert;
        f.feldformat = "String";
        f.sachbereich = sachbereich;
        f.kennzahl = kennzahl;
        return f;
    }

    Daten daten;
    // Built with the address of daten, so daten has to be declared first. A State built without it
    // has no data set service, which two tests use.
    State s{&daten};
    p2::BaseIntrusivePtr<p2::ErklIteratorAttendant> attendant{new p2::ErklIteratorAttendant};
};

// print() leaves the field's context each time, so the note that the space has been used up must
// be kept outside it; otherwise field "b" would get the space as well.
TEST_F(IteratorAttendantTest, OnlyTheFirstFieldOfABlockGetsTheSpace) {
    const auto block = s.enter();
    attendant->beginBlock(s.state.get());
    EXPECT_EQ(print(feld("a")).count("haru.platzDavor"), 1u);
    EXPECT_EQ(print(feld("b")).count("haru.platzDavor"), 0u);
    s.leave();

    s.enter();
    attendant->beginBlock(s.state.get());
    // A new beginBlock in a new context makes the next field a first field again. The value is the
    // "2" from SetUp.
    EXPECT_EQ(print(feld("c")).at("haru.platzDavor"), "2");
    s.leave();
    EXPECT_TRUE(logTexts(4).empty());
}

// beginMziBereich announces the space anew for each instance. The sub-area begins between "a" and
// "b"; if it did the same, "b" would get the space too.
TEST_F(IteratorAttendantTest, EveryInstanceStartsOverAndASubAreaAloneDoesNot) {
    s.enter();
    attendant->beginBlock(s.state.get());
    // The second round shows that instance 2 starts over although the space was already used in
    // instance 1.
    for (int instanz : {1, 2}) {
        const auto kontext = s.enter();
        attendant->beginMziBereich(s.state.get(), nullptr, instanz);
        EXPECT_EQ(kontext->getEntries().at("mzibereich.aktuellerMZI").text, std::to_string(instanz));
        EXPECT_EQ(print(feld("a")).at("haru.platzDavor"), "2") << instanz;
        attendant->beginUntersachbereich(s.state.get(), nullptr, 3);
        EXPECT_EQ(kontext->getEntries().at("untersachbereich.aktuellerUSB").text, "3");
        EXPECT_EQ(print(feld("b")).count("haru.platzDavor"), 0u) << instanz;
        s.leave();
    }
}

TEST_F(IteratorAttendantTest, TheDefaultSpaceIsFiveWhenTheTemplateDefinesNone) {
    // Undoes what SetUp defined, so the attendant has to fall back to its own value.
    s.global().removeVariable("layout.pdf.zeilenabstand.erstesFeldImBlock");
    s.enter();
    attendant->beginBlock(s.state.get());
    EXPECT_EQ(print(feld("a")).at("haru.platzDavor"), "5");
    // The fallback is reported once, for the one field that asks for the space.
    EXPECT_EQ(logCount(1,
                       "Abstandswert nicht als Variable 'layout.pdf.zeilenabstand.erstesFeldImBlock' in der "
                       "Seitenbeschreibung definiert - ignoriere und benutze Default: 5"),
              1);
}

// Compares the complete set of variables, so an additional one fails the test too. No block was
// begun, hence no haru.platzDavor. The number is formatted for both print and Kennzahl: "123456"
// with two decimal places gives "1.234,56" in feld.wert and feld.kzwert.
TEST_F(IteratorAttendantTest, TheColumnsOfAFieldWithSachbereichAndKennzahl) {
    Feld f = feld("123456", "10", "50");
    f.feldformat = "Zahl";
    f.nachkommastellen = 2;
    f.id = "/UBAR/Allg/E6000016";
    const auto kontext = s.enter();
    auto feld = makeField(f);
    // Called without endDataField, so the log checked below holds the lines of this hook alone.
    attendant->beginDataField(s.state.get(), nullptr, feld.get());
    const std::map<std::string, std::string> erwartet = {
        {"feld.wobimarkierung", ""}, {"feld.wert", "1.234,56"}, {"feld.sbkey", "99"},
        {"feld.sb", "10"},           {"feld.kz", "50"},         {"feld.kzwert", "1.234,56"},
    };
    std::map<std::string, std::string> v;
    for (const auto& [name, wert] : kontext->getEntries()) v[name] = wert.toText();
    EXPECT_EQ(v, erwartet);
    EXPECT_EQ(logTexts(1), (std::vector<std::string>{
                               "Befuellung des Contexts mit Context-ID=" + std::to_string(kontext->getContextId()) +
                                   "mit Werten aus Feld mit Kennung = /UBAR/Allg/E6000016",
                               "\tfeld.sb\t:\t10",
                               "\tfeld.kz\t:\t50",
                           }));
    // The three lines above are all there is: formatting and an unmarked field add nothing.
    EXPECT_EQ(logLines().size(), 3u);
}

TEST_F(IteratorAttendantTest, WithoutSachbereichOrKennzahlTheirVariablesStayUnwritten) {
    Feld f = feld("x");
    const auto v = print(f);
    EXPECT_EQ(
        v, (std::map<std::string, std::string>{{"feld.wobimarkierung", ""}, {"feld.wert", "x"}, {"feld.sbkey", "99"}}));
    EXPECT_EQ(logCount(1, "Kein Sachbereich fuer Feld mit ID=" + f.id + " gesetzt"), 1);
    EXPECT_EQ(logCount(1, "Keine Kennzahl fuer Feld mit ID=" + f.id + " gesetzt"), 1);
}

// A marked field asks the template for k_wobi_markierung. If that is missing, the marker is empty
// and a line is logged, but the field is still written.
TEST_F(IteratorAttendantTest, TheWobiMarkerComesFromTheTemplate) {
    Feld wobi = feld("x");
    wobi.wobi = true;
    EXPECT_EQ(print(wobi).at("feld.wobimarkierung"), "");
    EXPECT_EQ(logTexts(4), std::vector<std::string>{"Keine Definition fuer \"k_wobi_markierung\" gefunden"});
    s.global().setStringVariable("k_wobi_markierung", "W");
    EXPECT_EQ(print(wobi).at("feld.wobimarkierung"), "W");
    EXPECT_EQ(print(feld("y")).at("feld.wobimarkierung"), "");
    // Still the one line from the start: a defined marker logs nothing, and neither does an
    // unmarked field.
    EXPECT_EQ(logTexts(4).size(), 1u);
}

// The field's own feldformat is the name looked up, so the registry's fallback to the string
// formatter applies here as well. "12.5" therefore keeps its point instead of getting a decimal
// comma.
TEST_F(IteratorAttendantTest, AnUnknownFormatPrintsTheValueAsStored) {
    Feld f = feld("12.5");
    f.feldformat = "Waehrung";
    EXPECT_EQ(print(f).at("feld.wert"), "12.5");
    EXPECT_EQ(logTexts(4),
              std::vector<std::string>{"Unbekanntes Feldformat: Waehrung. Es wird das Feldformat 'String' verwendet."});
}

// The year behind "05." can only come from the period variable set in SetUp, and the display text
// only from the print data behind the data set service.
TEST_F(IteratorAttendantTest, TheFormatterGetsThePeriodAndThePrintData) {
    daten.anzeige[{"/UBAR/Allg/E6000001", "1"}] = "Einzelunternehmen";
    Feld datum = feld("05");
    datum.feldformat = "Datum";
    datum.format = "MM";
    EXPECT_EQ(print(datum).at("feld.wert"), "05.2022");
    Feld enumeration = feld("1");
    enumeration.feldformat = "Enumeration";
    // Set globally, because print() opens the field's context itself and leaves no chance to add a
    // local variable.
    s.global().setStringVariable("oberflaechenwertDrucken", "ja");
    EXPECT_EQ(print(enumeration).at("feld.wert"), "Einzelunternehmen");
}

TEST_F(IteratorAttendantTest, WithoutDataSetServiceTheValueIsStillFormatted) {
    // A separate state that was given no print data, and therefore has no data set service.
    State ohne;
    ohne.enter();
    Feld f = feld("1");
    f.feldformat = "Enumeration";
    auto feld = makeField(f);
    attendant->beginDataField(ohne.state.get(), nullptr, feld.get());
    std::string wert;
    // Read before the context is left. The value must be there although two lines report the
    // missing service.
    EXPECT_TRUE(ohne.current().getStringVariable("feld.wert", wert));
    EXPECT_EQ(wert, "1");
    EXPECT_EQ(logTexts(4), (std::vector<std::string>{
                               "Kann Service MIRTDataSetService zum Zugriff auf MIRTData nicht auffinden - wird "
                               "ignoriert",
                               "DataSetService nicht gefunden - wird ignoriert"}));
}

// The variable answers which Sachbereich was printed last, so a field without one must not clear
// it. The sequence "10", none, "12" has to read 10, 10, 12.
TEST_F(IteratorAttendantTest, TheLastSachbereichStaysOverFieldsWithoutOne) {
    const std::string name = p2::getContext_KEY_LETZTER_SB();
    print(feld("a", "10"));
    EXPECT_EQ(global(name), "10");
    EXPECT_EQ(logCount(1, "Setze >" + name + "< auf >10<"), 1);
    print(feld("b"));
    EXPECT_EQ(global(name), "10");
    print(feld("c", "12"));
    EXPECT_EQ(global(name), "12");
    // The basic attendant leaves it alone.
    p2::BasicIteratorAttendant basic;
    auto f = makeField(feld("d", "14"));
    // The field carries "14", yet "12" remains: remembering the Sachbereich is what
    // ErklIteratorAttendant adds to this hook.
    basic.endDataField(s.state.get(), nullptr, f.get());
    EXPECT_EQ(global(name), "12");
}

// A negative number checks that the sign survives. The hooks write into the current context, which
// stays open so that the second beginVordruck can overwrite the first.
TEST_F(IteratorAttendantTest, FormAndAreaNumbersAreWrittenInDecimal) {
    const auto kontext = s.enter();
    // The name given to the template is what should appear as vordruck.name.
    p2::BaseIntrusivePtr<p2::formatting::templates::FormatTemplate> vorlage(
        new p2::formatting::templates::FormatTemplate("SE", {}));
    p2::BaseIntrusivePtr<p2::FormatTemplateInstanceAbstract> instanz(new p2::FormatTemplateInstanceAbstract(vorlage));
    attendant->beginVordruck(s.state.get(), instanz.get(), -3);
    attendant->beginUntersachbereich(s.state.get(), nullptr, -3);
    attendant->beginMziBereich(s.state.get(), nullptr, -3);
    std::map<std::string, std::string> v;
    for (const auto& [name, wert] : kontext->getEntries()) v[name] = wert.toText();
    // The last entry is the announcement of the space. No block was begun here; beginMziBereich
    // has set it.
    EXPECT_EQ(v, (std::map<std::string, std::string>{{"vordrucknr", "-3"},
                                                     {"vordruck.name", "SE"},
                                                     {"untersachbereich.aktuellerUSB", "-3"},
                                                     {"mzibereich.aktuellerMZI", "-3"},
                                                     {"setzeAbstandVorErstemFeld", "1"}}));
    // Without a template instance the name is overwritten with "", so the earlier "SE" cannot
    // stick to the next form.
    attendant->beginVordruck(s.state.get(), nullptr, 12);
    EXPECT_EQ(kontext->getEntries().at("vordrucknr").text, "12");
    EXPECT_EQ(kontext->getEntries().at("vordruck.name").text, "");
}

// A null print state must not end the run. Each of the four calls leaves one line and returns, and
// comparing the whole list fixes their number and order.
TEST_F(IteratorAttendantTest, WithoutPrintStateTheHooksOnlyLog) {
    auto f = makeField(feld("a", "10", "50"));
    attendant->beginBlock(nullptr);
    attendant->beginDataField(nullptr, nullptr, f.get());
    attendant->beginMziBereich(nullptr, nullptr, 1);
    attendant->endDataField(nullptr, nullptr, f.get());
    EXPECT_EQ(logTexts(4), (std::vector<std::string>{
                               "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch",
                               "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch",
                               "Kann auf den Variablenspeicher mit Gueltigkeitsbereich 2 nicht zugreifen - wird "
                               "ignoriert!",
                               "Kann auf den Variablenspeicher mit Gueltigkeitsbereich 1 nicht zugreifen - wird "
                               "ignoriert!"}));
}

// ---- legal forms and religions ----

TEST_F(IteratorAttendantTest, LegalFormsByIntegerKey) {
    const std::string unbekannt = "Schl\xc3\xbcssel unbekannt";
    const std::string gmbh = "Gesellschaft mit beschr\xc3\xa4nkter Haftung";
    // The key is read as an integer, so "035" and "+35" mean the same as "35". The whole text has
    // to be a number: a blank before or behind it makes the key unknown, as do letters and an
    // empty value. "99999999999" does not fit into 32 bits and must not wrap round to some other
    // key.
    const std::pair<const char*, std::string> faelle[] = {
        {"35", gmbh},
        {"035", gmbh},
        {"+35", gmbh},
        {"11", "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
        {"99", "Sonstige ausl\xc3\xa4ndische Rechtsform"},
        {"30", unbekannt},
        {"abc", unbekannt},
        {"", unbekannt},
        {" 35", unbekannt},
        {"35 ", unbekannt},
        {"-35", unbekannt},
        {"99999999999", unbekannt},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(attendant->getRechtsformText(makeField(feld(wert))), text) << wert;
}

// Unlike legal forms, religions compare the key as text: "01" is known, "1" and " 01" are not.
TEST_F(IteratorAttendantTest, ReligionsByKeyAndPeriod) {
    const std::string unbekannt = "Schl\xc3\xbcssel unbekannt";
    struct Fall {
        const char* schluessel;
        int vz;
        std::string text;
    };
    // The rows sit on both sides of the years in which an entry changes: 1999 and 2000, 2005 and
    // 2006, 2011 and 2012. Key 24 is unknown up to 2005, written in lower case up to 2011 and with
    // a capital from 2012. Some literals are split behind \xbc because a following "d" or "c" is a
    // hex digit and would be read as part of the escape.
    const Fall faelle[] = {
        {"01", 2011, "evangelisch-lutherisch"},
        {"01", 2012, "Evangelisch-lutherisch"},
        {"06", 2011, "evangelisch-uniert"},
        {"06", 2012, unbekannt},
        {"08", 2011, "israelitisch"},
        {"08", 2012, unbekannt},
        {"09", 2011,
         "j\xc3\xbc"
         "disch"},
        {"09", 2022, unbekannt},
        {"11", 2012, "nicht kirchensteuerpflichtig"},
        {"20", 1999, unbekannt},
        {"20", 2000,
         "evangelisch-reformierte Kirche B\xc3\xbc"
         "ckeburg"},
        {"23", 1999, unbekannt},
        {"23", 2000,
         "j\xc3\xbc"
         "dische Gemeinde Hannover"},
        {"24", 2000, unbekannt},
        {"24", 2005, unbekannt},
        {"24", 2006,
         "j\xc3\xbc"
         "dische Gemeinde Hamburg"},
        {"24", 2011,
         "j\xc3\xbc"
         "dische Gemeinde Hamburg"},
        {"24", 2012,
         "J\xc3\xbc"
         "dische Gemeinde Hamburg"},
        {"25", 2011, unbekannt},
        {"25", 2012, "Israelitische Religionsgemeinschaft Baden"},
        {"29", 2022,
         "Nordrhein-Westfalen: Israelitisch (j\xc3\xbc"
         "disch)"},
        {"1", 2022, unbekannt},
        {" 01", 2022, unbekannt},
        {"30", 2022, unbekannt},
        {"", 2022, unbekannt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(attendant->getReligionText(s.state.get(), makeField(feld(f.schluessel)), f.vz), f.text)
            << f.schluessel << " " << f.vz;
    // Two rows use 1999, keys 20 and 23, and each call logs its period once, even when the key
    // turns out to be unknown.
    EXPECT_EQ(logCount(1, "Veranlagerungszeitraum fuer Religion: 1999"), 2);
    EXPECT_EQ(logCount(1, "Religionskey wird ersetzt"), static_cast<int>(std::size(faelle)));
    // The free text field belongs to key 10, which this table leaves out on purpose; the next test
    // covers it.
    EXPECT_EQ(logCount(1, "freieReligionField gelesen."), 0);
}

// Records the names the attendant looks fields up by.
class AufzeichnenderService : public p2::DataSetServiceMIRTDataImpl {
public:
    using DataSetServiceMIRTDataImpl::DataSetServiceMIRTDataImpl;
    // Notes the name before passing the call on, so lookups that find nothing are recorded too.
    bool getDataField(const std::string& name, p2::BaseIntrusivePtr<p2::DataField>& out) override {
        namen.push_back(name);
        return DataSetServiceMIRTDataImpl::getDataField(name, out);
    }
    std::vector<std::string> namen;
};

// Key 10 means that the text stands in a partner field, and the partner depends on the field's own
// id: 0100402 leads to 0100422 and 0101021 to 0101041.
TEST_F(IteratorAttendantTest, KeyTenReadsTheFreeReligionField) {
    p2::BaseIntrusivePtr<AufzeichnenderService> service(new AufzeichnenderService(&daten));
    // Registered under the usual service name, so that the attendant's lookups go through the
    // recorder.
    s.state->registerService(p2::DataSetServiceMIRTDataImpl::getDataSetServiceName(), service);
    // The first line maps the short name to the full path, the second stores the value under that
    // path. The lookup needs both.
    daten.pfade["0100422"] = "/UBAR/Ang/0100422";
    daten.add("/UBAR/Ang/0100422", "Buddhistisch");
    // The id varies with and without a path before it; both forms have to lead to the same
    // partner.
    auto religion = [&](const std::string& id, int vz) {
        Feld f = feld("10");
        f.id = id;
        return attendant->getReligionText(s.state.get(), makeField(f), vz);
    };
    EXPECT_EQ(religion("/UBAR/Ang/0100402", 2022), "Buddhistisch");
    EXPECT_EQ(religion("0100402", 2022), "Buddhistisch");
    // A partner without a value.
    EXPECT_EQ(religion("/UBAR/Ang/0101021", 2012), "Sonstige");
    // The substitute text follows the same change of spelling as the table: lower case up to 2011,
    // a capital from 2012.
    EXPECT_EQ(religion("/UBAR/Ang/0101021", 2011), "sonstige");
    // A field without partner is looked up under the empty name.
    EXPECT_EQ(religion("/UBAR/Ang/0100403", 2022), "Sonstige");
    // One lookup per call and in call order. The empty name at the end is the field without a
    // partner, which is looked up all the same.
    EXPECT_EQ(service->namen, (std::vector<std::string>{"0100422", "0100422", "0101041", "0101041", ""}));
    // Five calls, five lines: the line appears even if no value was found.
    EXPECT_EQ(logCount(1, "freieReligionField gelesen."), 5);
    // The other two calls use 2012 and 2011.
    EXPECT_EQ(logCount(1, "Veranlagerungszeitraum fuer Religion: 2022"), 3);
}

// "01" is a known key, so the empty answer comes from the missing service alone. It also differs
// from the text for an unknown key.
TEST_F(IteratorAttendantTest, WithoutDataSetServiceTheReligionIsEmpty) {
    State ohne;
    EXPECT_EQ(attendant->getReligionText(ohne.state.get(), makeField(feld("01")), 2022), "");
    EXPECT_EQ(logTexts(4), std::vector<std::string>{
                               "Kann Service MIRTDataSetService zum Zugriff auf MIRTData nicht auffinden - wird "
                               "ignoriert"});
    // The period and key lines are absent, so the method gives up before it looks at the key.
    EXPECT_TRUE(logTexts(1).empty());
}

}  // namespace
