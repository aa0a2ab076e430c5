// Reading the delivery envelope into a data list, over the stand-in host's
// request and progress and the scripted engine reader.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "FrameDataFixtures.h"
#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "mirthost/Request.h"

namespace {

using namespace frame_data_test;
using mirt::zok2::ZOKDaten;
using mirt::zok2::ZOKEErklDaten;
using mirt::zok2::ZOKNutzdatenListe;
using mirthost::ProgressReport;

// Runs whole delivery texts through readNutzdaten and compares what is left behind: the return
// code, the list on the request, the payloads the scripted reader received, the log and the
// progress reports. The lese helper resets the host just before the call, so log and progress
// always belong to the latest call and have to be checked before the next one. The request and the
// reader are not reset by it; a reader used twice keeps its earlier payloads. Blocks come either
// from files in tests/data or from umschlag, which wraps block text in a minimal envelope.
int lese(mirthost::VerarbeitungsAuftrag& auftrag, const kr::IXMLReader* reader, bool erklaerung = true) {
    mirthost::HostHandle handle;
    resetHost();
    return mirt::zok2::readNutzdaten(&handle, &auftrag, reader, erklaerung);
}

// The cast gives null both when the request holds no list and when it holds an object of another
// type.
ZOKNutzdatenListe* liste(mirthost::VerarbeitungsAuftrag& auftrag) {
    return dynamic_cast<ZOKNutzdatenListe*>(auftrag.getNutzdaten());
}

// No whitespace is put around the given blocks, so an empty argument yields an envelope whose
// DatenTeil has no content at all.
std::string umschlag(const std::string& bloecke) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\" version=\"11\">"
           "<DatenTeil>" +
           bloecke + "</DatenTeil></Kalvor>";
}

// One complete block whose payload is a single empty Q35 element. It can be joined to itself to
// get a delivery of two blocks.
const std::string kEinBlock =
    "<Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>T</NutzdatenTicket></NutzdatenHeader>"
    "<Nutzdaten><Q35 version=\"2022\"/></Nutzdaten></Nutzdatenblock>";

// Passes false for erklaerung, so the blocks must be plain ZOKDaten and the cast to ZOKEErklDaten
// in the loop has to fail.
TEST(ReadNutzdatenTest, ThreeBlocksInDocumentOrder) {
    mirthost::VerarbeitungsAuftrag auftrag(testdaten("lieferung_drei_bloecke.xml"));
    ScriptedXmlReader reader;
    ASSERT_EQ(lese(auftrag, &reader, false), 0);
    ZOKNutzdatenListe* l = liste(auftrag);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->getAnzahl(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const ZOKDaten* block = l->getNutzdatenblock(i);
        EXPECT_EQ(dynamic_cast<const ZOKEErklDaten*>(block), nullptr);
        // The path counts blocks from 1 while the list counts from 0: the block at index 0 has the
        // prefix with Nutzdatenblock[1].
        EXPECT_EQ(block->getKennungsPraefix(),
                  "/Kalvor[1]/DatenTeil[1]/Nutzdatenblock[" + std::to_string(i + 1) + "]/Nutzdaten[1]");
        // Both values are the defaults of the scripted reader's control texts. They show that
        // these texts reach every block, not that the payload was parsed.
        EXPECT_EQ(block->getNutzdatenArt(), "Q35");
        EXPECT_EQ(block->getNutzdatenVersion(), "2022");
    }

    const ZOKDaten& erster = *l->getNutzdatenblock(0);
    EXPECT_EQ(erster.getVersion(), "11");
    EXPECT_EQ(erster.getNutzdatenTicket(), "T-1");
    EXPECT_EQ(erster.getEmpfaengerId(), "F");
    EXPECT_EQ(erster.getEmpfaenger(), "9198");
    EXPECT_EQ(erster.getProduktName(), "Steuer & Co");
    EXPECT_EQ(erster.getProduktVersion(), "2022.1");
    EXPECT_EQ(erster.getDatenLieferant(), "Kanzlei M\xC3\xBCller");
    // Entries keep their document order, and an empty Info stays in the list as an empty string
    // instead of being dropped.
    EXPECT_EQ(erster.getZusatzInfos(), (std::vector<std::string>{"erste Info", "zweite <Info>", ""}));

    // No NutzdatenHeader: every header text empty.
    const ZOKDaten& zweiter = *l->getNutzdatenblock(1);
    // Taking the addresses works only because these getters return references; a getter that
    // returned by value would not compile here.
    for (const std::string* text :
         {&zweiter.getVersion(), &zweiter.getNutzdatenTicket(), &zweiter.getEmpfaenger(), &zweiter.getEmpfaengerId(),
          &zweiter.getProduktName(), &zweiter.getProduktVersion(), &zweiter.getDatenLieferant()}) {
        EXPECT_EQ(*text, "");
    }
    EXPECT_TRUE(zweiter.getZusatzInfos().empty());

    // No Hersteller: both product texts empty.
    const ZOKDaten& dritter = *l->getNutzdatenblock(2);
    EXPECT_EQ(dritter.getNutzdatenTicket(), "T-3");
    EXPECT_EQ(dritter.getEmpfaenger(), "2801");
    EXPECT_EQ(dritter.getProduktName(), "");
    EXPECT_EQ(dritter.getProduktVersion(), "");

    // The engine reader got each raw payload; the request the raw DatenTeil.
    ASSERT_EQ(reader.payloads.size(), 3u);
    EXPECT_EQ(reader.payloads[1], "<Q35 version=\"2022\"><UBAR><Allg><E6000016>zwei</E6000016></Allg></UBAR></Q35>");
    ASSERT_TRUE(auftrag.hasDatenTeil);
    // Finding the text at position 0 means that DatenTeil starts with it. The line break and
    // indentation before the first block belong to the raw text.
    EXPECT_EQ(auftrag.datenTeil.find("\n    <Nutzdatenblock>"), 0u);
    // The closing tag has 17 characters and the line break with two blanks has 3, which gives the
    // 20 compared here.
    EXPECT_EQ(auftrag.datenTeil.substr(auftrag.datenTeil.size() - 20), "</Nutzdatenblock>\n  ");

    // One report comes before the first block and one after each finished block, so three blocks
    // give four reports, from 0 of 3 to 3 of 3.
    EXPECT_EQ(fortschritt(), (std::vector<ProgressReport>{{10, 0, 3}, {10, 1, 3}, {10, 2, 3}, {10, 3, 3}}));
    EXPECT_EQ(mirthost::Environment::instance().live().fortschritt, 0);
    // Only level 2 is compared. The reader line appears once per block, and the lines readXml
    // writes at level 1 are filtered out.
    EXPECT_EQ(logZeilen(2),
              (std::vector<std::string>{"{{ Einstieg >>mirt::zok2::readNutzdaten<<", "Lese DatenTeil...",
                                        "Lese mit ZOK-XML Reader", "Lese mit ZOK-XML Reader", "Lese mit ZOK-XML Reader",
                                        "}} Ausstieg >>mirt::zok2::readNutzdaten<<"}));
}

// Uses the default erklaerung of true, which must produce ZOKEErklDaten blocks.
TEST(ReadNutzdatenTest, DeclarationBlocksAndTheLogOfOneBlock) {
    mirthost::VerarbeitungsAuftrag auftrag(umschlag(kEinBlock));
    ScriptedXmlReader reader;
    ASSERT_EQ(lese(auftrag, &reader), 0);
    ASSERT_NE(liste(auftrag), nullptr);
    ASSERT_EQ(liste(auftrag)->getAnzahl(), 1u);
    EXPECT_NE(dynamic_cast<ZOKEErklDaten*>(liste(auftrag)->getNutzdatenblock(0)), nullptr);
    // The whole log across levels fixes the nesting: the readXml lines lie between the reader line
    // and the exit line of readNutzdaten, and nutzdatenIdx starts at 1.
    EXPECT_EQ(logZeilen(), (std::vector<Zeile>{
                               {2, "{{ Einstieg >>mirt::zok2::readNutzdaten<<"},
                               {2, "Lese DatenTeil..."},
                               {2, "Lese mit ZOK-XML Reader"},
                               {1, "{{ Einstieg >>mirt::zok2::readXml<<"},
                               {1, "nutzdatenIdx=1"},
                               {1, "Beginne einlesen XML..."},
                               {1, "Ende einlesen XML."},
                               {1, "}} Ausstieg >>mirt::zok2::readXml<<"},
                               {2, "}} Ausstieg >>mirt::zok2::readNutzdaten<<"},
                           }));
}

// An empty fortschritt expects the failure before any progress is reported; otherwise it lists
// exactly the reports made before the failure.
struct Fehlerfall {
    const char* name;
    std::string xml;
    int code;
    std::string zeile;  // the level-4 line; with a trailing '*' only its beginning
    std::vector<ProgressReport> fortschritt;
};

TEST(ReadNutzdatenTest, FailuresLeaveTheRequestWithoutList) {
    // The cases differ in how far the read gets. The bad second block expects 0 of 2 and no 1 of
    // 2, so it fails before the first block is reported as done. The text that is not well-formed
    // is cut after 120 characters, which is inside the first start tag, at "<Nutzdatenblo".
    const std::vector<Fehlerfall> faelle = {
        {"second block without Nutzdaten",
         testdaten("lieferung_zweiter_block_ohne_nutzdaten.xml"),
         610301006,
         "Kein Nutzdaten-Element innerhalb des 2. Nutzdatenblock gefunden",
         {{10, 0, 2}}},
        {"two Nutzdaten",
         testdaten("lieferung_zwei_nutzdaten.xml"),
         610301109,
         "Mehrere Nutzdaten-Elemente innerhalb des 1. Nutzdatenblocks gefunden",
         {}},
        {"no DatenTeil",
         testdaten("lieferung_ohne_datenteil.xml"),
         610301252,
         "Keinen DatenTeil in den XML-Daten gefunden",
         {}},
        {"no Nutzdatenblock", umschlag(""), 610301006, "Kein Nutzdatenblock in den XML-Daten gefunden", {}},
        {"not well-formed", umschlag(kEinBlock).substr(0, 120), 610301006, "Fehler beim Lesen der XML-Daten: *", {}},
        {"other encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Kalvor><DatenTeil>" + kEinBlock + "</DatenTeil></Kalvor>",
         610301006,
         "Fehler beim Lesen der XML-Daten: *",
         {}},
        // A reference that resolves to no character, or to no entity, fails the
        // read of the whole delivery before any block.
        {"unresolvable character reference in an Info text",
         umschlag("<Nutzdatenblock><NutzdatenHeader><Zusatz><Info>gut</Info><Info>a&#0;b</Info></Zusatz>"
                  "</NutzdatenHeader><Nutzdaten><Q35/></Nutzdaten></Nutzdatenblock>"),
         610301006,
         "Fehler beim Lesen der XML-Daten: *",
         {}},
        {"unknown entity in an Info text",
         umschlag("<Nutzdatenblock><NutzdatenHeader><Zusatz><Info>a&nbsp;b</Info></Zusatz></NutzdatenHeader>"
                  "<Nutzdaten><Q35/></Nutzdaten></Nutzdatenblock>"),
         610301006,
         "Fehler beim Lesen der XML-Daten: *",
         {}},
    };
    // Each case gets its own request and reader, so a list or payload of an earlier case cannot
    // affect the result.
    for (const Fehlerfall& f : faelle) {
        mirthost::VerarbeitungsAuftrag auftrag(f.xml);
        ScriptedXmlReader reader;
        EXPECT_EQ(lese(auftrag, &reader), f.code) << f.name;
        EXPECT_EQ(auftrag.getNutzdaten(), nullptr) << f.name;
        const std::vector<std::string> fehler = logZeilen(4);
        // Has to be an ASSERT because fehler[0] is read below. A mismatch therefore ends the test
        // and skips the remaining cases.
        ASSERT_EQ(fehler.size(), 1u) << f.name;
        // Calling back() needs a text that is not empty, so each case must name its line. The star
        // is used where the rest of the message is the parser's own wording; the comparison then
        // covers everything before the star.
        if (f.zeile.back() == '*') {
            EXPECT_EQ(fehler[0].substr(0, f.zeile.size() - 1), f.zeile.substr(0, f.zeile.size() - 1)) << f.name;
        } else {
            EXPECT_EQ(fehler[0], f.zeile) << f.name;
        }
        EXPECT_EQ(fortschritt(), f.fortschritt) << f.name;
        EXPECT_EQ(mirthost::Environment::instance().live().fortschritt, 0) << f.name;
        // The exit line must be the last one at level 2 on failure paths as well.
        EXPECT_EQ(logZeilen(2).back(), "}} Ausstieg >>mirt::zok2::readNutzdaten<<") << f.name;
    }
}

// Covers a missing reader, a reader that fails at a later block, and an exception that is not
// turned into a code.
TEST(ReadNutzdatenTest, NoReaderAndFailingReader) {
    mirthost::VerarbeitungsAuftrag ohneLeser(umschlag(kEinBlock));
    EXPECT_EQ(lese(ohneLeser, nullptr), 610301001);
    EXPECT_EQ(logZeilen(4), (std::vector<std::string>{"Kein ZOK-Reader vorhanden"}));
    // The missing reader is noticed only after the block count is known, so the report 0 of 1 has
    // already been made.
    EXPECT_EQ(fortschritt(), (std::vector<ProgressReport>{{10, 0, 1}}));
    EXPECT_EQ(ohneLeser.getNutzdaten(), nullptr);

    mirthost::VerarbeitungsAuftrag zweiterScheitert(umschlag(kEinBlock + kEinBlock));
    ScriptedXmlReader reader;
    // The scripted reader records the payload before it calls wirf, so the size is 2 while the
    // second block is being read and the first block passes.
    reader.wirf = [&reader] {
        if (reader.payloads.size() == 2) throw std::runtime_error("kaputt");
    };
    // The first block was read and reported as 1 of 2, yet the request gets no list: a partly read
    // delivery is not handed over.
    EXPECT_EQ(lese(zweiterScheitert, &reader), 610001001);
    EXPECT_EQ(zweiterScheitert.getNutzdaten(), nullptr);
    EXPECT_EQ(fortschritt(), (std::vector<ProgressReport>{{10, 0, 2}, {10, 1, 2}}));
    EXPECT_EQ(mirthost::Environment::instance().live().fortschritt, 0);

    // What readXml passes on leaves the list and the progress object released.
    mirthost::VerarbeitungsAuftrag ohneSpeicher(umschlag(kEinBlock));
    reader.payloads.clear();
    // bad_alloc is not a runtime_error, so it must leave readNutzdaten as an exception instead of
    // becoming a return code.
    reader.wirf = [] { throw std::bad_alloc(); };
    EXPECT_THROW(lese(ohneSpeicher, &reader), std::bad_alloc);
    EXPECT_EQ(ohneSpeicher.getNutzdaten(), nullptr);
    EXPECT_EQ(mirthost::Environment::instance().live().fortschritt, 0);
}

// Inside a CDATA section "&nbsp;" is six plain characters. The same characters outside one are an
// unknown entity and fail the whole delivery, as the failure table expects.
TEST(ReadNutzdatenTest, CdataSectionsInHeaderTextsAreTheirText) {
    const std::string block =
        "<Nutzdatenblock><NutzdatenHeader><NutzdatenTicket><![CDATA[a & b]]></NutzdatenTicket>"
        "<Zusatz><Info>gut</Info><Info><![CDATA[&nbsp;]]></Info></Zusatz></NutzdatenHeader>"
        "<Nutzdaten><Q35/></Nutzdaten></Nutzdatenblock>";
    mirthost::VerarbeitungsAuftrag auftrag(umschlag(block));
    ScriptedXmlReader reader;
    ASSERT_EQ(lese(auftrag, &reader), 0);
    const auto& erster = *liste(auftrag)->getNutzdatenblock(0);
    EXPECT_EQ(erster.getNutzdatenTicket(), "a & b");
    EXPECT_EQ(erster.getZusatzInfos(), (std::vector<std::string>{"gut", "&nbsp;"}));
}

TEST(ReadNutzdatenTest, OnlyTheFirstKalvorAndDatenTeilCount) {
    // The lambda is called at once and builds the one block that counts. It alone carries a
    // ticket, so the ticket tells it apart from the other blocks.
    const std::string block = [](const char* ticket) {
        return std::string("<Nutzdatenblock><NutzdatenHeader><NutzdatenTicket>") + ticket +
               "</NutzdatenTicket></NutzdatenHeader><Nutzdaten><Q35/></Nutzdaten></Nutzdatenblock>";
    }("erster");
    // Three further blocks sit where they must be ignored: in the TransferHeader, in a second
    // DatenTeil and in a nested Kalvor. Counting any of them would raise the number of blocks
    // above 1.
    const std::string xml =
        "<Kalvor><TransferHeader><Nutzdatenblock><Nutzdaten><Q35/></Nutzdaten></Nutzdatenblock>"
        "</TransferHeader><DatenTeil>" +
        block +
        "</DatenTeil>"
        "<DatenTeil><Nutzdatenblock><Nutzdaten><Q35/></Nutzdaten></Nutzdatenblock></DatenTeil>"
        "<Kalvor><DatenTeil><Nutzdatenblock><Nutzdaten><Q35/></Nutzdaten></Nutzdatenblock>"
        "</DatenTeil></Kalvor></Kalvor>";
    mirthost::VerarbeitungsAuftrag auftrag(xml);
    ScriptedXmlReader reader;
    ASSERT_EQ(lese(auftrag, &reader), 0);
    ASSERT_EQ(liste(auftrag)->getAnzahl(), 1u);
    EXPECT_EQ(liste(auftrag)->getNutzdatenblock(0)->getNutzdatenTicket(), "erster");
    EXPECT_EQ(auftrag.datenTeil, block);
}

TEST(ReadNutzdatenTest, WithoutProgressFactoryTheResultIsTheSame) {
    // The reset inside lese must not bring the factory back, otherwise progress would be reported
    // here.
    mirthost::Environment::instance().withdraw(mirt::plugin2::iface::kFactoryFortschritt);
    mirthost::VerarbeitungsAuftrag auftrag(testdaten("lieferung_drei_bloecke.xml"));
    ScriptedXmlReader reader;
    const int rc = lese(auftrag, &reader);
    // Restores the factory before the first check, because a failing ASSERT returns early and
    // later tests would then run without it.
    mirthost::Environment::instance().install();
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(fortschritt().empty());
    ASSERT_NE(liste(auftrag), nullptr);
    EXPECT_EQ(liste(auftrag)->getAnzahl(), 3u);
}

// An empty element differs from a missing one: a missing Nutzdaten fails with 610301006, while an
// empty one still leads to one reader call with an empty payload.
TEST(ReadNutzdatenTest, AnEmptyNutzdatenElementIsHandedOnEmpty) {
    mirthost::VerarbeitungsAuftrag auftrag(umschlag("<Nutzdatenblock><Nutzdaten></Nutzdaten></Nutzdatenblock>"));
    ScriptedXmlReader reader;
    ASSERT_EQ(lese(auftrag, &reader), 0);
    EXPECT_EQ(reader.payloads, (std::vector<std::string>{""}));
}

// A delivery from the submitter must not open files or expand entities.
TEST(ReadNutzdatenTest, EntitiesAreNeverResolved) {
    const std::string geheim = std::string(MIRT_BINARY_DIR) + "/frame_data_geheim.txt";
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the delivery refers to it.
    std::ofstream(geheim) << "GEHEIM-4711";
    const std::string extern_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE Kalvor [<!ENTITY g SYSTEM \"file://" + geheim +
        "\">]><Kalvor><DatenTeil><Nutzdatenblock><NutzdatenHeader><Zusatz><Info>&g;</Info>"
        "</Zusatz></NutzdatenHeader><Nutzdaten><Q35>&g;</Q35></Nutzdaten></Nutzdatenblock>"
        "</DatenTeil></Kalvor>";
    std::string lachen = "<?xml version=\"1.0\"?><!DOCTYPE Kalvor [<!ENTITY l0 \"lol\">";
    // Every level refers ten times to the level below. Fully expanded, l9 would be 10 to the power
    // of 9 copies of "lol", about three billion characters.
    for (int i = 1; i < 10; ++i) {
        lachen += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) lachen += "&l" + std::to_string(i - 1) + ";";
        lachen += "\">";
    }
    lachen +=
        "]><Kalvor><DatenTeil><Nutzdatenblock><NutzdatenHeader><Zusatz><Info>&l9;</Info></Zusatz>"
        "</NutzdatenHeader><Nutzdaten><Q35>&l9;</Q35></Nutzdaten></Nutzdatenblock></DatenTeil></Kalvor>";

    for (const std::string& xml : {extern_, lachen}) {
        mirthost::VerarbeitungsAuftrag auftrag(xml);
        ScriptedXmlReader reader;
        const auto anfang = std::chrono::steady_clock::now();
        EXPECT_EQ(lese(auftrag, &reader), 610301006);
        // The time limit would expose an expansion that is started and only later given up.
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::milliseconds(500));
        EXPECT_EQ(auftrag.getNutzdaten(), nullptr);
        EXPECT_TRUE(reader.payloads.empty());
        for (const Zeile& z : logZeilen()) {
            EXPECT_EQ(z.second.find("GEHEIM"), std::string::npos) << z.second;
            // Searches for the doubled word because a single "lol" also stands in the declaration
            // itself; two in a row arise only through expansion.
            EXPECT_EQ(z.second.find("lollol"), std::string::npos) << z.second;
        }
    }
    // The loop uses only EXPECT checks, so a failed check does not keep the file from being
    // removed.
    std::remove(geheim.c_str());
}

}  // namespace
