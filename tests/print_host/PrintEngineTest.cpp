/*
 * Drives PrintEngine with templates written as inline XML, then reads the finished PDF back as
 * text or word boxes to check content, order, position and page breaks. EngineFixture holds the
 * fake data, the class factory and the output directory, and its print() runs one template against
 * them. The recording classes registered with the factory append a line per call to the shared
 * `events`, which SetUp empties before a case. Their hooks also set variables that the templates
 * print. The cases outside the fixture check title encoding, template parsing, character
 * conversion and line wrapping without the engine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "FakePrintDaten.h"
#include "PrintTestSupport.h"
#include "mirthost/Environment.h"
#include "mirthost/PrintEngine.h"
#include "mirthost/print/Pdf.h"
#include "mirthost/print/Template.h"

namespace {

namespace p2 = mirt::print2;
using mirthost::PrintEngine;
using printtest::TempDir;

// Log of the recording classes below, in call order. Their objects are created through the factory
// by class name, so a case has no handle on them and reads this vector instead. A case that prints
// twice has to clear it in between.
std::vector<std::string> events;

// Fetches the variables of the local scope through an out parameter. Writing to the returned
// object changes what the template sees: a "feld.wert" set here is printed later by ${feld.wert}.
p2::BaseIntrusivePtr<p2::FormatStateVariables> local(p2::FormatState* state) {
    p2::BaseIntrusivePtr<p2::FormatStateVariables> v;
    state->getVariables(v, p2::FormatState::kScopeLocal);
    return v;
}

// Records its hooks; publishes the field's value as "feld.wert" and resolves
// "$NR$" in the format contexts it was handed with the field's first index.
class RecordingAttendant : public p2::IteratorAttendant {
public:
    // "modus" keeps its "-" when the component has no such variable. In kTemplate the component
    // Erster carries exportModus and logs MAPPING, while Zweiter has none and logs "-", which
    // shows that variables belong to one component and are not shared.
    void beginIteration() override {
        std::string modus = "-";
        getConfiguration().getStringVariable("exportModus", modus);
        events.push_back("beginIteration " + getName() + " " + modus);
    }
    void endIteration() override { events.push_back("endIteration " + getName()); }
    // The number counts the forms of the document from 1: in kTemplate UBAR is 1 and SE is 2.
    void beginVordruck(p2::FormatState*, p2::FormatTemplateInstanceAbstract* inst, int n) override {
        events.push_back("beginVordruck " + getName() + " " + std::to_string(n) + " " + inst->getTemplate()->getName());
    }
    void endVordruck(p2::FormatState*, p2::FormatTemplateInstanceAbstract*, int n) override {
        events.push_back("endVordruck " + getName() + " " + std::to_string(n));
    }
    void beginBlock(p2::FormatState*) override { events.push_back("beginBlock " + getName()); }
    void endBlock(p2::FormatState*) override { events.push_back("endBlock " + getName()); }
    void beginMziBereich(p2::FormatState*, p2::FormatTemplateInstanceAbstract*, int i) override {
        events.push_back("beginMziBereich " + getName() + " " + std::to_string(i));
    }
    void endMziBereich(p2::FormatState*, p2::FormatTemplateInstanceAbstract*, int i) override {
        events.push_back("endMziBereich " + getName() + " " + std::to_string(i));
    }
    void beginUntersachbereich(p2::FormatState*, p2::FormatTemplateInstanceAbstract*, int usb) override {
        events.push_back("beginUntersachbereich " + getName() + " " + std::to_string(usb));
    }
    // Reached for static content marked ersetzen="true", before the first field of its block. The
    // text still holds its placeholder at this point, so the context is kept until a field
    // supplies the index.
    void onFormatContext(p2::FormatState*, p2::BaseIntrusivePtr<p2::FormatContext> fc) override {
        std::string text, kontext;
        fc->getStringVariable("block.text", text);
        fc->getStringVariable("kontext", kontext);
        events.push_back("onFormatContext " + getName() + " " + kontext + " " + text);
        pending_.push_back(fc);
    }
    // Called before the field's template is evaluated and before the waiting heading is laid out.
    // That order is what lets this hook still change both: the value goes into the local scope,
    // the index into the heading's text.
    void beginDataField(p2::FormatState* state, p2::FormatTemplateInstanceAbstract*, p2::DataField* field) override {
        auto* f = dynamic_cast<p2::DataItemDataField*>(field);
        std::string exportiert = "-";
        // This variable is exported by the fixation, so reading it here proves that the fixation
        // ran first and that its export can be seen from the local scope of a field.
        local(state)->getStringVariable("export.test", exportiert);
        events.push_back("beginDataField " + getName() + " " + field->getId() +
                         " mzi=" + (field->hasMzi() ? std::to_string(field->getMzi()) : "-") +
                         " usb=" + (f && f->hasUsb() ? std::to_string(f->getUsb()) : "-") +
                         " kz=" + field->getKennzahl() + " export=[" + exportiert + "]");
        local(state)->setStringVariable("feld.wert", field->getWert());
        std::string index;
        // The first index is the number of the repeated instance, not the Usb: the second
        // participant has Usb 3 but index 2, so its heading reads "Beteiligter Nummer 2".
        f->getDataItem()->getProperty("Index0", index);
        for (auto& fc : pending_) {
            std::string text;
            fc->getStringVariable("block.text", text);
            const auto pos = text.find("$NR$");
            // Four is the length of "$NR$". A text without the placeholder, including one that has
            // already been filled in, is left as it is.
            if (pos != std::string::npos) fc->setStringVariable("block.text", text.replace(pos, 4, index));
        }
        // The contexts belong to the field just begun. If they stayed in the list, a later field
        // would go through headings that are already finished.
        pending_.clear();
    }
    void endDataField(p2::FormatState*, p2::FormatTemplateInstanceAbstract*, p2::DataField* field) override {
        events.push_back("endDataField " + getName() + " " + field->getId());
    }

private:
    // Contexts handed over since the last field. Holding them by intrusive pointer keeps them
    // alive between onFormatContext and beginDataField.
    std::vector<p2::BaseIntrusivePtr<p2::FormatContext>> pending_;
};

// Exports one variable from its parameter and records what it can see.
class RecordingFixation : public p2::FormatFixationExternalClass {
public:
    // Runs before the iteration starts, so its line is the first event of a print. The start
    // values "-" and -1 stay in the log when a variable is not defined, which is how a case tells
    // an unset mode from an empty one.
    void evaluate(p2::FormatState* state, std::list<std::string>, p2::SimplyTypedMap* parameter,
                  p2::SimplyTypedMap* exporte) override {
        std::string prefix, modus = "-", betrieb = "-", wert = "-";
        int druckmodus = -1;
        parameter->getStringVariable("prefix.steuernummer", prefix);
        p2::BaseIntrusivePtr<p2::FormatStateVariables> global;
        getVariables(state, p2::FormatState::kScopeGlobal, global);
        global->getIntVariable(p2::getMIRTPRINT2_CONTEXT_PRINT_MODE(), druckmodus);
        global->getStringVariable("mirt.betriebsmodus", betrieb);
        global->getStringVariable("mirt.print.mirtPrintVersion", modus);
        p2::BaseIntrusivePtr<p2::DataSetServiceMIRTDataImpl> service;
        p2::BaseIntrusivePtr<p2::DataField> feld;
        // The data set is asked by the short field name, which the fixture maps to its full path
        // in daten.pfade. The answer is the value of participant 1, although the field occurs
        // twice.
        if (getDataSetService(state, service) && service->getDataField("E6300001", feld)) wert = feld->getWert();
        events.push_back("fixation druckmodus=" + std::to_string(druckmodus) + " betrieb=" + betrieb +
                         " version=" + modus + " E6300001=" + wert);
        // The prefix comes from the template and ends in a blank, so the export reads
        // "Export-Steuernummer " with that blank kept.
        exporte->setStringVariable("export.test", "Export-" + prefix);
        // This name does not move the output: the file is still written to the path in
        // daten.ausgabedatei, and the rendering case finds out.pdf as the one entry of its
        // directory.
        exporte->setStringVariable("mirtprint.output.filename", "Titel");
    }
    void reset() override {}
};

// Answers its parameter "ergebnis" == "ja" and records its parameters.
class RecordingCondition : public p2::formatting::finder::FormatConditionalAssignmentPredicate {
public:
    // The engine passes "negiert" on as a parameter and does not apply it to the answer of a
    // registered class. With ergebnis="nein" negiert="ja" this returns false, the alternative is
    // skipped and "FALSCH" is not printed. "auswerten" names the class and is not among the
    // parameters, so it logs as "-".
    bool evaluate(p2::FormatState*) override {
        std::string ergebnis, negiert, auswerten = "-";
        getParameter("ergebnis", ergebnis);
        getParameter("negiert", negiert);
        getParameter("auswerten", auswerten);
        events.push_back("condition ergebnis=" + ergebnis + " negiert=" + negiert + " auswerten=" + auswerten);
        return ergebnis == "ja";
    }
};

// Lets a case check that an exception raised inside a print class leaves createPdf as an exception
// and is not turned into a return code.
class ThrowingCondition : public p2::formatting::finder::FormatConditionalAssignmentPredicate {
public:
    bool evaluate(p2::FormatState*) override { throw std::runtime_error("Bedingung gescheitert"); }
};

// The template used by the order, rendering and failure cases; several details are there to tell
// right from wrong. Zweiter is declared before Erster but listed after it, so the call order shows
// that the list decides. Block 2 and field E6000099 have no data and must not print. Of the three
// alternatives the first is false, the second true, and the third would be true as well but comes
// too late. As this is a raw string, the backslash before ${haru.seitennummer} is part of the
// template.
const char* const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint template="test" jahr="2022" formular="Q35" version="8.0">
  <registrierklasse klassenname="XMLHaruDruckLinie" elementname="HaruDruckLinie"/>
  <konfigurationen>
    <konfiguration name="client" typ="pdf" klienten="swhersteller">
      <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed">
        <variable varname="benutzeKomponenten" varstringwert="Erster, Zweiter"/>
      </komponente>
      <komponente name="Zweiter" klassenname="RecordingAttendant"/>
      <komponente name="Erster" klassenname="RecordingAttendant">
        <variable varname="exportModus" varstringwert="MAPPING"/>
      </komponente>
    </konfiguration>
    <konfiguration name="server" typ="pdf" klienten="server">
      <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed">
        <variable varname="benutzeKomponenten" varstringwert="Erster"/>
      </komponente>
      <komponente name="Erster" klassenname="RecordingAttendant"/>
    </konfiguration>
  </konfigurationen>
  <fixierungen typ="PDF">
    <fixierungsklasse klassenname="TestVorbereitung" exportvariablen="export.test">
      <variable varname="prefix.steuernummer" varstringwert="Steuernummer "/>
    </fixierungsklasse>
    <globalevariablen>
      <variable varname="k_seite" varstringwert="Seite \${haru.seitennummer} von \${haru.seitengesamt}"/>
      <variable varname="k_gruss" varstringwert="Grüße"/>
    </globalevariablen>
    <ausgabe vorlageRef="rahmen"><variable varname="druckbereich" varstringwert="1-"/></ausgabe>
    <ausgabe vorlageRef="nurErste"><variable varname="druckbereich" varstringwert="1"/></ausgabe>
  </fixierungen>
  <laufdaten>
    <vordruck name="UBAR" vorlageRef="neuerVordruck">
      <block name="1" uid="b1">
        <statischerinhalt vorlageRef="ueberschrift"><textvariable varname="block.text">Allgemeine Angaben</textvariable></statischerinhalt>
        <feld id="/UBAR/Allg/E6000016" vorlageRef="feldvorlage" zeilennummer="4"><textvariable varname="feldtext">Name</textvariable></feld>
        <feld id="/UBAR/Allg/E6000099" vorlageRef="feldvorlage" zeilennummer="5"><textvariable varname="feldtext">Fehlt</textvariable></feld>
      </block>
      <block name="2" uid="b2">
        <statischerinhalt vorlageRef="ueberschrift"><textvariable varname="block.text">Leerer Block</textvariable></statischerinhalt>
        <feld id="/UBAR/Leer/E6000098" vorlageRef="feldvorlage" zeilennummer="9"/>
      </block>
    </vordruck>
    <vordruck name="SE" vorlageRef="neuerVordruck">
      <wiederholungsblock kontext="/SE" max="99999" name="SE" uid="w1">
        <statischerinhalt vorlageRef="ueberschrift" ersetzen="true"><textvariable varname="block.text">Anlage SE (Beteiligter Nummer $NR$)</textvariable></statischerinhalt>
        <feld id="/SE/Bet/E6300001" vorlageRef="feldvorlage" zeilennummer="2"><textvariable varname="feldtext">Name des Beteiligten</textvariable></feld>
      </wiederholungsblock>
    </vordruck>
    <vorlagentrigger vorlageRef="schluss"/>
  </laufdaten>
  <formatvorlagen typ="PDF">
    <vorlage id="rahmen">
      <HaruLaufdatenbereich randOben="25" randUnten="20" randLinks="20" randRechts="15"/>
      <HaruDruckTextFrei inhalt="k_seite" xpos="150" ypos="285" fontgroesse="8"/>
    </vorlage>
    <vorlage id="nurErste"><HaruDruckTextFrei inhalt="Nur auf Seite ${haru.seitennummer}" xpos="20" ypos="10"/></vorlage>
    <vorlage id="neuerVordruck">
      <HaruDruckZeile neueSeite="true"><HaruDruckText inhalt="Vordruck ${name}" fett="true" fontgroesse="12"/></HaruDruckZeile>
    </vorlage>
    <vorlage id="ueberschrift"><HaruDruckZeile platzDavor="3"><HaruDruckText inhalt="block.text" fett="true"/></HaruDruckZeile></vorlage>
    <bedingtevorlage id="feldvorlage">
      <alternativen>
        <alternative><bedingung auswerten="Bedingung_test" ergebnis="nein" negiert="ja"/><vorlage><HaruDruckText inhalt="FALSCH"/></vorlage></alternative>
        <alternative>
          <bedingung auswerten="Bedingung_istGesetzt" varname="nichtDefiniert" negiert="ja"/>
          <vorlage>
            <HaruDruckZeile>
              <HaruDruckText inhalt="Zeile ${zeilennummer}: ${feldtext}" breite="80"/>
              <HaruDruckText inhalt="${export.test}|${feld.wert}" xpos="90" breite="80" ausrichtung="rechts"/>
            </HaruDruckZeile>
          </vorlage>
        </alternative>
        <alternative><bedingung auswerten="Bedingung_istWahr"/><vorlage><HaruDruckText inhalt="NIE"/></vorlage></alternative>
      </alternativen>
    </bedingtevorlage>
    <vorlage id="schluss"><HaruDruckText inhalt="Ende ${k_gruss} €–Ω"/><HaruDruckLinie/></vorlage>
  </formatvorlagen>
</mirtprint>)";

// A new fixture object is made for each case, so directory, data and factory start fresh. The
// Environment and `events` outlive it, and SetUp has to reset them or one case would see what
// another left.
struct EngineFixture : ::testing::Test {
    void SetUp() override {
        mirthost::Environment::instance().install();
        mirthost::Environment::instance().reset();
        events.clear();
        // Templates refer to these names in klassenname and auswerten. Attendants, fixations and
        // conditions share one registry, which is why the failure cases can name a class that
        // exists but is of the wrong kind.
        factory.registerClass("RecordingAttendant", new p2::ObjectAllocator<RecordingAttendant>);
        factory.registerClass("TestVorbereitung", new p2::ObjectAllocator<RecordingFixation>);
        factory.registerClass("Bedingung_test", new p2::ObjectAllocator<RecordingCondition>);
        factory.registerClass("Bedingung_wirft", new p2::ObjectAllocator<ThrowingCondition>);
        daten.add("/UBAR/Allg/E6000016", "Maria Holzmann");
        // Participant 1 stands second; its fields carry their participant as Usb.
        daten.add("/SE/Beteiligter", "3", {2, 1});
        daten.add("/SE/Beteiligter", "1", {1, 1});
        // The braces hold the index path and the last number the Usb. The second participant has
        // index 2 but Usb 3, so code that mixed up the two numbers would show it in the log and in
        // the heading.
        daten.add("/SE/Bet/E6300001", "Anna Jäger", {1, 1, 1}, 1);
        daten.add("/SE/Bet/E6300001", "Peter Brandt", {2, 1, 1}, 3);
        daten.metas["/SE/Bet/E6300001"].kennzahl = "50";
        daten.pfade["E6300001"] = "/SE/Bet/E6300001";
        daten.ausgabedatei = dir.pfad() + "/out.pdf";
    }
    // Makes a new engine for each call, so settings do not carry over. The default settings show
    // up as druckmodus=2 and betrieb=2 in the log of the fixation. The target is read from
    // daten.ausgabedatei and not passed here, so a case redirects the output by changing that
    // member before the call.
    int print(const std::string& page, mirthost::PrintEngineSettings settings = {}) {
        PrintEngine engine(settings);
        return engine.createPdf(nullptr, &daten, &factory, {}, page, false, nullptr, false);
    }
    TempDir dir;
    printtest::FakePrintDaten daten;
    p2::ObjectFactory factory;
};

TEST_F(EngineFixture, CallsFixationAndAttendantsInDocumentOrder) {
    ASSERT_EQ(print(kTemplate), 0);
    // A field outside a repeated part has neither mzi nor usb, and both log as "-". Its kz is
    // empty because SetUp gives a Kennzahl to E6300001 alone.
    const std::string dfUbar = " /UBAR/Allg/E6000016 mzi=- usb=- kz= export=[Export-Steuernummer ]";
    const std::string dfSe1 = " /SE/Bet/E6300001 mzi=1 usb=1 kz=50 export=[Export-Steuernummer ]";
    // The mzi of the field stays 1 for the second participant, whereas beginMziBereich reports 2
    // for the same instance: the two numbers are independent.
    const std::string dfSe2 = " /SE/Bet/E6300001 mzi=1 usb=3 kz=50 export=[Export-Steuernummer ]";
    const std::string fc = " /SE Anlage SE (Beteiligter Nummer $NR$)";
    // Hooks go to Erster and then Zweiter at the end of a scope just as at its beginning; ends are
    // not called in reverse. Block 2 has no data but still gets beginBlock and endBlock, while the
    // field E6000099 without data gets no hook. A repeated part reports beginMziBereich in place
    // of beginBlock, followed by beginUntersachbereich with the Usb, here 1 and then 3. The
    // condition runs between begin and end of its field, once for each printed field and not once
    // for each attendant.
    const std::vector<std::string> expected = {
        "fixation druckmodus=2 betrieb=2 version=1, 0, 0, 0 E6300001=Anna Jäger",
        "beginIteration Erster MAPPING",
        "beginIteration Zweiter -",
        "beginVordruck Erster 1 UBAR",
        "beginVordruck Zweiter 1 UBAR",
        "beginBlock Erster",
        "beginBlock Zweiter",
        "beginDataField Erster" + dfUbar,
        "beginDataField Zweiter" + dfUbar,
        "condition ergebnis=nein negiert=ja auswerten=-",
        "endDataField Erster /UBAR/Allg/E6000016",
        "endDataField Zweiter /UBAR/Allg/E6000016",
        "endBlock Erster",
        "endBlock Zweiter",
        "beginBlock Erster",
        "beginBlock Zweiter",
        "endBlock Erster",
        "endBlock Zweiter",
        "endVordruck Erster 1",
        "endVordruck Zweiter 1",
        "beginVordruck Erster 2 SE",
        "beginVordruck Zweiter 2 SE",
        "beginMziBereich Erster 1",
        "beginMziBereich Zweiter 1",
        "beginUntersachbereich Erster 1",
        "beginUntersachbereich Zweiter 1",
        "onFormatContext Erster" + fc,
        "onFormatContext Zweiter" + fc,
        "beginDataField Erster" + dfSe1,
        "beginDataField Zweiter" + dfSe1,
        "condition ergebnis=nein negiert=ja auswerten=-",
        "endDataField Erster /SE/Bet/E6300001",
        "endDataField Zweiter /SE/Bet/E6300001",
        "endMziBereich Erster 1",
        "endMziBereich Zweiter 1",
        "beginMziBereich Erster 2",
        "beginMziBereich Zweiter 2",
        "beginUntersachbereich Erster 3",
        "beginUntersachbereich Zweiter 3",
        "onFormatContext Erster" + fc,
        "onFormatContext Zweiter" + fc,
        "beginDataField Erster" + dfSe2,
        "beginDataField Zweiter" + dfSe2,
        "condition ergebnis=nein negiert=ja auswerten=-",
        "endDataField Erster /SE/Bet/E6300001",
        "endDataField Zweiter /SE/Bet/E6300001",
        "endMziBereich Erster 2",
        "endMziBereich Zweiter 2",
        "endVordruck Erster 2",
        "endVordruck Zweiter 2",
        "endIteration Erster",
        "endIteration Zweiter",
    };
    EXPECT_EQ(events, expected);
}

// A heading waits for the first field of its block that has data. This gives the attendant time to
// fill in the number and drops the heading of a block in which nothing is printed.
TEST_F(EngineFixture, RendersHeadingsAfterTheirFirstFieldAndFillsThePageFrame) {
    ASSERT_EQ(print(kTemplate), 0);
    const std::string text = printtest::pdfText(daten.ausgabedatei);
    ASSERT_FALSE(text.empty());
    // "Seite 1 von 2" needs the total, which is known only when the whole document has been laid
    // out. The frame with the range "1-" appears on both pages, the one with the range "1" on the
    // first page alone. The Ω of the template comes out as "?" because the text encoding has no
    // such character.
    EXPECT_TRUE(printtest::inOrder(text, {"Nur auf Seite 1", "Vordruck UBAR", "Allgemeine Angaben", "Zeile 4: Name",
                                          "Export-Steuernummer |Maria Holzmann", "Seite 1 von 2", "Vordruck SE",
                                          "Anlage SE (Beteiligter Nummer 1)", "Zeile 2: Name des Beteiligten",
                                          "Export-Steuernummer |Anna Jäger", "Anlage SE (Beteiligter Nummer 2)",
                                          "Export-Steuernummer |Peter Brandt", "Ende Grüße €–?", "Seite 2 von 2"}))
        << text;
    // Each text stands for one rule: a heading without data, a field without data, a false
    // alternative, a true alternative after the chosen one, a placeholder left unfilled, and a
    // frame outside its page range.
    for (const char* absent : {"Leerer Block", "Fehlt", "FALSCH", "NIE", "$NR$", "Nur auf Seite 2"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    EXPECT_EQ(dir.eintraege(), (std::set<std::string>{"out.pdf"}));
}

TEST_F(EngineFixture, TheServerModeTakesTheServerConfigurationAndAnUnsetModeDefinesNoVariable) {
    // Print mode 3 selects the configuration with klienten="server". That one lists Erster alone
    // and gives it no exportModus, hence the "-" in the second event and no line that mentions
    // Zweiter.
    ASSERT_EQ(print(kTemplate, {3, "1", {}}), 0);
    EXPECT_EQ(events.at(0), "fixation druckmodus=3 betrieb=1 version=1, 0, 0, 0 E6300001=Anna Jäger");
    EXPECT_EQ(events.at(1), "beginIteration Erster -");
    for (const std::string& e : events) EXPECT_EQ(e.find("Zweiter"), std::string::npos) << e;
    // SetUp clears the log once for the case, so the second print needs its own clearing for at(0)
    // to be its fixation line.
    events.clear();
    // An empty operating mode leaves the variable undefined, so the fixation logs "-" and not an
    // empty text.
    ASSERT_EQ(print(kTemplate, {1, "", {}}), 0);
    EXPECT_EQ(events.at(0), "fixation druckmodus=1 betrieb=- version=1, 0, 0, 0 E6300001=Anna Jäger");
}

TEST_F(EngineFixture, EngineFailuresAnswerTheirCodeAndLeaveNoFile) {
    const std::string t = kTemplate;
    // Changes the first occurrence in a copy of kTemplate. The searched text has to match the
    // template to the letter: if it is not found, std::string::replace throws std::out_of_range.
    // An edit of kTemplate may therefore need the same edit here.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = t;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Three groups of failures have three codes: kCodeVorlage for a template that is not accepted,
    // kCodeKlasse for a class that is unknown or of the wrong kind, kCodeAusgabe for a target that
    // cannot be written.
    struct Case {
        const char* name;
        std::string page;
        std::string ausgabe;
        int code;
    } cases[] = {
        {"no XML", "Druckvorlage", "", PrintEngine::kCodeVorlage},
        {"not well-formed", "<?xml version=\"1.0\"?><mirtprint><laufdaten></mirtprint>", "", PrintEngine::kCodeVorlage},
        {"other root", "<?xml version=\"1.0\"?><vorlage/>", "", PrintEngine::kCodeVorlage},
        {"nested too deep",
         "<mirtprint>" +
             [] {
                 // The result is well-formed, with 301 levels counting the root, so bad syntax
                 // cannot be the reason for the refusal.
                 std::string d;
                 for (int i = 0; i < 300; ++i) d += "<a>";
                 for (int i = 0; i < 300; ++i) d += "</a>";
                 return d;
             }() +
             "</mirtprint>",
         "", PrintEngine::kCodeVorlage},
        {"doctype",
         "<?xml version=\"1.0\"?><!DOCTYPE mirtprint [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<mirtprint>&x;</mirtprint>",
         "", PrintEngine::kCodeVorlage},
        {"unknown attendant class", replaced("\"Erster, Zweiter\"", "\"Erster,Dritter\""), "",
         PrintEngine::kCodeKlasse},
        {"attendant of another kind",
         replaced("<komponente name=\"Zweiter\" klassenname=\"RecordingAttendant\"/>",
                  "<komponente name=\"Zweiter\" klassenname=\"TestVorbereitung\"/>"),
         "", PrintEngine::kCodeKlasse},
        {"fixation of another kind", replaced("klassenname=\"TestVorbereitung\"", "klassenname=\"Bedingung_test\""), "",
         PrintEngine::kCodeKlasse},
        {"unknown condition", replaced("Bedingung_test", "Bedingung_unbekannt"), "", PrintEngine::kCodeKlasse},
        {"missing directory", t, "/fehlt/out.pdf", PrintEngine::kCodeAusgabe},
        {"no file name", t, "-", PrintEngine::kCodeAusgabe},
        {"target is a directory", t, "sub", PrintEngine::kCodeAusgabe},
    };
    // The directory exists for the whole table, not just for the case that uses it as a target.
    // This is why the expected content is {"sub"} after each print.
    ASSERT_EQ(::mkdir((dir.pfad() + "/sub").c_str(), 0755), 0);
    for (const Case& c : cases) {
        // Reads the short forms of the table: empty means the usual out.pdf, "-" means no file
        // name at all, a leading slash is taken as a full path, and other text names an entry of
        // the temporary directory, such as "sub".
        daten.ausgabedatei = c.ausgabe.empty()     ? dir.pfad() + "/out.pdf"
                             : c.ausgabe == "-"    ? ""
                             : c.ausgabe[0] == '/' ? c.ausgabe
                                                   : dir.pfad() + "/" + c.ausgabe;
        EXPECT_EQ(print(c.page), c.code) << c.name;
        // Checked after each case and not once at the end, so that a leftover file is reported
        // under the name of the case that made it.
        EXPECT_EQ(dir.eintraege(), (std::set<std::string>{"sub"})) << c.name;
    }
}

TEST_F(EngineFixture, AnExceptionOfAPrintClassPropagatesAndLeavesNoFile) {
    std::string page = kTemplate;
    // 14 is the length of "Bedingung_test". The condition is reached with the first printed field,
    // after the form has been started, so there is a partly laid out document that has to be
    // dropped.
    page.replace(page.find("Bedingung_test"), 14, "Bedingung_wirft");
    EXPECT_THROW(print(page), std::runtime_error);
    EXPECT_TRUE(dir.eintraege().empty());
}

// These conditions are answered by the host itself, with no registered class. Being set means
// defined and not empty, so k_leer and k_fehlt both answer false. Values are compared with regard
// to case: "wert" is not "Wert". "groesser" is strict: 401 is greater than 400 but not than 401. A
// side that is no number gives false, and so does the operation "kleiner" although 401 is less
// than 1000. Here "negiert" is applied by the host, and "Ja" counts as well as "ja".
TEST_F(EngineFixture, HostConditions) {
    struct Case {
        std::string bedingung;
        bool erwartet;
    } cases[] = {
        {R"(auswerten="Bedingung_istWahr")", true},
        {R"(auswerten="Bedingung_istWahr" negiert="Ja")", false},
        {R"(auswerten="Bedingung_istGesetzt" varname="k_voll")", true},
        {R"(auswerten="Bedingung_istGesetzt" varname="k_leer")", false},
        {R"(auswerten="Bedingung_istGesetzt" varname="k_fehlt")", false},
        {R"(auswerten="Bedingung_variablenWert" varname="k_voll" varstringwert="wert")", true},
        {R"(auswerten="Bedingung_variablenWert" varname="k_voll" varstringwert="Wert")", false},
        {R"(auswerten="Bedingung_variablenWert" varname="k_voll" varstringwert="wert" negiert="nein")", true},
        {R"(auswerten="Bedingung_arithmetisch" wert1="${k_zahl}" operation="groesser" wert2="400")", true},
        {R"(auswerten="Bedingung_arithmetisch" wert1="${k_zahl}" operation="groesser" wert2="401")", false},
        {R"(auswerten="Bedingung_arithmetisch" wert1="${k_voll}" operation="groesser" wert2="1")", false},
        {R"(auswerten="Bedingung_arithmetisch" wert1="${k_zahl}" operation="kleiner" wert2="1000")", false},
    };
    for (const Case& c : cases) {
        // The second alternative is true in all cases, so a page prints 401JA or 401NEIN. A false
        // condition is thus seen as a text of its own and not just as a missing one, which a
        // broken layout would produce as well.
        const std::string page = R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint>
  <globalevariablen>
    <variable varname="k_voll" varstringwert="wert"/><variable varname="k_leer" varstringwert=""/>
    <variable varname="k_zahl" varstringwert="401"/>
  </globalevariablen>
  <laufdaten><block><feld id="/UBAR/Allg/E6000016" vorlageRef="f"/></block></laufdaten>
  <formatvorlagen>
    <bedingtevorlage id="f"><alternativen>
      <alternative><bedingung )" +
                                 c.bedingung +
                                 R"(/><vorlage><HaruDruckText inhalt="${k_zahl}JA"/></vorlage></alternative>
      <alternative><bedingung auswerten="Bedingung_istWahr"/><vorlage><HaruDruckText inhalt="${k_zahl}NEIN"/></vorlage></alternative>
    </alternativen></bedingtevorlage>
  </formatvorlagen>
</mirtprint>)";
        ASSERT_EQ(print(page), 0) << c.bedingung;
        const std::string text = printtest::pdfText(daten.ausgabedatei);
        EXPECT_NE(text.find(c.erwartet ? "401JA" : "401NEIN"), std::string::npos) << c.bedingung << "\n" << text;
    }
}

TEST_F(EngineFixture, LongTextsWrapWithinTheirWidthAndFlowOntoNewPages) {
    std::string lang;
    for (int i = 0; i < 40; ++i) lang += "Wort" + std::to_string(i) + " ";
    daten.add("/UBAR/Allg/E6000016", lang);
    std::string felder;
    // The same field is placed 120 times. Its one value is enough to make each of them print, as a
    // field without data would be left out.
    for (int i = 0; i < 120; ++i) felder += R"(<feld id="/UBAR/Allg/E6000016" vorlageRef="f"/>)";
    const std::string page = R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint>
  <fixierungen><ausgabe vorlageRef="seite"/></fixierungen>
  <laufdaten><block>)" + felder +
                             R"(</block></laufdaten>
  <formatvorlagen>
    <vorlage id="seite"><HaruDruckTextFrei inhalt="Seite ${haru.seitennummer}/${haru.seitengesamt}" xpos="20" ypos="290"/></vorlage>
    <vorlage id="f"><HaruDruckZeile platzDanach="1"><HaruDruckText inhalt="${wert}" breite="60" textumbruch="true"/></HaruDruckZeile></vorlage>
  </formatvorlagen>
</mirtprint>)";
    // The field's value reaches the layout through a global of the same content.
    std::string withValue = page;
    // No attendant is configured in this template to publish "feld.wert", so the text has to come
    // from a global. It is inserted before <laufdaten>, where the other templates have their
    // globals too.
    withValue.insert(withValue.find("<laufdaten>"), "<globalevariablen><variable varname=\"wert\" varstringwert=\"" +
                                                        lang + "\"/></globalevariablen>");
    ASSERT_EQ(print(withValue), 0);
    const std::string text = printtest::pdfText(daten.ausgabedatei);
    EXPECT_NE(text.find("Wort0 Wort1"), std::string::npos) << text.substr(0, 400);
    EXPECT_EQ(text.find("Wort0 Wort1 Wort2 Wort3 Wort4 Wort5 Wort6 Wort7 Wort8 Wort9 Wort10"), std::string::npos)
        << "a 60 mm column holds fewer words";
    // The extracted text has one form feed for each page, so their number is the page count. The
    // frame prints the same number as page and as total on the last page, which checks both
    // variables against an independent count.
    const std::size_t seiten = std::count(text.begin(), text.end(), '\f');
    EXPECT_GT(seiten, 5u);
    EXPECT_NE(text.find("Seite " + std::to_string(seiten) + "/" + std::to_string(seiten)), std::string::npos);
}

// The PDF library measures at most 65,535 bytes in one call; a longer word
// in a wrapped column is broken like any other, and the PDF is made.
TEST_F(EngineFixture, AWordLongerThanTheLibrarysMeasureLimitIsBrokenIntoLines) {
    // 100,000 bytes without a blank exceed the limit of one measuring call, and there is no place
    // between words to break at. The wrap therefore has to measure in pieces and break between
    // characters.
    const std::string wort(100000, 'x');
    const std::string page = R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint>
  <globalevariablen><variable varname="wert" varstringwert=")" +
                             wort + R"("/></globalevariablen>
  <laufdaten><block><feld id="/UBAR/Allg/E6000016" vorlageRef="f"/></block></laufdaten>
  <formatvorlagen>
    <vorlage id="f"><HaruDruckZeile><HaruDruckText inhalt="${wert}" breite="60" textumbruch="true"/></HaruDruckZeile></vorlage>
  </formatvorlagen>
</mirtprint>)";
    ASSERT_EQ(print(page), 0);
    mirthost::print::PdfDocument pdf;
    // Finds the largest count of "x" that still fits 60 mm, by adding one at a time. It measures
    // with the default style, as the template sets neither size nor weight. The expected line
    // length is thus computed from the library's own widths and not written down as a number.
    std::size_t proZeile = 0;
    while (pdf.textBreite(std::string(proZeile + 1, 'x'), {}) <= 60) ++proZeile;
    const std::string text = printtest::pdfText(daten.ausgabedatei);
    const std::string zeile(proZeile, 'x');
    // Two full lines in a row show that the word was broken at the full width; the check after it
    // shows that no line holds one character more.
    EXPECT_NE(text.find(zeile + "\n" + zeile + "\n"), std::string::npos) << text.substr(0, 400);
    EXPECT_EQ(text.find(zeile + "x"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(EngineFixture, RowsRepeatUnderTheirEnclosingInstanceUpToMax) {
    // The first index names the participant and the third the row: {1, 1, 2, 1} is row 2 of
    // participant 1. A row belongs under the participant whose index it shares, so the last entry
    // must appear under participant 2.
    daten.add("/SE/Liste/Einz/E1", "P1-Zeile1", {1, 1, 1, 1}, 1);
    daten.add("/SE/Liste/Einz/E1", "P1-Zeile2", {1, 1, 2, 1}, 1);
    daten.add("/SE/Liste/Einz/E1", "P1-Zeile3", {1, 1, 3, 1}, 1);
    daten.add("/SE/Liste/Einz/E1", "P2-Zeile1", {2, 1, 1, 1}, 3);
    const std::string page = R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint>
  <laufdaten><vordruck name="SE">
    <wiederholungsblock kontext="/SE" max="99999">
      <feld id="/SE/Bet/E6300001" vorlageRef="f"/>
      <wiederholungsblock kontext="/SE/Liste/Einz" max="2"><feld id="/SE/Liste/Einz/E1" vorlageRef="f"/></wiederholungsblock>
    </wiederholungsblock>
  </vordruck></laufdaten>
  <formatvorlagen><vorlage id="f"><HaruDruckText inhalt="[${id}]"/></vorlage></formatvorlagen>
</mirtprint>)";
    ASSERT_EQ(print(page), 0);
    const std::string text = printtest::pdfText(daten.ausgabedatei);
    // Participant 1 gives its field and rows 1 and 2, participant 2 its field and its one row,
    // which makes 3 + 2 = 5 brackets. Rows that ignored their participant or the inner max of 2
    // would change this count.
    EXPECT_TRUE(printtest::inOrder(text, {"[/SE/Bet/E6300001]", "[/SE/Liste/Einz/E1]", "[/SE/Liste/Einz/E1]",
                                          "[/SE/Bet/E6300001]", "[/SE/Liste/Einz/E1]"}))
        << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '['), 5) << "row 3 lies beyond max\n" << text;
}

// The head of a template over the recording attendant: the form SE with its
// title and its repeated part, a rule and the participant's heading before it.
const std::string kSeVorlage = R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint>
  <konfigurationen><konfiguration klienten="swhersteller">
    <komponente klassenname="FormatTemplateRendererIndexed"><variable varname="benutzeKomponenten" varstringwert="A"/></komponente>
    <komponente name="A" klassenname="RecordingAttendant"/>
  </konfiguration></konfigurationen>
  <fixierungen><ausgabe vorlageRef="rand"/></fixierungen>
  <laufdaten><vordruck name="SE" vorlageRef="vordruck"><textvariable varname="titel">Anlage SE</textvariable>
    <wiederholungsblock kontext="/SE" max="99999" vorlageRef="linie">
      <statischerinhalt vorlageRef="kopf" ersetzen="true"><textvariable varname="block.text">Beteiligter $NR$</textvariable></statischerinhalt>
)";

// A row higher than the room left is split between its lines onto as many
// pages as it needs: every word is printed once, in order, and none lies
// below the bottom margin. Each page a repeated part continues on opens with
// the part's heading and those of the blocks the row is in, outermost
// first, each marked as continued; a new part's heading is its own.
TEST_F(EngineFixture, ARowHigherThanAPageFlowsOnUnderTheHeadingOfItsPart) {
    std::string lang;
    // The numbered words make the order visible after printing: a word lost, doubled or moved at a
    // page break shows up as a difference from the original list.
    for (int i = 0; i < 1500; ++i) lang += "Wort" + std::to_string(i) + " ";
    daten.add("/SE/Bet/E6300001", lang, {1, 1, 1}, 1);
    const std::string page =
        kSeVorlage +
        R"(      <block><statischerinhalt vorlageRef="kopf"><textvariable varname="block.text">Oberblock</textvariable></statischerinhalt>
        <block><statischerinhalt vorlageRef="kopf"><textvariable varname="block.text">Unterblock</textvariable></statischerinhalt>
        <feld id="/SE/Bet/E6300001" vorlageRef="f"><textvariable varname="feldtext">Feld</textvariable></feld></block></block>
    </wiederholungsblock>
  </vordruck></laufdaten>
  <formatvorlagen>
    <vorlage id="rand"><HaruLaufdatenbereich randOben="30" randUnten="40" randLinks="20" randRechts="15"/>
      <HaruDruckTextFrei inhalt="Fusszeile" xpos="20" ypos="270"/></vorlage>
    <vorlage id="vordruck"><HaruDruckZeile neueSeite="true"><HaruDruckText inhalt="titel" fontgroesse="14"/></HaruDruckZeile></vorlage>
    <vorlage id="linie"><HaruDruckZeile platzDavor="3"><HaruDruckRechteck breite="175" hoehe="0.4"/></HaruDruckZeile></vorlage>
    <vorlage id="kopf"><HaruDruckZeile platzDavor="2"><HaruDruckText inhalt="block.text" fett="true"/></HaruDruckZeile></vorlage>
    <vorlage id="f"><HaruDruckZeile><HaruDruckText inhalt="feldtext" breite="20"/>
      <HaruDruckText inhalt="feld.wert" xpos="25" breite="120" textumbruch="true" rahmen="0,1"/></HaruDruckZeile></vorlage>
  </formatvorlagen>
</mirtprint>)";
    ASSERT_EQ(print(page), 0);
    const std::vector<printtest::Wortbox> woerter = printtest::pdfWoerter(daten.ausgabedatei);
    std::vector<std::string> gedruckt;
    std::map<int, std::vector<std::string>> seiten;
    // The word boxes are in PDF points, 72 to the inch, while the templates use millimetres, 25.4
    // to the inch.
    constexpr double kPunktProMm = 72.0 / 25.4;
    for (const auto& w : woerter) {
        seiten[w.seite].push_back(w.wort);
        // The list by page has already taken the word, heading or not; from here on just the words
        // of the long value count.
        if (w.wort.rfind("Wort", 0) != 0) continue;
        gedruckt.push_back(w.wort);
        // Positions grow downwards from the top edge. On a page of 297 mm with a bottom margin of
        // 40 mm the limit is 257 mm, or about 728.5 points; half a point is allowed for rounding.
        EXPECT_LE(w.y1, (297 - 40) * kPunktProMm + 0.5) << w.wort << " on page " << w.seite;
        EXPECT_GE(w.y0, 30 * kPunktProMm - 0.5) << w.wort << " on page " << w.seite;
    }
    std::istringstream soll(lang);
    const std::vector<std::string> woerterSoll{std::istream_iterator<std::string>(soll), {}};
    EXPECT_EQ(gedruckt, woerterSoll);
    // The loop below leaves out the last page, so it needs three pages at least to check one that
    // is continued.
    ASSERT_GE(seiten.size(), 3u);
    // The comma of a continued heading sticks to the word before it, as words are separated at
    // blanks. The first page also has the form's title, which is not repeated where a participant
    // is continued. The rule above the heading has no words and does not appear in these lists.
    const std::vector<std::string> kopf1 = {"Anlage", "SE", "Beteiligter", "1", "Oberblock", "Unterblock"};
    const std::vector<std::string> fortsetzung1 = {"Beteiligter", "1,",          "Fortsetzung", "Oberblock,",
                                                   "Fortsetzung", "Unterblock,", "Fortsetzung"};
    EXPECT_EQ(std::vector<std::string>(seiten[1].begin(), seiten[1].begin() + 6), kopf1);
    // The value's lines go on straight under the headings; the label stays on the first page.
    for (int s = 2; s < static_cast<int>(seiten.size()); ++s) {
        EXPECT_EQ(std::vector<std::string>(seiten[s].begin(), seiten[s].begin() + 7), fortsetzung1) << "page " << s;
        // The seven heading words take positions 0 to 6. Position 7 must already be part of the
        // value, not the label "Feld" printed again.
        EXPECT_EQ(seiten[s].at(7).rfind("Wort", 0), 0u) << "page " << s;
    }
    // The last page: the end of participant 1, then participant 2 under its own headings.
    const std::string text = printtest::pdfText(daten.ausgabedatei);
    // A comma after the number would mark participant 2 as continued, but its part begins here and
    // has to open with the plain heading.
    EXPECT_EQ(text.find("Beteiligter 2,"), std::string::npos) << text;
    EXPECT_TRUE(printtest::inOrder(text, {"Wort1499", "Beteiligter 2", "Oberblock", "Unterblock", "Peter Brandt"}))
        << text;
}

// The words of one page, in reading order.
std::map<int, std::vector<std::string>> woerterJeSeite(const std::string& pdf) {
    std::map<int, std::vector<std::string>> seiten;
    for (const auto& w : printtest::pdfWoerter(pdf)) seiten[w.seite].push_back(w.wort);
    return seiten;
}

// A heading row with zusammenMit 2 stays on its page with the next two rows
// of its block, wherever the rows before it end the page; its block's end
// ends what it keeps (a heading of one field keeps that field alone). Without
// the attribute the same rows leave the heading at the foot of a page.
TEST_F(EngineFixture, AHeadingKeepsTheFirstRowsOfItsBlockOnItsPage) {
    // The rows of the first block push the heading down by a chosen amount, and "inhalt" sets how
    // many rows the heading's own block has. The third block repeats the filling, so that there
    // are rows of another block which the heading could wrongly keep. "zusammen" switches the
    // attribute and nothing else, which makes the two prints comparable.
    auto vorlage = [](int fuellzeilen, int inhalt, bool zusammen) {
        std::string fuell, felder;
        for (int i = 0; i < fuellzeilen; ++i) fuell += R"(<feld id="/UBAR/Allg/E6000016" vorlageRef="fuell"/>)";
        for (int i = 0; i < inhalt; ++i) felder += R"(<feld id="/UBAR/Allg/E6000016" vorlageRef="inhalt"/>)";
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint>
  <fixierungen><ausgabe vorlageRef="rand"/></fixierungen>
  <globalevariablen><variable varname="fuell" varstringwert="Fuellzeile"/>
    <variable varname="inhalt" varstringwert="Inhaltszeile"/></globalevariablen>
  <laufdaten><vordruck name="UBAR"><block>)" +
               fuell + R"(</block>
    <block><statischerinhalt vorlageRef="kopf"><textvariable varname="block.text">Kopf</textvariable></statischerinhalt>)" +
               felder + R"(</block>
    <block>)" + fuell +
               R"(</block></vordruck></laufdaten>
  <formatvorlagen>
    <vorlage id="rand"><HaruLaufdatenbereich randOben="30" randUnten="40" randLinks="20" randRechts="15"/></vorlage>
    <vorlage id="fuell"><HaruDruckZeile><HaruDruckText inhalt="fuell"/></HaruDruckZeile></vorlage>
    <vorlage id="kopf"><HaruDruckZeile platzDavor="2")" +
               (zusammen ? std::string(R"( zusammenMit="2")") : std::string()) +
               R"(><HaruDruckText inhalt="block.text" fontgroesse="12"/></HaruDruckZeile></vorlage>
    <vorlage id="inhalt"><HaruDruckZeile><HaruDruckText inhalt="inhalt"/></HaruDruckZeile></vorlage>
  </formatvorlagen>
</mirtprint>)";
    };
    // The rows a heading has after it on its page, and whether the first row after its block begins the next.
    auto nachDemKopf = [&](int fuellzeilen, int inhalt, bool zusammen, bool& blockendeAmSeitenende) {
        // This is an EXPECT because the ASSERT macros return without a value and cannot be used in
        // a lambda that returns one.
        EXPECT_EQ(print(vorlage(fuellzeilen, inhalt, zusammen)), 0);
        for (const auto& [nr, woerter] : woerterJeSeite(daten.ausgabedatei)) {
            auto kopf = std::find(woerter.begin(), woerter.end(), "Kopf");
            if (kopf == woerter.end()) continue;
            // Counting starts at the heading and stops at the end of its page, so rows that moved
            // to the next page are left out.
            const auto zeilen = std::count(kopf, woerter.end(), "Inhaltszeile");
            // True when the whole block fits on the heading's page and its last row is also the
            // last word there, which means that the next block starts on a new page.
            blockendeAmSeitenende = zeilen == inhalt && woerter.back() == "Inhaltszeile";
            return zeilen;
        }
        ADD_FAILURE() << "no heading printed";
        // std::count returns a ptrdiff_t, which is long on this platform. The literal has the same
        // type, as a lambda with a deduced return type needs all its returns to agree.
        return 0L;
    };
    bool alleinOhne = false, blockendeGeschnitten = false, ende = false;
    // 9 pt rows of 3.8 mm on 227 mm: the heading meets the page's foot among these.
    for (int n = 52; n <= 62; ++n) {
        EXPECT_GE(nachDemKopf(n, 3, true, ende), 2) << n << " rows before the heading";
        if (nachDemKopf(n, 3, false, ende) < 2) alleinOhne = true;
        // The block has one row although the heading asks for two. If it reached into the next
        // block to make up the number, the heading would move to a new page too early.
        EXPECT_EQ(nachDemKopf(n, 1, true, ende), 1) << n << " rows before the heading of one field";
        if (ende) blockendeGeschnitten = true;
    }
    // The two flags guard the loop itself. If fonts or margins changed so that no heading came
    // near a page's foot, the checks above would still pass without having tested a page break.
    EXPECT_TRUE(alleinOhne) << "the rows never put the heading at a page's foot";
    EXPECT_TRUE(blockendeGeschnitten) << "the heading of one field keeps rows of the next block with it";
}

// A page that begins with a new instance of a repeated part opens with the
// heading of its form, marked as continued; a page that continues an
// instance opens with the instance's heading: no page opens with a rule.
TEST_F(EngineFixture, EveryContinuationPageOpensWithTheHeadingOfWhatItContinues) {
    // Title, rule and heading each ask for the rows after them through zusammenMit, so none of the
    // three may stay behind at the foot of a page without what it introduces.
    const std::string page = kSeVorlage + R"(      <block><feld id="/SE/Bet/E6300001" vorlageRef="f"/></block>
    </wiederholungsblock>
  </vordruck></laufdaten>
  <formatvorlagen>
    <vorlage id="rand"><HaruLaufdatenbereich randOben="30" randUnten="40" randLinks="20" randRechts="15"/></vorlage>
    <vorlage id="vordruck"><HaruDruckZeile neueSeite="true" zusammenMit="2"><HaruDruckText inhalt="titel" fontgroesse="14"/></HaruDruckZeile></vorlage>
    <vorlage id="linie"><HaruDruckZeile platzDavor="3" zusammenMit="1"><HaruDruckRechteck breite="175" hoehe="0.4"/></HaruDruckZeile></vorlage>
    <vorlage id="kopf"><HaruDruckZeile platzDavor="2" zusammenMit="2"><HaruDruckText inhalt="block.text" fett="true"/></HaruDruckZeile></vorlage>
    <vorlage id="f"><HaruDruckZeile><HaruDruckText inhalt="feld.wert" breite="120" textumbruch="true"/></HaruDruckZeile></vorlage>
  </formatvorlagen>
</mirtprint>)";
    // Counts the pages that open with a new participant, which depends on where the long value
    // happens to end.
    int neueInstanzOben = 0;
    // Participant 1's value ends anywhere on its first and second page.
    for (int woerter = 400; woerter <= 1100; woerter += 12) {
        std::string lang;
        for (int i = 0; i < woerter; ++i) lang += "Wort" + std::to_string(i) + " ";
        daten.add("/SE/Bet/E6300001", lang, {1, 1, 1}, 1);
        ASSERT_EQ(print(page), 0);
        for (const auto& [nr, w] : woerterJeSeite(daten.ausgabedatei)) {
            // The first page opens with the form's own title without a continuation mark; its
            // opening is not what is checked here.
            if (nr == 1) continue;
            ASSERT_GE(w.size(), 3u) << "page " << nr;
            const std::vector<std::string> kopf(w.begin(), w.begin() + 3);
            // The title of the form is marked as continued because the form began on an earlier
            // page. The participant's heading after it is new, so it follows as plain
            // "Beteiligter" without a comma.
            if (kopf == std::vector<std::string>{"Anlage", "SE,", "Fortsetzung"}) {
                EXPECT_EQ(w.at(3), "Beteiligter") << woerter << " words, page " << nr;
                ++neueInstanzOben;
            } else {
                // The number can be fixed at 1: participant 2 has a value of two words, so only
                // participant 1 has text enough to run on to another page.
                EXPECT_EQ(kopf, (std::vector<std::string>{"Beteiligter", "1,", "Fortsetzung"}))
                    << woerter << " words, page " << nr;
            }
        }
    }
    // Without this the loop could pass with all breaks inside participant 1, and the branch for a
    // new participant would not have been checked at all.
    EXPECT_GT(neueInstanzOben, 0) << "no page began with participant 2";
}

// A footer row anchored at its foot grows upwards over as many lines as its
// text needs, and the running data ends above it on every page; a footer
// that would take more than half of the running data fails the print with
// its reason and leaves no file.
TEST_F(EngineFixture, AFooterOfManyLinesEndsAtItsPlaceAndTheFlowMakesRoom) {
    // The number of footer words sets the footer's height, while the 150 rows of running data are
    // enough for more than one page. The bottom margin of 20 mm would let the rows run down to 277
    // mm, so a stop further up can only come from the footer.
    auto vorlage = [](int fusswoerter) {
        std::string fuss, felder;
        for (int i = 0; i < fusswoerter; ++i) fuss += "Fusswort" + std::to_string(i) + " ";
        for (int i = 0; i < 150; ++i) felder += R"(<feld id="/UBAR/Allg/E6000016" vorlageRef="f"/>)";
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint>
  <fixierungen><ausgabe vorlageRef="rand"/><ausgabe vorlageRef="fuss"/></fixierungen>
  <globalevariablen><variable varname="fusstext" varstringwert=")" +
               fuss + R"("/><variable varname="fuell" varstringwert="Zeile"/></globalevariablen>
  <laufdaten><block>)" +
               felder + R"(</block></laufdaten>
  <formatvorlagen>
    <vorlage id="rand"><HaruLaufdatenbereich randOben="30" randUnten="20" randLinks="20" randRechts="15"/></vorlage>
    <vorlage id="fuss"><HaruDruckZeile ypos="280" verankerung="unten"><HaruDruckText inhalt="fusstext" breite="175" fontgroesse="7" textumbruch="true"/></HaruDruckZeile></vorlage>
    <vorlage id="f"><HaruDruckZeile><HaruDruckText inhalt="${fuell}"/></HaruDruckZeile></vorlage>
  </formatvorlagen>
</mirtprint>)";
    };
    constexpr double kPunktProMm = 72.0 / 25.4;
    ASSERT_EQ(print(vorlage(120)), 0);
    std::map<int, std::vector<printtest::Wortbox>> fuss, fluss;
    // The conditional picks one of the two maps and the index is applied to the result, so a word
    // goes to its page in the footer or in the running data.
    for (const auto& w : printtest::pdfWoerter(daten.ausgabedatei))
        (w.wort.rfind("Fusswort", 0) == 0 ? fuss : fluss)[w.seite].push_back(w);
    ASSERT_GE(fluss.size(), 2u);
    for (const auto& [nr, woerter] : fluss) {
        // A page without a footer gets an empty entry here and fails at the count of 120, so the
        // footer must be complete on each page that has running data.
        const auto& f = fuss[nr];
        ASSERT_EQ(f.size(), 120u) << "page " << nr;
        double fussOben = 1e9, flussUnten = 0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            EXPECT_EQ(f[i].wort, "Fusswort" + std::to_string(i)) << "page " << nr;
            // "verankerung" set to "unten" makes ypos the lower edge: no line may reach below 280
            // mm, about 793.7 points, however many there are.
            EXPECT_LE(f[i].y1, 280 * kPunktProMm + 0.5) << "page " << nr;
            fussOben = std::min(fussOben, f[i].y0);
        }
        for (const auto& w : woerter) flussUnten = std::max(flussUnten, w.y1);
        // Three lines of 2.96 mm would put the top at 271.12 mm. It has to lie higher, otherwise
        // the footer would be too small to show that the running data makes room for it.
        EXPECT_LT(fussOben, (280 - 3 * 2.96) * kPunktProMm) << "the footer takes more than three lines";
        EXPECT_LT(flussUnten, fussOben) << "page " << nr;
        // The last page is left out because its rows may end anywhere. On the other pages the rows
        // must come within 10 mm of the footer, so too much room held back is noticed as well.
        if (nr < static_cast<int>(fluss.size())) {
            EXPECT_GT(flussUnten, fussOben - 10 * kPunktProMm) << "the flow ends far above the footer on page " << nr;
        }
    }
    // The log and the PDF of the first print have to go: otherwise a reason or a file from before
    // could be taken for a result of the failing print.
    mirthost::Environment::instance().logger().clear();
    std::remove(daten.ausgabedatei.c_str());
    // 6000 words take 50 times the room of the 120 above, which is well past half of the running
    // data.
    EXPECT_EQ(print(vorlage(6000)), PrintEngine::kCodeVorlage);
    EXPECT_TRUE(dir.eintraege().empty());
    bool begruendet = false;
    for (const auto& z : mirthost::Environment::instance().logger().lines())
        begruendet |= z.level == 4 && z.text.find("der Fußtext ist zu lang") != std::string::npos;
    EXPECT_TRUE(begruendet);
}

// A text with "maxZeilen" keeps that many lines, the last shortened with an
// ellipsis, in a page's head as in the flow; a text of fewer lines is left
// whole.
TEST_F(EngineFixture, ATextKeepsAtMostItsMaxZeilenTheLastShortened) {
    // The head is part of the page frame and the other text part of the running data, so one print
    // checks the limit in both places, with three lines and two. The head is also set to the
    // right, which must not disturb the shortening.
    auto vorlage = [](const std::string& kopfText) {
        std::string lang;
        for (int i = 0; i < 60; ++i) lang += "Flusswort" + std::to_string(i) + " ";
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint>
  <fixierungen><ausgabe vorlageRef="rand"/><ausgabe vorlageRef="kopf"/></fixierungen>
  <globalevariablen><variable varname="kopftext" varstringwert=")" +
               kopfText + R"("/><variable varname="flusstext" varstringwert=")" + lang +
               R"("/></globalevariablen>
  <laufdaten><block><feld id="/UBAR/Allg/E6000016" vorlageRef="f"/></block></laufdaten>
  <formatvorlagen>
    <vorlage id="rand"><HaruLaufdatenbereich randOben="60" randUnten="20" randLinks="20" randRechts="15"/></vorlage>
    <vorlage id="kopf"><HaruDruckZeile ypos="10"><HaruDruckText inhalt="kopftext" xpos="95" breite="80" ausrichtung="rechts" textumbruch="true" maxZeilen="3"/></HaruDruckZeile></vorlage>
    <vorlage id="f"><HaruDruckZeile><HaruDruckText inhalt="flusstext" breite="100" textumbruch="true" maxZeilen="2"/></HaruDruckZeile></vorlage>
  </formatvorlagen>
</mirtprint>)";
    };
    constexpr double kPunktProMm = 72.0 / 25.4;
    std::string kopf;
    for (int i = 0; i < 80; ++i) kopf += "Name" + std::to_string(i) + " ";
    ASSERT_EQ(print(vorlage(kopf)), 0);
    // The words of a line share their upper edge, so using y0 as the key gives one entry for each
    // line, sorted from top to bottom. The running data begins at 60 mm and the head at 10 mm; the
    // limit of 50 mm separates them.
    std::map<double, std::vector<std::string>> kopfzeilen, flusszeilen;
    for (const auto& w : printtest::pdfWoerter(daten.ausgabedatei))
        (w.y0 < 50 * kPunktProMm ? kopfzeilen : flusszeilen)[w.y0].push_back(w.wort);
    // The ASSERTs leave just this lambda, so a failure in the head does not keep the running text
    // from being checked.
    auto pruefe = [](const std::map<double, std::vector<std::string>>& zeilen, std::size_t anzahl,
                     const std::string& praefix) {
        ASSERT_EQ(zeilen.size(), anzahl) << praefix;
        std::vector<std::string> alle;
        for (const auto& [y, woerter] : zeilen) alle.insert(alle.end(), woerter.begin(), woerter.end());
        ASSERT_GE(alle.size(), 2u);
        // The words in order, the last cut short with an ellipsis.
        for (std::size_t i = 0; i + 1 < alle.size(); ++i) EXPECT_EQ(alle[i], praefix + std::to_string(i));
        const std::string& letztes = alle.back();
        ASSERT_GE(letztes.size(), 3u);
        // The ellipsis is one character but three bytes in UTF-8, hence the cut of three bytes at
        // the end.
        EXPECT_EQ(letztes.substr(letztes.size() - 3), "\u2026") << letztes;
        // What is left before the ellipsis has to be the beginning of the word due at this place.
        // If word 11 is the last one, "Na" or "Name1" would do, being beginnings of "Name11".
        // rfind with position 0 compares at the start only.
        EXPECT_EQ((praefix + std::to_string(alle.size() - 1)).rfind(letztes.substr(0, letztes.size() - 3), 0), 0u)
            << letztes;
    };
    pruefe(kopfzeilen, 3, "Name");
    pruefe(flusszeilen, 2, "Flusswort");
    // Within its lines a text stays whole.
    ASSERT_EQ(print(vorlage("Kurzer Name")), 0);
    EXPECT_NE(printtest::pdfText(daten.ausgabedatei).find("Kurzer Name"), std::string::npos);
}

// The document's title is a UTF-16BE text string with its byte-order mark:
// every character kept, one beyond the Basic Multilingual Plane or a byte
// that is no UTF-8 as U+FFFD, a line end as a blank.
TEST(PdfTitleTest, KeepsEveryCharacterAsUtf16) {
    mirthost::print::PdfDocument pdf;
    ASSERT_TRUE(pdf.ok());
    pdf.addPage();
    // Mixes characters of one, two and three bytes with an emoji of four bytes, a single byte FF
    // that is not UTF-8, and a line end.
    pdf.setTitle("2022Erkl\xC3\xA4rung \xE2\x80\x93 M\xC3\xBCller \xE2\x82\xAC \xC5\x81\xF0\x9F\x98\x80\xFF\nx.pdf");
    std::string bytes;
    ASSERT_TRUE(pdf.save(bytes));
    std::string hex = "FEFF";
    char puffer[8];
    // The expected UTF-16 units in order. The two FFFD in a row are the emoji and the byte FF, one
    // replacement for each, and the 0020 after them is the line end.
    for (const unsigned einheit :
         {0x32u, 0x30u,  0x32u,   0x32u,   0x45u, 0x72u, 0x6Bu, 0x6Cu, 0xE4u, 0x72u, 0x75u, 0x6Eu,
          0x67u, 0x20u,  0x2013u, 0x20u,   0x4Du, 0xFCu, 0x6Cu, 0x6Cu, 0x65u, 0x72u, 0x20u, 0x20ACu,
          0x20u, 0x141u, 0xFFFDu, 0xFFFDu, 0x20u, 0x78u, 0x2Eu, 0x70u, 0x64u, 0x66u}) {
        // Four digits for each unit, high byte first, as the byte-order mark FEFF announces: "2"
        // becomes 0032. The buffer of 8 holds the digits and the closing zero.
        std::snprintf(puffer, sizeof puffer, "%04X", einheit);
        hex += puffer;
    }
    // The closing bracket is part of the search, so further units after the expected ones would be
    // noticed too.
    EXPECT_NE(bytes.find("/Title <" + hex + ">"), std::string::npos) << bytes.substr(0, 2000);
}

// A template in an encoding other than UTF-8 hides its DOCTYPE from a byte
// search; the parser itself must refuse it before it declares an entity.
TEST(TemplateParserTest, ADoctypeIsRefusedInEveryEncoding) {
    // Entity a has ten characters and each later level refers ten times to the one before, so &d;
    // would expand to 10,000 characters. The parser has to stop at the DOCTYPE before any of this
    // takes effect.
    std::string entities = "<!ENTITY a \"aaaaaaaaaa\">";
    for (char level = 'b'; level <= 'd'; ++level) {
        std::string refs;
        // level - 1 is an int and has to become a char again before it can be appended to the
        // string: for 'b' the reference is "&a;".
        for (int i = 0; i < 10; ++i) refs += std::string("&") + static_cast<char>(level - 1) + ";";
        entities += std::string("<!ENTITY ") + level + " \"" + refs + "\">";
    }
    const std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE mirtprint [" + entities + "]><mirtprint>&d;</mirtprint>";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    // The document is pure ASCII, so a zero byte beside each character makes it UTF-16: after the
    // character in little endian, before it in big endian. The two strings already start with the
    // matching byte-order mark.
    for (char c : doc) {
        le += c;
        le += '\0';
        be += '\0';
        be += c;
    }
    for (const std::string& text : {doc, le, be}) {
        std::unique_ptr<mirthost::print::Element> root;
        std::string error;
        EXPECT_FALSE(mirthost::print::parseTemplate(text, root, error));
        // The exact message matters: the single-byte text claims to be UTF-16, so a refusal could
        // also come from its encoding. The text shows that the DOCTYPE was the reason in all three
        // forms.
        EXPECT_EQ(error, "a DOCTYPE is not accepted");
        EXPECT_EQ(root, nullptr);
    }
}

TEST(WinAnsiTest, ConvertsUtf8AndMarksWhatItCannotShow) {
    using mirthost::print::toWinAnsi;
    struct Case {
        std::string utf8, expected;
    } cases[] = {
        {"Grüße",
         "Gr\xFC\xDF"
         "e"},
        {"€ – „x“ ™", "\x80 \x96 \x84x\x93 \x99"},
        {"Ω 中 😀", "? ? ?"},
        {"a\tb\nc\x01", "a b c"},
        {"\x80", "?"},                 // a lone continuation byte
        {"\xC3", "?"},                 // cut off
        {"\xC0\xAF", "??"},            // overlong
        {"\xED\xA0\x80", "???"},       // a surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(toWinAnsi(c.utf8), c.expected) << c.utf8;
}

}  // namespace

namespace {

using mirthost::print::PdfDocument;
using mirthost::print::TextStil;

// The plain greedy wrap, measuring every candidate line as a whole.
std::vector<std::string> wrapByWholeLines(const PdfDocument& pdf, const std::string& text, double breite,
                                          const TextStil& s) {
    // Measures the whole candidate again for each decision. This is slow but simple, which makes
    // the function a reference for the wrap of PdfDocument.
    auto fits = [&](const std::string& t) { return pdf.textBreite(t, s) <= breite; };
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (;;) {
        // Each line end closes a paragraph and is wrapped on its own. When none is left, npos as
        // the length takes the rest of the text.
        const std::size_t nl = text.find('\n', begin);
        std::vector<std::string> woerter;
        p2::PrintUtil_splitStringX(text.substr(begin, nl == std::string::npos ? nl : nl - begin), " ", woerter);
        std::string line;
        for (const std::string& wort : woerter) {
            const std::string kandidat = line.empty() ? wort : line + " " + wort;
            if (fits(kandidat)) {
                line = kandidat;
                continue;
            }
            // The word does not fit behind what is there, so the line is closed first and the word
            // starts on a new one. A word that fits there as a whole is simply collected by the
            // loop below.
            if (!line.empty()) lines.push_back(line);
            line.clear();
            for (std::size_t k = 0; k < wort.size();) {
                // Takes a character together with its continuation bytes, those with the top bits
                // 10, so that a break cannot fall inside a UTF-8 sequence.
                std::size_t len = 1;
                while (k + len < wort.size() && (static_cast<unsigned char>(wort[k + len]) & 0xC0) == 0x80) ++len;
                // An empty line accepts a character even if it is too wide; without this the
                // function would add empty lines before it. "Wort" in 0.1 mm thus gives the four
                // lines "W", "o", "r" and "t".
                if (!line.empty() && !fits(line + wort.substr(k, len))) {
                    lines.push_back(line);
                    line.clear();
                }
                line += wort.substr(k, len);
                k += len;
            }
        }
        // Added even when empty, so a blank line in the text stays a line, a line end at the very
        // end adds an empty one, and an empty text gives one empty line.
        lines.push_back(line);
        if (nl == std::string::npos) break;
        begin = nl + 1;
    }
    return lines;
}

TEST(WrapTest, BreaksLikeMeasuringEachWholeLine) {
    PdfDocument pdf;
    ASSERT_TRUE(pdf.ok());
    std::string gemischt;
    // After the first word and each seventh one from there stands a run of blanks with a tab in
    // place of a single blank.
    for (int i = 0; i < 60; ++i) gemischt += "Jäger€ W" + std::to_string(i) + (i % 7 ? " " : "  \t ");
    const std::string langesWort(300, 'W');
    const struct {
        std::string text;
        double breite;
    } cases[] = {
        {gemischt, 40},
        {gemischt + "\n\nzweiter Absatz\n", 25},
        {"vor " + langesWort + " nach", 30},
        {"Ümläütß" + langesWort + "ä", 12},
        {"\xC3 \xC3\xA4\xA4 \xE0\x80\x80x \xF0\x9F\x98\x80\xF0\x9F y\x01\x7F z", 3},  // broken and unshowable bytes
        {"Wort", 0.1},                                                                // not one character fits
        {" \t \n  ", 50},
        {"", 50},
    };
    for (const auto& c : cases) {
        // The second style is larger and bold, so its widths differ from the default and the
        // breaks fall in other places.
        for (const TextStil& s : {TextStil{}, TextStil{11, true}}) {
            EXPECT_EQ(pdf.umbrechen(c.text, c.breite, s), wrapByWholeLines(pdf, c.text, c.breite, s))
                << c.text << " in " << c.breite << " mm, bold " << s.fett;
        }
    }
}

// Each line is measured piece by piece: a megabyte in a column metres wide
// stays cheap, where measuring whole candidate lines costs the line's length
// per word or character. (The lines stay below the 65,535 bytes that the PDF
// library measures in one call, so that textBreite can check them.)
TEST(WrapTest, AMegabyteInAVeryWideColumnKeepsEveryLineFullAndWithinTheWidth) {
    PdfDocument pdf;
    const TextStil s;
    constexpr double kBreite = 50000;
    // "Jäger " has 7 bytes, as the ä takes two, so the text ends up at 1,000,006 bytes with a
    // blank at its end.
    std::string woerter;
    while (woerter.size() < 1000000) woerter += "Jäger ";
    const std::string einWort(1000000, 'x');
    // The text is held by reference, which avoids copying a megabyte; both strings outlive the
    // table. Between words the wrap drops the blank at a break, and inside the single long word
    // nothing is dropped, so the separator differs.
    const struct {
        const std::string& text;
        const char* trenner;  // between the lines, where the wrap dropped it
        const char* naechstes;
    } cases[] = {{woerter, " ", "Jäger"}, {einWort, "", "x"}};
    for (const auto& c : cases) {
        const std::vector<std::string> lines = pdf.umbrechen(c.text, kBreite, s);
        ASSERT_GT(lines.size(), 1u);
        std::string wieder;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(pdf.textBreite(lines[i], s), kBreite) << i;
            // Adding the next word or character would have gone beyond the width, so the line
            // could not have taken more. The last line is exempt, as it ends with the text.
            if (i + 1 < lines.size()) {
                EXPECT_GT(pdf.textBreite(lines[i] + c.trenner + c.naechstes, s), kBreite) << i;
            }
            // Putting the dropped separator back after each line must give the original text. For
            // the words this also covers the blank at the very end, which the last line has lost
            // in the wrap.
            wieder += lines[i] + c.trenner;
        }
        EXPECT_EQ(wieder, c.text);
    }
    // Measuring must not have put the document into an error state, neither in the wrap nor in the
    // checks above.
    EXPECT_TRUE(pdf.ok());
}

}  // namespace
