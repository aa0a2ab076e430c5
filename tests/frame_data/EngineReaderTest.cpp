// The envelope and the payloads read with the engine's own reader, set up as
// the form sets it up: the example deliveries and the reader's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameDataFixtures.h"
#include "comp/mirtzok2/NutzdatenXml.h"
#include "comp/mirtzok2/ZOKErklDaten.h"
#include "comp/mirtzok2/ZOKNutzdatenListe.h"
#include "kalvorrules/runtime/KXMLReader.h"
#include "mirthost/Request.h"

namespace {

using namespace frame_data_test;
using mirt::zok2::ZOKEErklDaten;
using mirt::zok2::ZOKIdentifier;
using mirt::zok2::ZOKNutzdatenListe;

const kr::KXMLReader& formReader() {
    static const kr::KXMLReader reader("Q35", "", false, "", false, false);
    return reader;
}

int lese(mirthost::VerarbeitungsAuftrag& auftrag) {
    mirthost::HostHandle handle;
    resetHost();
    return mirt::zok2::readNutzdaten(&handle, &auftrag, &formReader(), true);
}

const ZOKEErklDaten& block(mirthost::VerarbeitungsAuftrag& auftrag, std::size_t i) {
    return dynamic_cast<const ZOKEErklDaten&>(*dynamic_cast<ZOKNutzdatenListe&>(*auftrag.getNutzdaten()).getNutzdatenblock(i));
}

std::string umschlag(const std::string& nutzdaten) {
    return "<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\"><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\">"
           "<NutzdatenTicket>T</NutzdatenTicket></NutzdatenHeader><Nutzdaten>" + nutzdaten +
           "</Nutzdaten></Nutzdatenblock></DatenTeil></Kalvor>";
}

TEST(EngineReaderTest, ExampleDeliveries) {
    mirthost::VerarbeitungsAuftrag einzel(lies(std::string(MIRT_SOURCE_DIR) + "/examples/ubar_2022_einzelunternehmen.xml"));
    ASSERT_EQ(lese(einzel), 0) << logZeilen(4).size();
    const ZOKEErklDaten& e = block(einzel, 0);
    EXPECT_EQ(e.getNutzdatenTicket(), "UBAR-2022-0001");
    EXPECT_EQ(e.getEmpfaenger(), "9198");
    EXPECT_EQ(e.getNutzdatenArt(), "Q35");
    EXPECT_EQ(e.getNutzdatenVersion(), "2022");
    EXPECT_EQ(e.getWert(ZOKIdentifier("/UBAR/Allg/E6000016", {1, 1, 1})), "Holzmann");
    EXPECT_EQ(e.getWert(ZOKIdentifier("/UBAR/BEin/USt_StPflicht/Einz/E6000402", {1, 1, 1, 2, 1})), "Reparaturen");
    EXPECT_EQ(e.getVorsatzStNr(), "9198012345675");
    EXPECT_EQ(e.getVorsatzAbsOrt(), "M\xC3\xBCnchen");
    EXPECT_EQ(e.toKennungstext(ZOKIdentifier("/UBAR/Allg/E6000016", {1, 1, 1})), "/UBAR[1]/Allg[1]/E6000016[1]");
    EXPECT_TRUE(e.getWobiDaten().istLeer());

    mirthost::VerarbeitungsAuftrag mit(lies(std::string(MIRT_SOURCE_DIR) + "/examples/ubar_2022_mitunternehmer.xml"));
    ASSERT_EQ(lese(mit), 0);
    const ZOKEErklDaten& m = block(mit, 0);
    EXPECT_EQ(m.getWert(ZOKIdentifier("/SE/Beteiligter", {1, 1})), "3");
    EXPECT_EQ(m.getWert(ZOKIdentifier("/SE/Bet/E6300001", {2, 1, 1})), "Anna J\xC3\xA4ger");
    EXPECT_TRUE(m.enthaeltFormular("SE"));
}

TEST(EngineReaderTest, PrivateNumbersFromAliasAttributes) {
    mirthost::VerarbeitungsAuftrag auftrag(umschlag(
        "<Q35 version=\"2022\"><SE><Bet><E6300001 alias=\"P-1\">A</E6300001></Bet></SE>"
        "<SE><Bet><E6300001 alias=\"P-2\">B</E6300001></Bet></SE></Q35>"));
    ASSERT_EQ(lese(auftrag), 0);
    const ZOKEErklDaten& b = block(auftrag, 0);
    EXPECT_EQ(b.getPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {2, 1, 1})), "P-2");
    EXPECT_EQ(b.getWert(ZOKIdentifier("/SE/Bet/E6300001", {2, 1, 1})), "B");
}

struct Fall {
    const char* name;
    std::string nutzdaten;
    int code;
    std::vector<std::string> zeilen;  // level 4; a trailing '*' compares the beginning
};

TEST(EngineReaderTest, RefusedPayloads) {
    const std::vector<Fall> faelle = {
        {"empty Nutzdaten", "", 610001001,
         {"Laufzeitfehler aufgetreten, Nachricht: Die uebergebenen Nutzdaten duerfen nicht leer sein"}},
        {"two roots", "<Q35 version=\"2022\"/><Q35 version=\"2022\"/>", 610301006,
         // the engine logs the parser's message through the frame's logger first
         {"ZOK  *", "XMLException aufgetreten, Nachricht: Fehler beim Parsen des kXMLs: *"}},
        {"no version", "<Q35><UBAR><Allg><E6000016>x</E6000016></Allg></UBAR></Q35>", 610301006,
         {"Das Einlesen durch den ZOK-Reader hat 1 Fehler geliefert: ",
          "Einlesefehler: Code versionNichtGesetzt; Text \"Es wurde keine Versioninformation f\xC3\xBCr die Datenart "
          "gesetzt.\""}},
    };
    for (const Fall& f : faelle) {
        mirthost::VerarbeitungsAuftrag auftrag(umschlag(f.nutzdaten));
        EXPECT_EQ(lese(auftrag), f.code) << f.name;
        EXPECT_EQ(auftrag.getNutzdaten(), nullptr) << f.name;
        const std::vector<std::string> zeilen = logZeilen(4);
        ASSERT_EQ(zeilen.size(), f.zeilen.size()) << f.name;
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const std::string& soll = f.zeilen[i];
            if (soll.back() == '*') {
                EXPECT_EQ(zeilen[i].substr(0, soll.size() - 1), soll.substr(0, soll.size() - 1)) << f.name;
            } else {
                EXPECT_EQ(zeilen[i], soll) << f.name;
            }
        }
    }
}

}  // namespace
