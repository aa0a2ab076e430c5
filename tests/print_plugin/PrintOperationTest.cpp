// The print operation: the registered print classes, its failures, and the
// print of the example delivery through the stand-in engine into a PDF.
#include <gtest/gtest.h>

#include <xercesc/util/PlatformUtils.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "PrintPluginSupport.h"
#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "comp/mirtzok2/print/BasicIteratorAttendant.h"
#include "comp/mirtzok2/print/BlockVariableAttendant.h"
#include "comp/mirtzok2/services/Einstellungen.h"
#include "comp/mirtzok2/print/PrintUtils.h"
#include "comp/mirtzok2/print/PropertyPublisherAttendant.h"
#include "comp/mirtzok2/print/expressions/Bedingungen.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "mirthost/PrintEngine.h"
#include "mirthost/Request.h"
#include "tests/support/Befehl.h"
#include "tests/support/Datei.h"
#include "ubar_q35/Druckvorlage.h"
#include "ubar_q35/FormValidator.h"
#include "ubar_q35/UBARDruck.h"
#include "ubar_q35/UBAR_Q35_Vorbereitung.h"

namespace {

namespace p2 = mirt::print2;
using mirt::ubar_q35::kDruckvorlage;
using mirt::ubar_q35::kDruckvorlageEntpackt;
using mirt::ubar_q35::kDruckvorlageGepackt;

// Notes the class names in the order of their registration and still passes them on, so one object
// shows both the order and what createInstance makes of a name. The tests of the print operation
// build up from there: first the registration, then the failure paths with an engine that runs a
// scripted action, and finally real PDFs of the example delivery, read back with command line
// tools.
class RecordingFactory : public p2::ObjectFactory {
public:
    void registerClass(const std::string& name, p2::ObjectAllocatorBase* allocator) override {
        namen.push_back(name);
        // Without this call the names would be noted but createInstance would find none of them.
        ObjectFactory::registerClass(name, allocator);
    }
    std::vector<std::string> namen;
};

// True if the name creates an object of type T. An unregistered name gives null, and dynamic_cast
// of null is null, so that case counts as false.
template <class T>
bool ist(p2::ObjectFactory& f, const std::string& name) {
    p2::BaseIntrusivePtr<p2::BaseObject> o = f.createInstance(name);
    return dynamic_cast<T*>(o.get()) != nullptr;
}

TEST(PrintClasses, SixteenNamesInOrderEachCreatingItsClass) {
    RecordingFactory f;
    mirt::ubar_q35::registriereDruckklassen(f);
    EXPECT_EQ(f.namen,
              (std::vector<std::string>{
                  "PropertyPublisherAttendant", "ErklIteratorAttendant", "UBARVorbereitung", "Bedingung_fuerFABestimmt",
                  "Bedingung_nichtFuerFABestimmt", "Bedingung_istVorschau",
                  "Bedingung_hatKennzahl_istSachbereichswechsel", "Bedingung_hatKennzahl_keinSachbereichswechsel",
                  "Bedingung_hatMZI_1", "Bedingung_hatMZI_1_istSachbereichswechsel", "Bedingung_hatUSB",
                  "Bedingung_hatUSB_hatKennzahl", "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
                  "Bedingung_mitSendAuthVersendet", "Bedingung_istFZDoderKEeU", "BlockVariableAttendant"}));
    EXPECT_TRUE(ist<p2::PropertyPublisherAttendant>(f, "PropertyPublisherAttendant"));
    EXPECT_TRUE(ist<p2::ErklIteratorAttendant>(f, "ErklIteratorAttendant"));
    // The registered name is what a template uses and need not match the class: UBARVorbereitung
    // creates a UBAR_Q35_Vorbereitung.
    EXPECT_TRUE(ist<mirt::ubar_q35::UBAR_Q35_Vorbereitung>(f, "UBARVorbereitung"));
    EXPECT_TRUE(ist<p2::Bedingung_fuerFABestimmt>(f, "Bedingung_fuerFABestimmt"));
    EXPECT_TRUE(ist<p2::Bedingung_nichtFuerFABestimmt>(f, "Bedingung_nichtFuerFABestimmt"));
    EXPECT_TRUE(ist<p2::Bedingung_istVorschau>(f, "Bedingung_istVorschau"));
    EXPECT_TRUE(
        ist<p2::Bedingung_hatKennzahl_istSachbereichswechsel>(f, "Bedingung_hatKennzahl_istSachbereichswechsel"));
    EXPECT_TRUE(
        ist<p2::Bedingung_hatKennzahl_keinSachbereichswechsel>(f, "Bedingung_hatKennzahl_keinSachbereichswechsel"));
    EXPECT_TRUE(ist<p2::Bedingung_hatMZI_1>(f, "Bedingung_hatMZI_1"));
    EXPECT_TRUE(ist<p2::Bedingung_hatMZI_1_istSachbereichswechsel>(f, "Bedingung_hatMZI_1_istSachbereichswechsel"));
    EXPECT_TRUE(ist<p2::Bedingung_hatUSB>(f, "Bedingung_hatUSB"));
    EXPECT_TRUE(ist<p2::Bedingung_hatUSB_hatKennzahl>(f, "Bedingung_hatUSB_hatKennzahl"));
    EXPECT_TRUE(ist<p2::Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(
        f, "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel"));
    EXPECT_TRUE(ist<p2::Bedingung_mitSendAuthVersendet>(f, "Bedingung_mitSendAuthVersendet"));
    EXPECT_TRUE(ist<p2::Bedingung_istFZDoderKEeU>(f, "Bedingung_istFZDoderKEeU"));
    EXPECT_TRUE(ist<p2::BlockVariableAttendant>(f, "BlockVariableAttendant"));
    // An unregistered name gives a null object and no exception.
    EXPECT_EQ(f.createInstance("ErklVorbereitung").get(), nullptr);
}

// An engine that runs a scripted action instead of printing.
class ScriptedEngine : public p2::IPrintEngine {
public:
    int createPdf(mirt::plugin2::iface::IVerarbeitungsAuftrag*, mirt::plugin2::iface::IPrintDaten*,
                  p2::ObjectFactory* factory, const p2::PropertyList&, const std::string&, bool, void*, bool) override {
        // Counted before the action runs, so a call that throws is counted too.
        ++aufrufe;
        // Turns an absent factory into an error code, so a successful print also shows that a
        // factory was handed over.
        if (factory == nullptr) return -1;
        return aktion();
    }
    std::function<int()> aktion = [] { return 0; };
    int aufrufe = 0;
};

class PrintOperation : public printplugin::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        env().settings().set(mirt::zok2::druckvorlageEinstellung(), "");
        auto liste = std::make_unique<mirt::zok2::ZOKNutzdatenListe>();
        // A single block, so a successful print means exactly one engine call.
        liste->fuegeHinzu(std::make_unique<mirt::zok2::ZOKEErklDaten>());
        auftrag.setNutzdaten(liste.release());
        // The file name is taken from the block, and no output path has to be set.
        auftrag.info.pdfNameOnly = true;
    }
    // A test can replace the packed template together with its size. The expected unpacked size
    // stays that of the built-in one.
    int drucke(const unsigned char* vorlage = kDruckvorlage, std::size_t gepackt = kDruckvorlageGepackt) {
        return mirt::ubar_q35::drucke(nullptr, &auftrag, &optionen, &engine, {}, mirt::ubar_q35::getFormValidator(),
                                      vorlage, gepackt, kDruckvorlageEntpackt);
    }
    mirthost::VerarbeitungsAuftrag auftrag;
    mirthost::VerarbeitungsOptionen optionen;
    ScriptedEngine engine;
};

TEST_F(PrintOperation, PrintsEveryBlockThroughTheEngine) {
    EXPECT_EQ(drucke(), 0);
    EXPECT_EQ(engine.aufrufe, 1);
}

TEST_F(PrintOperation, ACorruptBuiltInTemplateEndsThePrint) {
    // A modifiable copy of the constant array. The length is given explicitly because the data is
    // binary and may contain zero bytes.
    std::string kaputt(reinterpret_cast<const char*>(kDruckvorlage), kDruckvorlageGepackt);
    // XOR with a nonzero mask changes the byte whatever its value, and the length stays the same.
    kaputt[20] = static_cast<char>(kaputt[20] ^ 0x55);
    EXPECT_EQ(drucke(reinterpret_cast<const unsigned char*>(kaputt.data()), kaputt.size()), 610001001);
    EXPECT_EQ(engine.aufrufe, 0);
    // Unpacking comes before the loop over the blocks: the start line of the run is absent and the
    // engine is not called.
    EXPECT_EQ(log(), std::vector<std::string>{"4 Die eingebaute Druckvorlage konnte nicht entpackt werden"});
}

TEST_F(PrintOperation, NoExceptionLeavesThePrint) {
    // An int is not a std::exception, so it has no what() text and the log names an unknown
    // exception. The explicit return type is needed because a lambda that merely throws would
    // return void and not fit std::function<int()>.
    engine.aktion = []() -> int { throw 42; };
    EXPECT_EQ(drucke(), 610001001);
    const auto zeilen = log();
    // An assertion, because the next lines index from the end and need two entries.
    ASSERT_GE(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[zeilen.size() - 2],
              "4 Es wurde eine Ausnahme beim Druck erzeugt und gefangen: unbekannte Ausnahme");
    EXPECT_EQ(zeilen.back(), "2 Beende PDF-Erstellung: Fehler sind aufgetreten");

    // The numbering of the print data fails: participant numbers that are no numbers.
    env().logger().clear();
    // The request returns the list through its interface, so it is cast back to reach the block.
    // The list keeps ownership of the block.
    auto* block = static_cast<mirt::zok2::ZOKNutzdatenListe*>(auftrag.getNutzdaten())->getNutzdatenblock(0);
    block->addWert(mirt::zok2::ZOKIdentifier("/SE/Beteiligter", {1, 1}), "x");
    // The second instance forces "x" to be compared as a number.
    block->addWert(mirt::zok2::ZOKIdentifier("/SE/Beteiligter", {2, 1}), "1");
    engine.aktion = [] { return 0; };
    EXPECT_EQ(drucke(), 610001001);
    // Still 1 from the first print: the data failed while being constructed, before the engine was
    // reached.
    EXPECT_EQ(engine.aufrufe, 1);
    EXPECT_EQ(log().back(), "2 Beende PDF-Erstellung: Fehler sind aufgetreten");
}

// ---- printing the example delivery through the stand-in engine ----------

std::string lies(const std::string& pfad) { return mirt_test::leseDatei(pfad); }

// Returns the output and drops the exit status. Tests that need the status call fuehreAus
// themselves or have the shell print it.
std::string ausfuehren(const std::string& befehl) { return mirt_test::fuehreAus(befehl).ausgabe; }

// A PDF that pdfinfo reads, whose text holds every expected text and the
// headings of participants 1 and 3 in that order (3 stands first in the data).
void pruefePdf(const std::string& pdf, std::initializer_list<const char*> erwartet) {
    // The page count line is taken as the sign that pdfinfo could read the file.
    EXPECT_NE(ausfuehren("pdfinfo '" + pdf + "' 2>&1").find("Pages:"), std::string::npos);
    // The layout option keeps label and value on one line, which the line patterns of the tests
    // rely on.
    const std::string text = ausfuehren("pdftotext -layout '" + pdf + "' - 2>&1");
    for (const char* e : erwartet) EXPECT_NE(text.find(e), std::string::npos) << e << "\n" << text;
    const auto eins = text.find("Anlage SE (Beteiligter Nummer 1)");
    const auto drei = text.find("Anlage SE (Beteiligter Nummer 3)");
    // Checked before the comparison, because npos is the largest value and a heading that was not
    // found could pass as the later one. A failed assertion ends this helper but not the test that
    // called it.
    ASSERT_NE(eins, std::string::npos) << text;
    ASSERT_NE(drei, std::string::npos) << text;
    EXPECT_LT(eins, drei);
}

class ExamplePrint : public printplugin::HostTest {
protected:
    // Xerces has to be initialised before the first XML is parsed. Once for the suite is enough.
    static void SetUpTestSuite() { xercesc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xercesc::XMLPlatformUtils::Terminate(); }

    void SetUp() override {
        HostTest::SetUp();
        env().settings().set(mirt::zok2::druckvorlageEinstellung(), "");
        // Process id and test name keep parallel runs out of each other's directories.
        verzeichnis = testing::TempDir() + "print_plugin_" + std::to_string(getpid()) + "_" +
                      testing::UnitTest::GetInstance()->current_test_info()->name();
        // Cleared first, since some tests compare the complete directory listing and a leftover
        // file would break them.
        ausfuehren("rm -rf '" + verzeichnis + "' && mkdir -p '" + verzeichnis + "'");
    }
    void TearDown() override {
        // The request is released while the host environment is still up and before the suite
        // shuts Xerces down.
        auftrag.reset();
        ausfuehren("rm -rf '" + verzeichnis + "'");
        HostTest::TearDown();
    }

    // Reads the example delivery into the request as the data-processing
    // service does, with the form's reader.
    void liesBeispiel() {
        auftrag = std::make_unique<mirthost::VerarbeitungsAuftrag>(
            lies(std::string(MIRT_SOURCE_DIR) + "/examples/ubar_2022_mitunternehmer.xml"));
        // The reader is looked up in the form's own meta data, so the delivery is read as this
        // form requires.
        const auto* meta = mirt::ubar_q35::getFormValidator()->getMeta();
        const auto* reader = kalvorrules_48_0::wertVon<kalvorrules_48_0::schluessel::formular::XMLReader>(*meta);
        // The assertion needs a void function, and a failure returns from here while the calling
        // test continues.
        ASSERT_EQ(mirt::zok2::readNutzdaten(nullptr, auftrag.get(), reader, true), 0);
    }
    // Valid after liesBeispiel(), which creates the request and its block list. The pointer is
    // borrowed from that list.
    mirt::zok2::ZOKDaten* block() {
        return static_cast<mirt::zok2::ZOKNutzdatenListe*>(auftrag->getNutzdaten())->getNutzdatenblock(0);
    }
    int drucke(mirthost::PrintEngine& engine) {
        return mirt::ubar_q35::drucke(nullptr, auftrag.get(), &optionen, &engine, {},
                                      mirt::ubar_q35::getFormValidator(), kDruckvorlage, kDruckvorlageGepackt,
                                      kDruckvorlageEntpackt);
    }

    std::string verzeichnis;
    std::unique_ptr<mirthost::VerarbeitungsAuftrag> auftrag;
    mirthost::VerarbeitungsOptionen optionen;
};

TEST_F(ExamplePrint, TheExampleBecomesAReadablePdf) {
    liesBeispiel();
    // A yes answer and the two dates of a deviating period, the first one
    // without its year.
    block()->addWert(mirt::zok2::ZOKIdentifier("/UBAR/Allg/E6000019", true), "1");
    // Printed as 01.07.2022 with the year of the delivery, while the next date keeps its own year
    // 2023.
    block()->addWert(mirt::zok2::ZOKIdentifier("/UBAR/Abw_Zeitraum/E6000302", true), "01.07.");
    block()->addWert(mirt::zok2::ZOKIdentifier("/UBAR/Abw_Zeitraum/E6000303", true), "30.06.2023");
    auftrag->info.pdfOutputPath = verzeichnis + "/out.pdf";
    auftrag->info.steuerfall.hashcode = "ABC123";
    mirthost::PrintEngine engine;
    ASSERT_EQ(drucke(engine), 0) << testing::PrintToString(log());
    pruefePdf(verzeichnis + "/out.pdf",
              {"Steuernummer ", "Holzmann und Jäger GbR", "1.234,56", "Anna Jäger", "Seite 1 von",
               "gedruckt mit MIRT-Print 1.0.0/UBAR_2022 39.2.6", "Hashcode ABC123"});
    // The printed forms of the field values: the date completed with the
    // assessment year, the yes text, an enumeration's display text.
    const std::string text = ausfuehren("pdftotext -layout '" + verzeichnis + "/out.pdf' - 2>&1");
    // The repeated blanks in the patterns allow for any column width, and the line break at the
    // end makes sure that nothing follows the value.
    for (const char* zeile : {"Zeile 4: Beginn des abweichenden Zeitraums +131 +01\\.07\\.2022\n",
                              "Zeile 4: Ende des abweichenden Zeitraums +132 +30\\.06\\.2023\n",
                              "Zeile 10: Grundstücke/grundstücksgleiche Rechte entnommen oder veräußert +120 +ja\n",
                              "Zeile 6: Rechtsform des Betriebs +Gesellschaft des bürgerlichen Rechts\n"})
        EXPECT_TRUE(std::regex_search(text, std::regex(zeile))) << zeile << "\n" << text;
    // No layout, field or condition went unresolved: no warning, no error.
    for (const std::string& zeile : log()) EXPECT_LT(zeile[0], '3') << zeile;
}

TEST_F(ExamplePrint, ANameOnlyPrintStaysInTheWorkingDirectory) {
    liesBeispiel();
    // The first dot and the slash become underscores and the second dot stays, so "../x" is
    // written as "_._x" and no longer leads out of the directory.
    block()->setNutzdatenTicket("../x");
    auftrag->info.pdfNameOnly = true;
    char alt[4096];
    ASSERT_NE(getcwd(alt, sizeof alt), nullptr);
    // The working directory belongs to the whole process, so it has to be restored for the tests
    // that follow.
    ASSERT_EQ(chdir(verzeichnis.c_str()), 0);
    mirthost::PrintEngine engine;
    // Kept in a variable and checked after the change back: an assertion here would leave the test
    // in the wrong directory.
    const int rc = drucke(engine);
    ASSERT_EQ(chdir(alt), 0);
    ASSERT_EQ(rc, 0) << testing::PrintToString(log());
    EXPECT_EQ(engine.writtenFiles(), std::vector<std::string>{"_._x"});
    EXPECT_NE(ausfuehren("pdfinfo '" + verzeichnis + "/_._x' 2>&1").find("Pages:"), std::string::npos);
    // Lists hidden files too, so this shows that the print wrote one file here and nothing else.
    EXPECT_EQ(ausfuehren("ls -A '" + verzeichnis + "'"), "_._x\n");
}

TEST_F(ExamplePrint, MirthostCheckPrintsTheExample) {
    const std::string pdf = verzeichnis + "/out.pdf";
    // The command prints its own exit status at the end because ausfuehren() returns the output
    // alone.
    const std::string ausgabe =
        ausfuehren(std::string(MIRTHOST_PATH) + " check --plugin '" + PLUGIN_PATH + "' '" + MIRT_SOURCE_DIR +
                   "/examples/ubar_2022_mitunternehmer.xml' --print '" + pdf + "' 2>&1; echo \"status $?\"");
    EXPECT_NE(ausgabe.find("Druck: Ergebniscode 0\nPDF: " + pdf + "\n"), std::string::npos) << ausgabe;
    EXPECT_NE(ausgabe.find("status 0"), std::string::npos) << ausgabe;
    // The tax number in the state's print form, the taxpayer, an amount, umlauts.
    pruefePdf(pdf, {"Steuernummer 198/123/45675", "Holzmann und Jäger GbR", "1.234,56", "München", "Seite 1 von",
                    "gedruckt mit MIRT-Print 1.0.0/UBAR_2022 39.2.6"});
}

TEST_F(ExamplePrint, ALongNameInThePageHeaderLeavesTheTaxNumberReadable) {
    liesBeispiel();
    // The literal is split after \xb6 because the following "b" is a hexadecimal digit and would
    // be read as part of the escape.
    block()->addWert(mirt::zok2::ZOKIdentifier("/UBAR/Allg/E6000016", true),
                     "Holzmann, J\xc3\xa4ger und Brandt Schreinerei und M\xc3\xb6"
                     "belbau GbR Niederlassung M\xc3\xbc"
                     "nchen");
    auftrag->info.pdfOutputPath = verzeichnis + "/out.pdf";
    mirthost::PrintEngine engine;
    ASSERT_EQ(drucke(engine), 0) << testing::PrintToString(log());
    // On the following pages no word of the tax number's header line starts
    // before the tax number ends: the names wrap in their own column.
    const std::string boxen = ausfuehren("pdftotext -bbox '" + verzeichnis + "/out.pdf' - 2>&1");
    // Captures the left edge, the top, the right edge and the text of a word. The raw string needs
    // its own delimiter because the pattern contains a parenthesis followed by a quote.
    const std::regex wort(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="[-0-9.]+">([^<]*)</word>)re");
    int folgeseiten = 0;
    std::size_t seite = boxen.find("<page");
    // The search starts after the first page tag, so page one, with its different layout, is
    // skipped.
    for (seite = boxen.find("<page", seite + 1); seite != std::string::npos;) {
        const std::size_t ende = boxen.find("<page", seite + 1);
        const std::string text = boxen.substr(seite, ende == std::string::npos ? std::string::npos : ende - seite);
        // Moves on before the checks. The text of the current page has already been copied out.
        seite = ende;
        std::vector<std::tuple<double, double, double, std::string>> woerter;
        for (std::sregex_iterator it(text.begin(), text.end(), wort), e; it != e; ++it)
            woerter.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), (*it)[4]);
        // The number has to be found as one unbroken word, on each following page.
        const auto nummer = std::find_if(woerter.begin(), woerter.end(),
                                         [](const auto& w) { return std::get<3>(w) == "198/123/45675"; });
        ASSERT_NE(nummer, woerter.end()) << text;
        ++folgeseiten;
        for (const auto& [xMin, yMin, xMax, w] : woerter) {
            // Words count as being on the same line if their tops differ by less than one unit.
            // The label and the number itself are left out.
            if (std::abs(yMin - std::get<1>(*nummer)) < 1 && w != "Steuernummer" && w != "198/123/45675") {
                EXPECT_GT(xMin, std::get<2>(*nummer)) << w;
            }
        }
    }
    // Without this the test would also pass if there were no following page to look at.
    EXPECT_GE(folgeseiten, 2);
}

TEST_F(ExamplePrint, AFailedPrintOfMirthostLeavesNoFile) {
    // A period of one character ends the print with an exception after the
    // write check has created the PDF file.
    std::string xml = lies(std::string(MIRT_SOURCE_DIR) + "/examples/ubar_2022_mitunternehmer.xml");
    const std::string zeitraum = "<Zeitraum>2022</Zeitraum>";
    ASSERT_NE(xml.find(zeitraum), std::string::npos);
    xml.replace(xml.find(zeitraum), zeitraum.size(), "<Zeitraum>2</Zeitraum>");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the command reads it.
    std::ofstream(verzeichnis + "/lieferung.xml", std::ios::binary) << xml;
    // Called directly because the exit status is checked as well as the output.
    const mirt_test::Befehlslauf lauf =
        mirt_test::fuehreAus(std::string(MIRTHOST_PATH) + " check --plugin '" + PLUGIN_PATH + "' '" + verzeichnis +
                             "/lieferung.xml' --print '" + verzeichnis + "/out.pdf' 2>&1");
    EXPECT_NE(lauf.ausgabe.find("Druck: Ergebniscode 610001001 - "), std::string::npos) << lauf.ausgabe;
    EXPECT_EQ(lauf.status, 3);
    // The delivery alone is left, so the PDF file created by the write check was removed again
    // after the failure.
    EXPECT_EQ(ausfuehren("ls -A '" + verzeichnis + "'"), "lieferung.xml\n");
}

}  // namespace
