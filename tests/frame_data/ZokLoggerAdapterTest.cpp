// The engine's logger over the host logger, as the payload reading uses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameDataFixtures.h"
#include "comp/mirtzok2/adapters/ZokLoggerAdapter.h"
#include "mirthost/Request.h"

namespace {

using namespace frame_data_test;
using mirt::zok2::ZokLoggerAdapter;

TEST(ZokLoggerAdapterTest, LevelsAndPrefix) {
    mirthost::HostHandle handle;
    resetHost();
    ZokLoggerAdapter logger(&handle);
    logger.trace("t");
    logger.debug("d");
    logger.info("i");
    logger.warn("abc");
    logger.error("e");
    logger.fatal("f");
    EXPECT_EQ(logZeilen(),
              (std::vector<Zeile>{
                  {1, "ZOK  t"}, {1, "ZOK  d"}, {0, "ZOK  i"}, {3, "ZOK  abc"}, {4, "ZOK  e"}, {4, "ZOK  f"}}));
    EXPECT_TRUE(logger.isDebugEnabled());
    EXPECT_TRUE(logger.isWarnEnabled());
    EXPECT_TRUE(logger.isErrorEnabled());
    EXPECT_TRUE(logger.isFatalEnabled());
}

TEST(ZokLoggerAdapterTest, TheRuleTraceFollowsTheSettingReadOnce) {
    mirthost::HostHandle handle;
    struct Fall {
        const char* wert;  // null: absent
        bool erwartet;
    };
    for (const Fall& f : {Fall{nullptr, false}, Fall{"true", true}, Fall{"false", false}, Fall{"vielleicht", false}}) {
        resetHost();
        if (f.wert) mirthost::Environment::instance().settings().set("zok.trace", f.wert);
        ZokLoggerAdapter logger(&handle);
        mirthost::Environment::instance().settings().set("zok.trace", f.erwartet ? "false" : "true");
        EXPECT_EQ(logger.isTraceEnabled(), f.erwartet) << (f.wert ? f.wert : "(absent)");
        EXPECT_EQ(logger.isInfoEnabled(), f.erwartet) << (f.wert ? f.wert : "(absent)");
    }
    resetHost();
}

}  // namespace
