// Writing the blocks back: the NutzdatenHeader, the engine's payload, the
// progress and the failures, over the scripted writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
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

// Calls writeNutzdaten with a scripted engine writer, so the text around the payload can be
// compared byte for byte. Umgebung ties the writer, a meta model that hands it out and the list
// together; schreibe resets the host, runs one write and returns code and text. What the writer
// was given and how often it was called stays recorded in it across calls, while log lines and
// progress are read from the host after a write. The failure cases depend on that: their order
// decides when the scripted exception strikes.
std::unique_ptr<ZOKEErklDaten> vollerBlock() {
    auto b = std::make_unique<ZOKEErklDaten>();
    b->setVersion("11");
    b->setNutzdatenTicket("T-1");
    b->setEmpfaengerId("F");
    b->setEmpfaenger("9198");
    // The ampersand here and the angle brackets in DatenLieferant must come out escaped, while the
    // UTF-8 bytes pass unchanged.
    b->setProduktName("Steuer & Co");
    b->setProduktVersion("2022.1");
    b->setDatenLieferant("Kanzlei <M\xC3\xBCller>");
    b->addZusatzInfo("erste");
    // An empty entry is kept and written as an empty Info element, not dropped.
    b->addZusatzInfo("");
    return b;
}

struct Schreiben {
    int rc;
    std::string out;
};

// The parameter vorher serves as input and output: it starts with old text, so a result without
// that text shows that writeNutzdaten replaces the string and does not append to it. An exception
// passes through, and then no Schreiben is returned.
Schreiben schreibe(const ZOKNutzdatenListe* liste, const kr::IMetaDatenartVZApp* meta, bool mitWobi = true,
                   std::string vorher = "alter Text") {
    mirthost::HostHandle handle;
    resetHost();
    const int rc = mirt::zok2::writeNutzdaten(&handle, meta, liste, vorher, mitWobi);
    return {rc, vorher};
}

// The member order matters: modell is initialised with the address of writer and meta with the
// pointer from modell, and destruction runs the other way round.
struct Umgebung {
    ScriptedXmlWriter writer;
    // The cast to a pointer to const fixes the type under which the writer is found; Failures
    // shows that the non-const pointer is not accepted.
    std::unique_ptr<mirt_test::FixtureMetaModell> modell = metaModell(static_cast<const kr::IXMLWriter*>(&writer));
    const kr::IMetaDatenartVZApp* meta = modell.get();
    ZOKNutzdatenListe liste;
};

TEST(WriteNutzdatenTest, GoldenBlockWithEveryHeaderText) {
    Umgebung u;
    u.writer.payload = "<Q35 version=\"2022\"><UBAR/></Q35>";
    u.liste.fuegeHinzu(vollerBlock());
    const Schreiben s = schreibe(&u.liste, u.meta);
    ASSERT_EQ(s.rc, 0);
    EXPECT_EQ(s.out,
              "<Nutzdatenblock>\r\n"
              "\t<NutzdatenHeader version=\"11\">\r\n"
              "\t\t<NutzdatenTicket>T-1</NutzdatenTicket>\r\n"
              "\t\t<Empfaenger id=\"F\">9198</Empfaenger>\r\n"
              "\t\t<Hersteller>\r\n"
              "\t\t\t<ProduktName>Steuer &amp; Co</ProduktName>\r\n"
              "\t\t\t<ProduktVersion>2022.1</ProduktVersion>\r\n"
              "\t\t</Hersteller>\r\n"
              "\t\t<DatenLieferant>Kanzlei &lt;M\xC3\xBCller&gt;</DatenLieferant>\r\n"
              "\t\t<Zusatz>\r\n"
              "\t\t\t<Info>erste</Info>\r\n"
              "\t\t\t<Info/>\r\n"
              "\t\t</Zusatz>\r\n"
              "\t</NutzdatenHeader>\r\n"
              "\t<Nutzdaten><Q35 version=\"2022\"><UBAR/></Q35></Nutzdaten>\r\n"
              "</Nutzdatenblock>");
    EXPECT_EQ(u.writer.aufrufe, 1);
    EXPECT_TRUE(u.writer.zusatzLeer);
    EXPECT_TRUE(u.writer.vorsatzLeer);
    EXPECT_TRUE(u.writer.maskiert);
    EXPECT_TRUE(u.writer.loggerGegeben);
}

// Without texts the ticket shrinks to an empty element and Empfaenger keeps its start and end tags
// with an empty id, while Hersteller, DatenLieferant and Zusatz disappear.
TEST(WriteNutzdatenTest, GoldenBlockWithEmptyTexts) {
    Umgebung u;
    u.liste.fuegeHinzu(std::make_unique<ZOKEErklDaten>());
    const Schreiben s = schreibe(&u.liste, u.meta);
    ASSERT_EQ(s.rc, 0);
    EXPECT_EQ(s.out,
              "<Nutzdatenblock>\r\n"
              "\t<NutzdatenHeader version=\"\">\r\n"
              "\t\t<NutzdatenTicket/>\r\n"
              "\t\t<Empfaenger id=\"\"></Empfaenger>\r\n"
              "\t</NutzdatenHeader>\r\n"
              "\t<Nutzdaten><Q35 version=\"2022\"/></Nutzdaten>\r\n"
              "</Nutzdatenblock>");
}

// A Hersteller holds both names: the empty one is written empty (without
// it the element would break the transfer schema); with both empty the
// optional Hersteller is left out.
TEST(WriteNutzdatenTest, HerstellerWithOneNameEmpty) {
    const struct {
        const char* name;
        const char* version;
        const char* hersteller;
    } faelle[] = {
        {"", "1.0",
         "\t\t<Hersteller>\r\n\t\t\t<ProduktName/>\r\n\t\t\t<ProduktVersion>1.0</ProduktVersion>\r\n"
         "\t\t</Hersteller>\r\n"},
        {"P", "",
         "\t\t<Hersteller>\r\n\t\t\t<ProduktName>P</ProduktName>\r\n\t\t\t<ProduktVersion/>\r\n"
         "\t\t</Hersteller>\r\n"},
        {"", "", nullptr},
    };
    for (const auto& f : faelle) {
        Umgebung u;
        // A plain ZOKDaten is enough for the header; the derived ZOKEErklDaten is not required.
        auto b = std::make_unique<ZOKDaten>("");
        b->setProduktName(f.name);
        b->setProduktVersion(f.version);
        u.liste.fuegeHinzu(std::move(b));
        const Schreiben s = schreibe(&u.liste, u.meta);
        ASSERT_EQ(s.rc, 0);
        // A null expectation means the element name must not occur anywhere in the output.
        if (f.hersteller == nullptr) {
            EXPECT_EQ(s.out.find("Hersteller"), std::string::npos) << s.out;
        } else {
            EXPECT_NE(s.out.find(f.hersteller), std::string::npos) << s.out;
        }
    }
}

TEST(WriteNutzdatenTest, TwoBlocksWithProgressAndWobiParts) {
    Umgebung u;
    // The # comes out as the number of the writer call: nr is 1 in the first block and 2 in the
    // second.
    u.writer.payload = "<Q35 nr=\"#\"/>";
    u.liste.fuegeHinzu(vollerBlock());
    u.liste.fuegeHinzu(std::make_unique<ZOKDaten>(""));
    Schreiben s = schreibe(&u.liste, u.meta);
    ASSERT_EQ(s.rc, 0);
    // One report comes before the first block and one after each finished block, so two blocks
    // give 0, 1 and 2 out of 2.
    EXPECT_EQ(fortschritt(), (std::vector<ProgressReport>{{20, 0, 2}, {20, 1, 2}, {20, 2, 2}}));
    // The progress object must be released again once the write is over.
    EXPECT_EQ(mirthost::Environment::instance().live().fortschritt, 0);
    // Blocks follow each other without a line break, although the lines inside a block end in CR
    // LF.
    const std::size_t zweiter = s.out.find("</Nutzdatenblock><Nutzdatenblock>\r\n");
    ASSERT_NE(zweiter, std::string::npos) << s.out;
    EXPECT_NE(s.out.find("<Nutzdaten><Q35 nr=\"1\"/></Nutzdaten>"), std::string::npos);
    EXPECT_NE(s.out.find("<Nutzdaten><Q35 nr=\"2\"/></Nutzdaten>"), zweiter);
    ASSERT_EQ(u.writer.bloecke.size(), 2u);
    // The casts turn the block into the interface pointer the writer recorded; with several base
    // classes the addresses of the parts can differ. The check shows that the block itself is
    // handed over, not a copy.
    EXPECT_EQ(u.writer.bloecke[1], static_cast<kr::IDaten*>(u.liste.getNutzdatenblock(1)));
    EXPECT_EQ(u.writer.wobi[1], static_cast<kr::IWobiDaten*>(&u.liste.getNutzdatenblock(1)->getWobiDaten()));

    // Without WOBI the engine writer gets no WOBI part.
    schreibe(&u.liste, u.meta, false);
    // The records of the first write stay in the writer at 0 and 1, so this second write fills 2
    // and 3.
    EXPECT_EQ(u.writer.wobi[2], nullptr);
    EXPECT_EQ(u.writer.wobi[3], nullptr);
}

TEST(WriteNutzdatenTest, Failures) {
    Umgebung u;
    ZOKNutzdatenListe leer;
    // A null list and an empty list are refused alike, and the old text in the output string is
    // cleared in both cases.
    for (const ZOKNutzdatenListe* l : std::vector<const ZOKNutzdatenListe*>{nullptr, &leer}) {
        const Schreiben s = schreibe(l, u.meta);
        EXPECT_EQ(s.rc, 610001017);
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(
            logZeilen(4),
            (std::vector<std::string>{"Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"}));
    }

    // The list needs a block from here on, otherwise the check for an empty list would answer
    // before the writer is looked up.
    u.liste.fuegeHinzu(vollerBlock());
    const auto ohneWriter = metaModell();
    // The lookup compares the exact stored type, so this pointer counts as no writer, just like a
    // missing entry or a null meta model.
    const auto falscherTyp = metaModell(static_cast<kr::IXMLWriter*>(&u.writer));  // not const: another type
    for (const kr::IMetaDatenartVZApp* meta :
         std::vector<const kr::IMetaDatenartVZApp*>{ohneWriter.get(), falscherTyp.get(), nullptr}) {
        const Schreiben s = schreibe(&u.liste, meta);
        EXPECT_EQ(s.rc, 610001032);
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(logZeilen(4), (std::vector<std::string>{"XML-Writer konnte nicht gefunden werden"}));
        EXPECT_EQ(mirthost::Environment::instance().live().fortschritt, 0);
    }

    // An XMLException of the engine writer ends the loop; the text written so
    // far stays.
    u.liste.fuegeHinzu(vollerBlock());
    // None of the calls above reached the engine writer, so its counter still stands at zero. The
    // first block therefore passes and the second one throws.
    u.writer.wirf = [&u] {
        if (u.writer.aufrufe == 2) throw xmlFehler("kaputt");
    };
    const Schreiben s = schreibe(&u.liste, u.meta);
    EXPECT_EQ(s.rc, 610001032);
    EXPECT_EQ(logZeilen(4), (std::vector<std::string>{"Fehler beim Erstellen der Nutzdaten: kaputt"}));
    // The report 2 of 2 is missing because the second block was not finished.
    EXPECT_EQ(fortschritt(), (std::vector<ProgressReport>{{20, 0, 2}, {20, 1, 2}}));
    // The closing tag has 17 characters, so the last opening tag starts directly behind the first
    // closing tag: one complete block and one begun.
    EXPECT_EQ(s.out.rfind("<Nutzdatenblock>"), s.out.find("</Nutzdatenblock>") + 17);
    // The text breaks off inside the second Nutzdaten start tag, before its closing bracket. After
    // a non-zero code the string may thus hold broken XML.
    EXPECT_EQ(s.out.substr(s.out.size() - 12), "\n\t<Nutzdaten");
    EXPECT_EQ(mirthost::Environment::instance().live().fortschritt, 0);

    // Its other refusals pass on.
    u.writer.wirf = [] { throw std::invalid_argument("The given data contains gaps (see /SE)."); };
    // Exceptions other than XMLException are not turned into a return code. The next check shows
    // that the progress object is released while the exception passes through.
    EXPECT_THROW(schreibe(&u.liste, u.meta), std::invalid_argument);
    EXPECT_EQ(mirthost::Environment::instance().live().fortschritt, 0);
}

TEST(WriteNutzdatenTest, TheWrappedOutputIsWellFormed) {
    Umgebung u;
    // The payload brings its own default namespace and an already escaped character; escaping it a
    // second time would alter the content.
    u.writer.payload =
        "<Q35 xmlns=\"urn:mirt:kalvor:q35:2022\" version=\"2022\"><UBAR><Allg><E6000016>a&lt;b</E6000016>"
        "</Allg></UBAR></Q35>";
    u.liste.fuegeHinzu(vollerBlock());
    u.liste.fuegeHinzu(std::make_unique<ZOKEErklDaten>());
    const Schreiben s = schreibe(&u.liste, u.meta);
    ASSERT_EQ(s.rc, 0);
    const std::string datei = std::string(MIRT_BINARY_DIR) + "/frame_data_rueckschrieb.xml";
    // Binary mode keeps the CR LF line ends as written, and the temporary stream closes the file
    // before xmllint reads it.
    std::ofstream(datei, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           << "<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\" version=\"11\"><DatenTeil>"
                                           << s.out << "</DatenTeil></Kalvor>\n";
    // With --noout xmllint prints no document; the exit code reports whether it could be parsed.
    // No schema is given, so this covers form and not content.
    EXPECT_EQ(std::system(("xmllint --noout " + datei).c_str()), 0);
    std::remove(datei.c_str());
}

}  // namespace
