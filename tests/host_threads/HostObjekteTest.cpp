// The stand-in host's objects used from several threads at once, as the
// plug-in uses them when a host checks from several threads: every log line
// and progress report arrives, and the counts of live objects come back to
// where they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "mirthost/Environment.h"
#include "mirthost/Request.h"

namespace {

namespace iface = mirt::plugin2::iface;

TEST(HostObjekte, VonAchtThreadsZugleich) {
    mirthost::Environment& env = mirthost::Environment::instance();
    env.reset();
    env.install();
    constexpr int kThreads = 8;
    constexpr int kJe = 2000;
    const int handles = mirthost::HostHandle::live();
    const int eintraege = mirthost::ErgebnisEintrag::live();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            iface::IHostLogger* logger = iface::getFactory<iface::kFactoryLogger>()();
            for (int i = 0; i < kJe; ++i) {
                mirthost::HostHandle handle;
                std::unique_ptr<iface::IFortschritt> p(iface::getFactory<iface::kFactoryFortschritt>()(&handle));
                p->setFortschritt(t, static_cast<unsigned long long>(i), kJe);
                std::unique_ptr<iface::IFileSystemObject> fs(iface::getFactory<iface::kFactoryFileSystem>()(&handle));
                mirthost::ErgebnisListe liste;
                std::unique_ptr<iface::IErgebnisEintrag> e;
                liste.createEintrag(e);
                logger->log(2, "Zeile " + std::to_string(t) + " " + std::to_string(i));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(env.logger().lines().size(), static_cast<std::size_t>(kThreads * kJe));
    ASSERT_EQ(env.progress().size(), static_cast<std::size_t>(kThreads * kJe));
    // Each thread's reports in its order.
    std::vector<unsigned long long> naechster(kThreads, 0);
    for (const mirthost::ProgressReport& r : env.progress()) {
        ASSERT_GE(r.phase, 0);
        ASSERT_LT(r.phase, kThreads);
        EXPECT_EQ(r.current, naechster[static_cast<std::size_t>(r.phase)]++);
    }
    EXPECT_EQ(env.live().fortschritt, 0);
    EXPECT_EQ(env.live().fileSystem, 0);
    EXPECT_EQ(mirthost::HostHandle::live(), handles);
    EXPECT_EQ(mirthost::ErgebnisEintrag::live(), eintraege);
    env.reset();
}

}  // namespace
