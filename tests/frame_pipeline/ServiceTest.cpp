// The data-processing service over the fixture validator, with the
// scripted engine reader and writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PipelineFixtures.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "tests/frame_data/FrameDataFixtures.h"
#include "tests/support/ZaehlenderHandle.h"
#include "ubar_q35/UBARDataProcessingService.h"

namespace {

using namespace pipeline_test;
using mirt::ubar_q35::UBARDataProcessingService;
using mirt_test::ZaehlenderHandle;
using Zeilen = std::vector<std::pair<int, std::string>>;
namespace kr = kalvorrules_48_0;

// Writes one data block per ticket, in the order given. The tickets are put in without escaping,
// so they must not contain markup characters. The form's fields do not come from this text but
// from the scripted reader.
std::string umschlag(const std::vector<std::string>& tickets) {
    std::string bloecke;
    for (const std::string& t : tickets)
        bloecke += "<Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>" + t +
                   "</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger></NutzdatenHeader>"
                   "<Nutzdaten><Q35 version=\"2022\"/></Nutzdaten></Nutzdatenblock>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\" version=\"11\">"
           "<DatenTeil>" +
           bloecke + "</DatenTeil></Kalvor>";
}

// The service over a fixture form whose engine reader adds the header
// attributes of the return transmission to every block.
struct Dienst {
    explicit Dienst(mirt_test::Eigenschaften eigenschaften = formEigenschaften()) {
        // The reader delivers the same values for every block, so a difference between two blocks
        // is the work of the service.
        reader.werte = {{"/Vorsatz/Copyright", {1, 1}, "(c) Kanzlei"},
                        {"/Vorsatz/Rueckuebermittlung/Bescheid", {1, 1, 1}, "2"},
                        {"/Vorsatz/Rueckuebermittlung/ArtRueckuebermittlung", {1, 1, 1}, "PK"},
                        {"/Vorsatz/Rueckuebermittlung/SchluesselRueckuebermittlung", {1, 1, 1}, "QUJDRA=="},
                        {"/Vorsatz/Zeitraum", {1, 1}, "2022"},
                        {"/UBAR/Allg/E6000017", {1, 1, 1}, "Schreinerei"}};
        // The property is an any, which gives its content back only under the exact type stored.
        // Without the cast it would hold a pointer to the scripted class and the lookup for the
        // interface would fail.
        eigenschaften["XMLReader"] = static_cast<const kr::IXMLReader*>(&reader);
        eigenschaften["XMLWriter"] = static_cast<const kr::IXMLWriter*>(&writer);
        // Built only now, when both interfaces are among the properties. Meta, validator and
        // service each receive a raw pointer or value from the step before, so the order is fixed.
        meta = formMeta(eigenschaften);
        validator = std::make_unique<mirt_test::FixtureValidator>(meta.get(), mirt_test::Eigenschaften{});
        // Null and the two zeros mean no template bytes, which the print test relies on. The
        // handle passes into the service's ownership and counts its own deletion.
        service = std::make_unique<UBARDataProcessingService>(validator.get(), nullptr, 0, 0,
                                                              mirt::zok2::PluginProperties{{"isBetaVersion", "false"}},
                                                              new ZaehlenderHandle(handlesGeloescht));
    }
    frame_data_test::ScriptedXmlReader reader;
    frame_data_test::ScriptedXmlWriter writer;
    std::unique_ptr<mirt_test::FixtureMetaModell> meta;
    std::unique_ptr<mirt_test::FixtureValidator> validator;
    // Declared before the service: members are destroyed in reverse order, and the handle deleted
    // with the service still writes to this counter.
    int handlesGeloescht = 0;
    std::unique_ptr<UBARDataProcessingService> service;
};

// Needs an order that has been read successfully and an index within its list; the cast results
// are not tested, so callers first assert that readDaten returned 0.
ZOKEErklDaten& block(mirthost::VerarbeitungsAuftrag& auftrag, std::size_t i) {
    auto* liste = dynamic_cast<mirt::zok2::ZOKNutzdatenListe*>(auftrag.getNutzdaten());
    return *dynamic_cast<ZOKEErklDaten*>(liste->getNutzdatenblock(i));
}

TEST(UBARDataProcessingServiceTest, OnlyBlockZeroGetsTheHeaderAttributes) {
    Dienst d;
    mirthost::VerarbeitungsAuftrag auftrag(umschlag({"T1", "T2"}));
    resetHost();
    ASSERT_EQ(d.service->readDaten(&auftrag), 0);
    ZOKEErklDaten& erster = block(auftrag, 0);
    EXPECT_EQ(erster.getCopyright(), "(c) Kanzlei");
    EXPECT_EQ(erster.getBescheid(), "2");
    EXPECT_EQ(erster.getArtRueckuebermittlung(), "PK");
    EXPECT_EQ(erster.getSchluesselRueckuebermittlung(), "QUJDRA==");
    // The reader has no value for the address, so the attribute stays empty also in block 0.
    EXPECT_EQ(erster.getAdresseRueckuebermittlung(), "");
    ZOKEErklDaten& zweiter = block(auftrag, 1);
    // The second block did receive the value as a field; what it lacks is the transfer into the
    // header attribute.
    EXPECT_EQ(zweiter.getWert(id("/Vorsatz/Copyright")), "(c) Kanzlei");
    EXPECT_EQ(zweiter.getCopyright(), "");
    EXPECT_EQ(zweiter.getBescheid(), "");
    auftrag.releaseNutzdaten();
}

TEST(UBARDataProcessingServiceTest, ReadDaten2ReadsAsReadDaten) {
    Dienst d;
    // Two orders are needed, because reading stores the data list in the order itself.
    mirthost::VerarbeitungsAuftrag eins(umschlag({"T1"})), zwei(umschlag({"T1"}));
    ASSERT_EQ(d.service->readDaten(&eins), 0);
    ASSERT_EQ(d.service->readDaten2(&zwei), 0);
    const ZOKEErklDaten &a = block(eins, 0), &b = block(zwei, 0);
    EXPECT_TRUE(a == b);
    // The header attributes are compared one by one in addition to the comparison of the blocks.
    EXPECT_EQ(a.getCopyright(), b.getCopyright());
    EXPECT_EQ(a.getBescheid(), b.getBescheid());
    EXPECT_EQ(a.getArtRueckuebermittlung(), b.getArtRueckuebermittlung());
    EXPECT_EQ(a.getSchluesselRueckuebermittlung(), b.getSchluesselRueckuebermittlung());
    EXPECT_EQ(eins.datenTeil, zwei.datenTeil);
    eins.releaseNutzdaten();
    zwei.releaseNutzdaten();

    // For text that is no XML the exact code is left open: it must differ from 0 and be the same
    // for both methods, and no data list may stay behind in the order.
    mirthost::VerarbeitungsAuftrag kaputt("<kein xml");
    mirthost::VerarbeitungsAuftrag kaputt2("<kein xml");
    const int code = d.service->readDaten(&kaputt);
    EXPECT_NE(code, 0);
    EXPECT_EQ(d.service->readDaten2(&kaputt2), code);
    EXPECT_EQ(kaputt.getNutzdaten(), nullptr);
}

TEST(UBARDataProcessingServiceTest, WriteDatenHandsTheTextOverOnlyOnSuccess) {
    Dienst d;
    mirthost::VerarbeitungsAuftrag auftrag(umschlag({"T1"}));
    ASSERT_EQ(d.service->readDaten(&auftrag), 0);
    EXPECT_EQ(d.service->writeDaten(&auftrag), 0);
    // An assertion that ends the test, since the text below is meaningful only when output was
    // handed over.
    ASSERT_TRUE(auftrag.hasOutputXml);
    EXPECT_NE(auftrag.outputXml.find("<NutzdatenTicket>T1</NutzdatenTicket>"), std::string::npos);
    // The writer ran once for the one block and was given a pointer that is not null.
    EXPECT_EQ(d.writer.wobi.size(), 1u);
    EXPECT_NE(d.writer.wobi[0], nullptr);

    mirthost::VerarbeitungsAuftrag scheitert(umschlag({"T1"}));
    ASSERT_EQ(d.service->readDaten(&scheitert), 0);
    // Set after the first order was written, so only the following writes fail. The exception must
    // not leave the service; it comes back as 610001032.
    d.writer.wirf = [] { throw frame_data_test::xmlFehler("kaputt"); };
    EXPECT_EQ(d.service->writeDaten(&scheitert), 610001032);
    EXPECT_FALSE(scheitert.hasOutputXml);
    auftrag.releaseNutzdaten();
    scheitert.releaseNutzdaten();

    // The writer is still set to throw, yet the code is 610001017: the missing data list is
    // noticed before the writer is used.
    mirthost::VerarbeitungsAuftrag ohneListe("");
    EXPECT_EQ(d.service->writeDaten(&ohneListe), 610001017);
    EXPECT_FALSE(ohneListe.hasOutputXml);
}

TEST(UBARDataProcessingServiceTest, ProcessRunsTheFormsPipeline) {
    Dienst d;
    mirthost::VerarbeitungsAuftrag auftrag(umschlag({"T1"}));
    // The name in the transfer header becomes the name of the pipeline, as "Anfrage-Verarbeitung"
    // in the log lines shows.
    auftrag.info.transferHeader.setName("Anfrage");
    // The maker that may ask for "PK".
    auftrag.info.herstellerInfo.herstellerId = "200";
    ASSERT_EQ(d.service->readDaten(&auftrag), 0);
    // Possible only after reading, which creates the block. With "O" the run makes an order
    // feature.
    block(auftrag, 0).setVorsatzOrdNrArt("O");
    mirthost::VerarbeitungsOptionen optionen;
    mirthost::ErgebnisListe ergebnisse;
    // Drops the lines written while reading, so the first line below belongs to process.
    resetHost();
    EXPECT_EQ(d.service->process(&auftrag, &optionen, &ergebnisse), 0);
    const std::vector<std::string> zeilen = logZeilen(1);
    // The pipeline is built for the request: its rules step reports its
    // empty-context switch first.
    ASSERT_GE(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0], "K-XML Schemaversion 11, Pruefung auf leere Kontexte aktiv");
    EXPECT_EQ(zeilen[1], "Pruefung auf leere Kontexte explizit aktiviert");
    EXPECT_EQ(zeilen[2], "Beginne Verarbeitung von Anfrage-Verarbeitung");
    EXPECT_EQ(zeilen.back(), "Beende Verarbeitung von Anfrage-Verarbeitung");
    EXPECT_EQ(auftrag.info.transferHeader.empfaenger, "BY");
    // Bescheid "2" skips the key; the order feature uses the kind of business.
    const std::string tele = block(auftrag, 0).getTeleNummer();
    using Werte = std::vector<std::pair<std::string, std::string>>;
    // The recipient 9198, the part made from "Schreinerei", then "22" and the tele number just
    // generated.
    EXPECT_EQ(werte(ergebnisse, mirthost::ResultEvent::kOrdnungsmerkmal), (Werte{{"T1", "9198YRNR22" + tele}}));
    auftrag.releaseNutzdaten();
}

TEST(UBARDataProcessingServiceTest, MissingHostObjectsAreRefusedWithoutTouchingThem) {
    Dienst d;
    mirthost::VerarbeitungsAuftrag auftrag(umschlag({"T1"}));
    mirthost::VerarbeitungsOptionen optionen;
    mirthost::ErgebnisListe ergebnisse;
    // Expects exactly one line overall and that one on level 4. It counts the whole log, so the
    // host must be reset before every call.
    const auto eineZeile = [](int code) {
        EXPECT_EQ(code, 610001032);
        EXPECT_EQ(logZeilen(4).size(), 1u);
        EXPECT_EQ(logZeilen().size(), 1u);
    };
    resetHost();
    eineZeile(d.service->readDaten(nullptr));
    resetHost();
    eineZeile(d.service->readDaten2(nullptr));
    resetHost();
    eineZeile(d.service->writeDaten(nullptr));
    resetHost();
    eineZeile(d.service->process(nullptr, &optionen, &ergebnisse));
    resetHost();
    eineZeile(d.service->process(&auftrag, nullptr, &ergebnisse));
    resetHost();
    eineZeile(d.service->process(&auftrag, &optionen, nullptr));
    // A processing information without its header or manufacturer, or none.
    struct Information : mirthost::VerarbeitungsInformation {
        bool ohneHeader = false;
        mirt::plugin2::iface::ITransferHeader* getTransferHeader() override {
            // Falls back to the real header when the flag is off, so that the manufacturer is then
            // the one part missing.
            return ohneHeader ? nullptr : VerarbeitungsInformation::getTransferHeader();
        }
        mirt::plugin2::iface::IHerstellerInfo* getHerstellerInfo() override { return nullptr; }
    };
    struct Auftrag : mirthost::VerarbeitungsAuftrag {
        using VerarbeitungsAuftrag::VerarbeitungsAuftrag;
        // May be null, which stands for an order that has no processing information at all.
        Information* information = nullptr;
        mirt::plugin2::iface::IVerarbeitungsInformation* getProcessingObject() override { return information; }
    };
    Auftrag unvollstaendig(umschlag({"T1"}));
    Information information;
    // Without an information the flag has no effect, so the first two passes are alike. Then come
    // an information lacking both parts and one lacking only the manufacturer.
    for (Information* info : {static_cast<Information*>(nullptr), &information}) {
        // The order true, false matters: the comparison after the loops reads the log of the last
        // pass, where the header is present and the manufacturer is not.
        for (bool ohneHeader : {true, false}) {
            information.ohneHeader = ohneHeader;
            unvollstaendig.information = info;
            resetHost();
            eineZeile(d.service->process(&unvollstaendig, &optionen, &ergebnisse));
        }
    }
    EXPECT_EQ(logZeilen(4), std::vector<std::string>{"Aufruf von process ohne Herstellerinformation"});
    // Without a data list the first step refuses the request.
    resetHost();
    // This order was never read, so it holds no data list although all host objects are there.
    EXPECT_EQ(d.service->process(&auftrag, &optionen, &ergebnisse), 610001017);
}

TEST(UBARDataProcessingServiceTest, AVzThatIsNoNumberIsAnInternalError) {
    Dienst d(formEigenschaften("abc"));
    mirthost::VerarbeitungsAuftrag auftrag(umschlag({"T1"}));
    // Reading does not depend on the VZ being a number; the failure appears only when process
    // builds the pipeline.
    ASSERT_EQ(d.service->readDaten(&auftrag), 0);
    mirthost::VerarbeitungsOptionen optionen;
    mirthost::ErgebnisListe ergebnisse;
    resetHost();
    // The constructor's exception is caught inside the service and turned into the code for
    // internal errors.
    EXPECT_EQ(d.service->process(&auftrag, &optionen, &ergebnisse), 610001032);
    EXPECT_EQ(logZeilen().size(), 1u);
    ASSERT_EQ(logZeilen(4).size(), 1u);
    // rfind with position 0 tests for a prefix; the text of the exception after it is left open.
    EXPECT_EQ(logZeilen(4)[0].rfind("Unerwarteter Fehler in UBARDataProcessingService::process: ", 0), 0u);
    auftrag.releaseNutzdaten();
}

TEST(UBARDataProcessingServiceTest, PrintAnswersACodeAndTheServiceOwnsItsHandle) {
    Dienst d;
    // The properties given to the constructor come back unchanged.
    EXPECT_EQ(d.service->getDataProcessingInfo().getProperties(),
              (mirt::zok2::PluginProperties{{"isBetaVersion", "false"}}));
    mirthost::VerarbeitungsAuftrag auftrag(umschlag({"T1"}));
    mirthost::VerarbeitungsOptionen optionen;
    resetHost();
    // A service without template bytes ends the print before any block.
    EXPECT_EQ(d.service->print(&auftrag, &optionen, nullptr), 610001001);
    ASSERT_FALSE(logZeilen(4).empty());
    EXPECT_EQ(logZeilen(4).back(), "Die eingebaute Druckvorlage konnte nicht entpackt werden");
    // Printing must leave the handle alone; it goes only with the service, and exactly once.
    EXPECT_EQ(d.handlesGeloescht, 0);
    d.service.reset();
    EXPECT_EQ(d.handlesGeloescht, 1);
}

}  // namespace
