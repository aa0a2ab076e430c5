// The envelope and the payloads read with the engine's own reader, set up as
// the form sets it up: the example deliveries and the reader's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameDataFixtures.h"
#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "comp/mirtzok2/adapters/ZokSteuerungsInformation.h"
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
    return dynamic_cast<const ZOKEErklDaten&>(
        *dynamic_cast<ZOKNutzdatenListe&>(*auftrag.getNutzdaten()).getNutzdatenblock(i));
}

std::string umschlag(const std::string& nutzdaten) {
    return "<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\"><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\">"
           "<NutzdatenTicket>T</NutzdatenTicket></NutzdatenHeader><Nutzdaten>" +
           nutzdaten + "</Nutzdaten></Nutzdatenblock></DatenTeil></Kalvor>";
}

TEST(EngineReaderTest, ExampleDeliveries) {
    mirthost::VerarbeitungsAuftrag einzel(
        lies(std::string(MIRT_SOURCE_DIR) + "/examples/ubar_2022_einzelunternehmen.xml"));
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
    mirthost::VerarbeitungsAuftrag auftrag(
        umschlag("<Q35 version=\"2022\"><SE><Bet><E6300001 alias=\"P-1\">A</E6300001></Bet></SE>"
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
        {"empty Nutzdaten",
         "",
         610001001,
         {"Laufzeitfehler aufgetreten, Nachricht: Die uebergebenen Nutzdaten duerfen nicht leer sein"}},
        {"two roots",
         "<Q35 version=\"2022\"/><Q35 version=\"2022\"/>",
         610301006,
         // the engine logs the parser's message through the frame's logger first
         {"ZOK  *", "XMLException aufgetreten, Nachricht: Fehler beim Parsen des kXMLs: *"}},
        {"no version",
         "<Q35><UBAR><Allg><E6000016>x</E6000016></Allg></UBAR></Q35>",
         610301006,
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

// The payload read into a block, each value entered by its path's number
// or through addWert.
mirt::zok2::ZOKDaten liesNach(const std::string& payload, bool nachNummer) {
    mirt::zok2::ZokSteuerungsInformation steuerung;
    mirt::zok2::ZOKDaten daten("P");
    kr::KXMLLeseKontext kontext;
    kontext.steuerungsInformation = &steuerung;
    kontext.daten = &daten;
    kontext.pfadWerte = nachNummer ? &daten : nullptr;
    std::vector<kr::Einlesefehler> fehler;
    formReader().read(payload, &kontext, nullptr, &fehler);
    EXPECT_TRUE(fehler.empty());
    return daten;
}

// By path number the reader enters what it enters through addWert: every
// path, index and text, a long text followed by short ones of the same
// field, empty values, and the attachments' values under their renamed
// paths (which go through addWert) beside the others.
TEST(EngineReaderTest, TheEntryByPathNumberGivesWhatAddWertGives) {
    const std::string lang(10000, 'x');
    const std::string payload =
        "<Q35 version=\"2022\"><UBAR><Allg><E6000016>" + lang +
        "</E6000016><E6000017>a &amp; b</E6000017>"
        "<E6000016>kurz</E6000016><E6000018/></Allg><BEin><Einz><E1>1</E1><E2>" +
        lang +
        "y</E2></Einz>"
        "<Einz><E1>2</E1><E2>z</E2></Einz></BEin></UBAR><UBAR><Allg><E6000016>zwei</E6000016></Allg></UBAR>"
        "<Anhaenge version=\"2\"><Anhang><Datei>d1</Datei></Anhang><Anhang><Datei>d2</Datei></Anhang></Anhaenge>"
        "</Q35>";
    const mirt::zok2::ZOKDaten nachNummer = liesNach(payload, true);
    const mirt::zok2::ZOKDaten ueberAddWert = liesNach(payload, false);
    EXPECT_TRUE(nachNummer == ueberAddWert);
    EXPECT_EQ(nachNummer.getWerte().size(), 11u);
    EXPECT_EQ(nachNummer.getWert(ZOKIdentifier("/UBAR/Allg/E6000016", {1, 1, 2})), "kurz");
    EXPECT_EQ(nachNummer.getWert(ZOKIdentifier("/UBAR/BEin/Einz/E2", {1, 1, 1, 1})), lang + "y");
    EXPECT_EQ(nachNummer.getWert(ZOKIdentifier("/UBAR/Allg/E6000016", {2, 1, 1})), "zwei");
    EXPECT_EQ(nachNummer.getWert(ZOKIdentifier("/Anhaenge/Anhaenge/Anhang/Datei", {1, 1, 2, 1})), "d2");
    EXPECT_TRUE(nachNummer.hatWert(ZOKIdentifier("/UBAR/Allg/E6000018", {1, 1, 1})));
}

// ---- the payloads read in the envelope's pass against their own parse ----

// The form's reader that counts the payloads it parses on their own.
class ZaehlenderLeser : public kr::KXMLReader {
public:
    ZaehlenderLeser() : kr::KXMLReader("Q35", "", false, "", false, false) {}
    void read(const std::string& payload, kr::KXMLLeseKontext* kontext, kr::ILogger* logger,
              std::vector<kr::Einlesefehler>* fehler) const override {
        ++eigeneParses;
        kr::KXMLReader::read(payload, kontext, logger, fehler);
    }
    mutable int eigeneParses = 0;
};

// The same reader behind an interface of its own: the frame cannot hand it
// the envelope's events, so it reads every payload as before, on its own.
class EigenerParse : public kr::IXMLReader {
public:
    void read(const std::string& payload, kr::KXMLLeseKontext* kontext, kr::ILogger* logger,
              std::vector<kr::Einlesefehler>* fehler) const override {
        formReader().read(payload, kontext, logger, fehler);
    }
};

struct Lauf {
    int code = 0;
    std::vector<Zeile> log;
    std::vector<ZOKEErklDaten> bloecke;
};

Lauf liesMit(const std::string& lieferung, const kr::IXMLReader& reader) {
    mirthost::VerarbeitungsAuftrag auftrag(lieferung);
    mirthost::HostHandle handle;
    resetHost();
    Lauf l;
    l.code = mirt::zok2::readNutzdaten(&handle, &auftrag, &reader, true);
    l.log = logZeilen();
    if (auto* liste = dynamic_cast<ZOKNutzdatenListe*>(auftrag.getNutzdaten())) {
        for (std::size_t i = 0; i < liste->getAnzahl(); ++i) {
            l.bloecke.push_back(dynamic_cast<const ZOKEErklDaten&>(*liste->getNutzdatenblock(i)));
        }
    }
    return l;
}

// Each delivery read in one pass (the payloads handed to the engine's
// reader as the envelope is read) gives what the reading of each payload
// on its own gives: result code, every log line, the blocks with their
// values, header and control texts, private numbers and WOBI part. A
// payload that would not read on its own as it reads inside the envelope
// is parsed on its own (and fails as before).
TEST(EngineReaderTest, OnePassReadsAsEachPayloadOnItsOwn) {
    const std::string zweiBloecke =
        "<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\"><DatenTeil>"
        "<Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>A</NutzdatenTicket></NutzdatenHeader>"
        "<Nutzdaten><Q35 version=\"2022\"><UBAR><Allg><E6000016>eins</E6000016></Allg></UBAR></Q35></Nutzdaten>"
        "</Nutzdatenblock><Nutzdatenblock><Nutzdaten>\n <Q35 version=\"2022\"><SE><Bet>"
        "<E6300001 alias=\"P-1\">A &amp; B</E6300001></Bet></SE><SE><Bet><E6300001><![CDATA[<C>]]></E6300001>"
        "</Bet></SE></Q35>\n</Nutzdaten></Nutzdatenblock></DatenTeil></Kalvor>";
    std::string tief = "<Q35 version=\"2022\">";
    for (int i = 0; i < 300; ++i) tief += "<E>";
    for (int i = 0; i < 300; ++i) tief += "</E>";
    tief += "</Q35>";
    // XML 1.1 reads NEL, CR NEL and U+2028 as line ends (blanks around the
    // root and in its end tag) and admits control characters as references.
    const std::string nel = "\xC2\x85", ls = "\xE2\x80\xA8";
    const std::string xml11 = "<?xml version=\"1.1\" encoding=\"UTF-8\"?>" + nel +
                              umschlag(nel + "\r" + nel + "<Q35 version=\"2022\"><UBAR><Allg><E6000016>a" + nel +
                                       "b&#x1;c" + ls + "d</E6000016></Allg></UBAR></Q35" + nel + ">" + ls) +
                              nel;
    struct Fall {
        const char* name;
        std::string lieferung;
        bool eigenerParse;  // the payload is parsed on its own
    };
    const std::vector<Fall> faelle = {
        {"sole trader", lies(std::string(MIRT_SOURCE_DIR) + "/examples/ubar_2022_einzelunternehmen.xml"), false},
        {"partnership", lies(std::string(MIRT_SOURCE_DIR) + "/examples/ubar_2022_mitunternehmer.xml"), false},
        {"form faults", lies(std::string(MIRT_SOURCE_DIR) + "/examples/ubar_2022_formfehler.xml"), false},
        {"two blocks, alias, entity, CDATA, blanks around the root", zweiBloecke, false},
        {"prefixes declared inside",
         umschlag("<q:Q35 xmlns:q=\"urn:q\" version=\"2022\"><q:UBAR><Allg xmlns:a=\"urn:a\">"
                  "<a:E6000016>x</a:E6000016></Allg></q:UBAR></q:Q35>"),
         false},
        {"namespace declarations are no attributes",
         umschlag("<Q35 xmlns=\"urn:q\" version=\"2022\">"
                  "<UBAR xmlns:x=\"urn:x\"><Allg/></UBAR></Q35>"),
         false},
        {"an attribute too many",
         umschlag("<Q35 version=\"2022\"><UBAR><Allg><E6000016 x=\"1\">v</E6000016></Allg>"
                  "</UBAR></Q35>"),
         false},
        {"no version", umschlag("<Q35><UBAR><Allg><E6000016>x</E6000016></Allg></UBAR></Q35>"), false},
        {"nested deeper than the reader takes", umschlag(tief), false},
        {"XML 1.1 line ends around the root, in a value and its end tag", xml11, false},
        {"XML 1.0 takes NEL for text after the root", umschlag("<Q35 version=\"2022\"/>" + nel), true},
        {"empty payload", umschlag(""), true},
        {"two roots", umschlag("<Q35 version=\"2022\"/><Q35 version=\"2022\"/>"), true},
        {"text before the root", umschlag("x<Q35 version=\"2022\"/>"), true},
        {"a comment before the root", umschlag("<!-- c --><Q35 version=\"2022\"/>"), true},
        {"a character reference after the root", umschlag("<Q35 version=\"2022\"/>&#32;<!-- c -->"), true},
        {"a prefix declared on the Nutzdaten element",
         "<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\"><DatenTeil><Nutzdatenblock><Nutzdaten xmlns:x=\"urn:x\">"
         "<x:Q35 version=\"2022\"/></Nutzdaten></Nutzdatenblock></DatenTeil></Kalvor>",
         true},
        {"an attribute prefix declared around the payload",
         "<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\" xmlns:x=\"urn:x\"><DatenTeil><Nutzdatenblock><Nutzdaten>"
         "<Q35 version=\"2022\"><UBAR x:a=\"1\"/></Q35></Nutzdaten></Nutzdatenblock></DatenTeil></Kalvor>",
         true},
    };
    const EigenerParse vorher;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const ZaehlenderLeser leser;
        const Lauf einmal = liesMit(f.lieferung, leser);
        const Lauf jeNutzdaten = liesMit(f.lieferung, vorher);
        EXPECT_EQ(leser.eigeneParses, f.eigenerParse ? 1 : 0);
        EXPECT_EQ(einmal.code, jeNutzdaten.code);
        EXPECT_EQ(einmal.log, jeNutzdaten.log);
        ASSERT_EQ(einmal.bloecke.size(), jeNutzdaten.bloecke.size());
        for (std::size_t i = 0; i < einmal.bloecke.size(); ++i) {
            const ZOKEErklDaten& a = einmal.bloecke[i];
            const ZOKEErklDaten& b = jeNutzdaten.bloecke[i];
            EXPECT_TRUE(a == b) << "block " << i;
            EXPECT_EQ(a.getAnhaengeVersion(), b.getAnhaengeVersion());
            EXPECT_EQ(a.getWobiDaten().istLeer(), b.getWobiDaten().istLeer());
            for (const auto& [id, wert] : a.getWerte()) {
                EXPECT_EQ(a.getPrivateKennnummer(id), b.getPrivateKennnummer(id)) << wert;
            }
        }
    }
    // The cases that read succeed where they should.
    EXPECT_EQ(liesMit(zweiBloecke, formReader()).code, 0);
    EXPECT_EQ(liesMit(zweiBloecke, formReader()).bloecke.size(), 2u);
    const Lauf gelesen = liesMit(xml11, formReader());
    ASSERT_EQ(gelesen.code, 0);
    ASSERT_EQ(gelesen.bloecke.size(), 1u);
    EXPECT_EQ(gelesen.bloecke[0].getWert(ZOKIdentifier("/UBAR/Allg/E6000016", {1, 1, 1})),
              "a\nb\x01"
              "c\nd");
}

}  // namespace
