// The example deliveries read with the form's reader, written back with the
// form's writer and read again give equal blocks; field names over the
// form's meta model.
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FrameDataFixtures.h"
#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "mirthost/Request.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

namespace {

using namespace frame_data_test;
using mirt::zok2::ZOKEErklDaten;
using mirt::zok2::ZOKIdentifier;
using mirt::zok2::ZOKNutzdatenListe;

// Drives deliveries through a full circle: lese turns XML text into a list of blocks, schreibe
// turns that list back into text, and a second lese reads the result for comparison. Reader and
// writer are both looked up through the single meta model that form returns. The list is reached
// through the VerarbeitungsAuftrag, so the tests keep that object alive for as long as they use
// the list. The last test leaves the circle and resolves a bare field name against the same model.
const kr::IMetaDatenartVZApp& form() { return mirt_q35_2022::Meta_mirt_q35_2022::getInstance(); }

// The any_cast must name the stored type exactly, const included; another pointer type would throw
// boost::bad_any_cast.
const kr::IXMLReader* formReader() { return boost::any_cast<const kr::IXMLReader*>(form().getWert("XMLReader")); }

// A failed read is recorded but does not stop here, and the cast gives null for a missing or
// different list, so callers assert the pointer before using it.
ZOKNutzdatenListe* lese(mirthost::VerarbeitungsAuftrag& auftrag) {
    mirthost::HostHandle handle;
    resetHost();
    EXPECT_EQ(mirt::zok2::readNutzdaten(&handle, &auftrag, formReader(), true), 0) << logZeilen(4).size();
    return dynamic_cast<ZOKNutzdatenListe*>(auftrag.getNutzdaten());
}

std::string schreibe(const ZOKNutzdatenListe* liste) {
    mirthost::HostHandle handle;
    std::string out;
    EXPECT_EQ(mirt::zok2::writeNutzdaten(&handle, &form(), liste, out, true), 0);
    // The writer yields bare Nutzdatenblock elements, so the envelope is put around them to make a
    // document the reader accepts.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\" version=\"11\">"
           "<DatenTeil>" +
           out + "</DatenTeil></Kalvor>\n";
}

TEST(RoundTripTest, ExampleDeliveries) {
    for (const char* name : {"ubar_2022_einzelunternehmen.xml", "ubar_2022_mitunternehmer.xml"}) {
        mirthost::VerarbeitungsAuftrag erster(lies(std::string(MIRT_SOURCE_DIR) + "/examples/" + name));
        const ZOKNutzdatenListe* vorher = lese(erster);
        ASSERT_NE(vorher, nullptr) << name;
        // Guards against an empty success: two blocks without values would also compare equal.
        ASSERT_GT(vorher->getNutzdatenblock(0)->getWerte().size(), 10u) << name;

        const std::string geschrieben = schreibe(vorher);
        const std::string datei = std::string(MIRT_BINARY_DIR) + "/frame_data_rundlauf.xml";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before xmllint opens it.
        std::ofstream(datei, std::ios::binary) << geschrieben;
        EXPECT_EQ(std::system(("xmllint --noout " + datei).c_str()), 0) << name;
        std::remove(datei.c_str());

        mirthost::VerarbeitungsAuftrag zweiter(geschrieben);
        const ZOKNutzdatenListe* nachher = lese(zweiter);
        ASSERT_NE(nachher, nullptr) << name;
        // Must be fatal, because the loop indexes both lists by the count of the first.
        ASSERT_EQ(nachher->getAnzahl(), vorher->getAnzahl()) << name;
        for (std::size_t i = 0; i < vorher->getAnzahl(); ++i) {
            EXPECT_TRUE(*nachher->getNutzdatenblock(i) == *vorher->getNutzdatenblock(i)) << name << " block " << i;
            // The block comparison leaves the Zusatz texts out, so they are compared on their own.
            EXPECT_EQ(nachher->getNutzdatenblock(i)->getZusatzInfos(), vorher->getNutzdatenblock(i)->getZusatzInfos());
        }
    }
}

TEST(RoundTripTest, PrivateNumbersAreNotWrittenBack) {
    mirthost::VerarbeitungsAuftrag erster(
        "<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\"><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\">"
        "<NutzdatenTicket>T</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger></NutzdatenHeader><Nutzdaten>"
        "<Q35 version=\"2022\"><SE><Beteiligter>1</Beteiligter><Bet><E6300001 alias=\"P-1\">Anna</E6300001></Bet></SE>"
        "</Q35></Nutzdaten></Nutzdatenblock></DatenTeil></Kalvor>");
    const ZOKNutzdatenListe* vorher = lese(erster);
    ASSERT_NE(vorher, nullptr);
    // One index per path step: SE, Bet and E6300001 are each the first instance.
    const ZOKIdentifier name("/SE/Bet/E6300001", {1, 1, 1});
    EXPECT_EQ(dynamic_cast<const ZOKEErklDaten&>(*vorher->getNutzdatenblock(0)).getPrivateKennnummer(name), "P-1");

    const std::string geschrieben = schreibe(vorher);
    EXPECT_EQ(geschrieben.find("alias"), std::string::npos) << geschrieben;
    mirthost::VerarbeitungsAuftrag zweiter(geschrieben);
    const ZOKNutzdatenListe* nachher = lese(zweiter);
    ASSERT_NE(nachher, nullptr);
    const auto& block = dynamic_cast<const ZOKEErklDaten&>(*nachher->getNutzdatenblock(0));
    // The value survives the second reading while its private number is gone, so the loss is
    // limited to the alias.
    EXPECT_EQ(block.getWert(name), "Anna");
    EXPECT_EQ(block.getPrivateKennnummer(name), "");
}

TEST(RoundTripTest, FieldNamesOfTheForm) {
    const ZOKIdentifier id("E6000017", &form());
    EXPECT_EQ(id.getFeldkennung(), "/UBAR/Allg/E6000017");
    EXPECT_EQ(id.getIndizes(), (std::vector<int>{1, 1, 1}));
    EXPECT_THROW(ZOKIdentifier("E0000000", &form()), std::runtime_error);
}

}  // namespace
