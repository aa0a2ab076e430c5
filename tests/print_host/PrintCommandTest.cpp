/*
 * Runs the host's check command with printing switched on and compares exit code, output and the
 * text of the resulting PDF. The first four cases call runCheck in this process through check(),
 * which resets the shared Environment, writes the delivery to a temporary directory and captures
 * both streams. The last case starts the built executable through a shell, so that the parsing of
 * the arguments is covered too. The PDF shows modes, footer and ticket as text, which is how an
 * option is seen to arrive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "PrintTestSupport.h"
#include "mirthost/Commands.h"
#include "mirthost/Environment.h"

namespace {

using printtest::TempDir;

// One ticket gives one block. The marker becomes text directly under the root; "FAIL" there makes
// the processing end in an error.
std::string delivery(std::initializer_list<const char*> tickets, const char* marker = "") {
    std::string xml = "<Kalvor>";
    xml += marker;
    for (const char* t : tickets)
        xml += std::string("<Nutzdatenblock><NutzdatenTicket>") + t + "</NutzdatenTicket></Nutzdatenblock>";
    return xml + "</Kalvor>";
}

struct CheckRun {
    int rc;
    std::string out, err;
};

CheckRun check(const TempDir& dir, const std::string& xml, const std::string& pdf, bool json,
               std::vector<std::string> printOptions = {}) {
    mirthost::Environment::instance().reset();
    mirthost::CheckOptions o;
    o.pluginPath = PRINTPLUGIN_PATH;
    o.file = dir.pfad() + "/delivery.xml";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before runCheck reads it.
    std::ofstream(o.file) << xml;
    o.json = json;
    o.printPdf = pdf;
    o.printOptions = std::move(printOptions);
    std::ostringstream out, err;
    const int rc = mirthost::runCheck(o, out, err);
    return {rc, out.str(), err.str()};
}

TEST(PrintCommandTest, PrintsOneBlockAndReportsCodeAndFileBeforeTheResult) {
    TempDir dir;
    const std::string pdf = dir.pfad() + "/out.pdf";
    CheckRun r = check(dir, delivery({"T1"}), pdf, false, {"fusstext=Fußzeile"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "Druck: Ergebniscode 0\nPDF: " + pdf + "\nErgebnis: 0 (0 Fehler, 0 Hinweise)\n");
    const std::string text = printtest::pdfText(pdf);
    // No mode was passed, so both modes show their default of 2.
    EXPECT_TRUE(printtest::inOrder(text, {"Druckmodus 2", "Betriebsmodus 2", "Fusstext Fußzeile", "Ticket T1"}))
        << text;
}

TEST(PrintCommandTest, JsonNamesEveryPdfAndTheModesReachTheEngine) {
    TempDir dir;
    // Two blocks make two files, with the ticket put before the extension: Erklaerung.pdf becomes
    // Erklaerung_T1.pdf and Erklaerung_T2.pdf. A single block keeps the given name, as out.pdf
    // does above.
    CheckRun r =
        check(dir, delivery({"T1", "T2"}), dir.pfad() + "/Erklaerung.pdf", true, {"druckmodus=3", "betriebsmodus="});
    ASSERT_EQ(r.rc, 0) << r.err;
    std::vector<nlohmann::json> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"kind":"print","code":0})"));
    EXPECT_EQ(lines[1]["kind"], "pdf");
    EXPECT_EQ(lines[1]["file"], dir.pfad() + "/Erklaerung_T1.pdf");
    EXPECT_EQ(lines[2]["file"], dir.pfad() + "/Erklaerung_T2.pdf");
    EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"kind":"result","code":0,"errors":0,"hints":0})"));
    const std::string text = printtest::pdfText(dir.pfad() + "/Erklaerung_T2.pdf");
    EXPECT_NE(text.find("Druckmodus 3"), std::string::npos) << text;
    EXPECT_NE(text.find("Ticket T2"), std::string::npos) << text;
    EXPECT_EQ(text.find("Betriebsmodus 2"), std::string::npos) << "an empty mode leaves the variable unset";
}

// A target that cannot be written is refused before anything is processed.
TEST(PrintCommandTest, APrintIntoAMissingDirectoryIsAUsageError) {
    TempDir dir;
    CheckRun r = check(dir, delivery({"T1"}), dir.pfad() + "/fehlt/out.pdf", false);
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--print " + dir.pfad() + "/fehlt/out.pdf: cannot write in " + dir.pfad() +
                         "/fehlt: No such file or directory"),
              std::string::npos)
        << r.err;
}

TEST(PrintCommandTest, NothingIsPrintedWhenTheProcessingFails) {
    TempDir dir;
    CheckRun r = check(dir, delivery({"T1"}, "FAIL"), dir.pfad() + "/out.pdf", false);
    EXPECT_EQ(r.rc, 3);
    EXPECT_EQ(r.out,
              "Ergebnis: 610001017 - die Lieferung wurde nicht geprüft: Die Daten haben nicht die erwartete Form.\n");
    // Just the input is left: a failed run must not leave a PDF behind, not even an empty one.
    EXPECT_EQ(dir.eintraege(), (std::set<std::string>{"delivery.xml"}));
}

TEST(PrintCommandTest, TheCommandLineTakesPrintOptions) {
    TempDir dir;
    std::ofstream(dir.pfad() + "/d.xml") << delivery({"T1"});
    const std::string cmd = std::string(MIRTHOST_PATH) + " check " + dir.pfad() + "/d.xml --plugin " +
                            PRINTPLUGIN_PATH + " --print " + dir.pfad() +
                            "/x.pdf --print-option druckmodus=1 --print-option fusstext=F" + " > " + dir.pfad() +
                            "/out.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_NE(printtest::pdfText(dir.pfad() + "/x.pdf").find("Druckmodus 1"), std::string::npos);
    const std::string bad = std::string(MIRTHOST_PATH) + " check " + dir.pfad() + "/d.xml --plugin " +
                            PRINTPLUGIN_PATH + " --print-option farbe=rot > /dev/null 2>&1";
    // std::system returns a wait status, not the exit code; WEXITSTATUS takes the 2 out of it. The
    // zero compared above needs no such step.
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
}

}  // namespace
