// The engine's reading of one payload into a block, over the scripted reader.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameDataFixtures.h"
#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "mirthost/Request.h"

namespace {

using namespace frame_data_test;
using mirt::zok2::ZOKDaten;
using mirt::zok2::ZOKEErklDaten;
using mirt::zok2::ZOKIdentifier;

// Calls readXml directly for one payload and checks what arrives in the block, which code comes
// back and what is logged. The scripted reader plays the engine: it fills the reading context, may
// add reading errors and may throw at the end, and the tests vary these three. The erklaerung flag
// decides whether the WOBI part and the private numbers are carried over into the block. The
// leseXml helper resets the host first, so the log covers the latest call only, whereas a reader
// or block that is used again keeps its state.
int leseXml(const ScriptedXmlReader& reader, ZOKDaten& block, bool erklaerung, const std::string& payload = "<Q35/>",
            std::size_t idx = 1) {
    mirthost::HostHandle handle;
    resetHost();
    return mirt::zok2::readXml(&handle, payload.data(), payload.size(), idx, &reader, &block, erklaerung);
}

TEST(ReadXmlTest, ValuesControlTextsAndTheReadingContext) {
    ScriptedXmlReader reader;
    reader.werte = {{"/UBAR/Allg/E6000016", {1, 1, 1}, "Name"}, {"/SZ/E6100001", {1, 1}, "5", 2}};
    reader.datenart = "Q35";
    reader.version = "2022";
    reader.anhaengeVersion = "1";
    ZOKEErklDaten block;
    // The umlaut takes two bytes in UTF-8, so the size handed over is 28 bytes for 27 characters.
    // The payload must reach the reader byte for byte.
    const std::string payload = "<Q35 version=\"2022\">\xC3\xA4</Q35>";
    ASSERT_EQ(leseXml(reader, block, true, payload, 7), 0);
    // The first entry leaves usb at -2 and is found by an identifier built without that argument;
    // the second is stored with 2 and looked up with 2.
    EXPECT_EQ(block.getWert(ZOKIdentifier("/UBAR/Allg/E6000016", {1, 1, 1})), "Name");
    EXPECT_EQ(block.getWert(ZOKIdentifier("/SZ/E6100001", {1, 1}, 2)), "5");
    EXPECT_EQ(block.getNutzdatenArt(), "Q35");
    EXPECT_EQ(block.getNutzdatenVersion(), "2022");
    EXPECT_EQ(block.getAnhaengeVersion(), "1");

    EXPECT_EQ(reader.payloads, (std::vector<std::string>{payload}));
    ASSERT_EQ(reader.kontexte.size(), 1u);
    // This is a copy of the context taken during the call. Its pointers are only compared, never
    // followed, since their targets need not outlive the call.
    const kr::KXMLLeseKontext& k = reader.kontexte[0];
    EXPECT_EQ(k.daten, static_cast<kr::IDaten*>(&block));
    EXPECT_NE(k.steuerungsInformation, nullptr);
    EXPECT_NE(k.zusatzDaten, nullptr);
    EXPECT_NE(k.aliasDaten, nullptr);
    EXPECT_NE(k.aliasDaten, k.daten);
    EXPECT_NE(k.wobiDaten, nullptr);
    // The reader fills a separate WOBI object and not the one inside the block, so the content has
    // to be transferred after reading.
    EXPECT_NE(k.wobiDaten, static_cast<kr::IWobiDaten*>(&block.getWobiDaten()));
    EXPECT_TRUE(reader.loggerGegeben);
    EXPECT_EQ(logZeilen(), (std::vector<Zeile>{{1, "{{ Einstieg >>mirt::zok2::readXml<<"},
                                               {1, "nutzdatenIdx=7"},
                                               {1, "Beginne einlesen XML..."},
                                               {1, "Ende einlesen XML."},
                                               {1, "}} Ausstieg >>mirt::zok2::readXml<<"}}));
}

// Reading errors come back through the vector and not as an exception. Two errors give three lines
// at level 4: the count, then one line per error in the order of the vector.
TEST(ReadXmlTest, ReadingErrorsAreCountedAndListed) {
    ScriptedXmlReader reader;
    reader.werte = {{"/UBAR/Allg/E6000016", {1, 1, 1}, "bleibt"}};
    reader.lesefehler = {{"versionNichtGesetzt", "Es wurde keine Versioninformation f\xC3\xBCr die Datenart gesetzt."},
                         {"ungueltigeAttributeVorhanden",
                          "Es existieren XML-Elemente mit zus\xC3\xA4tzlichen ung\xC3\xBCltigen Attributen."}};
    ZOKEErklDaten block;
    EXPECT_EQ(leseXml(reader, block, true), 610301006);
    EXPECT_EQ(logZeilen(4), (std::vector<std::string>{"Das Einlesen durch den ZOK-Reader hat 2 Fehler geliefert: ",
                                                      "Einlesefehler: Code versionNichtGesetzt; Text \"Es wurde keine "
                                                      "Versioninformation f\xC3\xBCr die Datenart gesetzt.\"",
                                                      "Einlesefehler: Code ungueltigeAttributeVorhanden; Text \"Es "
                                                      "existieren XML-Elemente mit zus\xC3\xA4tzlichen "
                                                      "ung\xC3\xBCltigen Attributen.\""}));
    // The values read stay; the control texts were copied before the check.
    EXPECT_EQ(block.getWert(ZOKIdentifier("/UBAR/Allg/E6000016", {1, 1, 1})), "bleibt");
    EXPECT_EQ(block.getNutzdatenVersion(), "2022");
    EXPECT_EQ(logZeilen(1).back(), "}} Ausstieg >>mirt::zok2::readXml<<");
}

// One exception thrown by the reader, with the return code and the single level-4 line it must
// lead to.
struct Handlerfall {
    const char* name;
    std::function<void()> wirf;
    int code;
    std::string zeile;
};

TEST(ReadXmlTest, HandlerTable) {
    // All cases pass the same default payload; even the one named for an empty payload only throws
    // the matching message. range_error derives from runtime_error and must therefore get the same
    // code and the same prefix.
    const std::vector<Handlerfall> faelle = {
        {"XMLException", [] { throw xmlFehler("Fehler beim Parsen des kXMLs: kaputt"); }, 610301006,
         "XMLException aufgetreten, Nachricht: Fehler beim Parsen des kXMLs: kaputt"},
        {"empty payload", [] { throw std::runtime_error("Die uebergebenen Nutzdaten duerfen nicht leer sein"); },
         610001001, "Laufzeitfehler aufgetreten, Nachricht: Die uebergebenen Nutzdaten duerfen nicht leer sein"},
        {"other runtime_error", [] { throw std::range_error("Bereich"); }, 610001001,
         "Laufzeitfehler aufgetreten, Nachricht: Bereich"},
    };
    for (const Handlerfall& f : faelle) {
        ScriptedXmlReader reader;
        reader.lesefehler = {{"c", "t"}};  // not reported after an exception
        reader.wirf = f.wirf;
        ZOKEErklDaten block;
        EXPECT_EQ(leseXml(reader, block, true), f.code) << f.name;
        EXPECT_EQ(logZeilen(4), (std::vector<std::string>{f.zeile})) << f.name;
        // The reader had already set the version to 2022 before it threw. The block stays without
        // it because the control texts are copied only after a read that returns.
        EXPECT_EQ(block.getNutzdatenVersion(), "") << f.name;
        EXPECT_EQ(logZeilen(1).back(), "}} Ausstieg >>mirt::zok2::readXml<<") << f.name;
    }

    ScriptedXmlReader reader;
    ZOKEErklDaten block;
    // bad_alloc passes through without a level-4 line, but the exit line is still written while
    // the exception leaves readXml.
    reader.wirf = [] { throw std::bad_alloc(); };
    EXPECT_THROW(leseXml(reader, block, true), std::bad_alloc);
    EXPECT_TRUE(logZeilen(4).empty());
    EXPECT_EQ(logZeilen(1).back(), "}} Ausstieg >>mirt::zok2::readXml<<");
}

TEST(ReadXmlTest, DeclarationGetsWobiPartAndPrivateNumbers) {
    ScriptedXmlReader reader;
    reader.wobiId = "WOBI-1";
    // Both numbers share one path and differ only in the first index, so the lookup has to take
    // the indices into account.
    reader.aliase = {{"/SE/Bet/E6300001", {1, 1, 1}, "P-1"}, {"/SE/Bet/E6300001", {2, 1, 1}, "P-2"}};
    ZOKEErklDaten block;
    ASSERT_EQ(leseXml(reader, block, true), 0);
    EXPECT_EQ(block.getWobiDaten().getWobiId(), "WOBI-1");
    EXPECT_EQ(block.getPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {1, 1, 1})), "P-1");
    EXPECT_EQ(block.getPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {2, 1, 1})), "P-2");
    // The side block's numbers are no values of the block.
    EXPECT_FALSE(block.hatWert(ZOKIdentifier("/SE/Bet/E6300001", {1, 1, 1})));

    // Without erklaerung neither reaches the block.
    ZOKEErklDaten ohne;
    // The same reader delivers the same WOBI id and numbers again; only the flag differs.
    ASSERT_EQ(leseXml(reader, ohne, false), 0);
    EXPECT_TRUE(ohne.getWobiDaten().istLeer());
    EXPECT_EQ(ohne.getPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {1, 1, 1})), "");
}

// A block that is not a ZOKEErklDaten is logged at level 4 but is no failure: the call returns 0,
// and the WOBI id and control texts still arrive.
TEST(ReadXmlTest, DeclarationWithAPlainBlock) {
    ScriptedXmlReader reader;
    reader.wobiId = "WOBI-1";
    reader.aliase = {{"/SE/Bet/E6300001", {1, 1, 1}, "P-1"}};
    ZOKDaten block("");
    EXPECT_EQ(leseXml(reader, block, true), 0);
    EXPECT_EQ(logZeilen(4), (std::vector<std::string>{"Nutzdaten liegen nicht im erwartetem Typ vor."}));
    EXPECT_EQ(block.getWobiDaten().getWobiId(), "WOBI-1");
    EXPECT_EQ(block.getNutzdatenArt(), "Q35");

    // With a reading error added, the same kind of call returns 610301006, so the tolerated block
    // type does not hide it.
    reader.lesefehler = {{"c", "t"}};
    EXPECT_EQ(leseXml(reader, block, true), 610301006);
}

// The block already holds a number under the same path and indices. The clash is reported like a
// runtime error of the reader, with only the path in the message, and the old number is not
// overwritten.
TEST(ReadXmlTest, ASecondPrivateNumberIsARuntimeError) {
    ScriptedXmlReader reader;
    reader.aliase = {{"/SE/Bet/E6300001", {1, 1, 1}, "neu"}};
    ZOKEErklDaten block;
    block.addPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {1, 1, 1}), "alt");
    EXPECT_EQ(leseXml(reader, block, true), 610001001);
    EXPECT_EQ(logZeilen(4), (std::vector<std::string>{"Laufzeitfehler aufgetreten, Nachricht: Unter /SE/Bet/E6300001 "
                                                      "ist bereits eine private Kennnummer hinterlegt worden"}));
    EXPECT_EQ(block.getPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {1, 1, 1})), "alt");
}

}  // namespace
