// The checks of a delivery as a whole: number of blocks, tickets, and the
// write probe of the PDF files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "PipelineFixtures.h"
#include "comp/mirtzok2/services/DataProcessingInfo.h"
#include "comp/mirtzok2/pipeline/LieferungsChecks.h"
#include "tests/support/TempVerzeichnis.h"

namespace {

using namespace pipeline_test;
using namespace mirt::zok2;
namespace iface = mirt::plugin2::iface;
using Zeilen = std::vector<std::pair<int, std::string>>;

const std::string kFremdesFormat = "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor";

class FremdeListe : public iface::INutzdaten {
    void dump() override {}
};

void bloecke(Lauf& l, const std::vector<std::string>& tickets) {
    for (const std::string& t : tickets) l.add(erklaerung(t));
}

TEST(CheckMaxNumSammeldatenTest, OneBlockWithoutPropertyTwoStopAtOnce) {
    const DataProcessingInfo ohne(PluginProperties{{"isBetaVersion", "false"}});
    Lauf eins;
    bloecke(eins, {"A"});
    CheckMaxNumSammeldaten check(ohne, 0);
    EXPECT_EQ(eins.run(check), 0);

    Lauf zwei;
    bloecke(zwei, {"A", "B"});
    resetHost();
    EXPECT_EQ(zwei.run(check), 610301110);
    EXPECT_TRUE(zwei.ergebnisse.events().empty());
    EXPECT_TRUE(logZeilen().empty());
}

TEST(CheckMaxNumSammeldatenTest, AboveAHigherLimitTheSurplusCodeGoesToTheFirstSurplusBlock) {
    const DataProcessingInfo drei(PluginProperties{{"allowMultipleData", "3"}});
    Lauf l;
    bloecke(l, {"A", "B", "C", "D", "E"});
    CheckMaxNumSammeldaten ohneCode(drei, 0);
    EXPECT_EQ(l.run(ohneCode), 610301115);
    EXPECT_TRUE(l.ergebnisse.events().empty());

    CheckMaxNumSammeldaten mitCode(drei, 1234);
    EXPECT_EQ(l.run(mitCode), 610001002);
    EXPECT_EQ(codes(l.ergebnisse), (std::vector<std::pair<std::string, int>>{{"D", 1234}}));

    Lauf genug;
    bloecke(genug, {"A", "B", "C"});
    EXPECT_EQ(genug.run(mitCode), 0);
}

TEST(CheckMaxNumSammeldatenTest, BadListsAndABadLimit) {
    const DataProcessingInfo ohne(PluginProperties{});
    CheckMaxNumSammeldaten check(ohne, 0);
    Lauf leer;
    leer.liste();
    resetHost();
    EXPECT_EQ(leer.run(check), 610001032);
    EXPECT_EQ(logZeilen(), (Zeilen{{4, "Inkonsistenter Zustand: Es sind keine Nutzdaten vorhanden"}}));

    Lauf fremd;
    fremd.auftrag.setNutzdaten(new FremdeListe);
    resetHost();
    EXPECT_EQ(fremd.run(check), 610001017);
    EXPECT_EQ(logZeilen(), (Zeilen{{4, kFremdesFormat}}));

    EXPECT_ANY_THROW(CheckMaxNumSammeldaten(DataProcessingInfo(PluginProperties{{"allowMultipleData", "drei"}}), 0));
}

TEST(CheckNutzdatenTicketsTest, TicketsCompareByteWise) {
    CheckNutzdatenTickets check;
    Lauf verschieden;
    bloecke(verschieden, {"ticket", "Ticket", "TICKET"});
    resetHost();
    EXPECT_EQ(verschieden.run(check), 0);
    EXPECT_EQ(logZeilen(), (Zeilen{{1, "NutzdatenTickets-Checks"}}));

    Lauf doppelt;
    bloecke(doppelt, {"A", "B", "A", "B"});
    resetHost();
    EXPECT_EQ(doppelt.run(check), 610001865);
    EXPECT_EQ(logZeilen(), (Zeilen{{1, "NutzdatenTickets-Checks"}, {4, "Nutzdatenticket A kommt mehrfach vor"}}));

    Lauf leer;
    bloecke(leer, {"", ""});
    resetHost();
    EXPECT_EQ(leer.run(check), 610001865);
    EXPECT_EQ(logZeilen(4), std::vector<std::string>{"Nutzdatenticket  kommt mehrfach vor"});
}

TEST(CheckNutzdatenTicketsTest, BadLists) {
    CheckNutzdatenTickets check;
    Lauf keine;
    keine.liste();
    resetHost();
    EXPECT_EQ(keine.run(check), 610001032);
    EXPECT_EQ(logZeilen(), (Zeilen{{4, "Interner Fehler: Es liegen keine Nutzdaten vor"}}));
    Lauf fremd;
    fremd.auftrag.setNutzdaten(new FremdeListe);
    EXPECT_EQ(fremd.run(check), 610001017);
}

using TempDir = mirt_test::TempVerzeichnis;

struct DruckLauf : Lauf {
    explicit DruckLauf(const std::string& pfad) {
        info().print = true;
        info().pdfOutputPath = pfad;
    }
};

TEST(CheckPrintWriteAccessTest, NothingIsReadUnlessAPathIsToBeWritten) {
    CheckPrintWriteAccess check;
    Lauf ohneDruck;
    ohneDruck.auftrag.setNutzdaten(new FremdeListe);
    EXPECT_EQ(ohneDruck.run(check), 0);

    DruckLauf nurName("/nirgends/beleg.pdf");
    nurName.info().pdfNameOnly = true;
    nurName.auftrag.setNutzdaten(new FremdeListe);
    EXPECT_EQ(nurName.run(check), 0);

    DruckLauf fremd("/nirgends/beleg.pdf");
    fremd.auftrag.setNutzdaten(new FremdeListe);
    resetHost();
    EXPECT_EQ(fremd.run(check), 610001017);
    EXPECT_EQ(logZeilen(), (Zeilen{{4, kFremdesFormat}}));
}

// A host file object of a stand-in file system: where `vorhanden` every
// path exists and refuses write permission, else none exists and each path
// the step has it create is recorded.
std::vector<std::string> angelegt;
bool vorhanden = false;
int fremdeObjekte = 0;
class FremdeDatei : public iface::IFileSystemObject {
public:
    FremdeDatei() { ++fremdeObjekte; }
    ~FremdeDatei() override { --fremdeObjekte; }
    void setPath(const std::string& p) override { pfad = p; }
    std::string getPath() const override { return pfad; }
    bool access(int mode) override { return vorhanden && mode == 0; }
    bool create() override {
        if (vorhanden) return false;
        angelegt.push_back(pfad);
        return true;
    }
    bool close(int) override { return !vorhanden; }
    bool readFile(std::string&) override { return false; }
    std::string pfad;
};
iface::IFileSystemObject* fremdeDatei(iface::IHostHandle*) { return new FremdeDatei; }

// The paths a run of the step over `l` had the host create, in order.
std::vector<std::string> angelegteDateien(DruckLauf& l, CheckPrintWriteAccess& check) {
    angelegt.clear();
    vorhanden = false;
    iface::registerFactory<iface::kFactoryFileSystem>(&fremdeDatei);
    const int code = l.run(check);
    host().install();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fremdeObjekte, 0);
    return angelegt;
}

TEST(CheckPrintWriteAccessTest, OneFilePerBlockInTheConfiguredDirectory) {
    using Pfade = std::vector<std::string>;
    CheckPrintWriteAccess check;
    DruckLauf drei("/ablage/beleg.pdf");
    bloecke(drei, {"T1", "T2", "T3"});
    EXPECT_EQ(angelegteDateien(drei, check),
              (Pfade{"/ablage/beleg_T1.pdf", "/ablage/beleg_T2.pdf", "/ablage/beleg_T3.pdf"}));

    DruckLauf eins("/ablage/%t.pdf");
    bloecke(eins, {"T1"});
    EXPECT_EQ(angelegteDateien(eins, check), Pfade{"/ablage/%t.pdf"});

    DruckLauf zwei("/ablage/%t.pdf");
    bloecke(zwei, {"A", "B"});
    EXPECT_EQ(angelegteDateien(zwei, check), (Pfade{"/ablage/A.pdf", "/ablage/B.pdf"}));
}

TEST(CheckPrintWriteAccessTest, HostileTicketsStayInTheConfiguredDirectory) {
    CheckPrintWriteAccess check;
    const std::string erlaubt = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-";
    const std::string ordner = "/ablage/in/";
    for (const std::string& konfiguriert : {std::string("beleg.pdf"), std::string("%t.pdf")}) {
        for (const std::string& ticket :
             {std::string("../x"), std::string("/etc/passwd"), std::string("a\\b"), std::string(".hidden"),
              std::string("n\0ul", 4), std::string("ü"), std::string(".."), std::string("%t")}) {
            DruckLauf l(ordner + konfiguriert);
            bloecke(l, {ticket, "T1"});
            const std::vector<std::string> pfade = angelegteDateien(l, check);
            ASSERT_EQ(pfade.size(), 2u) << konfiguriert << " " << ticket;
            EXPECT_EQ(pfade[1], ordner + (konfiguriert == "%t.pdf" ? "T1.pdf" : "beleg_T1.pdf")) << ticket;
            for (const std::string& pfad : pfade) {
                ASSERT_EQ(pfad.compare(0, ordner.size(), ordner), 0) << pfad;
                const std::string name = pfad.substr(ordner.size());
                EXPECT_EQ(name.find_first_not_of(erlaubt), std::string::npos) << name;
                EXPECT_NE(name[0], '.') << name;
            }
        }
    }
}

TEST(CheckPrintWriteAccessTest, ALockedFileIsNotWritable) {
    CheckPrintWriteAccess check;
    TempDir dir;
    const std::string datei = dir / "beleg.pdf";
    const int halter = ::open(datei.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(halter, 0);
    ASSERT_EQ(::flock(halter, LOCK_EX), 0);
    DruckLauf l(datei);
    bloecke(l, {"T1"});
    resetHost();
    EXPECT_EQ(l.run(check), 610501004);
    EXPECT_EQ(logZeilen(), (Zeilen{{4, "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + datei}}));
    ::close(halter);
    // Free again, the same file passes.
    EXPECT_EQ(l.run(check), 0);
}

// Root may write a read-only file: run as root, the check runs in a child
// process that has given up its rights (exit status 0 when it passed, 2 when
// the rights could not be dropped, 3 for a wrong code, 4 for a wrong line).
TEST(CheckPrintWriteAccessTest, AReadOnlyFileIsNotWritable) {
    TempDir dir;
    const std::string datei = dir / "beleg.pdf";
    std::ofstream(datei).put('x');
    ASSERT_EQ(::chmod(datei.c_str(), 0444), 0);
    const auto pruefe = [&datei] {
        CheckPrintWriteAccess check;
        DruckLauf l(datei);
        bloecke(l, {"T1"});
        resetHost();
        if (l.run(check) != 610501004) return 3;
        if (logZeilen(4) != std::vector<std::string>{"PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + datei})
            return 4;
        return 0;
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(pruefe(), 0);
        return;
    }
    ASSERT_EQ(::chmod(dir.pfad().c_str(), 0755), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        const bool ohneRechte = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(ohneRechte ? pruefe() : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "the rights of root could not be dropped";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(CheckPrintWriteAccessTest, WithoutWritePermissionFromTheHost) {
    CheckPrintWriteAccess check;
    DruckLauf l("/irgendwo/beleg.pdf");
    bloecke(l, {"T1"});
    vorhanden = true;
    iface::registerFactory<iface::kFactoryFileSystem>(&fremdeDatei);
    resetHost();
    const int code = l.run(check);
    host().install();
    EXPECT_EQ(code, 610501004);
    EXPECT_EQ(logZeilen(4),
              std::vector<std::string>{"PDF-Datei fuer Ausdruck kann nicht beschrieben werden: /irgendwo/beleg.pdf"});
    EXPECT_EQ(fremdeObjekte, 0);
}

TEST(CheckPrintWriteAccessTest, AMissingDirectoryOrHostObject) {
    CheckPrintWriteAccess check;
    TempDir dir;
    const std::string datei = dir / "fehlt/beleg.pdf";
    DruckLauf l(datei);
    bloecke(l, {"T1"});
    resetHost();
    EXPECT_EQ(l.run(check), 610501004);
    EXPECT_EQ(logZeilen(4), std::vector<std::string>{"PDF-Datei fuer Ausdruck kann nicht angelegt werden: " + datei});

    DruckLauf ohnePfad("");
    bloecke(ohnePfad, {"T1"});
    resetHost();
    EXPECT_EQ(ohnePfad.run(check), 610001032);
    EXPECT_EQ(logZeilen(4), std::vector<std::string>{"Vollstaendiger PDF-Dateiname kann nicht bestimmt werden"});

    resetHost();
    host().factoriesYieldingNull.insert(iface::kFactoryFileSystem);
    EXPECT_EQ(l.run(check), 610001032);
    EXPECT_EQ(logZeilen(4), std::vector<std::string>{"Dateisystemobjekt kann nicht instanziiert werden"});

    resetHost();
    host().withdraw(iface::kFactoryFileSystem);
    const int code = l.run(check);
    host().install();
    EXPECT_EQ(code, 610001032);
    EXPECT_EQ(logZeilen(4), std::vector<std::string>{"Factory fuer Dateisystemobjekt kann nicht instanziiert werden"});

    Lauf keine;
    keine.info().print = true;
    keine.info().pdfOutputPath = datei;
    keine.liste();
    EXPECT_EQ(keine.run(check), 0);
}

}  // namespace
