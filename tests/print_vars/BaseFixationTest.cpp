/*
 * Runs BaseFixation2 against an Umgebung, which supplies the state, the service, the tax case
 * data, the parameter map and the export map. A test fills these first, then calls either
 * evaluate, which runs a fixed sequence of operations, or one operation directly, and finally
 * reads exports, global variables and log. Small subclasses override virtual operations to watch
 * or replace them. Most results go into the export map, but the signature state and the operating
 * mode land in the global variables and outlive an evaluation. The exact log counts rely on a new
 * Umgebung starting with an empty log.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <map>
#include <string>
#include <vector>

#include "comp/mirtzok2/print/fixations/BaseFixation2.h"
#include "mirtapi/print2/PrintEngine.h"
#include "tests/print_vars/PrintVarsSupport.h"

namespace printvars {
namespace {

using mirt::print2::businesslogic::BaseFixation2;

// Records the operations evaluate calls, in order; each still does its work.
class Aufzeichnend : public BaseFixation2 {
public:
    void exportSignatureState(p2::FormatStateVariables* g, iface::IPrintDaten* d) override {
        calls.push_back("exportSignatureState");
        BaseFixation2::exportSignatureState(g, d);
    }
    void exportTestCaseFlag(p2::BaseIntrusivePtr<p2::DataSetServiceMIRTDataImpl> s, p2::SimplyTypedMap* e) override {
        calls.push_back("exportTestCaseFlag");
        BaseFixation2::exportTestCaseFlag(s, e);
    }
    void exportOperatingMode(p2::FormatState* s, p2::FormatStateVariables* g) override {
        calls.push_back("exportOperatingMode");
        BaseFixation2::exportOperatingMode(s, g);
    }
    void exportVersionInfo(iface::IPrintDaten* d, p2::FormatStateVariables* g, p2::SimplyTypedMap* p,
                           p2::SimplyTypedMap* e) override {
        calls.push_back("exportVersionInfo");
        BaseFixation2::exportVersionInfo(d, g, p, e);
    }
    void exportHashcode(const std::string& h, p2::SimplyTypedMap* e) override {
        calls.push_back("exportHashcode");
        BaseFixation2::exportHashcode(h, e);
    }
    void exportTransmissionTime(iface::IPrintDaten* d, p2::SimplyTypedMap* e) override {
        calls.push_back("exportTransmissionTime");
        BaseFixation2::exportTransmissionTime(d, e);
    }
    // The key and the flag go into the recorded text because evaluate calls this operation twice.
    // The second call reads "exportFieldVariables feldvariablen.feldids.optional optional": first
    // the key, then the mark for the flag.
    void exportFieldVariables(p2::FormatState* s, p2::SimplyTypedMap* p, p2::SimplyTypedMap* e, const std::string& key,
                              bool optional) override {
        calls.push_back("exportFieldVariables " + key + (optional ? " optional" : ""));
        BaseFixation2::exportFieldVariables(s, p, e, key, optional);
    }
    void exportDebugVariables(p2::FormatState* s, p2::SimplyTypedMap* e, const std::string& base) override {
        calls.push_back("exportDebugVariables " + base);
        BaseFixation2::exportDebugVariables(s, e, base);
    }
    void exportPrintMode(int mode, p2::SimplyTypedMap* e) override {
        calls.push_back("exportPrintMode " + std::to_string(mode));
        BaseFixation2::exportPrintMode(mode, e);
    }
    // The two hooks end here and do not call the base. They are reached from inside
    // exportOperatingMode, so their entry follows directly after that of exportOperatingMode.
    void onClientMode(p2::FormatStateVariables*) override { calls.push_back("onClientMode"); }
    void onServerMode(p2::FormatStateVariables*) override { calls.push_back("onServerMode"); }

    std::vector<std::string> calls;
};

TEST(BaseFixation, EvaluateCallsTheOperationsInOrderThroughTheVirtualTable) {
    Umgebung u;
    // The mode is stored under the key the host's function returns. It comes back as the last
    // recorded call, "exportPrintMode 2". In this mode exportDebugVariables exports nothing, yet
    // its call is still recorded because the override notes it before it calls the base.
    u.global().setIntVariable(p2::getMIRTPRINT2_CONTEXT_PRINT_MODE(), 2);
    Aufzeichnend f;
    f.evaluate(u.state.get(), {}, u.parameter.get(), u.exporte.get());
    // The whole vector is compared, so a missing, additional or moved call fails. onClientMode
    // stands in the list because no mirt.betriebsmodus is set and the client is then assumed. An
    // operation that Aufzeichnend does not override, such as exportPeriod, would leave no entry.
    const std::vector<std::string> expected = {"exportSignatureState",
                                               "exportTestCaseFlag",
                                               "exportOperatingMode",
                                               "onClientMode",
                                               "exportVersionInfo",
                                               "exportHashcode",
                                               "exportTransmissionTime",
                                               "exportFieldVariables feldvariablen.feldids",
                                               "exportFieldVariables feldvariablen.feldids.optional optional",
                                               "exportDebugVariables MirtPrintDebugVariable",
                                               "exportPrintMode 2"};
    EXPECT_EQ(f.calls, expected);
}

// A replaced operation runs at its place; the base's text never appears.
class MitEigenerVersion : public BaseFixation2 {
public:
    // The brackets mark each text that went through this override, and the raw version stays
    // readable between them. The base would have turned "39, 2, 6, 0" into "39.2.6".
    void formatVersion(std::string& out, const std::string& version) override { out = "<" + version + ">"; }
    // Does not call the base, so the hash "H-1" of the tax case must not turn up in the export.
    void exportHashcode(const std::string&, p2::SimplyTypedMap* e) override {
        e->setStringVariable("export.hashcode", "ersetzt");
    }
    // Not asked by exportSignatureState, which uses the base's own test.
    bool isSigned(iface::IPrintDaten*) override { return true; }
};

TEST(BaseFixation, ReplacedOperationsAreCalledAtTheirPlace) {
    Umgebung u;
    u.daten.fall().hashcode = "H-1";
    u.daten.fall().signiert = false;
    u.daten.fall().versandart = "Post";
    u.global().setStringVariable("mirt.print.PluginVersion", "39, 2, 6, 0");
    MitEigenerVersion f;
    f.evaluate(u.state.get(), {}, u.parameter.get(), u.exporte.get());
    EXPECT_EQ(u.exportText("export.hashcode"), "ersetzt");
    // Both versions pass through the override: the print version is not set and gives "<>", the
    // plug-in version gives "<39, 2, 6, 0>". The plug-in name is not set either, so nothing stands
    // between the slash and the blank.
    EXPECT_EQ(u.exportText("export.meta.programmversion"), "gedruckt mit MIRT-Print <>/ <39, 2, 6, 0>");
    // The case is unsigned and the override of isSigned says true; "nein" shows that the exported
    // state does not follow the override.
    EXPECT_EQ(u.globalText("export.steuerfall.istSigniert"), "nein");
    // Once from the base's isSigned, once from the signature export itself.
    EXPECT_EQ(logCount(1, "Steuerfall Versandart: Post"), 2);
    EXPECT_EQ(logCount(1, "Ausdruck gilt als nicht signiert"), 1);
}

// Each case takes away one thing evaluate needs: the service, the print data behind the service,
// or the global variables. The message tells which one was missed, so the tests compare its full
// text and not just the exception type.
TEST(BaseFixation, MissingHostObjectsThrowBeforeAnythingIsWritten) {
    struct Fall {
        const char* name;
        std::string message;
    };
    const std::vector<Fall> faelle = {
        {"ohne Service", "DataSetService nicht vorhanden - BaseFixation wird abgebrochen"},
        {"ohne Druckdaten",
         "Keine Steuerfalldaten vorhanden. Besteht eine MIRTData Anbindung? Klasse nicht funktionsfaehig - "
         "BaseFixation wird abgebrochen"},
        {"ohne Globale", "Keine globalen Variablen gefunden - BaseFixation wird abgebrochen"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The names are compared as std::string, since two const char pointers would compare
        // addresses. False builds the Umgebung without a service; the other two cases keep a
        // service and break something behind it or beside it.
        Umgebung u(fall.name != std::string("ohne Service"));
        if (fall.name == std::string("ohne Druckdaten")) u.useService(new p2::DataSetServiceMIRTDataImpl(nullptr));
        u.state->ohneGlobale = fall.name == std::string("ohne Globale");
        BaseFixation2 f;
        try {
            f.evaluate(u.state.get(), {}, u.parameter.get(), u.exporte.get());
            ADD_FAILURE() << "no exception";
        } catch (const p2::PrintException& e) {
            EXPECT_EQ(e.getMessage(), fall.message);
        }
        // An aborted evaluation must leave no half-filled result: neither the export map nor the
        // global signature state may have been touched when the exception arrives.
        EXPECT_TRUE(u.exporte->getEntries().empty());
        EXPECT_FALSE(u.global().hasVariable("export.steuerfall.istSigniert"));
    }
}

// A null tax case is logged at level 4 and also thrown, whereas a missing export map is only
// checked for the exception. The log count is read between the two calls and so covers the first
// one alone.
TEST(BaseFixation, MissingTaxCaseAndMapsThrowPrintExceptions) {
    Umgebung u;
    u.daten.processingObject = nullptr;
    BaseFixation2 f;
    EXPECT_THROW(f.evaluate(u.state.get(), {}, u.parameter.get(), u.exporte.get()), p2::PrintException);
    EXPECT_EQ(logCount(4, "Kein Steuerfall übergeben!"), 1);
    EXPECT_TRUE(u.exporte->getEntries().empty());
    EXPECT_THROW(f.evaluate(u.state.get(), {}, u.parameter.get(), nullptr), p2::PrintException);
}

TEST(BaseFixation, FirstPagePrintCopyrightAndUndefinedPrintMode) {
    for (bool ersteSeite : {true, false}) {
        Umgebung u;
        u.daten.info.ersteSeiteDruck = ersteSeite;
        BaseFixation2 f;
        f.evaluate(u.state.get(), {}, u.parameter.get(), u.exporte.get());
        EXPECT_EQ(u.exportText("export.ist_erste_seite_druck"), ersteSeite ? "1" : "0");
        EXPECT_TRUE(u.hatExport("export.meta.copyright"));
        EXPECT_EQ(u.exportText("export.meta.copyright"), "");
        // No print mode in the state: the unknown mode.
        EXPECT_EQ(u.exportText("export.druckmodus"), "UNKNOWN");
        EXPECT_EQ(logCount(4, "Unbekannter Druckmodus"), 1);
    }
}

TEST(BaseFixation, OutputFileNameWithAndWithoutPreview) {
    Umgebung u;
    u.daten.fall().dateiname = "Fall7";
    BaseFixation2 f;
    // The name is put together as year, file name of the case, suffix and extension: "2022" +
    // "Fall7" + "123_4" + ".pdf". In a preview "_Preview" goes in front of the extension. The
    // second call writes the same variable again and replaces the first name.
    f.exportOutputFilename(&u.daten.info, "2022", "123_4", u.exporte.get());
    EXPECT_EQ(u.exportText("mirtprint.output.filename"), "2022Fall7123_4.pdf");
    u.daten.info.vorschau = true;
    f.exportOutputFilename(&u.daten.info, "2022", "123_4", u.exporte.get());
    EXPECT_EQ(u.exportText("mirtprint.output.filename"), "2022Fall7123_4_Preview.pdf");
    f.exportSubcaseType("U1", u.exporte.get());
    EXPECT_EQ(u.exportText("export.meta.unterfallart"), "U1");
}

// ---- operating mode, test case, print mode ----

TEST(BaseFixation, OperatingModeByTheHostsVariable) {
    struct Fall {
        const char* variable;  // null: not defined
        std::string wert;
        std::string hook;
        int level;
        std::string zeile;
    };
    // Only "1" and "2" are known modes. A missing variable is no error: it means client and is
    // logged at level 3. "abc" is not a number and is read as 0, which is why its error line names
    // 0 and not the text. Unknown modes are exported as "unbekannt" and do not throw.
    const std::vector<Fall> faelle = {
        {nullptr, "client", "onClientMode", 3,
         "Betriebsmodus per Variable mirt.betriebsmodus NICHT angegeben - Annahme: Client - Betrieb"},
        {"1", "server", "onServerMode", 1, "MIRTPrint Betriebsmodus: server"},
        {"2", "client", "onClientMode", 1, "MIRTPrint Betriebsmodus: client"},
        {"3", "unbekannt", "", 4, "Unbekannter Betriebsmodus von mirtprint: 3"},
        {"abc", "unbekannt", "", 4, "Unbekannter Betriebsmodus von mirtprint: 0"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.variable ? fall.variable : "absent");
        Umgebung u;
        if (fall.variable) u.global().setStringVariable("mirt.betriebsmodus", fall.variable);
        Aufzeichnend f;
        f.exportOperatingMode(u.state.get(), &u.global());
        EXPECT_EQ(u.globalText("export.mirtprint.betriebsmodus"), fall.wert);
        std::vector<std::string> calls{"exportOperatingMode"};
        // An unknown mode calls neither hook, so the operation itself is then the only entry.
        if (!fall.hook.empty()) calls.push_back(fall.hook);
        EXPECT_EQ(f.calls, calls);
        EXPECT_EQ(logCount(fall.level, fall.zeile), 1);
        // The line with the resulting mode is written whenever the variable is defined, also for
        // an unknown value: "3" logs its error at level 4 and "MIRTPrint Betriebsmodus: unbekannt"
        // at level 1. With no variable only the assumption is logged.
        EXPECT_EQ(logCount(1, "MIRTPrint Betriebsmodus: " + fall.wert), fall.variable ? 1 : 0);
    }
}

TEST(BaseFixation, OperatingModeWithoutServiceThrows) {
    Umgebung u(false);
    BaseFixation2 f;
    try {
        f.exportOperatingMode(u.state.get(), &u.global());
        ADD_FAILURE() << "no exception";
    } catch (const p2::PrintException& e) {
        EXPECT_EQ(e.getMessage(), "DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen");
    }
    // The service is asked for before the mode is worked out, so the failed call leaves the global
    // variable undefined.
    EXPECT_FALSE(u.global().hasVariable("export.mirtprint.betriebsmodus"));
}

TEST(BaseFixation, ASecondEvaluationKeepsBothGlobalVariables) {
    Umgebung u;
    u.global().setStringVariable("mirt.betriebsmodus", "1");
    u.daten.fall().signiert = true;
    BaseFixation2 f;
    f.evaluate(u.state.get(), {}, u.parameter.get(), u.exporte.get());
    EXPECT_EQ(u.globalText("export.mirtprint.betriebsmodus"), "server");
    EXPECT_EQ(u.globalText("export.steuerfall.istSigniert"), "ja");

    // All inputs now contradict the first run. On their own they would give "client" and "nein",
    // but a global variable that is already set wins over the new input, so "server" and "ja"
    // stay.
    u.global().setStringVariable("mirt.betriebsmodus", "2");
    u.daten.fall().signiert = false;
    u.daten.fall().testmerker = "700000004";
    // Clears the lines of the first run, so that the count below belongs to the second one.
    resetLog();
    // A new object is used on purpose of the check: the first values survive in the global
    // variables and not in a member of BaseFixation2.
    BaseFixation2 zweite;
    zweite.evaluate(u.state.get(), {}, u.parameter.get(), u.exporte.get());
    EXPECT_EQ(u.globalText("export.mirtprint.betriebsmodus"), "server");
    EXPECT_EQ(u.globalText("export.steuerfall.istSigniert"), "ja");
    EXPECT_EQ(logCount(1, "Ausdruck gilt bereits als signiert: ja"), 1);
    // The export map is written anew.
    EXPECT_EQ(u.exportText("export.steuerfall.istTestfall"), "ja");
}

TEST(BaseFixation, TestMarkers) {
    // Just three markers mean no test case: the empty one, "0" and nine zeros. They are matched as
    // text and not as a number, so "00" already makes a test case.
    const std::map<std::string, std::string> faelle = {
        {"", "nein"}, {"0", "nein"}, {"000000000", "nein"}, {"00", "ja"}, {"x", "ja"}};
    for (const auto& [merker, testfall] : faelle) {
        SCOPED_TRACE("marker '" + merker + "'");
        Umgebung u;
        u.daten.fall().testmerker = merker;
        u.daten.fall().hersteller = "74931";
        BaseFixation2 f;
        f.exportTestCaseFlag(u.service, u.exporte.get());
        EXPECT_EQ(u.exportText("export.steuerfall.istTestfall"), testfall);
        EXPECT_TRUE(u.hatExport("datensatz.testmerker"));
        EXPECT_EQ(u.exportText("datensatz.testmerker"), merker);
        // Compares the complete list of level 1 lines, so an added log line at this level breaks
        // the test even if the exports are right.
        EXPECT_EQ(logTexts(1), (std::vector<std::string>{
                                   "Testmerker: " + merker, "Hersteller: 74931",
                                   testfall == "ja" ? "Steuerfall ist ein Testfall" : "Steuerfall ist kein Testfall"}));
    }
}

TEST(BaseFixation, PrintModes) {
    struct Fall {
        int modus;
        std::string wert, hinweis;
        bool fehler;
    };
    // Mode 0 is the unknown mode and 7 stands for any number outside the known ones; they give
    // different texts. In both cases the hint is also logged as an error. Mode 2 exports a single
    // blank as its hint, not an empty text.
    const std::vector<Fall> faelle = {
        {0, "UNKNOWN", "Unbekannter Druckmodus", true},
        {1, "PREVIEW", "*** Vorschau ***", false},
        {2, "LIVE", " ", false},
        {3, "DEBUG", "*** Debugversion ***", false},
        {7, "UNGUELTIG", "Ungueltiger Druckmodus", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.modus);
        Umgebung u;
        BaseFixation2 f;
        f.exportPrintMode(fall.modus, u.exporte.get());
        EXPECT_EQ(u.exportText("export.druckmodus"), fall.wert);
        EXPECT_EQ(u.exportText("export.druckmodus.hinweis"), fall.hinweis);
        EXPECT_EQ(logTexts(4), fall.fehler ? std::vector<std::string>{fall.hinweis} : std::vector<std::string>{});
    }
}

// ---- texts ----

TEST(BaseFixation, PeriodTexts) {
    struct Fall {
        std::string code, text;
        bool fehler;
    };
    // An empty code and "19" both mean the whole year, "3" and "12" are months, and "42" is the
    // second quarter. "20" fits none of these: the error is logged and the period text stays
    // empty, which leaves " 2022" with its leading blank.
    const std::vector<Fall> faelle = {{"", "Kalenderjahr 2022", false},
                                      {"3", "März 2022", false},
                                      {"12", "Dezember 2022", false},
                                      {"19", "Kalenderjahr 2022", false},
                                      {"42", "2. Kalendervierteljahr 2022", false},
                                      {"20", " 2022", true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE("code '" + fall.code + "'");
        Umgebung u;
        BaseFixation2 f;
        f.exportPeriod(u.exporte.get(), "zeitraum", "2022", fall.code);
        EXPECT_EQ(u.exportText("zeitraum"), fall.text);
        EXPECT_EQ(
            logCount(4, "Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: " + fall.code + " - wird ignoriert"),
            fall.fehler ? 1 : 0);
    }
    Umgebung u;
    BaseFixation2 f;
    // A code that is not a number is treated differently from an unknown number: the conversion
    // error reaches the caller as boost::bad_lexical_cast, and the variable is not written.
    EXPECT_THROW(f.exportPeriod(u.exporte.get(), "zeitraum", "2022", "Q1"), boost::bad_lexical_cast);
    EXPECT_FALSE(u.hatExport("zeitraum"));
}

TEST(BaseFixation, TaxOfficeName) {
    struct Fall {
        const char* name;
        std::string art, nummer, ergebnis;
        bool fehler;
    };
    // The kind of recipient decides before the number does: with "L" the number 9198 is exported
    // as it is, although the list below has a name for it. With "F" the name is looked up, and
    // 1111 is not in the list, so the number takes its place. Both fallbacks log an error.
    const std::vector<Fall> faelle = {
        {"Landesamt", "L", "9198", "9198", true},
        {"Finanzamt unbekannt", "F", "1111", "1111", true},
        {"eine Zeile", "F", "9198", "Finanzamt Nord", false},
        {"zwei Zeilen", "F", "9201", "Finanzamt Süd Außenstelle", false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Umgebung u;
        // An office has five name lines. Those that are filled are joined with one blank and the
        // empty ones add nothing, so "Finanzamt Süd" and "Außenstelle" become "Finanzamt Süd
        // Außenstelle" with no blanks at the end.
        u.daten.options.finanzaemter = {{"9198", {"Finanzamt Nord", "", "", "", ""}},
                                        {"9201", {"Finanzamt Süd", "Außenstelle", "", "", ""}}};
        u.daten.erklaerung.setEmpfaengerId(fall.art);
        u.daten.erklaerung.setEmpfaenger(fall.nummer);
        BaseFixation2 f;
        f.exportTaxOfficeName(&u.daten, u.exporte.get());
        EXPECT_EQ(u.exportText("export.meta.finanzamtname"), fall.ergebnis);
        EXPECT_EQ(logCount(4, "Kann Namen fuer Finanzamt mit Nr=" + fall.nummer + " nicht ermitteln - vermerke Nummer"),
                  fall.fehler ? 1 : 0);
    }
    Umgebung u;
    u.daten.block = nullptr;
    BaseFixation2 f;
    // Data without the expected block and no data at all are logged with different texts. Neither
    // throws, and neither writes a name or a number.
    f.exportTaxOfficeName(&u.daten, u.exporte.get());
    f.exportTaxOfficeName(nullptr, u.exporte.get());
    EXPECT_EQ(logTexts(4), (std::vector<std::string>{"Steuerfalldaten liegen nicht im erwarteten Format vor",
                                                     "Steuerfall ist nicht gesetzt!"}));
    EXPECT_FALSE(u.hatExport("export.meta.finanzamtname"));
}

// Turns the out parameters of the two format operations into return values, so that each text can
// be checked in one expression.
class Versionen : public BaseFixation2 {
public:
    std::string version(const std::string& text) {
        std::string out;
        formatVersion(out, text);
        return out;
    }
    std::string plugin(const std::string& text) {
        std::string out;
        formatPluginName(out, text);
        return out;
    }
};

TEST(BaseFixation, VersionTexts) {
    Versionen f;
    // Commas become dots, blanks vanish and the last part falls away: "39, 2, 6, 0" gives
    // "39.2.6". Without commas there are no parts to separate or to drop, so "1 0 7" becomes
    // "107".
    EXPECT_EQ(f.version("39, 2, 6, 0"), "39.2.6");
    EXPECT_EQ(f.version("1 0 7"), "107");
    EXPECT_EQ(f.version(""), "");
    // Only the leading "check" is taken off; a name without it passes unchanged.
    EXPECT_EQ(f.plugin("checkUBAR_2022"), "UBAR_2022");
    EXPECT_EQ(f.plugin("UBAR_2022"), "UBAR_2022");

    Umgebung u;
    u.daten.info.fusstext = "Fuß";
    u.global().setStringVariable("mirt.print.mirtPrintVersion", "1, 0, 0, 0");
    u.global().setStringVariable("mirt.print.PluginName", "checkUBAR_2022");
    u.global().setStringVariable("mirt.print.PluginVersion", "39, 2, 6, 0");
    f.exportVersionInfo(&u.daten, &u.global(), u.parameter.get(), u.exporte.get());
    EXPECT_EQ(u.exportText("export.meta.programmversion"), "gedruckt mit MIRT-Print 1.0.0/UBAR_2022 39.2.6");
    EXPECT_EQ(u.exportText("export.meta.fusstext"), "Fuß");
}

TEST(BaseFixation, TransmissionTimeAndHashcode) {
    Umgebung u;
    BaseFixation2 f;
    // An empty time and an empty hash write no variable at all, not even an empty one. Only the
    // missing time is mentioned in the log.
    f.exportTransmissionTime(&u.daten, u.exporte.get());
    f.exportHashcode("", u.exporte.get());
    EXPECT_TRUE(u.exporte->getEntries().empty());
    EXPECT_EQ(logCount(1, "Uebermittlungszeitpunkt nicht gesetzt!"), 1);

    // The 14 digits are cut by position: 2023, 01, 15 give the date "15.01.2023" and 09, 30, 45
    // the time "09:30:45".
    u.daten.fall().uebermittlungszeitpunkt = "20230115093045";
    f.exportTransmissionTime(&u.daten, u.exporte.get());
    f.exportHashcode("AB12", u.exporte.get());
    EXPECT_EQ(u.exportText("export.meta.datenuebermittlung.datum"), "15.01.2023");
    EXPECT_EQ(u.exportText("export.meta.datenuebermittlung.zeit"), "09:30:45");
    EXPECT_EQ(u.exportText("export.hashcode"), "AB12");
}

// ---- names, field variables, debug variables, block texts ----

struct Namen {
    std::string nachname1, vorname1, nachname2, vorname2;
};

// Sets the four field ids every time, but adds a field to the data only for a name that is not
// empty. An empty name in Namen thus stands for a field missing from the data, not for an empty
// field.
void namensfelder(Umgebung& u, const Namen& werte) {
    u.parameter->setStringVariable("feldid.stpfl1.nachname", "/UBAR/Allg/E6000016");
    u.parameter->setStringVariable("feldid.stpfl1.vorname", "/UBAR/Allg/E6000011");
    u.parameter->setStringVariable("feldid.stpfl2.nachname", "/UBAR/Allg/E6000026");
    u.parameter->setStringVariable("feldid.stpfl2.vorname", "/UBAR/Allg/E6000021");
    if (!werte.nachname1.empty()) u.daten.add("/UBAR/Allg/E6000016", werte.nachname1);
    if (!werte.vorname1.empty()) u.daten.add("/UBAR/Allg/E6000011", werte.vorname1);
    if (!werte.nachname2.empty()) u.daten.add("/UBAR/Allg/E6000026", werte.nachname2);
    if (!werte.vorname2.empty()) u.daten.add("/UBAR/Allg/E6000021", werte.vorname2);
}

TEST(BaseFixation, TaxpayerNames) {
    {
        Umgebung u;
        namensfelder(u, {"Muster", "Max", "Beispiel", "Erika"});
        BaseFixation2().exportTaxpayerNames(u.service, u.parameter.get(), u.exporte.get());
        EXPECT_EQ(u.exportText("export.steuernamen"), "Muster Max und Beispiel Erika");
    }
    {
        Umgebung u;
        // The second last name is missing: the first name follows "und" directly, with no double
        // blank.
        namensfelder(u, {"Muster", "Max", "", "Erika"});
        BaseFixation2().exportTaxpayerNames(u.service, u.parameter.get(), u.exporte.get());
        EXPECT_EQ(u.exportText("export.steuernamen"), "Muster Max und Erika");
    }
    {
        Umgebung u;
        // The blanks around the name are trimmed, and without a second person there is no "und".
        namensfelder(u, {"", " Max ", "", ""});
        BaseFixation2().exportTaxpayerNames(u.service, u.parameter.get(), u.exporte.get());
        EXPECT_EQ(u.exportText("export.steuernamen"), "Max");
    }
    // Only the exact text "ja" makes the name optional; "Ja" counts like "nein". The second
    // person's last name is present but does not help, because the check concerns the first
    // person.
    for (const char* optional : {"ja", "Ja", "nein"}) {
        SCOPED_TRACE(optional);
        Umgebung u;
        namensfelder(u, {"", "", "Beispiel", ""});
        u.parameter->setStringVariable("stpfl.name.optional", optional);
        BaseFixation2().exportTaxpayerNames(u.service, u.parameter.get(), u.exporte.get());
        const bool ja = std::string(optional) == "ja";
        // With "ja" the variable is written with an empty text; otherwise it is absent and the
        // error is logged. The next check cannot tell the two apart, as exportText is empty in
        // both.
        EXPECT_EQ(u.hatExport("export.steuernamen"), ja);
        EXPECT_EQ(u.exportText("export.steuernamen"), "");
        EXPECT_EQ(logCount(4,
                           "Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >/UBAR/Allg/E6000016< "
                           "oder >/UBAR/Allg/E6000011< muss im Nutzdatensatz vorhanden sein."),
                  ja ? 0 : 1);
    }
    // Without the parameters that name the fields, the operation does nothing: no export and no
    // log line at any level.
    Umgebung ohneNamen;
    BaseFixation2().exportTaxpayerNames(ohneNamen.service, ohneNamen.parameter.get(), ohneNamen.exporte.get());
    EXPECT_TRUE(ohneNamen.exporte->getEntries().empty());
    EXPECT_TRUE(logLines().empty());
}

TEST(BaseFixation, FieldVariablesThroughTheHostsExport) {
    Umgebung u;
    u.daten.add("/UBAR/Allg/E6000016", "Muster");
    u.daten.add("/UBAR/Allg/E6000011", "Max");
    // The list is untidy on purpose of the test: blanks around an id are trimmed and the empty
    // entry between the two commas is skipped. The second id has no field in the data, and neither
    // has the second one of the optional list.
    u.parameter->setStringVariable("feldvariablen.feldids", " /UBAR/Allg/E6000016 ,, /UBAR/Allg/E6000099");
    u.parameter->setStringVariable("feldvariablen.feldids.optional", "/UBAR/Allg/E6000011,/UBAR/Allg/E6000098");
    // The prefix is put straight in front of the whole field id, so the first export is called
    // "fv./UBAR/Allg/E6000016".
    u.parameter->setStringVariable("prefix.feldvariablen", "fv.");
    BaseFixation2 f;
    f.evaluate(u.state.get(), {}, u.parameter.get(), u.exporte.get());
    EXPECT_EQ(u.exportText("fv./UBAR/Allg/E6000016"), "Muster");
    EXPECT_EQ(u.exportText("fv./UBAR/Allg/E6000011"), "Max");
    EXPECT_FALSE(u.hatExport("fv./UBAR/Allg/E6000099"));
    // Only the missing field that is not optional is reported, by the host.
    ASSERT_EQ(logTexts(3).size(), 2u);  // the assumed client mode and the missing field
    EXPECT_NE(logTexts(3)[1].find("/UBAR/Allg/E6000099"), std::string::npos);
}

// Builds a field the way the new data interface delivers it, with the value as a property of a
// data item. The variable names the export to write; null leaves that property out.
p2::BaseIntrusivePtr<p2::DataField> debugFeld(const std::string& wert, const char* variable) {
    using Item = p2::DataItemSetMIRTData2;
    p2::BaseIntrusivePtr<Item> item(new Item);
    item->setStringProperty(Item::getPropertyWert(), wert);
    if (variable) item->setStringProperty("MirtPrintDebugVariable", variable);
    return new p2::DataItemDataField(item);
}

TEST(BaseFixation, DebugVariablesOnlyInDebugModeUpToTheFirstGap) {
    for (int modus : {2, 3}) {
        SCOPED_TRACE(modus);
        Umgebung u;
        p2::BaseIntrusivePtr<FelderService> service(new FelderService(&u.daten));
        // Fields are looked up as the base name, a dot and a number counted from 1. Number 2 has
        // no data item and 3 has no variable name: each is logged and skipped, and the count goes
        // on to 4. Number 5 does not exist and ends the search, so 6 is not reached.
        service->felder["MirtPrintDebugVariable.1"] = debugFeld("eins", "debug.eins");
        service->felder["MirtPrintDebugVariable.2"] = new FeldOhneDataItem;
        service->felder["MirtPrintDebugVariable.3"] = debugFeld("drei", nullptr);
        service->felder["MirtPrintDebugVariable.4"] = debugFeld("vier", "debug.vier");
        service->felder["MirtPrintDebugVariable.6"] = debugFeld("sechs", "debug.sechs");
        u.useService(service);
        u.global().setIntVariable(p2::getMIRTPRINT2_CONTEXT_PRINT_MODE(), modus);
        BaseFixation2().exportDebugVariables(u.state.get(), u.exporte.get(), "MirtPrintDebugVariable");
        // In mode 2 the same fields are present, but nothing is exported and one level 1 line
        // tells why.
        if (modus == 2) {
            EXPECT_TRUE(u.exporte->getEntries().empty());
            EXPECT_EQ(logCount(1,
                               "Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im Druckmodus "
                               ">DEBUG< moeglich ist!"),
                      1);
            continue;
        }
        EXPECT_EQ(u.exportText("debug.eins"), "eins");
        EXPECT_EQ(u.exportText("debug.vier"), "vier");
        EXPECT_FALSE(u.hatExport("debug.sechs"));
        EXPECT_EQ(u.exporte->getEntries().size(), 2u);
        const std::vector<std::string> fehler = logTexts(4);
        // One error for number 2 and one for number 3, in that order. The gap at 5 is the normal
        // end and logs nothing at this level.
        ASSERT_EQ(fehler.size(), 2u);
        EXPECT_EQ(fehler[0],
                  "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem "
                  "neuen Data API benutzt werden!");
        EXPECT_EQ(fehler[1].rfind("Bei Feld mit ID >MirtPrintDebugVariable< ist die Eigenschaft >", 0), 0u);
        EXPECT_NE(fehler[1].find("< nicht gesetzt.Konnte Wert nicht laden - Feld wird ignoriert"), std::string::npos);
    }
}

// One call of exportBlockTexts: the flags choose among four texts, and the document type decides
// whether a signed text is split.
struct Blocktexte {
    bool signiert, lang;
    const char* typ;  // null: not written
    const char* text;
};

void blocktexte(Umgebung& u, const Blocktexte& b) {
    const std::string text = b.text;
    // Only the parameter the flags should select gets the real text; signed and short, for
    // example, selects "1031_kurz". The other three get "falsch: " and their own key, so a wrong
    // choice shows up in the export by name.
    for (const char* key : {"1031_lang", "1031_kurz", "1030_lang", "1030_kurz"})
        u.parameter->setStringVariable(key, std::string(key) == (b.signiert ? (b.lang ? "1031_lang" : "1031_kurz")
                                                                            : (b.lang ? "1030_lang" : "1030_kurz"))
                                                ? text
                                                : std::string("falsch: ") + key);
    u.parameter->setStringVariable("1030_unterschriftlinie", "Unterschrift");
    // The document type is read from the export map, so it has to be there before exportBlockTexts
    // runs.
    if (b.typ) u.exporte->setStringVariable("export.dokument.typ", b.typ);
    BaseFixation2().exportBlockTexts(b.signiert, b.lang, "1031_lang", "1031_kurz", "1030_lang", "1030_kurz",
                                     "1030_unterschriftlinie", u.parameter.get(), u.exporte.get());
}

TEST(BaseFixation, BlockTextsSplitSignedTextsIntoSentences) {
    struct Fall {
        Blocktexte b;
        std::vector<std::string> saetze;
    };
    // A sentence ends at a period followed by a blank; the period stays and the blank goes. "b.c."
    // therefore remains whole, and in "a. b.c. . d" the lone period becomes a sentence of its own.
    // A blank at the very end opens one more, empty sentence, and an empty text still gives one
    // empty sentence.
    const std::vector<Fall> faelle = {
        {{true, true, "KEeU", "Erster Satz. Zweiter Satz."}, {"Erster Satz.", "Zweiter Satz."}},
        {{true, false, "FZD", "Nur einer. "}, {"Nur einer.", ""}},
        {{true, true, "FZDoMStB", ""}, {""}},
        {{true, true, "FZD", "a. b.c. . d"}, {"a.", "b.c.", ".", "d"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.b.text);
        Umgebung u;
        blocktexte(u, fall.b);
        // When the text is split, the plain variable holds just "-" and the sentences follow in
        // variables numbered from 1.
        EXPECT_EQ(u.exportText("export.block103031.beschreibung"), "-");
        for (std::size_t i = 0; i < fall.saetze.size(); ++i)
            EXPECT_EQ(u.exportText("export.block103031.beschreibung." + std::to_string(i + 1)), fall.saetze[i]);
        // The number after the last sentence must be absent, which fixes the count of sentences as
        // well as their texts.
        EXPECT_FALSE(u.hatExport("export.block103031.beschreibung." + std::to_string(fall.saetze.size() + 1)));
        EXPECT_FALSE(u.hatExport("export.block1030.unterschriftlinie"));
    }
}

TEST(BaseFixation, BlockTextsUnsplit) {
    // Each case misses one condition for splitting: the first two are not signed, the third has
    // the type "KE" and the fourth has no type. The texts contain a period and a blank, so a split
    // would be visible.
    const std::vector<Blocktexte> faelle = {
        {false, true, "KEeU", "Lang. Unsigniert."},
        {false, false, nullptr, "Kurz. Unsigniert."},
        {true, true, "KE", "Signiert. Lang."},
        {true, false, nullptr, "Signiert. Kurz."},
    };
    for (const Blocktexte& b : faelle) {
        SCOPED_TRACE(b.text);
        Umgebung u;
        blocktexte(u, b);
        EXPECT_EQ(u.exportText("export.block103031.beschreibung"), b.text);
        EXPECT_FALSE(u.hatExport("export.block103031.beschreibung.1"));
        // The signature line belongs to the unsigned text only. A signed text gets no such
        // variable, whether it is split or not.
        EXPECT_EQ(u.hatExport("export.block1030.unterschriftlinie"), !b.signiert);
        EXPECT_EQ(u.exportText("export.block1030.unterschriftlinie"), b.signiert ? "" : "Unterschrift");
    }
}

}  // namespace
}  // namespace printvars
