// A request its caller gives up (the host's question of id 9): the plug-in's
// processing and write-back end at whichever question first answers yes,
// with 610001090 and a line that says so, release the question's object,
// and leave nothing behind that changes the next run of the same service.
// A question that never answers yes changes nothing of the answer.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>

#include "mirtapi/plugin2/Services.h"
#include "mirthost/Environment.h"
#include "mirthost/Plugin.h"
#include "mirthost/Request.h"
#include "tests/host_threads/Antwort.h"
#include "tests/validator_e2e/Q35Lieferung.h"

namespace {

namespace iface = mirt::plugin2::iface;

constexpr int kAbgebrochen = 610001090;

// The question this test puts: yes from its `ab`-th asking on (0: never).
struct Frage {
    static inline int gestellt = 0;
    static inline int ab = 0;
    static inline int lebend = 0;
};

class ZaehlendeFrage : public iface::IAbbruch {
public:
    ZaehlendeFrage() { ++Frage::lebend; }
    ~ZaehlendeFrage() override { --Frage::lebend; }
    bool isAbgebrochen() override { return ++Frage::gestellt >= Frage::ab && Frage::ab > 0; }
};

iface::IAbbruch* frageFabrik(iface::IHostHandle*) { return new ZaehlendeFrage; }

using mirt_test::host_threads::beispiel;

struct Lauf {
    int process = 0;
    int write = -1;
    // Result events, findings and the written-back text (Antwort.h).
    std::string antwort;
    int fragenProcess = 0;
    int fragenWrite = 0;
};

// One check as the host runs it, the question answering yes from its
// `ab`-th asking in process (`abProcess`) or in writeDaten (`abWrite`).
Lauf pruefe(const mirthost::LoadedPlugin& plugin, const std::string& lieferung, int abProcess, int abWrite) {
    auto getter = plugin.getter<iface::DataProcessingServiceGetter>(iface::kServiceDataProcessing);
    std::unique_ptr<iface::IKalvorDataProcessingService> dienst(getter(new mirthost::HostHandle));
    Lauf l;
    mirthost::VerarbeitungsAuftrag auftrag(lieferung);
    auftrag.keepOutputXml = true;
    auftrag.info.hintCheck = true;
    mirthost::VerarbeitungsOptionen optionen;
    mirthost::ErgebnisListe ergebnisse;
    EXPECT_EQ(dienst->readDaten(&auftrag), 0);
    Frage::gestellt = 0;
    Frage::ab = abProcess;
    l.process = dienst->process(&auftrag, &optionen, &ergebnisse);
    l.fragenProcess = Frage::gestellt;
    if (l.process == 0 || l.process == 610001002 || l.process == 610001003) {
        Frage::gestellt = 0;
        Frage::ab = abWrite;
        l.write = dienst->writeDaten(&auftrag);
        l.fragenWrite = Frage::gestellt;
    }
    std::ostringstream a;
    mirt_test::host_threads::schreibeAntwort(a, ergebnisse, auftrag);
    l.antwort = a.str();
    auftrag.releaseNutzdaten();
    return l;
}

bool loggt(const mirthost::HostLogger& logger, const std::string& text) {
    for (const mirthost::LogLine& z : logger.lines())
        if (z.text.find(text) != std::string::npos) return true;
    return false;
}

class Abbruch : public ::testing::Test {
protected:
    void SetUp() override {
        env.reset();
        env.install();
        iface::registerFactory<iface::kFactoryAbbruch>(&frageFabrik);
    }
    void TearDown() override {
        env.reset();
        env.install();
    }
    mirthost::XmlPlatform xml;
    mirthost::Environment& env = mirthost::Environment::instance();
};

TEST_F(Abbruch, JedeFrageBeendetDenLaufUndDerNaechsteIstUnveraendert) {
    const mirthost::LoadedPlugin plugin(PLUGIN_PATH);
    ASSERT_TRUE(plugin.initialized());
    // Three participants with rows: groups enough for questions in every
    // step, and a finding to compare.
    for (const std::string& lieferung :
         {mirt_test::q35::Lieferungsgenerator().lieferung({3, 2, 0}), beispiel("ubar_2022_weingut_fehler.xml")}) {
        const Lauf ganz = pruefe(plugin, lieferung, 0, 0);
        ASSERT_NE(ganz.process, kAbgebrochen);
        ASSERT_EQ(ganz.write, 0);
        // The formal check, the participants' and every group's rules and
        // the write-back each ask.
        ASSERT_GE(ganz.fragenProcess, 10);
        ASSERT_GE(ganz.fragenWrite, 2);
        for (int ab = 1; ab <= ganz.fragenProcess; ++ab) {
            env.logger().clear();
            const Lauf l = pruefe(plugin, lieferung, ab, 0);
            EXPECT_EQ(l.process, kAbgebrochen) << "question " << ab;
            EXPECT_EQ(l.fragenProcess, ab) << "no question after the one that answered yes";
            EXPECT_EQ(l.write, -1);
            EXPECT_TRUE(loggt(env.logger(), "Die Verarbeitung wurde abgebrochen")) << ab;
        }
        for (int ab = 1; ab <= ganz.fragenWrite; ++ab) {
            const Lauf l = pruefe(plugin, lieferung, 0, ab);
            EXPECT_EQ(l.process, ganz.process);
            EXPECT_EQ(l.write, kAbgebrochen) << "question " << ab;
            EXPECT_EQ(l.antwort.find("<Nutzdaten"), std::string::npos) << "nothing written back";
        }
        // One more than a whole run asks: the run is whole.
        const Lauf spaet = pruefe(plugin, lieferung, ganz.fragenProcess + 1, ganz.fragenWrite + 1);
        EXPECT_EQ(spaet.process, ganz.process);
        EXPECT_EQ(spaet.write, 0);
        EXPECT_EQ(spaet.antwort, ganz.antwort);
        // The given-up runs left nothing behind.
        EXPECT_EQ(pruefe(plugin, lieferung, 0, 0).antwort, ganz.antwort);
        EXPECT_EQ(Frage::lebend, 0);
    }
}

TEST_F(Abbruch, OhneFrageOderMitLeererFrageDerGanzeLauf) {
    const mirthost::LoadedPlugin plugin(PLUGIN_PATH);
    ASSERT_TRUE(plugin.initialized());
    const std::string lieferung = beispiel("ubar_2022_mitunternehmer.xml");
    const Lauf mitFrage = pruefe(plugin, lieferung, 0, 0);
    // The host's own question, on a flag that is set: yes at once; on one
    // that is not, or without the flag: the whole run.
    env.install();
    std::atomic<bool> flag{true};
    env.abgebrochen = &flag;
    EXPECT_EQ(pruefe(plugin, lieferung, 0, 0).process, kAbgebrochen);
    EXPECT_EQ(env.live().abbruch, 0);
    flag = false;
    EXPECT_EQ(pruefe(plugin, lieferung, 0, 0).antwort, mitFrage.antwort);
    env.abgebrochen = nullptr;
    EXPECT_EQ(pruefe(plugin, lieferung, 0, 0).antwort, mitFrage.antwort);
    // A host without the factory, and one whose factory answers null.
    env.withdraw(iface::kFactoryAbbruch);
    EXPECT_EQ(pruefe(plugin, lieferung, 0, 0).antwort, mitFrage.antwort);
    env.install();
    env.factoriesYieldingNull.insert(iface::kFactoryAbbruch);
    env.abgebrochen = &flag;
    flag = true;
    EXPECT_EQ(pruefe(plugin, lieferung, 0, 0).antwort, mitFrage.antwort);
    EXPECT_EQ(env.live().abbruch, 0);
}

}  // namespace
