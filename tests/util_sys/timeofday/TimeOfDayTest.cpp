// getTimeOfDay in a process whose zone is set before the first call.
// Arguments: the TZ text, the expected minutes west and daylight flag.

#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "util/MirtDate.h"

namespace {

int expectedMinutesWest = 0;
int expectedDaylight = 0;

TEST(GetTimeOfDay, ZoneAndClock) {
    int minutesWest = 12345;
    int daylight = 12345;
    mirt::util::getTimeOfDay(nullptr, nullptr, &minutesWest, &daylight);
    EXPECT_EQ(minutesWest, expectedMinutesWest);
    EXPECT_EQ(daylight, expectedDaylight);

    timeval before{};
    ::gettimeofday(&before, nullptr);
    int64_t seconds = -1;
    int64_t microseconds = -1;
    mirt::util::getTimeOfDay(&seconds, &microseconds, nullptr, nullptr);
    timeval after{};
    ::gettimeofday(&after, nullptr);
    const int64_t us = seconds * 1000000 + microseconds;
    EXPECT_GE(us, int64_t{before.tv_sec} * 1000000 + before.tv_usec);
    EXPECT_LE(us, int64_t{after.tv_sec} * 1000000 + after.tv_usec);
    EXPECT_GE(microseconds, 0);
    EXPECT_LT(microseconds, 1000000);

    // Either pair may be left out.
    mirt::util::getTimeOfDay(&seconds, nullptr, nullptr, &daylight);
    EXPECT_EQ(daylight, expectedDaylight);
}

TEST(FileTimeToTimeOfDay, EpochAndBefore) {
    int64_t s = -1, us = -1;
    mirt::util::fileTimeToTimeOfDay(116444736000000000ULL, &s, &us);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(us, 0);
    // 2022-12-31 23:59:58.5 UTC.
    mirt::util::fileTimeToTimeOfDay(116444736000000000ULL + 1672531198ULL * 10000000 + 5000000, &s, &us);
    EXPECT_EQ(s, 1672531198);
    EXPECT_EQ(us, 500000);
    // 1.5 microseconds before 1970 is second -1, microsecond 999998.
    mirt::util::fileTimeToTimeOfDay(116444736000000000ULL - 15, &s, &us);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(us, 999998);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else can read the zone.
    if (argc >= 2) {
        ::setenv("TZ", argv[1], 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TZ MINUTES_WEST DAYLIGHT\n", argv[0]);
        return 2;
    }
    expectedMinutesWest = std::atoi(argv[2]);
    expectedDaylight = std::atoi(argv[3]);
    return RUN_ALL_TESTS();
}
