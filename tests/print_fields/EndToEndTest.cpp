/*
 * Prints a small template through the real engine into a PDF and compares the text read back from
 * it. The template names its components by class, the factory creates them under those names, and
 * the data object supplies values, field descriptions and the output path. The run covers what the
 * attendants do together: formatting by field type, repeating a block per participant, and
 * resolving the heading of each repetition. Data, descriptions and output path have to be in place
 * before createPdf is called.
 */
#include <gtest/gtest.h>

#include "PrintFieldsSupport.h"
#include "comp/mirtzok2/print/BasicIteratorAttendant.h"
#include "comp/mirtzok2/print/BlockVariableAttendant.h"
#include "comp/mirtzok2/print/PropertyPublisherAttendant.h"
#include "mirthost/PrintEngine.h"
#include "tests/print_host/PrintTestSupport.h"

namespace {

using namespace printfields;

// The three attendants in the template's order, over fields of every kind.
const char* const kVorlage = R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint template="test" jahr="2022" formular="Q35" version="8.0">
  <konfigurationen>
    <konfiguration name="client" typ="pdf" klienten="server,swhersteller">
      <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed">
        <variable varname="benutzeKomponenten"
                  varstringwert="PropertyPublisherAttendant,MainIteratorAttendant,BlockVariableAttendant"/>
      </komponente>
      <komponente name="PropertyPublisherAttendant" klassenname="PropertyPublisherAttendant">
        <variable varname="exportModus" varstringwert="MAPPING"/>
      </komponente>
      <komponente name="MainIteratorAttendant" klassenname="ErklIteratorAttendant"/>
      <komponente name="BlockVariableAttendant" klassenname="BlockVariableAttendant"/>
    </konfiguration>
  </konfigurationen>
  <fixierungen typ="PDF">
    <globalevariablen>
      <variable varname="k_true_drucktext" varstringwert="ja"/>
      <variable varname="k_false_drucktext" varstringwert="nein"/>
      <variable varname="export.meta.veranlagungszeitraum" varstringwert="2022"/>
      <variable varname="layout.pdf.zeilenabstand.erstesFeldImBlock" varstringwert="2"/>
    </globalevariablen>
    <ausgabe vorlageRef="rahmen"><variable varname="druckbereich" varstringwert="1-"/></ausgabe>
  </fixierungen>
  <laufdaten>
    <vordruck name="UBAR" vorlageRef="neuerVordruck">
      <block name="1">
        <feld id="/UBAR/Allg/E6000016" vorlageRef="feldvorlage"><textvariable varname="feldtext">Betrag</textvariable></feld>
        <feld id="/UBAR/Allg/E6000017" vorlageRef="feldvorlage" jaWert="1"><textvariable varname="feldtext">Gewerbe</textvariable></feld>
        <feld id="/UBAR/Allg/E6000018" vorlageRef="feldvorlage" oberflaechenwertDrucken="ja"><textvariable varname="feldtext">Art</textvariable></feld>
        <feld id="/UBAR/Allg/E6000019" vorlageRef="feldvorlage"><textvariable varname="feldtext">Beginn</textvariable></feld>
      </block>
    </vordruck>
    <vordruck name="SE" vorlageRef="neuerVordruck">
      <wiederholungsblock kontext="/SE" max="99999" name="SE">
        <statischerinhalt vorlageRef="ueberschrift" ersetzen="true"><textvariable varname="block.text">Anlage SE (Beteiligter Nummer $Beteiligter.Wert$)</textvariable></statischerinhalt>
        <feld id="/SE/Bet/E6300001" vorlageRef="feldvorlage"><textvariable varname="feldtext">Gewinn</textvariable></feld>
      </wiederholungsblock>
    </vordruck>
  </laufdaten>
  <formatvorlagen typ="PDF">
    <vorlage id="rahmen"><HaruLaufdatenbereich randOben="25" randUnten="20" randLinks="20" randRechts="15"/></vorlage>
    <vorlage id="neuerVordruck">
      <HaruDruckZeile neueSeite="true"><HaruDruckText inhalt="Vordruck ${name}" fett="true" fontgroesse="12"/></HaruDruckZeile>
    </vorlage>
    <vorlage id="ueberschrift"><HaruDruckZeile platzDavor="3"><HaruDruckText inhalt="block.text" fett="true"/></HaruDruckZeile></vorlage>
    <vorlage id="feldvorlage">
      <HaruDruckZeile><HaruDruckText inhalt="${feldtext}: [${feld.wert}] Kz ${feld.kz}" breite="170"/></HaruDruckZeile>
    </vorlage>
  </formatvorlagen>
</mirtprint>)";

TEST(EndToEndTest, ThePrintShowsFormattedValuesAndTheParticipantHeadings) {
    // The test ends by requiring an empty log, so messages of earlier tests must go first.
    resetLog();
    p2::ObjectFactory factory;
    // The keys have to match the klassenname attributes of the template, not the component names:
    // MainIteratorAttendant is created as ErklIteratorAttendant.
    factory.registerClass("PropertyPublisherAttendant", new p2::ObjectAllocator<p2::PropertyPublisherAttendant>);
    factory.registerClass("ErklIteratorAttendant", new p2::ObjectAllocator<p2::ErklIteratorAttendant>);
    factory.registerClass("BlockVariableAttendant", new p2::ObjectAllocator<p2::BlockVariableAttendant>);

    Daten daten;
    // Sets all four properties on every call, so an omitted argument resets that property to its
    // default; -1 stands for fields without a number of decimals.
    auto meta = [&](const std::string& pfad, const std::string& typ, const std::string& format = "", int nks = -1,
                    const std::string& kennzahl = "") {
        printtest::FakeMeta& m = daten.metas[pfad];
        m.feldtyp = typ;
        m.format = format;
        m.nachkommastellen = nks;
        m.kennzahl = kennzahl;
    };
    // The amount is stored without a separator, and the two decimals of its description place the
    // comma: 123456 prints as 1.234,56. The last argument, 20, is what the template shows after
    // "Kz".
    daten.add("/UBAR/Allg/E6000016", "123456");
    meta("/UBAR/Allg/E6000016", "GeldBetragMitCent", "", 2, "20");
    // The value equals jaWert="1" in the template, so the global text k_true_drucktext, "ja", is
    // printed instead of the 1.
    daten.add("/UBAR/Allg/E6000017", "1");
    meta("/UBAR/Allg/E6000017", "JaNein");
    // The template asks for the display text of this field, so the entry for "02" in anzeige is
    // printed and not the code itself.
    daten.add("/UBAR/Allg/E6000018", "02");
    meta("/UBAR/Allg/E6000018", "Enumeration");
    daten.anzeige[{"/UBAR/Allg/E6000018", "02"}] = "Einzelunternehmen";
    // The format describes the stored order of year, month and day; the print turns 20220301 into
    // 01.03.2022.
    daten.add("/UBAR/Allg/E6000019", "20220301");
    meta("/UBAR/Allg/E6000019", "Datum", "JJJJMMTT");
    // Two instances of /SE make the repeated block print twice. The first index selects the
    // instance, so the heading finds "1" in the first pass and "2" in the second.
    daten.add("/SE/Beteiligter", "1", {1, 1});
    daten.add("/SE/Beteiligter", "2", {2, 1});
    // The sign is kept and small amounts get a leading part before the comma: -500 prints as -5,00
    // and 12345 as 123,45.
    daten.add("/SE/Bet/E6300001", "-500", {1, 1, 1});
    daten.add("/SE/Bet/E6300001", "12345", {2, 1, 1});
    meta("/SE/Bet/E6300001", "GeldBetragMitCent", "", 2);
    // The names are found through the participant number in the path, so both are stored at {1,
    // 1}, the second participant's too.
    daten.add("/_Beteiligter_/1", "Anna J\xc3\xa4ger", {1, 1});
    daten.add("/_Beteiligter_/2", "Peter Brandt", {1, 1});
    printtest::TempDir dir;
    daten.ausgabedatei = dir.pfad() + "/druck.pdf";

    mirthost::PrintEngine engine;
    // An assertion that ends the test, since without a finished PDF there is no text to compare.
    ASSERT_EQ(engine.createPdf(nullptr, &daten, &factory, {}, kVorlage, false, nullptr, false), 0);
    const std::string text = printtest::pdfText(daten.ausgabedatei);
    // The order matters as much as the texts: each amount has to follow the heading of its own
    // participant, so swapped instances would fail even though all the strings are present.
    EXPECT_TRUE(printtest::inOrder(
        text, {"Vordruck UBAR", "Betrag: [1.234,56] Kz 20", "Gewerbe: [ja]", "Art: [Einzelunternehmen]",
               "Beginn: [01.03.2022]", "Vordruck SE", "Anlage SE (Beteiligter Nummer 1) (Anna J\xc3\xa4ger)",
               "Gewinn: [-5,00]", "Anlage SE (Beteiligter Nummer 2) (Peter Brandt)", "Gewinn: [123,45]"}))
        << text;
    // A heading whose reference was not replaced would still contain this beginning of it.
    EXPECT_EQ(text.find("$Beteiligter"), std::string::npos) << text;
    // The attendant logs missing values at level 4 and the replacement cap at level 3, so both
    // must stay empty in a complete run.
    EXPECT_TRUE(logTexts(4).empty());
    EXPECT_TRUE(logTexts(3).empty());
}

}  // namespace
