// What the engine keeps together: a list item or a short group with its
// label on one page, the label of what a page continues above its rows, and
// the MZI ranges of a participant's block.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FakePrintDaten.h"
#include "PrintTestSupport.h"
#include "mirthost/Environment.h"
#include "mirthost/PrintEngine.h"

namespace {

namespace p2 = mirt::print2;
using mirthost::PrintEngine;

std::vector<std::string> events;

// Records each field's MZI, Usb and the last Sachbereich before it; every
// field sets the last Sachbereich, as the plug-in's attendant does.
class SachbereichAttendant : public p2::IteratorAttendant {
public:
    void beginDataField(p2::FormatState* state, p2::FormatTemplateInstanceAbstract*, p2::DataField* field) override {
        auto* f = dynamic_cast<p2::DataItemDataField*>(field);
        std::string letzter = "-";
        state->getGlobalVariables()->getStringVariable(p2::getContext_KEY_LETZTER_SB(), letzter);
        events.push_back(field->getWert() + " mzi=" + (field->hasMzi() ? std::to_string(field->getMzi()) : "-") +
                         " usb=" + (f && f->hasUsb() ? std::to_string(f->getUsb()) : "-") + " letzter=" + letzter);
    }
    void endDataField(p2::FormatState* state, p2::FormatTemplateInstanceAbstract*, p2::DataField*) override {
        state->getGlobalVariables()->setStringVariable(p2::getContext_KEY_LETZTER_SB(), "50");
    }
};

struct Zusammenhalt : ::testing::Test {
    void SetUp() override {
        mirthost::Environment::instance().install();
        mirthost::Environment::instance().reset();
        events.clear();
        factory.registerClass("SachbereichAttendant", new p2::ObjectAllocator<SachbereichAttendant>);
        daten.add("/UBAR/Allg/E6000016", "Maria Holzmann");
        daten.ausgabedatei = dir.pfad() + "/out.pdf";
    }
    int print(const std::string& page) {
        PrintEngine engine{mirthost::PrintEngineSettings{}};
        return engine.createPdf(nullptr, &daten, &factory, {}, page, false, nullptr, false);
    }
    // The words of each page, in reading order.
    std::map<int, std::vector<std::string>> seiten() const {
        std::map<int, std::vector<std::string>> out;
        for (const auto& w : printtest::pdfWoerter(daten.ausgabedatei)) out[w.seite].push_back(w.wort);
        return out;
    }
    printtest::TempDir dir;
    printtest::FakePrintDaten daten;
    p2::ObjectFactory factory;
};

// A form of `fuell` filler rows, then `inhalt`: blocks of the layouts below.
// A "kopf" heading keeps its first two rows and, with `block`, its block's
// own rows up to that many ("alle": however many).
std::string vorlage(int fuell, const std::string& inhalt, const std::string& block) {
    std::string fuellzeilen;
    for (int i = 0; i < fuell; ++i) fuellzeilen += R"(<feld id="/UBAR/Allg/E6000016" vorlageRef="fuell"/>)";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint>
  <fixierungen><ausgabe vorlageRef="rand"/></fixierungen>
  <globalevariablen><variable varname="fuell" varstringwert="Fuellzeile"/></globalevariablen>
  <laufdaten><vordruck name="UBAR" vorlageRef="titel"><textvariable varname="titel">Formular</textvariable>
    <block>)" +
           fuellzeilen + "</block>" + inhalt + R"(</vordruck></laufdaten>
  <formatvorlagen>
    <vorlage id="rand"><HaruLaufdatenbereich randOben="30" randUnten="40" randLinks="20" randRechts="15"/></vorlage>
    <vorlage id="titel"><HaruDruckZeile neueSeite="true" zusammenMit="2"><HaruDruckText inhalt="titel" fontgroesse="14"/></HaruDruckZeile></vorlage>
    <vorlage id="fuell"><HaruDruckZeile><HaruDruckText inhalt="fuell"/></HaruDruckZeile></vorlage>
    <vorlage id="kopf"><HaruDruckZeile platzDavor="2" zusammenMit="2")" +
           (block.empty() ? std::string() : " blockZusammen=\"" + block + "\"") +
           R"(><HaruDruckText inhalt="block.text" fontgroesse="12"/></HaruDruckZeile></vorlage>
    <vorlage id="innen"><HaruDruckZeile platzDavor="1" zusammenMit="1"><HaruDruckText inhalt="block.text" fontgroesse="10"/></HaruDruckZeile></vorlage>
    <vorlage id="zeile"><HaruDruckZeile><HaruDruckText inhalt="Zeile${nr}"/></HaruDruckZeile></vorlage>
  </formatvorlagen>
</mirtprint>)";
}

// A block with a heading (layout `kopf` or `innen`) and rows "Zeile<von>" to
// "Zeile<bis>", then the blocks `danach` inside it.
std::string block(const std::string& text, const std::string& kopf, int von, int bis, const std::string& danach = "") {
    std::string out = R"(<block><statischerinhalt vorlageRef=")" + kopf + R"("><textvariable varname="block.text">)" +
                      text + "</textvariable></statischerinhalt>";
    for (int i = von; i <= bis; ++i)
        out += R"(<feld id="/UBAR/Allg/E6000016" vorlageRef="zeile"><textvariable varname="nr">)" + std::to_string(i) +
               "</textvariable></feld>";
    return out + danach + "</block>";
}

// The rows "Zeile<n>" on the page of the first word `kopf`, and that page.
int zeilenBeimKopf(const std::map<int, std::vector<std::string>>& seiten, const std::string& kopf, int& seite) {
    for (const auto& [nr, woerter] : seiten) {
        if (std::find(woerter.begin(), woerter.end(), kopf) == woerter.end()) continue;
        seite = nr;
        return static_cast<int>(std::count_if(woerter.begin(), woerter.end(),
                                              [](const std::string& w) { return w.rfind("Zeile", 0) == 0; }));
    }
    ADD_FAILURE() << "no " << kopf << " printed";
    return 0;
}

// A list item of four rows stays whole with its label wherever the rows
// before it end a page: moved to the next page when it does not fit. Without
// the attribute the same rows cut it.
TEST_F(Zusammenhalt, AListItemStaysWholeWithItsLabel) {
    bool geschnittenOhne = false;
    // 9 pt rows of 3.8 mm below the title on 227 mm: the item meets the page's foot among these.
    for (int fuell = 44; fuell <= 60; ++fuell) {
        int seite = 0;
        ASSERT_EQ(print(vorlage(fuell, block("Posten", "kopf", 1, 4), "alle")), 0);
        EXPECT_EQ(zeilenBeimKopf(seiten(), "Posten", seite), 4) << fuell << " rows before the item";
        ASSERT_EQ(print(vorlage(fuell, block("Posten", "kopf", 1, 4), "")), 0);
        if (zeilenBeimKopf(seiten(), "Posten", seite) < 4) geschnittenOhne = true;
    }
    EXPECT_TRUE(geschnittenOhne) << "the rows never put the item at a page's foot";
}

// An item higher than a page begins where its label and first two rows fit;
// each page its rows go on on opens with the form's heading and the item's
// label, both marked as continued. Every row is printed once, in order.
TEST_F(Zusammenhalt, AnItemHigherThanAPageGoesOnUnderItsLabelMarkedAsContinued) {
    ASSERT_EQ(print(vorlage(40, block("Posten", "kopf", 1, 120), "alle")), 0);
    const auto s = seiten();
    ASSERT_GE(s.size(), 3u);
    std::vector<std::string> zeilen;
    for (const auto& [nr, woerter] : s) {
        for (const auto& w : woerter)
            if (w.rfind("Zeile", 0) == 0) zeilen.push_back(w);
        if (nr == 1) {
            EXPECT_NE(std::find(woerter.begin(), woerter.end(), "Posten"), woerter.end())
                << "the item begins on page 1";
            continue;
        }
        ASSERT_GE(woerter.size(), 5u) << "page " << nr;
        EXPECT_EQ(std::vector<std::string>(woerter.begin(), woerter.begin() + 5),
                  (std::vector<std::string>{"Formular,", "Fortsetzung", "Posten,", "Fortsetzung", woerter[4]}))
            << "page " << nr;
        EXPECT_EQ(woerter[4].rfind("Zeile", 0), 0u) << "page " << nr;
    }
    std::vector<std::string> soll;
    for (int i = 1; i <= 120; ++i) soll.push_back("Zeile" + std::to_string(i));
    EXPECT_EQ(zeilen, soll);
}

// A group of more rows than its heading keeps whole keeps its first two: it
// is cut where the page ends, and the page it goes on on opens with its label
// marked as continued. A group of as many rows as it keeps stays whole.
TEST_F(Zusammenhalt, AGroupOfMoreRowsThanItKeepsKeepsItsFirstRows) {
    bool geschnitten = false;
    for (int fuell = 44; fuell <= 60; ++fuell) {
        int seite = 0;
        ASSERT_EQ(print(vorlage(fuell, block("Gruppe", "kopf", 1, 3), "3")), 0);
        EXPECT_EQ(zeilenBeimKopf(seiten(), "Gruppe", seite), 3) << fuell << " rows before the group of three";
        ASSERT_EQ(print(vorlage(fuell, block("Gruppe", "kopf", 1, 5), "3")), 0);
        const auto s = seiten();
        const int hier = zeilenBeimKopf(s, "Gruppe", seite);
        EXPECT_GE(hier, 2) << fuell << " rows before the group of five";
        if (hier < 5) {
            geschnitten = true;
            ASSERT_EQ(s.count(seite + 1), 1u);
            const std::vector<std::string>& weiter = s.at(seite + 1);
            ASSERT_GE(weiter.size(), 5u);
            EXPECT_EQ(std::vector<std::string>(weiter.begin(), weiter.begin() + 5),
                      (std::vector<std::string>{"Formular,", "Fortsetzung", "Gruppe,", "Fortsetzung",
                                                "Zeile" + std::to_string(hier + 1)}))
                << fuell << " rows before the group of five";
        }
    }
    EXPECT_TRUE(geschnitten) << "the group of five was always kept whole";
}

// A group's own rows end at its first inner block: a group of one row with
// three inner blocks of one row each, four rows in all, is not moved whole to
// the next page; its heading keeps its row and the first inner block.
TEST_F(Zusammenhalt, AGroupKeepsItsOwnRowsNotItsInnerBlocks) {
    const std::string innen =
        block("InnenA", "innen", 2, 2) + block("InnenB", "innen", 3, 3) + block("InnenC", "innen", 4, 4);
    bool geteilt = false;
    for (int fuell = 44; fuell <= 60; ++fuell) {
        ASSERT_EQ(print(vorlage(fuell, block("Gruppe", "kopf", 1, 1, innen), "6")), 0);
        int seite = 0;
        const int hier = zeilenBeimKopf(seiten(), "Gruppe", seite);
        EXPECT_GE(hier, 2) << fuell << " rows before the group";
        if (hier < 4) geteilt = true;
    }
    EXPECT_TRUE(geteilt) << "the group was always moved whole with its inner blocks";
}

// The participant is a field's Usb: a participant's block is one MZI range,
// so that its fields have the MZI 1 as the first participant's do, and a
// repeated group inside it has its instances' MZIs. Each participant's block
// begins with no Sachbereich printed before it.
TEST_F(Zusammenhalt, EachParticipantsBlockIsItsOwnMziRange) {
    daten.add("/SE/Beteiligter", "3", {2, 1});
    daten.add("/SE/Beteiligter", "1", {1, 1});
    daten.add("/SE/Bet/E6300001", "P1", {1, 1, 1}, 1);
    daten.add("/SE/Bet/E6300001", "P3", {2, 1, 1}, 3);
    for (int p : {1, 2})
        for (int z : {1, 2})
            daten.add("/SE/Liste/Einz/E1", "P" + std::to_string(p == 1 ? 1 : 3) + "-" + std::to_string(z), {p, 1, z, 1},
                      p == 1 ? 1 : 3);
    ASSERT_EQ(print(R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint>
  <konfigurationen><konfiguration klienten="swhersteller">
    <komponente klassenname="FormatTemplateRendererIndexed"><variable varname="benutzeKomponenten" varstringwert="A"/></komponente>
    <komponente name="A" klassenname="SachbereichAttendant"/>
  </konfiguration></konfigurationen>
  <laufdaten>
    <vordruck name="UBAR"><block><feld id="/UBAR/Allg/E6000016" vorlageRef="f"/></block></vordruck>
    <vordruck name="SE"><wiederholungsblock kontext="/SE" max="99999">
      <block><feld id="/SE/Bet/E6300001" vorlageRef="f"/></block>
      <wiederholungsblock kontext="/SE/Liste/Einz" max="99"><feld id="/SE/Liste/Einz/E1" vorlageRef="f"/></wiederholungsblock>
    </wiederholungsblock></vordruck>
  </laufdaten>
  <formatvorlagen><vorlage id="f"><HaruDruckText inhalt="x"/></vorlage></formatvorlagen>
</mirtprint>)"),
              0);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "Maria Holzmann mzi=- usb=- letzter=-",
                          "P1 mzi=1 usb=1 letzter=-",
                          "P1-1 mzi=1 usb=1 letzter=50",
                          "P1-2 mzi=2 usb=1 letzter=50",
                          "P3 mzi=1 usb=3 letzter=-",
                          "P3-1 mzi=1 usb=3 letzter=50",
                          "P3-2 mzi=2 usb=3 letzter=50",
                      }));
}

}  // namespace
