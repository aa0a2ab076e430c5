/*
 * Pins what the registered field formatters print and what they write into their Kennzahl target.
 * Most tests are tables that pair a Fall with the expected Ergebnis: check() sends each row
 * through run(), which builds a fresh print state, fills the global and then a local variable
 * context, looks the formatter up by name and formats one field. A few tests call format()
 * directly, where a null target, a null print state or a deeper nesting of contexts is the point.
 * The log is shared by the tests and emptied in SetUp, so assertions on log lines cover the
 * running test alone, and inside a test they cover everything since its start.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "PrintFieldsSupport.h"
#include "comp/mirtzok2/print/formatters/FormatterRegistry.h"
#include "mirthost/Request.h"

namespace {

using namespace printfields;
namespace fmt = mirt::print2::businesslogic::formatter;

// The tests work on one registry instance, so the pointers and reference counts compared below are
// those of shared objects, not of copies made for a test.
const fmt::FormatterRegistry& registry() { return fmt::FormatterRegistry::getInstance(); }

// What a formatter leaves in a Kennzahl target it does not write.
const char* const kUnberuehrt = "<vorher>";

// The tables fill this by position: the printed text first, then the text expected in the Kennzahl
// target.
struct Ergebnis {
    std::string druck;
    std::string kz;
};

// A field, the print variables of its run and its print data.
struct Fall {
    // Kept apart from feld.feldformat, so a row can look up one formatter while its field reports
    // another type, as the "IBAN" row with an "EMail" field does.
    const char* name;  // field-format name looked up
    Feld feld;
    // Rows are filled by position and may stop early. A row that needs only local variables still
    // has to pass {} here, otherwise its variables would land in the global context.
    std::vector<std::pair<std::string, std::string>> global = {};
    std::vector<std::pair<std::string, std::string>> lokal = {};
    // The year that date patterns append and date ranges are clipped to. Rows that want no year
    // pass "" after two empty variable lists.
    std::string zeitraum = "2022";
};

// GoogleTest builds a new fixture object for each test, so a test may change daten freely without
// affecting the next one.
class FormatterTest : public ::testing::Test {
protected:
    // The log lives outside the fixture and has to be emptied by hand. The options must be
    // attached because the conversions treat print data without processing options like no print
    // data at all.
    void SetUp() override {
        resetLog();
        daten.processingOptions = &optionen;
    }

    // Formats one field in a print state of its own and returns both results. An exception from
    // the formatter passes through to the caller, which the tests for short date values rely on.
    Ergebnis run(const Fall& fall, mirt::plugin2::iface::IPrintDaten* printDaten) {
        // A new state per call keeps the variables of one table row out of the next.
        State s;
        for (const auto& [name, wert] : fall.global) s.global().setStringVariable(name, wert);
        // Opens the local context. It has to come after the global variables and before the local
        // ones, since current() is meant to be this context and not the global one.
        s.enter();
        for (const auto& [name, wert] : fall.lokal) s.current().setStringVariable(name, wert);
        // The context below receives a plain pointer to this field and to the print state, so both
        // have to stay alive until format() has returned.
        const auto feld = makeField(fall.feld);
        const fmt::FieldContext context(feld.get(), fall.zeitraum, s.state.get(), printDaten);
        // The target starts with a marker rather than empty: a formatter that writes "" and one
        // that writes nothing would otherwise look the same.
        Ergebnis e{"", kUnberuehrt};
        // The print text is the return value, the Kennzahl text comes back through the pointer.
        e.druck = registry().getFormatter(fall.name)->format(context, &e.kz);
        return e;
    }

    // Runs the rows in order and uses EXPECT, so a wrong row is reported and the rest still run.
    // With mitDaten false the formatters get a null print data pointer.
    void check(const std::vector<std::pair<Fall, Ergebnis>>& tabelle, bool mitDaten = true) {
        for (const auto& [fall, erwartet] : tabelle) {
            const Ergebnis e = run(fall, mitDaten ? &daten : nullptr);
            // A row has no number of its own, so the message names formatter, stored value and
            // pattern to make it findable.
            EXPECT_EQ(e.druck, erwartet.druck) << fall.name << " [" << fall.feld.wert << "] " << fall.feld.format;
            EXPECT_EQ(e.kz, erwartet.kz) << fall.name << " [" << fall.feld.wert << "] " << fall.feld.format;
        }
    }

    // Builds a number field. The decimal places matter to the result: the same "123456" prints as
    // "1.234,56" with 2 and as "123.456" with 0. The type stays "Zahl" even where a row looks up a
    // money formatter.
    static Feld zahl(const std::string& wert, int nachkommastellen, const std::string& format = "") {
        Feld f;
        f.wert = wert;
        f.nachkommastellen = nachkommastellen;
        f.format = format;
        f.feldformat = "Zahl";
        return f;
    }
    // Builds a field of any other type. The default id is repeated as a literal in the tests that
    // check log lines or display texts, so a change here has to be made there too. Date ranges
    // pass their own id because it selects the clipping.
    static Feld feld(const std::string& feldformat, const std::string& wert, const std::string& format = "",
                     const std::string& id = "/UBAR/Allg/E6000001") {
        Feld f;
        f.id = id;
        f.wert = wert;
        f.format = format;
        f.feldformat = feldformat;
        return f;
    }

    // A member so that tests can prepare it before check(): one adds a display text, another
    // detaches the processing options for a while.
    Daten daten;
    mirthost::VerarbeitungsOptionen optionen;
};

// Checks that each name leads to the right class and that names of one class share one object. A
// new name or class changes the table, the number of distinct objects and the reference counts
// together.
TEST_F(FormatterTest, RegistryHoldsTheTwentyThreeNamesOnTenSharedObjects) {
    struct Eintrag {
        const char* name;
        const char* klasse;
    };
    // The umlauts in the one non-ASCII name are UTF-8 bytes. The same word in single-byte encoding
    // is an unknown name, as the next test shows.
    const Eintrag eintraege[] = {
        {"String", "String"},
        {"Zahl", "Zahl"},
        {"Datum", "Datum"},
        {"DatumBereich", "DatumBereich"},
        {"GeldBetragMitCent", "GeldMitCent"},
        {"GeldBetragOhneCent", "GeldOhneCent"},
        {"Ja", "Ja"},
        {"JaNein", "JaNein"},
        {"EMail", "Vordefiniert"},
        {"IDNr", "Vordefiniert"},
        {"EinheitswertAktenzeichen", "Vordefiniert"},
        {"IBAN", "Vordefiniert"},
        {"BIC", "Vordefiniert"},
        {"Steuernummer", "Vordefiniert"},
        {"Bundesfinanzamtsnummer", "Vordefiniert"},
        {"L\xc3\xa4nderk\xc3\xbcrzel", "Vordefiniert"},
        {"Laenderkuerzel", "Vordefiniert"},
        {"UStIdNr", "Vordefiniert"},
        {"DATUM_MMJJ", "Vordefiniert"},
        {"DATUM_TTMMJJ", "Vordefiniert"},
        {"Enumeration", "Enumeration"},
        {"NichtAbgeschlosseneEnumeration", "String"},
        {"Bundessteuernummer", "String"},
    };
    // dynamic_cast also succeeds for a base class, so a derived formatter has to be asked for
    // before its base or it would be reported as the base. An object of no listed class gives "?",
    // which matches no table entry and fails the comparison.
    auto klasse = [](const fmt::Formatter* f) -> std::string {
        // Most derived first.
        if (dynamic_cast<const fmt::GeldMitCentFormatter*>(f)) return "GeldMitCent";
        if (dynamic_cast<const fmt::GeldOhneCentFormatter*>(f)) return "GeldOhneCent";
        if (dynamic_cast<const fmt::ZahlFormatter*>(f)) return "Zahl";
        if (dynamic_cast<const fmt::DatumBereichFormatter*>(f)) return "DatumBereich";
        if (dynamic_cast<const fmt::DatumFormatter*>(f)) return "Datum";
        if (dynamic_cast<const fmt::JaNeinFormatter*>(f)) return "JaNein";
        if (dynamic_cast<const fmt::JaFormatter*>(f)) return "Ja";
        if (dynamic_cast<const fmt::VordefiniertFormatter*>(f)) return "Vordefiniert";
        if (dynamic_cast<const fmt::EnumerationFormatter*>(f)) return "Enumeration";
        if (dynamic_cast<const fmt::StringFormatter*>(f)) return "String";
        return "?";
    };
    std::map<std::string, const fmt::Formatter*> objekt;
    std::set<const fmt::Formatter*> alle;
    for (const Eintrag& e : eintraege) {
        const fmt::Formatter* f = registry().getFormatter(e.name);
        EXPECT_EQ(klasse(f), e.klasse) << e.name;
        // emplace() keeps an existing entry, so the first name of a class stores its object and
        // later names get that stored one back in it->second. "IBAN", for example, is compared
        // with the object found under "EMail".
        auto [it, neu] = objekt.emplace(e.klasse, f);
        EXPECT_EQ(it->second, f) << e.name << " is not the shared " << e.klasse << " object";
        alle.insert(f);
    }
    // The set holds each pointer once, so 23 lookups must leave exactly one object for each of the
    // ten classes.
    EXPECT_EQ(alle.size(), 10u);
    // Looking up a known name logs nothing; the fallback line belongs to unknown names.
    EXPECT_TRUE(logLines().empty());
    // One reference per name, and the default formatter's own.
    EXPECT_EQ(objekt["Vordefiniert"]->getReferenceCount(), 12);
    // Three names, "String", "NichtAbgeschlosseneEnumeration" and "Bundessteuernummer", plus the
    // default formatter make four. The lookups above return plain pointers and leave the counts as
    // they are.
    EXPECT_EQ(objekt["String"]->getReferenceCount(), 4);
    EXPECT_EQ(objekt["Zahl"]->getReferenceCount(), 1);
}

// Names must match byte for byte: lower case, a leading blank and another encoding are each
// unknown. The fallback is the very object registered as "String", not a second one.
TEST_F(FormatterTest, AnUnknownNameFallsBackToStringWithOneLinePerLookup) {
    const fmt::Formatter* string = registry().getFormatter("String");
    for (const char* name : {"zahl", "L\xe4nderk\xfcrzel", "", " Zahl", "zahl"})
        EXPECT_EQ(registry().getFormatter(name), string) << name;
    // "zahl" is looked up twice and has to appear twice, so repeated messages are not suppressed.
    EXPECT_EQ(logCount(4, "Unbekanntes Feldformat: zahl. Es wird das Feldformat 'String' verwendet."), 2);
    EXPECT_EQ(logCount(4, "Unbekanntes Feldformat: L\xe4nderk\xfcrzel. Es wird das Feldformat 'String' verwendet."), 1);
    EXPECT_EQ(logCount(4, "Unbekanntes Feldformat: . Es wird das Feldformat 'String' verwendet."), 1);
    // Five lookups, five lines. This also covers " Zahl", which has no count of its own above.
    EXPECT_EQ(logLines().size(), 5u);
}

// The value goes unchanged to both results. The last row matters for the target: an empty value
// overwrites the marker with "" instead of leaving it.
TEST_F(FormatterTest, StringPrintsTheStoredValue) {
    check({
        {{"String", feld("String", "Maria Holzmann")}, {"Maria Holzmann", "Maria Holzmann"}},
        {{"NichtAbgeschlosseneEnumeration", feld("NichtAbgeschlosseneEnumeration", "07")}, {"07", "07"}},
        {{"Bundessteuernummer", feld("Bundessteuernummer", "9181081508155")}, {"9181081508155", "9181081508155"}},
        {{"String", feld("String", "")}, {"", ""}},
    });
    // Without a Kennzahl target only the value comes back.
    const auto f = makeField(feld("String", "x"));
    // Nothing but the field is supplied here: period, print state, print data and target are all
    // empty or null, and the formatter has to cope with that.
    EXPECT_EQ(registry().getFormatter("String")->format(fmt::FieldContext(f.get(), "", nullptr, nullptr), nullptr),
              "x");
}

// With two decimal places a value without separator is filled up to at least three digits and
// split before the last two: "7" becomes "0,07" and "123456" becomes "1.234,56". A value that
// already has a separator is not completed, so "1234.5" keeps its single decimal. The sign is set
// aside first, which is why "-5" gives "-0,05". With other decimal places only the decimal comma
// and the thousands points are applied.
TEST_F(FormatterTest, NumbersGetDecimalCommaCentsAndThousandsPoints) {
    std::vector<std::pair<Fall, Ergebnis>> tabelle = {
        // two decimal places: a whole number is read as cents
        {{"Zahl", zahl("", 2)}, {"0,00", "0,00"}},
        {{"Zahl", zahl("7", 2)}, {"0,07", "0,07"}},
        {{"Zahl", zahl("42", 2)}, {"0,42", "0,42"}},
        {{"Zahl", zahl("123", 2)}, {"1,23", "1,23"}},
        {{"Zahl", zahl("123456", 2)}, {"1.234,56", "1.234,56"}},
        {{"Zahl", zahl("1234567", 2)}, {"12.345,67", "12.345,67"}},
        {{"Zahl", zahl("1234.56", 2)}, {"1.234,56", "1.234,56"}},
        {{"Zahl", zahl("1234.5", 2)}, {"1.234,5", "1.234,5"}},
        // signed values keep their sign in front of the completed cents
        {{"Zahl", zahl("-123456", 2)}, {"-1.234,56", "-1.234,56"}},
        {{"Zahl", zahl("-5", 2)}, {"-0,05", "-0,05"}},
        {{"Zahl", zahl("-12", 2)}, {"-0,12", "-0,12"}},
        {{"Zahl", zahl("-123", 2)}, {"-1,23", "-1,23"}},
        {{"Zahl", zahl("-", 2)}, {"-0,00", "-0,00"}},
        {{"Zahl", zahl("+5", 2)}, {"+0,05", "+0,05"}},
        {{"Zahl", zahl("-123,45", 2)}, {"-123,45", "-123,45"}},
        {{"Zahl", zahl("-1234.56", 2)}, {"-1.234,56", "-1.234,56"}},
        // other decimal places: neither padded nor cut
        {{"Zahl", zahl("1000000", 0)}, {"1.000.000", "1.000.000"}},
        {{"Zahl", zahl("1234.5", 0)}, {"1.234,5", "1.234,5"}},
        {{"Zahl", zahl("", 0)}, {"", ""}},
        {{"Zahl", zahl("1234.567", 1)}, {"1.234,567", "1.234,567"}},
        {{"Zahl", zahl("123", 0)}, {"123", "123"}},
        {{"Zahl", zahl("1234567", -1)}, {"1.234.567", "1.234.567"}},
        // areas
        {{"Zahl", zahl("123456", 0, "ha/a/m")}, {"12/34/56", "12/34/56"}},
        {{"Zahl", zahl("12345", 2, "ha/a/m")}, {"1/23/45", "1/23/45"}},
        {{"Zahl", zahl("5", 0, "ha/a/m")}, {"0/00/05", "0/00/05"}},
        {{"Zahl", zahl("", 0, "ha/a/m")}, {"0/00/00", "0/00/00"}},
        // a year prints as stored and leaves the Kennzahl target alone
        {{"Zahl", zahl("2022", 2, "JJJJ")}, {"2022", kUnberuehrt}},
        // the number format compares exactly
        {{"Zahl", zahl("2022", 0, "jjjj")}, {"2.022", "2.022"}},
        {{"Zahl", zahl("123456", 0, "HA/A/M")}, {"123.456", "123.456"}},
    };
    // The money formatters are the number formatter under other names.
    for (const char* name : {"GeldBetragMitCent", "GeldBetragOhneCent"})
        for (std::size_t i = 0; i < 8; ++i) {
            // A copy, since the original row must keep its name and push_back() may move the
            // table's storage. The first eight rows are the unsigned ones with two decimal places;
            // a row inserted among them changes what the money formatters are tested with.
            auto row = tabelle[i];
            row.first.name = name;
            tabelle.push_back(row);
        }
    check(tabelle);
    // None of the rows, odd patterns and a lone sign included, may leave a log line.
    EXPECT_TRUE(logLines().empty());
}

TEST_F(FormatterTest, AKeyPrintsAsStoredWhereItsContextSaysSo) {
    // A participant's number is a key: no thousands points, whatever its
    // decimal places; only the presence of "alsSchluessel" counts.
    const std::vector<std::pair<std::string, std::string>> schluessel = {{"alsSchluessel", "ja"}};
    // The third row shows that the variable also switches off the cents rule: "1999" with two
    // decimal places would otherwise print as "19,99". The last row is the control without the
    // variable.
    check({
        {{"Zahl", zahl("12345", 0), {}, schluessel}, {"12345", "12345"}},
        {{"Zahl", zahl("1999", 0), {}, {{"alsSchluessel", ""}}}, {"1999", "1999"}},
        {{"Zahl", zahl("1999", 2), {}, schluessel}, {"1999", "1999"}},
        {{"Zahl", zahl("7", 0), {}, schluessel}, {"7", "7"}},
        {{"Zahl", zahl("1999", 0)}, {"1.999", "1.999"}},
    });
}

// k_true_drucktext supplies the print text and k_true_kennzahltext the Kennzahl text. They are
// independent, and where one is missing the stored value takes its place: with only the first set
// to "X", the value "1" gives "X" and "1".
TEST_F(FormatterTest, YesFieldsPrintTheirYesTexts) {
    const std::vector<std::pair<std::string, std::string>> kreuz = {{"k_true_drucktext", "X"}};
    // In the last row the inserted value is itself the placeholder. Scanning the inserted text
    // again would find ${wert} without end, so replacement has to continue behind it.
    check({
        {{"Ja", feld("Ja", "1")}, {"1", "1"}},
        {{"Ja", feld("Ja", "1"), kreuz}, {"X", "1"}},
        // the value itself is not looked at
        {{"Ja", feld("Ja", "nein"), kreuz}, {"X", "nein"}},
        {{"Ja", feld("Ja", "1"), {{"k_true_drucktext", "Antwort: ${wert}!"}, {"k_true_kennzahltext", "[${wert}]"}}},
         {"Antwort: 1!", "[1]"}},
        {{"Ja", feld("Ja", "1"), {{"k_true_drucktext", "${wert}/${wert}"}}}, {"1/1", "1"}},
        // an inserted value is not expanded again
        {{"Ja", feld("Ja", "${wert}"), {{"k_true_drucktext", "a${wert}b"}}}, {"a${wert}b", "${wert}"}},
    });
}

// The value is yes if it equals the variable jaWert, and a missing jaWert counts as empty. That
// choice picks the k_true or the k_false pair of texts.
TEST_F(FormatterTest, YesNoFieldsCompareWithTheirYesValue) {
    const std::vector<std::pair<std::string, std::string>> texte = {
        {"k_true_drucktext", "ja"},
        {"k_false_drucktext", "nein"},
        {"k_true_kennzahltext", "1"},
        {"k_false_kennzahltext", "2"},
    };
    auto f = [](const std::string& wert) { return feld("JaNein", wert); };
    using Lokal = std::vector<std::pair<std::string, std::string>>;
    // The usual yes value. It goes into the local context, while the texts go into the global one.
    const Lokal ja1 = {{"jaWert", "1"}};
    // For "true" and "false" the print text is the fixed "Ja" or "Nein", but which one still
    // depends on jaWert: "false" with jaWert "false" is a "Ja". The Kennzahl text keeps following
    // the template, so "true" against jaWert "1" prints "Nein" and writes "2".
    check({
        {{"JaNein", f("1"), texte, ja1}, {"ja", "1"}},
        {{"JaNein", f("2"), texte, ja1}, {"nein", "2"}},
        {{"JaNein", f(""), texte, ja1}, {"nein", "2"}},
        // without a yes value the empty value is yes
        {{"JaNein", f(""), texte}, {"ja", "1"}},
        {{"JaNein", f("1"), texte}, {"nein", "2"}},
        // "true" and "false" change the print texts only
        {{"JaNein", f("true"), texte, {{"jaWert", "true"}}}, {"Ja", "1"}},
        {{"JaNein", f("true"), texte, ja1}, {"Nein", "2"}},
        {{"JaNein", f("true"), texte, {{"jaWert", ""}}}, {"Nein", "2"}},
        {{"JaNein", f("false"), texte, {{"jaWert", "false"}}}, {"Ja", "1"}},
        {{"JaNein", f("false"), texte}, {"Nein", "2"}},
        // no text variables: the value itself, except for "true" and "false"
        {{"JaNein", f("1"), {}, ja1}, {"1", "1"}},
        {{"JaNein", f("7"), {}, ja1}, {"7", "7"}},
        {{"JaNein", f("true"), {}}, {"Nein", "true"}},
        {{"JaNein", f("1"), {{"k_true_drucktext", "ja (${wert})"}}, ja1}, {"ja (1)", "1"}},
    });
}

// Covers a variable that sits neither in the innermost nor in the global context, which run()
// cannot set up because it opens a single local one.
TEST_F(FormatterTest, TheYesValueIsReadThroughTheEnclosingContexts) {
    State s;
    s.global().setStringVariable("k_true_drucktext", "ja");
    s.global().setStringVariable("k_false_drucktext", "nein");
    // The yes value goes into the outer of two local contexts; the inner one, opened next, stays
    // empty.
    s.enter()->setStringVariable("jaWert", "1");
    s.enter();
    const auto f = makeField(feld("JaNein", "1"));
    // The result depends on finding jaWert: if the lookup stopped at the inner context, "1" would
    // be compared with an empty yes value and print "nein".
    EXPECT_EQ(
        registry().getFormatter("JaNein")->format(fmt::FieldContext(f.get(), "", s.state.get(), nullptr), nullptr),
        "ja");
    // Without a print state no variable is available.
    EXPECT_EQ(registry().getFormatter("JaNein")->format(fmt::FieldContext(f.get(), "", nullptr, nullptr), nullptr),
              "1");
}

// "MM" appends a point and the year. "TTMM" and "JJJJMMTT" cut the value by position, ignore
// surplus characters and leave an empty Kennzahl text. "TT.MM." appends the year to the print text
// only; its Kennzahl text is the digits of the stored value, so "31.12." gives "31.12.2022" and
// "3112". Patterns compare exactly, hence "mm" changes nothing.
TEST_F(FormatterTest, DatesFollowTheirPatternsCompletedWithTheYear) {
    auto d = [](const std::string& wert, const std::string& muster) { return feld("Datum", wert, muster); };
    check({
        {{"Datum", d("05", "MM")}, {"05.2022", "05.2022"}},
        {{"Datum", d("05", "MM"), {}, {}, ""}, {"05.", "05."}},
        {{"Datum", d("3112", "TTMM")}, {"31.12.", ""}},
        {{"Datum", d("31", "TTMM")}, {"31..", ""}},
        {{"Datum", d("311299", "TTMM")}, {"31.12.", ""}},
        {{"Datum", d("31.12.", "TT.MM.")}, {"31.12.2022", "3112"}},
        // the year is appended without looking
        {{"Datum", d("31.12.2022", "TT.MM.")}, {"31.12.20222022", "31122022"}},
        {{"Datum", d("31.12.", "TT.MM."), {}, {}, ""}, {"31.12.", "3112"}},
        {{"Datum", d("20221231", "JJJJMMTT")}, {"31.12.2022", ""}},
        {{"Datum", d("2022123199", "JJJJMMTT")}, {"31.12.2022", ""}},
        {{"Datum", d("31.12.2022", "TT.MM.JJJJ")}, {"31.12.2022", "31122022"}},
        {{"Datum", d("31.12.2022", "")}, {"31.12.2022", "31122022"}},
        {{"Datum", d("05", "mm")}, {"05", "05"}},
    });
}

// A piece that starts behind the end of the value throws, one that starts exactly at the end is
// empty. With "TTMM" the value "3" therefore throws, while "31" prints "31..". "20221" has a start
// for its month but none for its day.
TEST_F(FormatterTest, DateValuesTooShortForTheirPatternThrow) {
    for (const auto& [wert, muster] : std::vector<std::pair<std::string, std::string>>{
             {"3", "TTMM"}, {"", "TTMM"}, {"202", "JJJJMMTT"}, {"20221", "JJJJMMTT"}}) {
        // Calls run() directly, as the exception would otherwise end the table. The range checked
        // after this loop has the full 21 characters, but only the six digits 010320, so it passes
        // the length test and fails when its parts are cut out.
        EXPECT_THROW(run({"Datum", feld("Datum", wert, muster)}, nullptr), std::out_of_range) << wert << " " << muster;
    }
    // A clipped range needs twelve digits.
    EXPECT_THROW(run({"DatumBereich", feld("DatumBereich", "01.03.20xx-xx.xx.xxxx", "", "/LuF/A/0500703")}, nullptr),
                 std::out_of_range);
}

// Three ids get a clipped Kennzahl text of day and month of both ends; the print text stays as
// stored. For 2022 a start in an earlier year becomes 0101 and an end in a later year 3112, so
// 01.10.2021-31.03.2023 gives "01013112". A range wholly outside the year gives "keinWert".
TEST_F(FormatterTest, ThreeDateRangesAreClippedToTheAssessmentYear) {
    // The default id is one of the three that are clipped. What counts is the part behind the last
    // slash, so rows vary the path before it as well.
    auto b = [](const std::string& wert, const std::string& id = "/LuF/Allg/0500703") {
        return feld("DatumBereich", wert, "", id);
    };
    // Clipping also requires exactly 21 characters. One character less, as in
    // "1.03.2022-30.06.2022", or a trailing blank is enough to get the plain digits instead.
    check({
        {{"DatumBereich", b("01.03.2022-30.06.2022")}, {"01.03.2022-30.06.2022", "01033006"}},
        {{"DatumBereich", b("01.10.2021-31.03.2022", "/LuF/Allg/0501903")}, {"01.10.2021-31.03.2022", "01013103"}},
        {{"DatumBereich", b("01.07.2022-31.03.2023", "/LuF/Allg/0503903")}, {"01.07.2022-31.03.2023", "01073112"}},
        {{"DatumBereich", b("01.10.2021-31.03.2023")}, {"01.10.2021-31.03.2023", "01013112"}},
        {{"DatumBereich", b("01.01.2021-31.12.2021")}, {"01.01.2021-31.12.2021", "keinWert"}},
        {{"DatumBereich", b("01.01.2023-31.12.2023")}, {"01.01.2023-31.12.2023", "keinWert"}},
        // without a year every year is after it
        {{"DatumBereich", b("01.03.2022-30.06.2022"), {}, {}, ""}, {"01.03.2022-30.06.2022", "keinWert"}},
        // the id alone, with no path before it
        {{"DatumBereich", b("01.10.2021-31.03.2022", "/0500703")}, {"01.10.2021-31.03.2022", "01013103"}},
        // other ids and other lengths give the digits
        {{"DatumBereich", b("01.03.2022-30.06.2022", "/LuF/Allg/0500704")},
         {"01.03.2022-30.06.2022", "0103202230062022"}},
        {{"DatumBereich", b("1.03.2022-30.06.2022")}, {"1.03.2022-30.06.2022", "103202230062022"}},
        {{"DatumBereich", b("01.03.2022-30.06.2022 ")}, {"01.03.2022-30.06.2022 ", "0103202230062022"}},
    });
    // Without a Kennzahl target the value comes back and nothing is checked.
    const auto f = makeField(b("01.03.20xx-xx.xx.xxxx"));
    // The same value throws when there is a target to fill, because its digits are too few. With a
    // null target the digits are not cut at all.
    EXPECT_EQ(
        registry().getFormatter("DatumBereich")->format(fmt::FieldContext(f.get(), "2022", nullptr, nullptr), nullptr),
        "01.03.20xx-xx.xx.xxxx");
}

// The lookup name only leads to the shared object; the conversion is chosen by the type the field
// reports. Print and Kennzahl text differ by type: the two date types drop their punctuation for
// the Kennzahl, while tax numbers, file numbers and e-mail addresses are converted for print and
// stay as stored there. "9181081508155" loses its first and fifth digit and prints as
// "181/815/08155".
TEST_F(FormatterTest, PredefinedTypesDispatchOnTheTypeTheFieldReports) {
    const std::string id = "/UBAR/Allg/E6000001";
    check({
        {{"IDNr", feld("IDNr", "12345678911")}, {"12345678911", "12345678911"}},
        {{"BIC", feld("BIC", "BYLADEM1001")}, {"BYLADEM1001", "BYLADEM1001"}},
        {{"DATUM_MMJJ", feld("DATUM_MMJJ", "05.2022")}, {"05.2022", "052022"}},
        {{"DATUM_TTMMJJ", feld("DATUM_TTMMJJ", "31-12-22")}, {"31-12-22", "311222"}},
        {{"Steuernummer", feld("Steuernummer", "9181081508155")}, {"181/815/08155", "9181081508155"}},
        {{"Steuernummer", feld("Steuernummer", "123")}, {"123", "123"}},
        {{"EinheitswertAktenzeichen", feld("EinheitswertAktenzeichen", "510102345678901")},
         {"101-234-5-67890-1", "510102345678901"}},
        {{"EMail", feld("EMail", "user@xn--mnchen-3ya.de")}, {"user@m\xc3\xbcnchen.de", "user@xn--mnchen-3ya.de"}},
        {{"EMail", feld("EMail", "info@example.de")}, {"info@example.de", "info@example.de"}},
        // found under "IBAN", the field reports an e-mail address
        {{"IBAN", feld("EMail", "user@xn--mnchen-3ya.de")}, {"user@m\xc3\xbcnchen.de", "user@xn--mnchen-3ya.de"}},
        {{"IBAN", feld("IBAN", "DE02120300000000202051")}, {"DE02120300000000202051", "DE02120300000000202051"}},
    });
    // Has to stand before the next check(), which logs a line on purpose.
    EXPECT_TRUE(logLines().empty());

    // An empty type: the value as stored, no Kennzahl value, an error line.
    check({{{"IDNr", feld("", "12345678911")}, {"12345678911", ""}}});
    // Comparing the whole list also proves that this is the only such line. It ends with the id
    // that feld() assigns by default.
    EXPECT_EQ(logTexts(4), std::vector<std::string>{"Illegales Feldformat f\xc3\xbcr VordefiniertFormatter: " + id});
}

// Two conversions need print data and fall back to the stored value without it. They differ in the
// log: the tax number stays silent, the file number reports each failure.
TEST_F(FormatterTest, WithoutPrintDataTheConversionsPrintTheStoredValue) {
    const std::string id = "/UBAR/Allg/E6000001";
    check({{{"Steuernummer", feld("Steuernummer", "9181081508155")}, {"9181081508155", "9181081508155"}}}, false);
    EXPECT_TRUE(logLines().empty());
    // From here on each check() adds one failure line, for three different reasons: no print data,
    // print data without options, and a value that cannot be converted.
    check({{{"EinheitswertAktenzeichen", feld("EinheitswertAktenzeichen", "510102345678901")},
            {"510102345678901", "510102345678901"}}},
          false);
    // Print data without processing options count as none.
    daten.processingOptions = nullptr;
    check({{{"EinheitswertAktenzeichen", feld("EinheitswertAktenzeichen", "1")}, {"1", "1"}}});
    // Attached again so that the next failure is caused by the value "99" and not by the missing
    // options.
    daten.processingOptions = &optionen;
    check({{{"EinheitswertAktenzeichen", feld("EinheitswertAktenzeichen", "99")}, {"99", "99"}}});
    EXPECT_EQ(logCount(4, "VordefiniertFormatter: convertToBescheidEWAz fehlgeschlagen bei Feld " + id), 3);
    // The three lines counted above are the only ones, so the tax number has not added any.
    EXPECT_EQ(logLines().size(), 3u);
}

// Two ways to fail, told apart by the log. The first address can be decoded but yields characters
// that may not be printed; the second cannot be decoded. Both results then hold the stored
// address.
TEST_F(FormatterTest, EmailAddressesThatCannotBePrintedDecodedStayAsStored) {
    const std::string id = "/UBAR/Allg/E6000001";
    const std::string kyrillisch = "k@xn--80akhbyknj4f.xn--p1ai";
    const std::string kaputt = "bad@xn--99999999999a.de";
    check({
        {{"EMail", feld("EMail", kyrillisch)}, {kyrillisch, kyrillisch}},
        {{"EMail", feld("EMail", kaputt)}, {kaputt, kaputt}},
    });
    // Exactly one line under each of the two numbers: an address must not be reported under both.
    EXPECT_EQ(logTexts(3), std::vector<std::string>{
                               "VordefiniertFormatter: Die E-Mail-Addresse \"" + kyrillisch + "\" in Feld " + id +
                               " wird nicht dekodiert gedruckt, weil die dekodierte Zeichenfolge Zeichen ausserhalb "
                               "von VDM-ZulZeich beinhaltet."});
    EXPECT_EQ(logTexts(4), std::vector<std::string>{"VordefiniertFormatter: Dekodierung von E-Mail-Addresse \"" +
                                                    kaputt + "\" in Feld " + id + " fehlgeschlagen."});
}

TEST_F(FormatterTest, EnumerationsPrintTheirDisplayTextWhenTheTemplateAsks) {
    // Display texts are keyed by field id and stored value, so both must match what e() builds
    // below.
    daten.anzeige[{"/UBAR/Allg/E6000001", "02"}] = "Einzelunternehmen";
    auto e = [] { return feld("Enumeration", "02"); };
    // The display text replaces the print text only; the Kennzahl text remains the key "02". Even
    // the value "nein" switches it on, because the variable's content is not read.
    check({
        {{"Enumeration", e()}, {"02", "02"}},
        {{"Enumeration", e(), {}, {{"oberflaechenwertDrucken", "ja"}}}, {"Einzelunternehmen", "02"}},
        // only the presence counts
        {{"Enumeration", e(), {}, {{"oberflaechenwertDrucken", ""}}}, {"Einzelunternehmen", "02"}},
        {{"Enumeration", e(), {}, {{"oberflaechenwertDrucken", "nein"}}}, {"Einzelunternehmen", "02"}},
        // defined globally only: read through the local store
        {{"Enumeration", e(), {{"oberflaechenwertDrucken", "ja"}}}, {"Einzelunternehmen", "02"}},
    });
    // The display text comes from the print data, so without them the key is printed although the
    // template asks for the text.
    check({{{"Enumeration", e(), {}, {{"oberflaechenwertDrucken", "ja"}}}, {"02", "02"}}}, false);
}

}  // namespace
