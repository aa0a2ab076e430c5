// Logger access, the trace scope and the boundary guard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "comp/mirtzok2/services/GuardedCall.h"
#include "comp/mirtzok2/services/Logger.h"
#include "mirtapi/plugin2/Factories.h"

namespace {

namespace iface = mirt::plugin2::iface;
using mirt::zok2::getLogger;
using mirt::zok2::guardedCall;
using mirt::zok2::TraceEinstieg;

std::vector<std::pair<int, std::string>> lines() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& l : frame_test::logLines()) out.emplace_back(l.level, l.text);
    return out;
}

TEST(TraceEinstiegTest, EntryAndExitLines) {
    frame_test::resetLog();
    { TraceEinstieg trace(1, "mirt::zok2::readXml"); }
    EXPECT_EQ(lines(), (std::vector<std::pair<int, std::string>>{{1, "{{ Einstieg >>mirt::zok2::readXml<<"},
                                                                 {1, "}} Ausstieg >>mirt::zok2::readXml<<"}}));
}

TEST(TraceEinstiegTest, ExitLineAlsoWhenAnExceptionLeaves) {
    frame_test::resetLog();
    try {
        TraceEinstieg trace(2, "mirt::zok2::readNutzdaten");
        getLogger()->log(3, "innen");
        throw std::runtime_error("raus");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(lines(), (std::vector<std::pair<int, std::string>>{{2, "{{ Einstieg >>mirt::zok2::readNutzdaten<<"},
                                                                 {3, "innen"},
                                                                 {2, "}} Ausstieg >>mirt::zok2::readNutzdaten<<"}}));
}

TEST(GuardedCallTest, ExceptionsBecomeTheFailureAnswerAndOneLine) {
    frame_test::resetLog();
    EXPECT_EQ(guardedCall("Dienst::op", 610001032, [] { return 0; }), 0);
    EXPECT_TRUE(lines().empty());

    EXPECT_EQ(guardedCall("Dienst::op", 610001032, []() -> int { throw std::invalid_argument("kaputt"); }), 610001032);
    EXPECT_FALSE(guardedCall("Dienst::flag", false, []() -> bool { throw 42; }));
    int* none = guardedCall("Dienst::get", static_cast<int*>(nullptr), []() -> int* { throw std::bad_alloc(); });
    EXPECT_EQ(none, nullptr);
    bool ran = false;
    guardedCall("Dienst::set", [&ran] {
        ran = true;
        throw "text";
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(lines(),
              (std::vector<std::pair<int, std::string>>{{4, "Unerwarteter Fehler in Dienst::op: kaputt"},
                                                        {4, "Unbekannter Fehler in Dienst::flag"},
                                                        {4, "Unerwarteter Fehler in Dienst::get: std::bad_alloc"},
                                                        {4, "Unbekannter Fehler in Dienst::set"}}));
}

// The factory cache is process-wide: these cases run in fresh processes.
class LoggerCacheTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

struct CountingLogger : iface::IHostLogger {
    void log(int, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};
CountingLogger gLogger;
int gCallsA = 0, gCallsB = 0;
iface::IHostLogger* factoryA() {
    ++gCallsA;
    return &gLogger;
}
iface::IHostLogger* factoryB() {
    ++gCallsB;
    return &gLogger;
}
iface::IHostLogger* factoryNull() { return nullptr; }

void check(bool ok, const char* what) {
    if (!ok) {
        std::cerr << "failed: " << what << std::endl;
        std::_Exit(1);
    }
}

TEST_F(LoggerCacheTest, FactoryLookedUpOnceAndCalledEveryTime) {
    EXPECT_EXIT(
        {
            iface::registerFactory<iface::kFactoryLogger>(&factoryA);
            getLogger()->log(2, "eins");
            getLogger()->log(2, "zwei");
            check(gCallsA == 2, "two calls of the factory");
            iface::registerFactory<iface::kFactoryLogger>(&factoryB);
            getLogger()->log(2, "drei");
            check(gCallsA == 3 && gCallsB == 0, "the factory found first stays");
            check(gLogger.texts == std::vector<std::string>{"eins", "zwei", "drei"}, "the lines");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LoggerCacheTest, WithoutFactoryLinesAreDiscarded) {
    EXPECT_EXIT(
        {
            iface::registerFactoryFunc(iface::kFactoryLogger, nullptr);
            check(getLogger() != nullptr, "a logger without factory");
            getLogger()->log(4, "weg");
            { TraceEinstieg trace(0, "mirt::ubar_q35::UBAR_Q35_Vorbereitung::evaluate"); }
            check(guardedCall("op", 1, []() -> int { throw std::runtime_error("x"); }) == 1, "guarded");
            iface::registerFactory<iface::kFactoryLogger>(&factoryA);
            getLogger()->log(4, "auch weg");
            check(gCallsA == 0, "no lookup after the first");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LoggerCacheTest, NullLoggerFromTheFactoryIsReplaced) {
    EXPECT_EXIT(
        {
            iface::registerFactory<iface::kFactoryLogger>(&factoryNull);
            check(getLogger() != nullptr, "never null");
            getLogger()->log(1, "weg");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
