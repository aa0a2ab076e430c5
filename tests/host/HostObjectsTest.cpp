/*
 * Tests the objects the host hands to a plug-in one by one: settings, logger, file access,
 * progress, key check, manufacturer, result list, processing options and the request. Some are
 * built directly; those that come from a factory need the Environment installed first. What recurs
 * throughout is how a failed read treats its output, who deletes an object, and whether a record
 * outlives the object it was made from.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "mirthost/Environment.h"
#include "mirthost/Request.h"

namespace iface = mirt::plugin2::iface;
using mirthost::Environment;

namespace {

// A getter returns 0 on success and something else otherwise. Blank lines and those starting with
// # are skipped, and the spaces around " test.datum = 20220315 " do not become part of name or
// value. A value such as "vielleicht" passes the parsing and fails only when it is read as a
// boolean.
TEST(EinstellungenTest, ParsesLinesAndAssignments) {
    mirthost::Einstellungen s;
    std::string error;
    ASSERT_TRUE(s.parseLines("# comment\n\n test.datum = 20220315 \nflag=true\nnope=vielleicht\n", error));
    // A known value beforehand shows whether a read touched the output.
    std::string v = "unchanged";
    EXPECT_EQ(s.getStringSetting("test.datum", v), 0);
    EXPECT_EQ(v, "20220315");
    v = "unchanged";
    EXPECT_NE(s.getStringSetting("missing", v), 0);
    EXPECT_EQ(v, "unchanged");
    bool b = false;
    EXPECT_EQ(s.getBoolSetting("flag", b), 0);
    EXPECT_TRUE(b);
    b = true;
    EXPECT_NE(s.getBoolSetting("nope", b), 0);
    EXPECT_TRUE(b) << "a failed read leaves the output alone";
    EXPECT_NE(s.getBoolSetting("missing", b), 0);

    EXPECT_FALSE(s.parseLines("ok=1\nno equals sign\n", error));
    EXPECT_NE(error.find("line 2: 'no equals sign' has no '='"), std::string::npos) << error;
    EXPECT_FALSE(s.parseAssignment("=x", error));
    // Only the first equals sign separates, so a value may contain more of them; one with nothing
    // in front of it is refused above.
    EXPECT_TRUE(s.parseAssignment("a=b=c", error));
    EXPECT_EQ(s.getStringSetting("a", v), 0);
    EXPECT_EQ(v, "b=c");
}

TEST(EinstellungenTest, NamesTheGivenSettingsNoOneAskedFor) {
    mirthost::Einstellungen s;
    std::string error, v;
    bool b = false;
    // "test.dtum" is a misspelt name that nothing asks for. Such a setting would have no effect,
    // and notAsked is what brings it to light.
    ASSERT_TRUE(s.parseLines("test.dtum=20221231\nzok.trace=ja\nhost.maxInputBytes=10\n", error));
    EXPECT_EQ(s.getStringSetting("test.datum", v), 1) << "asked for, but not given";
    EXPECT_EQ(s.getBoolSetting("zok.trace", b), 0);
    // Reading through hostSetting counts as asking too. The assertion has to stop here on null,
    // because the pointer is used next.
    ASSERT_NE(s.hostSetting("host.maxInputBytes"), nullptr);
    EXPECT_EQ(*s.hostSetting("host.maxInputBytes"), "10");
    EXPECT_EQ(s.notAsked(), std::vector<std::string>{"test.dtum"});
    s.forgetAsked();
    // Forgetting clears only the record of questions, not the settings, so all three given names
    // come back, in alphabetical order. "test.datum" was asked for but never given and is not
    // among them.
    EXPECT_EQ(s.notAsked(), (std::vector<std::string>{"host.maxInputBytes", "test.dtum", "zok.trace"}));
}

TEST(HostLoggerTest, KeepsLinesWithLevels) {
    mirthost::HostLogger logger;
    logger.log(1, "eins");
    logger.log(4, "vier");
    ASSERT_EQ(logger.lines().size(), 2u);
    EXPECT_EQ(logger.lines()[1].level, 4);
    EXPECT_EQ(logger.lines()[1].text, "vier");
}

// From a keep level on: lines below it are not kept; the level and the
// lines before stay as they are.
TEST(HostLoggerTest, KeepsOnlyLinesFromItsKeepLevel) {
    mirthost::HostLogger logger;
    logger.log(1, "davor");
    logger.setKeepFrom(3);
    // Of the levels 0 to 4 only 3 and 4 pass, since the keep level itself is included. Together
    // with the line from before that makes three.
    for (int level = 0; level <= 4; ++level) logger.log(level, "Stufe " + std::to_string(level));
    ASSERT_EQ(logger.lines().size(), 3u);
    EXPECT_EQ(logger.lines()[0].text, "davor");
    EXPECT_EQ(logger.lines()[1].text, "Stufe 3");
    EXPECT_EQ(logger.lines()[2].text, "Stufe 4");
    // With this value not even level 4 is kept, while the three lines already there remain.
    logger.setKeepFrom(mirthost::HostLogger::kKeepNone);
    logger.log(4, "nicht");
    EXPECT_EQ(logger.lines().size(), 3u);
}

// Gives each case an empty folder of its own and a freshly installed Environment.
class FileSystemObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Environment::instance().reset();
        Environment::instance().install();
        char tmpl[] = "/tmp/mirthost-fs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
    // The caller owns the object. handle_ is a member of the fixture and therefore outlives the
    // objects a test body holds.
    std::unique_ptr<iface::IFileSystemObject> make() {
        return std::unique_ptr<iface::IFileSystemObject>(iface::getFactory<iface::kFactoryFileSystem>()(&handle_));
    }
    std::string dir_;
    mirthost::HostHandle handle_;
};

// The print's write check has its PDF created before the print: the host
// only makes sure it can be, and nothing stands in the folder after it, not
// even a temporary, until the print writes the whole PDF there.
TEST_F(FileSystemObjectTest, CreateChecksANewFileAndLeavesNothing) {
    // Returns names rather than a count, so a failure shows which file was left behind.
    const auto eintraege = [this] {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) namen.push_back(e.path().filename());
        return namen;
    };
    auto fs = make();
    fs->setPath(dir_ + "/a.pdf");
    EXPECT_FALSE(fs->access(0));
    EXPECT_TRUE(fs->create());
    EXPECT_FALSE(fs->create()) << "checked once per path";
    EXPECT_TRUE(fs->close(0));
    EXPECT_FALSE(fs->close(0)) << "nothing left to close";
    EXPECT_EQ(eintraege(), std::vector<std::string>{});
    // create succeeded, yet the file must not exist: the success means only that it could be
    // created.
    EXPECT_FALSE(fs->access(0));

    // Writing the empty string still creates the file, with length 0.
    std::ofstream(dir_ + "/vorher.pdf") << "";
    fs->setPath(dir_ + "/vorher.pdf");
    EXPECT_FALSE(fs->create()) << "an existing file is not created again";
    // The permission bits do not stop root, so the check would not hold there. Mode 0500 lets the
    // owner list and enter the folder but create nothing in it.
    if (geteuid() != 0) {
        ASSERT_EQ(mkdir((dir_ + "/nur_lesen").c_str(), 0500), 0);
        fs->setPath(dir_ + "/nur_lesen/b.pdf");
        EXPECT_FALSE(fs->create()) << "a folder no file can be created in";
    }
}

// create does not make missing folders on the way. The numbers given to access have the meaning
// they have in POSIX: 0 asks whether the file exists, 2 whether it can be written.
TEST_F(FileSystemObjectTest, ReportsMissingDirectoryAndReadOnlyFile) {
    auto fs = make();
    fs->setPath(dir_ + "/no/such/dir/x.pdf");
    EXPECT_FALSE(fs->create());
    std::string ro = dir_ + "/ro.pdf";
    std::ofstream(ro) << "x";
    chmod(ro.c_str(), 0444);
    fs->setPath(ro);
    EXPECT_TRUE(fs->access(0));
    if (geteuid() != 0) {
        // Existing and readable is not enough: with mode 0444 the same file passes access(0) and
        // readFile but not this.
        EXPECT_FALSE(fs->access(2));
    }
    std::string content;
    EXPECT_TRUE(fs->readFile(content));
    EXPECT_EQ(content, "x");
    fs->setPath("");
    EXPECT_FALSE(fs->access(0));
    EXPECT_FALSE(fs->readFile(content));
}

TEST(ProgressKeyAndManufacturerTest, AreRecordedAndConfigurable) {
    Environment& env = Environment::instance();
    env.reset();
    env.install();
    mirthost::HostHandle handle;
    {
        // The object is deleted at the end of the block, while its two reports stay with the
        // Environment and are read afterwards.
        std::unique_ptr<iface::IFortschritt> p(iface::getFactory<iface::kFactoryFortschritt>()(&handle));
        p->setFortschritt(10, 0, 3);
        p->setFortschritt(10, 3, 3);
    }
    ASSERT_EQ(env.progress().size(), 2u);
    EXPECT_EQ(env.progress()[1], (mirthost::ProgressReport{10, 3, 3}));

    env.validKeys = {"good-key"};
    // The code that any key outside validKeys gets; 0 is kept for a valid one.
    env.invalidKeyCode = 4711;
    std::unique_ptr<iface::ISchluesselPruefung> k(iface::getFactory<iface::kFactorySchluesselPruefung>()(&handle));
    EXPECT_EQ(k->pruefeSchluessel("good-key"), 0);
    EXPECT_EQ(k->pruefeSchluessel("bad-key"), 4711);

    env.herstellerMitEigenschaft4 = {"12345"};
    std::unique_ptr<iface::IHersteller> h(iface::getFactory<iface::kFactoryHersteller>()(&handle));
    h->setHerstellerId("12345");
    EXPECT_TRUE(h->hasEigenschaft(4));
    EXPECT_FALSE(h->hasEigenschaft(3));
    // The object can be given another id, and the answer follows the new one. Only the listed id
    // has property 4.
    h->setHerstellerId("99999");
    EXPECT_FALSE(h->hasEigenschaft(4));
    // The keys and ids were set on the shared Environment and must not reach later tests.
    env.reset();
}

TEST(ErgebnisListeTest, CopiesEntriesAndRecordsEveryEvent) {
    mirthost::ErgebnisListe results;
    {
        std::unique_ptr<iface::IErgebnisEintrag> e;
        results.createEintrag(e);
        ASSERT_NE(e, nullptr);
        e->setNutzdatenTicket("T");
        e->setFeldkennung("/UBAR[1]/Allg[1]/E6000017[1]");
        e->setIndex("1");
        e->setErsterIndex("0");
        e->setZeilennummer("5");
        e->setIndexfelder({{"Beteiligter", "2"}});
        e->setUsb("-2");
        e->setPrivateKennnummer("PK");
        e->setRegel("100001");
        e->setFehlerId("id");
        e->setText("Text");
        // The same entry is handed over twice and stays with the caller; each call makes an event
        // of its own, one of kind "error" and one of kind "hint".
        results.addFehler(*e);
        results.addHinweis(*e);
    }
    EXPECT_EQ(mirthost::ErgebnisEintrag::live(), 0) << "the caller deletes the entry after handing it over";
    results.addFehlercode("T", 10150);
    results.addTeleNummer("A1B", "T");
    results.addOrdnungsmerkmal("9198012345670", "T");
    // Reports an error straight from its fields, without an entry object, and ends up as the same
    // sort of finding.
    results.addFehlerFelder("T", "/Vorsatz[1]", "", "1", "", {}, "", "", "formalePruefung", "kontextLeer", "leer");
    // Counts the calls of addFehler and addFehlerFelder; the code 10150 is an event but not an
    // error.
    EXPECT_EQ(results.getFehlerAnzahl(), 2);
    EXPECT_EQ(results.hinweisAnzahl(), 1);
    const auto& ev = results.events();
    // One event per call in the order of the calls, so the error given by its fields comes last,
    // at index 5.
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].finding.kind, "error");
    EXPECT_EQ(ev[0].finding.usb, "-2");
    EXPECT_EQ(ev[0].finding.indexfelder, (iface::Indexfelder{{"Beteiligter", "2"}}));
    EXPECT_EQ(ev[0].finding.privateKennnummer, "PK");
    EXPECT_EQ(ev[1].finding.kind, "hint");
    EXPECT_EQ(ev[2].kind, mirthost::ResultEvent::kCode);
    EXPECT_EQ(ev[2].code, 10150);
    EXPECT_EQ(ev[3].value, "A1B");
    EXPECT_EQ(ev[4].kind, mirthost::ResultEvent::kOrdnungsmerkmal);
    EXPECT_EQ(ev[5].finding.fehlerId, "kontextLeer");
    EXPECT_EQ(results.foreignEntries(), 0);
}

TEST(VerarbeitungsOptionenTest, ServesTablesAndDeletableDefinitions) {
    mirthost::VerarbeitungsOptionen o;
    EXPECT_TRUE(o.isValidBufaNr(9198));
    EXPECT_FALSE(o.isValidBufaNr(9999));
    std::string code = "x";
    o.getLandeskuerzel(92, code);
    EXPECT_EQ(code, "BY");
    // An unknown number empties the output, unlike the settings, which leave it as it was.
    o.getLandeskuerzel(0, code);
    EXPECT_EQ(code, "");
    EXPECT_TRUE(o.isValidLandeskuerzel("NW"));
    EXPECT_FALSE(o.isValidLandeskuerzel("XX"));
    EXPECT_EQ(o.getTeleNummernListe().count("A1B"), 1u);
    {
        // Both definitions belong to the caller. The counter covers all such objects in the
        // process and must be 0 again after the block.
        std::unique_ptr<iface::IFormatierungsInfo> f(o.getFormatierung(51));
        EXPECT_EQ(f->getLaengeBezirksnummer() + f->getLaengeUnterscheidungsnummer(), 7);
        std::unique_ptr<iface::IPruefziffernverfahrenInfo> v(o.getPruefziffernverfahren(51, 5133, 1234));
        EXPECT_EQ(v->getName(), "11er-Verfahren-NRW");
        EXPECT_EQ(v->getFaktoren().size(), 12u);
        EXPECT_EQ(mirthost::VerarbeitungsOptionen::liveDefinitionObjects(), 2);
    }
    EXPECT_EQ(mirthost::VerarbeitungsOptionen::liveDefinitionObjects(), 0);
    std::string druck;
    // Takes a number of 13 digits. 9198 0 123 45670 loses its first digit and the 0 in fifth place
    // and becomes 198/123/45670. The number starting with 51 splits its last eight digits 4 and 4
    // instead of 3 and 5, which gives 133/8150/8159.
    EXPECT_EQ(o.konvertiereSteuernummer("9198012345670", druck), 0);
    EXPECT_EQ(druck, "198/123/45670");
    EXPECT_EQ(o.konvertiereSteuernummer("5133081508159", druck), 0);
    EXPECT_EQ(druck, "133/8150/8159");
    EXPECT_NE(o.konvertiereSteuernummer("12345", druck), 0);
    EXPECT_NE(o.konvertiereSteuernummer("0000012345678", druck), 0) << "no state 00";
    std::string n1, n2, s, p, t;
    // Looked up by four digits, the same that begin the 13-digit number above; an unknown office
    // gives a nonzero result.
    EXPECT_EQ(o.ermittleFinanzamtname("9198", n1, n2, s, p, t), 0);
    EXPECT_EQ(n1, "Finanzamt München");
    EXPECT_NE(o.ermittleFinanzamtname("0000", n1, n2, s, p, t), 0);
}

// The request lets go of a text it can read again from its unchanged file,
// and reads it again when asked; a changed file gives "" and says so. A
// text without such a file stays.
TEST(VerarbeitungsAuftragTest, LetsGoOfTheTextOnlyWhenItsFileGivesItAgain) {
    char name[] = "/tmp/mirthost-request-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string text = "<Kalvor><DatenTeil>eins</DatenTeil></Kalvor>";
    std::ofstream(name, std::ios::binary) << text;
    struct stat st;
    // Taken after the text was written and closed, so it describes the file in the state the
    // request may rely on.
    ASSERT_EQ(::stat(name, &st), 0);

    mirthost::VerarbeitungsAuftrag ohneDatei(text);
    EXPECT_FALSE(ohneDatei.releaseXml());
    EXPECT_EQ(ohneDatei.getXml(), text);

    mirthost::VerarbeitungsAuftrag anderer(text + " ");
    // One space more than the file holds: letting go would lose the true text, so the request must
    // keep it.
    anderer.setSource(name, st);
    EXPECT_FALSE(anderer.releaseXml()) << "the text is not the file's";

    mirthost::VerarbeitungsAuftrag auftrag(text);
    auftrag.setSource(name, st);
    const std::string& xml = auftrag.getXml();
    // The range points into the text itself, so it cannot outlive it: releaseXml has to drop it,
    // and hasDatenTeil turns false.
    auftrag.setDatenTeil(xml.data() + 17, 4);
    // Shares ownership of the text, which is why the old string stays readable after the request
    // has let go of it.
    const std::shared_ptr<const std::string> geteilt = auftrag.shareXml();
    EXPECT_TRUE(auftrag.releaseXml());
    EXPECT_FALSE(auftrag.hasDatenTeil);
    EXPECT_EQ(*geteilt, text) << "a reader beside keeps its text";
    EXPECT_EQ(auftrag.getXml(), text);
    EXPECT_FALSE(auftrag.xmlLost());

    // Works a second time because getXml has read the text in again. The byte appended next makes
    // the file differ from the recorded state, so the following read must fail.
    EXPECT_TRUE(auftrag.releaseXml());
    std::ofstream(name, std::ios::binary | std::ios::app) << "x";
    EXPECT_EQ(auftrag.getXml(), "");
    EXPECT_TRUE(auftrag.xmlLost());
    std::remove(name);
}

}  // namespace
