// The PDF loop over the data blocks of a request, with an engine that
// records its calls and answers as scripted.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PrintPluginSupport.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "comp/mirtzok2/print/PrintUtils.h"
#include "mirthost/Request.h"

namespace {

using mirt::zok2::PrintUtils;

// One record per createPdf call, holding what the loop handed to the engine. The tests fill a
// request with blocks, run PrintUtils::createPdfs through drucke(), and then compare three
// results: the returned code, these records and the host log. The records show which blocks were
// reached and under which file name, and the log shows how the run was reported.
struct Aufruf {
    std::string datei;
    unsigned index;
    unsigned anzahl;
    bool mehrere;
    std::string seite;
    std::size_t eigenschaften;
};

class RecordingEngine : public mirt::print2::IPrintEngine {
public:
    int createPdf(mirt::plugin2::iface::IVerarbeitungsAuftrag*, mirt::plugin2::iface::IPrintDaten* daten,
                  mirt::print2::ObjectFactory*, const mirt::print2::PropertyList& properties, const std::string& seite,
                  bool mehrere, void* reserved, bool reservedFlag) override {
        EXPECT_EQ(reserved, nullptr);
        EXPECT_FALSE(reservedFlag);
        // The record is made before the scripted throw or code takes effect, so a failing call
        // still counts in aufrufe.
        aufrufe.push_back({daten->getAusgabedateiname(), daten->getNutzdatenblockIndex(),
                           daten->getAnzahlNutzdatenbloecke(), mehrere, seite, properties.size()});
        // Zero-based number of this call. With codes {0, 620000003, 0} the second call has n = 1
        // and answers 620000003.
        const std::size_t n = aufrufe.size() - 1;
        if (n == wirftBei) throw std::runtime_error("Klasse kaputt");
        // Calls past the end of the script succeed, so a test that sets no codes gets 0
        // throughout.
        return n < codes.size() ? codes[n] : 0;
    }
    std::vector<int> codes;
    // The largest size_t, a call number no test reaches, so by default nothing is thrown.
    std::size_t wirftBei = static_cast<std::size_t>(-1);
    std::vector<Aufruf> aufrufe;
};

class PdfLoop : public printplugin::HostTest {
protected:
    // Makes one block per ticket, in the given order. An empty vector still installs a list with
    // no blocks, which the loop treats differently from a request that was given no list.
    void bloecke(std::vector<std::string> tickets) {
        auto liste = std::make_unique<mirt::zok2::ZOKNutzdatenListe>();
        for (const std::string& t : tickets) {
            auto block = std::make_unique<mirt::zok2::ZOKErklDaten>();
            block->setNutzdatenTicket(t);
            liste->fuegeHinzu(std::move(block));
        }
        // release() gives up ownership, so the list outlives this function and the request keeps
        // using it.
        auftrag.setNutzdaten(liste.release());
    }
    // Null selects the fixture's own request. The single property and the template text are there
    // to be found again in the records.
    int drucke(mirt::plugin2::iface::IVerarbeitungsAuftrag* a = nullptr) {
        return PrintUtils::createPdfs(nullptr, a != nullptr ? a : &auftrag, &engine, &factory, &optionen,
                                      {{"Name", "Wert"}}, "<mirtprint/>", nullptr);
    }
    mirthost::VerarbeitungsAuftrag auftrag;
    mirthost::VerarbeitungsOptionen optionen;
    mirt::print2::ObjectFactory factory;
    RecordingEngine engine;
};

TEST_F(PdfLoop, AnEmptyListPrintsNothing) {
    bloecke({});
    // An empty list is a success: the start and end lines are logged with nothing between them.
    EXPECT_EQ(drucke(), 0);
    EXPECT_TRUE(engine.aufrufe.empty());
    EXPECT_EQ(log(), (std::vector<std::string>{"2 Beginne PDF-Erstellung von 0 Nutzdatenbloecken",
                                               "2 Beende PDF-Erstellung: Keine Fehler"}));
}

TEST_F(PdfLoop, WithoutTheFramesDataListNothingIsPrinted) {
    // bloecke() was not called. The run ends before its start line, so the error is the sole log
    // line.
    EXPECT_EQ(drucke(), 610001001);
    EXPECT_EQ(log(), std::vector<std::string>{"4 Keine Nutzdaten vorhanden"});
}

TEST_F(PdfLoop, EveryBlockIntoItsOwnFile) {
    bloecke({"T1", "T2"});
    // The ticket goes between the stem and the extension: Erklaerung.pdf with ticket T1 becomes
    // Erklaerung_T1.pdf.
    auftrag.info.pdfOutputPath = "/out/Erklaerung.pdf";
    EXPECT_EQ(drucke(), 0);
    ASSERT_EQ(engine.aufrufe.size(), 2u);
    EXPECT_EQ(engine.aufrufe[0].datei, "/out/Erklaerung_T1.pdf");
    EXPECT_EQ(engine.aufrufe[1].datei, "/out/Erklaerung_T2.pdf");
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(engine.aufrufe[i].index, i);
        EXPECT_EQ(engine.aufrufe[i].anzahl, 2u);
        EXPECT_TRUE(engine.aufrufe[i].mehrere);
        EXPECT_EQ(engine.aufrufe[i].seite, "<mirtprint/>");
        EXPECT_EQ(engine.aufrufe[i].eigenschaften, 1u);
    }
    // The leading digit is the log level: 1 for the lines of a block, 2 for those of the run, 4
    // for errors.
    EXPECT_EQ(log(), (std::vector<std::string>{"2 Beginne PDF-Erstellung von 2 Nutzdatenbloecken",
                                               "1 Beginn PDF-Erstellung des 0-ten Nutzdatenblocks",
                                               "1 Beende PDF-Erstellung des 0-ten Nutzdatenblocks: Keine Fehler",
                                               "1 Beginn PDF-Erstellung des 1-ten Nutzdatenblocks",
                                               "1 Beende PDF-Erstellung des 1-ten Nutzdatenblocks: Keine Fehler",
                                               "2 Beende PDF-Erstellung: Keine Fehler"}));
}

TEST_F(PdfLoop, TheFirstFailingBlockEndsTheRun) {
    bloecke({"A", "B", "C"});
    // With the name-only setting the ticket alone is the file name, so the second call gets "B".
    auftrag.info.pdfNameOnly = true;
    engine.codes = {0, 620000003, 0};
    EXPECT_EQ(drucke(), 620000003);
    // Two calls for three blocks: the third scripted answer is not used.
    ASSERT_EQ(engine.aufrufe.size(), 2u);
    EXPECT_EQ(engine.aufrufe[1].datei, "B");
    // The failing block gets an error line in place of its end line, but the closing line of the
    // run is still written.
    EXPECT_EQ(log(), (std::vector<std::string>{"2 Beginne PDF-Erstellung von 3 Nutzdatenbloecken",
                                               "1 Beginn PDF-Erstellung des 0-ten Nutzdatenblocks",
                                               "1 Beende PDF-Erstellung des 0-ten Nutzdatenblocks: Keine Fehler",
                                               "1 Beginn PDF-Erstellung des 1-ten Nutzdatenblocks",
                                               "4 Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = 620000003",
                                               "2 Beende PDF-Erstellung: Fehler sind aufgetreten"}));
}

TEST_F(PdfLoop, AnExceptionOfThePrintEndsTheRun) {
    bloecke({"A", "B"});
    auftrag.info.pdfNameOnly = true;
    engine.wirftBei = 0;
    // The exception is turned into a return code, and its what() text ends the log line.
    EXPECT_EQ(drucke(), 610001001);
    EXPECT_EQ(engine.aufrufe.size(), 1u);
    EXPECT_EQ(log(),
              (std::vector<std::string>{"2 Beginne PDF-Erstellung von 2 Nutzdatenbloecken",
                                        "1 Beginn PDF-Erstellung des 0-ten Nutzdatenblocks",
                                        "4 Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Klasse kaputt",
                                        "2 Beende PDF-Erstellung: Fehler sind aufgetreten"}));
}

TEST_F(PdfLoop, ABlockWithoutFileNameEndsTheRun) {
    // A request whose processing object is null offers nothing to build a file name from.
    struct OhneInformation : mirthost::VerarbeitungsAuftrag {
        mirt::plugin2::iface::IVerarbeitungsInformation* getProcessingObject() override { return nullptr; }
    } ohne;
    // Built by hand because bloecke() fills the fixture's request and not this one.
    auto liste = std::make_unique<mirt::zok2::ZOKNutzdatenListe>();
    liste->fuegeHinzu(std::make_unique<mirt::zok2::ZOKErklDaten>());
    ohne.setNutzdaten(liste.release());
    EXPECT_EQ(drucke(&ohne), 610001001);
    EXPECT_TRUE(engine.aufrufe.empty());
    // The name is determined before the block's start line is logged and before the engine is
    // called, so neither appears.
    EXPECT_EQ(log(), (std::vector<std::string>{"2 Beginne PDF-Erstellung von 1 Nutzdatenbloecken",
                                               "4 Vollstaendiger PDF-Dateiname kann nicht bestimmt werden",
                                               "2 Beende PDF-Erstellung: Fehler sind aufgetreten"}));
}

}  // namespace
