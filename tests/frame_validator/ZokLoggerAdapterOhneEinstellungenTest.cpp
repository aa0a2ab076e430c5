// The engine's logger on a host without settings factory. The factory is
// looked up once per process, so the case runs in a fresh one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "FrameValidatorFixtures.h"
#include "comp/mirtzok2/adapters/ZokLoggerAdapter.h"
#include "mirthost/Request.h"

namespace {

using namespace frame_validator_test;

void pruefe(bool ok, const char* was) {
    if (!ok) {
        std::cerr << "failed: " << was << std::endl;
        std::_Exit(1);
    }
}

TEST(ZokLoggerAdapterOhneEinstellungenTest, MessagesArriveAndTheRuleTraceIsOff) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            mirthost::Environment::instance().withdraw(iface::kFactoryEinstellungen);
            resetHost();
            mirthost::Environment::instance().settings().set("zok.trace", "true");
            mirthost::HostHandle handle;
            mirt::zok2::ZokLoggerAdapter logger(&handle);
            logger.warn("abc");
            logger.info("i");
            pruefe(logZeilen() == std::vector<Zeile>{{3, "ZOK  abc"}, {0, "ZOK  i"}}, "the lines");
            pruefe(!logger.isTraceEnabled() && !logger.isInfoEnabled(), "trace and info off");
            pruefe(
                logger.isDebugEnabled() && logger.isWarnEnabled() && logger.isErrorEnabled() && logger.isFatalEnabled(),
                "the other queries on");
            // A factory registered later is not looked up again.
            mirthost::Environment::instance().install();
            mirt::zok2::ZokLoggerAdapter spaeter(&handle);
            pruefe(!spaeter.isTraceEnabled(), "the factory is looked up once");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
