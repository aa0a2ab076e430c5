// One plug-in, loaded once, checking from eight threads at once as a host
// may do: each thread checks its own delivery (the examples and generated
// partnerships) over and over, with its own services, request, options and
// result list, and every run must give what the same delivery gives in one
// thread: result code, findings and codes in order, and the written-back
// blocks byte for byte (but for the tele number each run draws anew). Under ThreadSanitizer (MIRT_TSAN) any race between
// the runs is reported.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "mirtapi/plugin2/Services.h"
#include "mirthost/Environment.h"
#include "mirthost/Plugin.h"
#include "mirthost/Request.h"
#include "tests/host_threads/Antwort.h"
#include "tests/validator_e2e/Q35Lieferung.h"

namespace {

namespace iface = mirt::plugin2::iface;

using mirt_test::host_threads::beispiel;

// What one check answers, as one text to compare.
std::string pruefe(const mirthost::LoadedPlugin& plugin, const std::string& lieferung, bool hinweise) {
    auto getter = plugin.getter<iface::DataProcessingServiceGetter>(iface::kServiceDataProcessing);
    std::unique_ptr<iface::IKalvorDataProcessingService> dienst(getter(new mirthost::HostHandle));
    if (!dienst) return "no service";
    mirthost::VerarbeitungsAuftrag auftrag(lieferung);
    auftrag.info.hintCheck = hinweise;
    mirthost::VerarbeitungsOptionen optionen;
    mirthost::ErgebnisListe ergebnisse;
    std::ostringstream a;
    int code = dienst->readDaten(&auftrag);
    if (code == 0) {
        code = dienst->process(&auftrag, &optionen, &ergebnisse);
        if (code == 0 || code == 610001002 || code == 610001003) a << "write " << dienst->writeDaten(&auftrag) << '\n';
    }
    a << "code " << code << '\n';
    mirt_test::host_threads::schreibeAntwort(a, ergebnisse, auftrag);
    auftrag.releaseNutzdaten();
    return a.str();
}

int durchlaeufe() {
    const char* n = std::getenv("MIRT_THREAD_RUNS");
    return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : 16;
}

TEST(ParallelePruefung, AchtThreadsGebenDieErgebnisseEinesThreads) {
    mirthost::XmlPlatform xml;
    mirthost::Environment& env = mirthost::Environment::instance();
    env.reset();
    env.install();
    // The threads' log lines are many; the host keeps none of them.
    env.logger().setKeepFrom(mirthost::HostLogger::kKeepNone);
    const mirthost::LoadedPlugin plugin(PLUGIN_PATH);
    ASSERT_TRUE(plugin.initialized());

    const mirt_test::q35::Lieferungsgenerator generator;
    struct Fall {
        std::string lieferung;
        bool hinweise;
    };
    std::vector<Fall> faelle = {
        {beispiel("ubar_2022_einzelunternehmen.xml"), true},
        {beispiel("ubar_2022_formfehler.xml"), false},
        {beispiel("ubar_2022_mitunternehmer.xml"), true},
        {beispiel("ubar_2022_weingut.xml"), true},
        {beispiel("ubar_2022_weingut_fehler.xml"), false},
        {generator.lieferung({2, 3, 0}), true},
        {generator.lieferung({5, 1, 0}), false},
        {generator.lieferung({1, 2, 300}), true},
    };
    ASSERT_EQ(faelle.size(), 8u);
    std::vector<std::string> erwartet;
    for (const Fall& f : faelle) erwartet.push_back(pruefe(plugin, f.lieferung, f.hinweise));
    // The cases differ and the single runs repeat themselves.
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        EXPECT_NE(erwartet[i].find("code "), std::string::npos) << erwartet[i];
        EXPECT_EQ(pruefe(plugin, faelle[i].lieferung, faelle[i].hinweise), erwartet[i]) << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(erwartet[i], erwartet[j]) << i << ' ' << j;
    }

    const int runs = durchlaeufe();
    std::vector<int> abweichungen(faelle.size(), 0);
    std::atomic<bool> los{false};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < faelle.size(); ++t) {
        threads.emplace_back([&, t] {
            while (!los.load()) std::this_thread::yield();
            for (int r = 0; r < runs; ++r)
                if (pruefe(plugin, faelle[t].lieferung, faelle[t].hinweise) != erwartet[t]) ++abweichungen[t];
        });
    }
    los = true;
    for (std::thread& t : threads) t.join();
    for (std::size_t t = 0; t < faelle.size(); ++t) EXPECT_EQ(abweichungen[t], 0) << "thread " << t;
    env.reset();
}

}  // namespace
