// The declaration blocks: header accessors, private numbers, texts, dump and
// the helpers of the write-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameDataFixtures.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "util/xml/XmlStreamWriter.h"

namespace {

using frame_data_test::logZeilen;
using frame_data_test::resetHost;
using frame_data_test::Zeile;
using mirt::zok2::ZOKEErklDaten;
using mirt::zok2::ZOKErklDaten;
using mirt::zok2::ZOKIdentifier;
namespace kr = kalvorrules_48_0;

ZOKIdentifier vorsatz(const std::string& name) { return ZOKIdentifier("/Vorsatz/" + name, {1, 1}); }

TEST(ZOKErklDatenTest, HeaderPathsOfBothLayouts) {
    ZOKErklDaten erkl;
    ZOKEErklDaten eerkl;
    erkl.setVorsatzUnterfallart("u");
    erkl.setVorsatzOrdNrArt("o");
    erkl.setVorsatzVorgang("v");
    erkl.setVorsatzAbsOrt("ort");
    EXPECT_EQ(erkl.getWert(ZOKIdentifier("/Vorsatzdat/Vorsatzdaten/unterfallart", {1, 1})), "u");
    EXPECT_EQ(erkl.getWert(ZOKIdentifier("/Vorsatzdat/Vorsatzdaten/ordNrArt", {1, 1})), "o");
    EXPECT_EQ(erkl.getWert(ZOKIdentifier("/Vorsatzdat/Vorsatzdaten/vorgang", {1, 1})), "v");
    EXPECT_EQ(erkl.getWert(ZOKIdentifier("/Vorsatzdat/Vorsatzdaten/AbsOrt", {1, 1})), "ort");
    EXPECT_EQ(erkl.getVorsatzZeitraum(), "");

    eerkl.addWert(vorsatz("Zeitraum"), "2022");
    eerkl.addWert(vorsatz("IDEhefrau"), "id2");
    eerkl.setVorsatzUnterfallart("u");
    EXPECT_EQ(eerkl.getVorsatzZeitraum(), "2022");
    EXPECT_EQ(eerkl.getVorsatzIDEhefrau(), "id2");
    EXPECT_EQ(eerkl.getWert(vorsatz("Unterfallart")), "u");
    EXPECT_EQ(eerkl.getVorsatzOrdNrArt(), "");

    // Through the base class the getters reach the overriding layout.
    ZOKErklDaten& alsBasis = eerkl;
    EXPECT_EQ(alsBasis.getVorsatzZeitraum(), "2022");
}

struct StNrFall {
    const char* ordNrArt;  // null: absent
    const char* stNr;
    const char* ordnungsbegriff;
    std::string erwartet;
};

TEST(ZOKErklDatenTest, StNrChoiceOfTheKxmlLayout) {
    const std::vector<StNrFall> faelle = {
        {"S", "9198012345670", "OB", "9198012345670"},
        {"s", "9198012345670", "OB", "OB"},
        {"", "9198012345670", "OB", "OB"},
        {nullptr, "9198012345670", "OB", "OB"},
        {"S ", "9198012345670", "OB", "OB"},
        {"S", nullptr, "OB", ""},
    };
    for (const StNrFall& f : faelle) {
        ZOKEErklDaten d;
        if (f.ordNrArt) d.addWert(vorsatz("OrdNrArt"), f.ordNrArt);
        if (f.stNr) d.addWert(vorsatz("StNr"), f.stNr);
        if (f.ordnungsbegriff) d.addWert(vorsatz("Ordnungsbegriff"), f.ordnungsbegriff);
        EXPECT_EQ(d.getVorsatzStNr(), f.erwartet) << (f.ordNrArt ? f.ordNrArt : "(absent)");
    }

    ZOKEErklDaten d;
    d.setVorsatzOrdNrArt("O");
    d.setVorsatzStNr("neu");
    EXPECT_EQ(d.getWert(vorsatz("StNr")), "neu");
    EXPECT_EQ(d.getVorsatzStNr(), "");
    d.setVorsatzOrdNrArt("S");
    EXPECT_EQ(d.getVorsatzStNr(), "neu");
}

// A read-only view answers the header getters with its own values.
class Sicht : public ZOKEErklDaten {
public:
    std::string getWert(const kr::IIdentifier& id) const override { return "sicht:" + id.getFeldkennung(); }
};

TEST(ZOKErklDatenTest, HeaderGettersGoThroughTheVirtualGetWert) {
    Sicht sicht;
    EXPECT_EQ(sicht.getVorsatzAbsName(), "sicht:/Vorsatz/AbsName");
    EXPECT_EQ(sicht.getVorsatzStNr(), "sicht:/Vorsatz/Ordnungsbegriff");
}

TEST(ZOKErklDatenTest, PrivateNumbers) {
    ZOKErklDaten d;
    d.addPrivateKennnummer(kr::RtExternalIdentifier("/SE/Bet/E6300001", {1, 1, 1}, -2), "P1");
    d.addPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {1, 1, 1}, 2), "P2");
    try {
        d.addPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {1, 1, 1}), "P3");
        ADD_FAILURE() << "no exception";
    } catch (const mirt::zok2::PrivateKennnummerFehler& e) {
        EXPECT_STREQ(e.what(), "Unter /SE/Bet/E6300001 ist bereits eine private Kennnummer hinterlegt worden");
    }
    EXPECT_EQ(d.getPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {1, 1, 1})), "P1");
    EXPECT_EQ(d.getPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {1, 1, 1}, 2)), "P2");
    EXPECT_EQ(d.getPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {1, 2, 1})), "");

    const ZOKErklDaten kopie(d);
    EXPECT_EQ(kopie.getPrivateKennnummer(ZOKIdentifier("/SE/Bet/E6300001", {1, 1, 1}, 2)), "P2");
}

TEST(ZOKErklDatenTest, AttributesAndCopy) {
    ZOKEErklDaten d;
    d.setCopyright("c");
    d.setBescheid("Ja");
    d.setArtRueckuebermittlung("a");
    d.setSchluesselRueckuebermittlung("s");
    d.setAdresseRueckuebermittlung("ad");
    d.setTeleNummer("T7X");
    d.setVorsatzAbsPlz("80331");
    const ZOKEErklDaten kopie(d);
    EXPECT_EQ(kopie.getCopyright(), "c");
    EXPECT_EQ(kopie.getBescheid(), "Ja");
    EXPECT_EQ(kopie.getArtRueckuebermittlung(), "a");
    EXPECT_EQ(kopie.getSchluesselRueckuebermittlung(), "s");
    EXPECT_EQ(kopie.getAdresseRueckuebermittlung(), "ad");
    EXPECT_EQ(kopie.getTeleNummer(), "T7X");
    EXPECT_EQ(kopie.getVorsatzAbsPlz(), "80331");
}

TEST(ZOKErklDatenTest, KennungstextAndDump) {
    const ZOKIdentifier ab("/A/B", {1, 2});
    const ZOKErklDaten erkl;
    const ZOKEErklDaten eerkl;
    EXPECT_EQ(erkl.toKennungstext(ab), "B/1.2");
    EXPECT_EQ(eerkl.toKennungstext(ab), "/A[1]/B[2]");
    EXPECT_EQ(erkl.toKennungstext(ZOKIdentifier("/A/B", {1, 2}, 5)), "B/1.2@5");
    EXPECT_EQ(erkl.toKennungstext(static_cast<const kr::IIdentifier*>(nullptr)), "");
    EXPECT_EQ(eerkl.toKennungstext(static_cast<const kr::IIdentifier*>(nullptr)), "");

    resetHost();
    erkl.dump();
    EXPECT_EQ(logZeilen(), (std::vector<Zeile>{
                               {2, "ZOKErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten"},
                               {1, "ZOKDaten  Nutzdaten mit 0 Feldern."},
                           }));
    resetHost();
    eerkl.dump();
    EXPECT_EQ(logZeilen(), (std::vector<Zeile>{
                               {2, "ZOKEErklDaten  Nutzdaten eines kXML-Erklaerungssteuerfalls inklusive Vorsatzdaten"},
                               {2, "ZOKErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten"},
                               {1, "ZOKDaten  Nutzdaten mit 0 Feldern."},
                           }));
}

TEST(ZOKErklDatenTest, EnvelopeNamespaceAndElementGuard) {
    EXPECT_EQ(mirt::zok2::getTransferNamespace(), "urn:mirt:kalvor:transfer:11");
    std::string out;
    {
        mirt::util::xml::XmlStreamWriter xml(out, "UTF-8", false);
        xml.writeStartElement("A");
        mirt::zok2::XmlElementAbschluss ende(xml, 2);
        xml.writeStartElement("B");
        xml.writeCharacters("x");
    }
    EXPECT_EQ(out, "<A><B>x</B></A>");
}

}  // namespace
