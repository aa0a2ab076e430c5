// SimpleDate, SimpleTime and MirtDate.

#include "util/MirtDate.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/cast.hpp>
#include <cstdlib>
#include <ctime>
#include <string>

namespace mirt::util {
namespace {

#include "OracleVectors.inc"

// Builds a date from raw field values. The setters do not normalise, so callers can pass an hour
// of 24 or 1234 milliseconds. All seven fields are set because a default-constructed MirtDate
// holds the current time.
MirtDate makeDate(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    MirtDate d;
    d.setYear(year);
    d.setMonth(month);
    d.setDay(day);
    d.setHour(hour);
    d.setMinute(minute);
    d.setSecond(second);
    d.setMillisecond(millisecond);
    return d;
}

void expectDate(const SimpleDate& d, int year, int month, int day) {
    EXPECT_EQ(d.getYear(), year);
    EXPECT_EQ(d.getMonth(), month);
    EXPECT_EQ(d.getDay(), day);
}

void expectTime(const SimpleTime& t, int hour, int minute, int second, int millisecond) {
    EXPECT_EQ(t.getHour(), hour);
    EXPECT_EQ(t.getMinute(), minute);
    EXPECT_EQ(t.getSecond(), second);
    EXPECT_EQ(t.getMillisecond(), millisecond);
}

TEST(SimpleDate, LeapYearsAndMonths) {
    for (int y : {2000, 2024, 4, 400}) {
        EXPECT_TRUE(SimpleDate::isLeapYear(y)) << y;
    }
    // 1900 and 100 are centuries not divisible by 400. Years 0 and -4 count as common years here
    // although 4 divides them.
    for (int y : {1900, 2023, 0, -4, 100}) {
        EXPECT_FALSE(SimpleDate::isLeapYear(y)) << y;
    }
    // Months outside 1 to 12 are accepted: 0 gives 0 days like January, and 13 or 40 give the
    // whole year, 365 or 366. For March the leap day makes the difference, 31 + 29 = 60 against 31
    // + 28 = 59.
    EXPECT_EQ(SimpleDate::daysBeforeMonth(1, 2024), 0);
    EXPECT_EQ(SimpleDate::daysBeforeMonth(0, 2024), 0);
    EXPECT_EQ(SimpleDate::daysBeforeMonth(3, 2024), 60);
    EXPECT_EQ(SimpleDate::daysBeforeMonth(3, 2023), 59);
    EXPECT_EQ(SimpleDate::daysBeforeMonth(13, 2023), 365);
    EXPECT_EQ(SimpleDate::daysBeforeMonth(40, 2024), 366);
    EXPECT_EQ(SimpleDate(2024, 12, 31).dayOfYear(), 366);
    EXPECT_EQ(SimpleDate(2023, 3, 1).dayOfYear(), 60);
}

TEST(SimpleDate, DayNumbersAgreeWithPythonOrdinals) {
    for (const OrdinalVector& v : kOrdinalVectors) {
        SCOPED_TRACE(std::to_string(v.year) + "-" + std::to_string(v.month) + "-" + std::to_string(v.day));
        EXPECT_EQ(SimpleDate::dayNumberOf(v.year, v.month, v.day), v.ordinal);
        EXPECT_EQ(SimpleDate(v.year, v.month, v.day).toMilliseconds(), v.ordinal * kMillisecondsPerDay);
        SimpleDate back(0, 0, 0);
        // The last millisecond of a day must still give that day and not be rounded up to the
        // next.
        back.setFromMilliseconds(v.ordinal * kMillisecondsPerDay + kMillisecondsPerDay - 1);
        expectDate(back, v.year, v.month, v.day);
    }
}

TEST(SimpleDate, EveryDayOfYears1To9999ConvertsBack) {
    // The test keeps a calendar of its own, which starts at 1.1.1 as day 1 and advances by
    // daysInMonth. Each day number is compared with it in both directions.
    int year = 1, month = 1, day = 1;
    const int64_t last = SimpleDate::dayNumberOf(9999, 12, 31);
    int64_t mismatches = 0;
    SimpleDate back(0, 0, 0);
    for (int64_t n = 1; n <= last; ++n) {
        back.setFromMilliseconds(n * kMillisecondsPerDay);
        if (back.getYear() != year || back.getMonth() != month || back.getDay() != day ||
            SimpleDate::dayNumberOf(year, month, day) != n) {
            // Only the first four mismatches are printed, so that one fault does not flood the
            // output with millions of lines. All of them are counted.
            if (++mismatches < 5) {
                ADD_FAILURE() << "day " << n << ": expected " << year << "-" << month << "-" << day << ", got "
                              << back.getYear() << "-" << back.getMonth() << "-" << back.getDay();
            }
        }
        if (++day > SimpleDate::daysInMonth(month, year)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // After the last day the walk has stepped on to 1.1.10000. Any other year would mean that the
    // month lengths do not add up to the day numbers.
    EXPECT_EQ(year, 10000);
}

TEST(SimpleDate, YearsBeforeOneConvertBackToTheirDayNumbers) {
    SimpleDate d(0, 0, 0);
    // Here only the way from number to date and back is checked, across the change from year 0 to
    // year 1.
    for (int64_t n = -800; n <= 1; ++n) {
        d.setFromDayNumber(n);
        EXPECT_EQ(d.dayNumber(), n);
    }
    // Day 1 is 1.1.1, yet 31.12.0 has the number -1. For the number 0 between them the loop above
    // asks only for the round trip and names no date.
    d.setFromDayNumber(-1);
    expectDate(d, 0, 12, 31);
}

TEST(SimpleDate, DayArithmetic) {
    SimpleDate d(2024, 2, 28);
    d.addDays(1);
    expectDate(d, 2024, 2, 29);
    expectDate(SimpleDate(2023, 2, 28) + 1, 2023, 3, 1);
    expectDate(SimpleDate(2023, 1, 1) - 1, 2022, 12, 31);
    SimpleDate e(2022, 12, 31);
    // 2023 has 365 days, so 366 days lead from 31.12.2022 past 31.12.2023 to 1.1.2024.
    e += 366;
    expectDate(e, 2024, 1, 1);
    e -= 365;
    expectDate(e, 2023, 1, 1);
    // Subtracting a negative count adds: 31 days after 1.1.2023 is 1.2.2023.
    e.subtractDays(-31);
    expectDate(e, 2023, 2, 1);
}

TEST(SimpleDate, CalendarDurations) {
    struct Case {
        SimpleDate start;
        int years, months, days;
        SimpleDate result;
    };
    // Years and months are applied first, then the day is cut to the length of the month reached,
    // and the days are added last. So 31.1.2023 plus one month and one day goes through 28.2. to
    // 1.3.2023. Months may exceed 12 or be negative: 25 months back from 15.1.2023 is 15.12.2020.
    const Case added[] = {
        {{2023, 1, 31}, 0, 1, 0, {2023, 2, 28}},    {{2024, 1, 31}, 0, 1, 0, {2024, 2, 29}},
        {{2024, 2, 29}, 1, 0, 0, {2025, 2, 28}},    {{2023, 1, 31}, 0, 13, 0, {2024, 2, 29}},
        {{2022, 12, 31}, 0, 0, 1, {2023, 1, 1}},    {{2023, 3, 31}, 0, -1, 0, {2023, 2, 28}},
        {{2023, 1, 15}, 0, -25, 0, {2020, 12, 15}}, {{2023, 1, 31}, 0, 1, 1, {2023, 3, 1}},
    };
    for (const Case& c : added) {
        SimpleDate d = c.start;
        d.add(c.years, c.months, c.days);
        EXPECT_EQ(d.dayNumber(), c.result.dayNumber()) << d.format("%d.%m.%Y");
        SimpleDate s = c.start;
        // Subtracting the negated amounts must end on the same day as adding them.
        s.subtract(-c.years, -c.months, -c.days);
        EXPECT_EQ(s.dayNumber(), c.result.dayNumber()) << s.format("%d.%m.%Y");
    }
    // The operators with another date use its parts as a duration.
    expectDate(SimpleDate(2023, 1, 31) + SimpleDate(0, 1, 0), 2023, 2, 28);
    // One year and one month back gives 28.2.2022, and then one day back gives the 27th. Taking
    // the day off first would end on 28.2.2022.
    expectDate(SimpleDate(2023, 3, 31) - SimpleDate(1, 1, 1), 2022, 2, 27);
}

TEST(SimpleDate, Comparison) {
    EXPECT_TRUE(SimpleDate(2022, 12, 31) < SimpleDate(2023, 1, 1));
    EXPECT_TRUE(SimpleDate(2023, 1, 1) >= SimpleDate(2023, 1, 1));
    // Out-of-range fields compare by their day numbers.
    EXPECT_TRUE(SimpleDate(2023, 1, 32) == SimpleDate(2023, 2, 1));
    EXPECT_TRUE(SimpleDate(2023, 1, 32) != SimpleDate(2023, 1, 31));
}

TEST(SimpleDate, FromString) {
    SimpleDate d(0, 0, 0);
    d.fromString("31.12.2022");
    expectDate(d, 2022, 12, 31);
    d.fromString("1.2.-44");
    expectDate(d, -44, 2, 1);
    for (const char* bad : {"31.12", "x.12.2022", "31.12.20 22", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(d.fromString(bad), boost::bad_lexical_cast);
        // The date read last is still there after the exception, so a text like "31.12" must not
        // leave its day or month behind.
        expectDate(d, -44, 2, 1);
    }
}

TEST(SimpleTime, SecondsAndMilliseconds) {
    // A part outside its range counts as 0 and is not carried over: minute 75 drops out, leaving
    // 10 * 3600 + 30 = 36030. In the same way hour 24 leaves 62 seconds, and hour -1 with second
    // 60 leaves only the one minute.
    EXPECT_EQ(SimpleTime::secondsOf(10, 75, 30), 36030);
    EXPECT_EQ(SimpleTime::secondsOf(24, 1, 2), 62);
    EXPECT_EQ(SimpleTime::secondsOf(-1, 1, 60), 60);
    EXPECT_EQ(SimpleTime::secondsOf(23, 59, 59), 86399);
    EXPECT_EQ(SimpleTime::millisecondsOf(1, 0, 0, 5), 3600005);
    EXPECT_EQ(SimpleTime(1, 2, 3, 4).toSeconds(), 3723);

    SimpleTime t(0, 0, 0, 0);
    t.setFromMilliseconds(86399999);
    expectTime(t, 23, 59, 59, 999);
    // A full day or more does not wrap with a carry here, and a negative value does not count
    // backwards. Both give midnight.
    t.setFromMilliseconds(86400000);
    expectTime(t, 0, 0, 0, 0);
    // Sets a time other than midnight first, so that the effect of -1 can be seen.
    t.setFromMilliseconds(5);
    t.setFromMilliseconds(-1);
    expectTime(t, 0, 0, 0, 0);
    t.setFromSeconds(3723);
    expectTime(t, 1, 2, 3, 0);
}

TEST(SimpleTime, ArithmeticWithDayCarry) {
    SimpleTime t(23, 30, 0, 0);
    // The return value is the number of days passed over, which the time itself cannot hold: 23:30
    // plus one hour is 0:30 on the next day.
    EXPECT_EQ(t.add(1, 0, 0, 0), 1);
    expectTime(t, 0, 30, 0, 0);
    SimpleTime u(1, 0, 0, 0);
    EXPECT_EQ(u.subtract(2, 0, 0, 0), -1);
    expectTime(u, 23, 0, 0, 0);
    SimpleTime v(12, 0, 0, 0);
    // Unlike in secondsOf, large amounts count in full. 12:00:00 plus 23:59:59 passes midnight
    // once, and the 86400000 milliseconds add another whole day, so the carry is 2.
    EXPECT_EQ(v.add(23, 59, 59, 1000 * 3600 * 24), 2);
    expectTime(v, 11, 59, 59, 0);
    EXPECT_EQ(v.subtract(0, 0, 0, 0), 0);
    // Two days and one millisecond back from 11:59:59.000 gives 11:59:58.999 and a carry of -2.
    EXPECT_EQ(v.subtract(0, 0, 0, 2 * 86400000 + 1), -2);
    expectTime(v, 11, 59, 58, 999);

    // The operators drop the carry.
    expectTime(SimpleTime(23, 0, 0, 0) + SimpleTime(2, 0, 0, 0), 1, 0, 0, 0);
    expectTime(SimpleTime(1, 0, 0, 0) - SimpleTime(2, 0, 0, 0), 23, 0, 0, 0);
    EXPECT_TRUE(SimpleTime(1, 0, 0, 0) < SimpleTime(1, 0, 0, 1));
    // Comparison uses the same rule as secondsOf, where minute 75 counts as 0.
    EXPECT_TRUE(SimpleTime(10, 75, 30, 0) == SimpleTime(10, 0, 30, 0));
}

TEST(SimpleTime, FromString) {
    // Starts with 9 milliseconds to show that reading a text sets them to 0.
    SimpleTime t(0, 0, 0, 9);
    t.fromString("23:59:58");
    expectTime(t, 23, 59, 58, 0);
    t.fromString("7:05:09");
    expectTime(t, 7, 5, 9, 0);
    // The hour is read from the first two characters of what is left.
    t.fromString("123:45:06");
    expectTime(t, 12, 45, 6, 0);
    for (const char* bad : {"10:20", "a:b:c", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(t.fromString(bad), boost::bad_lexical_cast);
        // As with the date, a text that fails leaves the former time in place.
        expectTime(t, 12, 45, 6, 0);
    }
}

TEST(MirtDate, TextConstructor) {
    const MirtDate a("31.12.2022 23:59:58");
    expectDate(a, 2022, 12, 31);
    expectTime(a, 23, 59, 58, 0);
    // Without a time in the text the clock stands at midnight and not at the current time.
    const MirtDate b("1.3.2023");
    expectDate(b, 2023, 3, 1);
    expectTime(b, 0, 0, 0, 0);
    EXPECT_THROW(MirtDate("31.12.2022 nonsense"), boost::bad_lexical_cast);
}

TEST(MirtDate, ParseAndFormat) {
    // Each field starts with a value different from the expected one, so a field that parse leaves
    // alone would show.
    MirtDate d = makeDate(1999, 1, 2, 3, 4, 5, 6);
    // The digits are year, month, day, hour, minute and second without separators. Milliseconds
    // are not in the text and become 0.
    ASSERT_TRUE(d.parse("20221231235958"));
    expectDate(d, 2022, 12, 31);
    expectTime(d, 23, 59, 58, 0);
    EXPECT_EQ(d.format("%d.%m.%Y"), "31.12.2022");
    EXPECT_EQ(d.format("%H:%M:%S"), "23:59:58");

    // Nothing to read: false and unchanged.
    EXPECT_FALSE(d.parse(""));
    expectDate(d, 2022, 12, 31);
    EXPECT_FALSE(d.parse("   "));
    expectTime(d, 23, 59, 58, 0);

    // Parts missing at the end become 0, even the month and the day, so the result need not be a
    // calendar date.
    ASSERT_TRUE(d.parse("2022"));
    expectDate(d, 2022, 0, 0);
    expectTime(d, 0, 0, 0, 0);
    // A text that reads no number is still taken: all parts become 0.
    d = makeDate(1999, 1, 2, 3, 4, 5, 6);
    ASSERT_TRUE(d.parse("abc"));
    expectDate(d, 0, 0, 0);
    expectTime(d, 0, 0, 0, 0);
    ASSERT_TRUE(d.parse("202212"));
    expectDate(d, 2022, 12, 0);
}

TEST(MirtDate, Placeholders) {
    const MirtDate d = makeDate(2022, 12, 31, 23, 59, 58, 7);
    struct Case {
        const char* pattern;
        const char* text;
    };
    // Several letters differ from strftime: %e is the month without a leading zero, %F and %D are
    // day-first dates with dots, and %X is the milliseconds in at least three digits. An unknown
    // placeholder and a single % at the end stay as they are.
    const Case cases[] = {
        {"%H", "23"},
        {"%I", "11"},
        {"%M", "59"},
        {"%p", "pm"},
        {"%r", "11:59:58 pm"},
        {"%R", "23:59"},
        {"%S", "58"},
        {"%T", "23:59:58"},
        {"%X", "007"},
        {"%C", "20"},
        {"%d", "31"},
        {"%D", "31.12.22"},
        {"%e", "12"},
        {"%F", "31.12.2022"},
        {"%m", "12"},
        {"%y", "22"},
        {"%Y", "2022"},
        {"%C%y", "2022"},
        {"%c", "23:59:58 31.12.2022"},
        {"%d.%m.%Y %H:%M:%S,%X", "31.12.2022 23:59:58,007"},
        {"100% %q %", "100% %q %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.format(c.pattern), c.text) << c.pattern;
    }
    // The two parts alone know only their own placeholders.
    EXPECT_EQ(static_cast<const SimpleTime&>(d).format("%T %F %c"), "23:59:58 %F %c");
    EXPECT_EQ(static_cast<const SimpleDate&>(d).format("%T %F %c"), "%T 31.12.2022 %c");

    // On the twelve-hour clock hour 0 is 12 am and hour 12 is 12 pm; 13 becomes 01 with two
    // digits.
    EXPECT_EQ(makeDate(2023, 3, 5, 0, 5, 9, 0).format("%e %I %p %r"), "3 12 am 12:05:09 am");
    EXPECT_EQ(makeDate(2023, 3, 5, 12, 0, 0, 0).format("%I %p"), "12 pm");
    EXPECT_EQ(makeDate(2023, 3, 5, 11, 0, 0, 0).format("%I %p"), "11 am");
    EXPECT_EQ(makeDate(2023, 3, 5, 13, 0, 0, 0).format("%I %p"), "01 pm");
    // Negative and wide numbers: a '-' in front, nothing cut.
    EXPECT_EQ(makeDate(-44, 3, 15, 0, 0, 0, 0).format("%Y|%y|%C|%D"), "-0044|-44|00|15.03.-44");
    EXPECT_EQ(makeDate(12345, 3, 15, 0, 0, 0, 1234).format("%Y %C %y %X"), "12345 123 45 1234");
}

TEST(MirtDate, AddAndSubtract) {
    MirtDate d = makeDate(2023, 1, 31, 10, 0, 0, 0);
    // The arguments run from years down to milliseconds. The day is cut to the end of February as
    // in SimpleDate.
    d.add(0, 1, 0, 0, 0, 0, 0);
    expectDate(d, 2023, 2, 28);
    MirtDate e = makeDate(2022, 12, 31, 23, 30, 0, 0);
    e.add(0, 0, 0, 1, 0, 0, 0);
    expectDate(e, 2023, 1, 1);
    expectTime(e, 0, 30, 0, 0);
    e.subtract(0, 0, 0, 1, 0, 0, 0);
    expectDate(e, 2022, 12, 31);
    expectTime(e, 23, 30, 0, 0);
    // 23:30 minus 23:31 is 23:59 with a carry of one day. Together with the one day asked for,
    // this leads from the 31st to the 29th.
    e.subtract(0, 0, 1, 23, 31, 0, 0);
    expectDate(e, 2022, 12, 29);
    expectTime(e, 23, 59, 0, 0);

    // A plain number means days and leaves the time of day alone.
    MirtDate f = makeDate(2022, 12, 31, 12, 0, 0, 0) + 1;
    expectDate(f, 2023, 1, 1);
    expectTime(f, 12, 0, 0, 0);
    f -= 2;
    expectDate(f, 2022, 12, 30);
    EXPECT_TRUE(makeDate(2022, 12, 31, 0, 0, 0, 1) > makeDate(2022, 12, 30, 23, 59, 59, 999));
    // Hour 24 counts as 0, while the 86400000 milliseconds count in full and make up exactly one
    // day. If both counted, the right side would be 1.1.2023.
    EXPECT_TRUE(makeDate(2022, 12, 31, 0, 0, 0, 0) == makeDate(2022, 12, 30, 24, 0, 0, 86400000));
}

TEST(MirtDate, Difference) {
    const MirtDate a = makeDate(2023, 1, 2, 1, 0, 0, 500);
    const MirtDate b = makeDate(2022, 12, 31, 23, 59, 58, 0);
    // From 31.12. 23:59:58 one day leads to 1.1. 23:59:58, one hour to 2.1. 00:59:58, and 2.5
    // seconds are left.
    const DateDifference forward = a.difference(b);
    EXPECT_EQ(forward.nonNegative, 1);
    EXPECT_EQ(forward.days, 1);
    EXPECT_EQ(forward.hours, 1);
    EXPECT_EQ(forward.minutes, 0);
    EXPECT_EQ(forward.seconds, 2);
    EXPECT_EQ(forward.milliseconds, 500);
    // The parts are magnitudes and stay positive. Only `nonNegative` tells the direction, and
    // equal dates count as non-negative.
    const DateDifference backward = b.difference(a);
    EXPECT_EQ(backward.nonNegative, 0);
    EXPECT_EQ(backward.days, 1);
    EXPECT_EQ(backward.hours, 1);
    EXPECT_EQ(backward.seconds, 2);
    EXPECT_EQ(backward.milliseconds, 500);
    EXPECT_EQ(a.difference(a).nonNegative, 1);
    EXPECT_EQ(a.difference(a).days, 0);

    // 2^31 days are about 5.88 million years.
    const MirtDate far = makeDate(5900000, 1, 1, 0, 0, 0, 0);
    const MirtDate start = makeDate(1, 1, 1, 0, 0, 0, 0);
    EXPECT_THROW(far.difference(start), boost::numeric::positive_overflow);
    // The magnitude is what gets too large, so the reverse direction also raises the positive
    // overflow and not the negative one.
    EXPECT_THROW(start.difference(far), boost::numeric::positive_overflow);
    // 5.8 million years are about 2.118 billion days, just below the limit of 2^31 - 1.
    EXPECT_EQ(makeDate(5800000, 1, 1, 0, 0, 0, 0).difference(start).days, SimpleDate::dayNumberOf(5800000, 1, 1) - 1);
}

TEST(MirtDate, MillisecondValuesBeyond64BitsRaise) {
    // 300 million years are about 9.47e18 milliseconds, while a signed 64-bit number ends near
    // 9.22e18.
    EXPECT_THROW(SimpleDate(300000000, 1, 1).toMilliseconds(), boost::numeric::positive_overflow);
    EXPECT_THROW(SimpleDate(-300000000, 1, 1).toMilliseconds(), boost::numeric::negative_overflow);
    EXPECT_THROW(makeDate(300000000, 1, 1, 0, 0, 0, 0).difference(makeDate(1, 1, 1, 0, 0, 0, 0)),
                 boost::numeric::bad_numeric_cast);
    SimpleDate d(2022, 12, 31);
    // 2^40 days are about 3 billion years, more than the year field can hold. In the next call the
    // 12 months push the largest year one too far.
    EXPECT_THROW(d.addDays(int64_t{1} << 40), boost::numeric::bad_numeric_cast);
    EXPECT_THROW(d.add(2147483647, 12, 0), boost::numeric::bad_numeric_cast);
    // Neither failed call may have changed part of the date.
    expectDate(d, 2022, 12, 31);
    // The largest representable years still convert.
    d.setFromDayNumber(SimpleDate::dayNumberOf(2147483647, 12, 31));
    expectDate(d, 2147483647, 12, 31);
    // One day after the last representable one would need the year 2147483648.
    EXPECT_THROW(d.setFromDayNumber(SimpleDate::dayNumberOf(2147483647, 12, 31) + 1),
                 boost::numeric::positive_overflow);
}

TEST(MirtDate, ClockAgreesWithTheSystem) {
    // Brings a std::tm to the scale of toMilliseconds. tm_year counts from 1900 and tm_mon from 0,
    // hence the two corrections; a tm has no milliseconds.
    const auto toMs = [](const std::tm& tm) {
        return SimpleDate::dayNumberOf(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) * kMillisecondsPerDay +
               SimpleTime::millisecondsOf(tm.tm_hour, tm.tm_min, tm.tm_sec, 0);
    };
    const time_t now = ::time(nullptr);
    std::tm local{};
    ASSERT_NE(::localtime_r(&now, &local), nullptr);
    const int64_t expected = toMs(local);

    const MirtDate date;
    // The clock is read twice, and `expected` has no milliseconds, so the values may differ a
    // little. Two seconds allow for both.
    EXPECT_LE(std::llabs(date.toMilliseconds() - expected), 2000);
    MirtDate later = makeDate(1, 1, 1, 0, 0, 0, 0);
    // Starting from 1.1.1 makes it plain if setNow leaves a field alone.
    later.setNow();
    EXPECT_LE(std::llabs(later.toMilliseconds() - expected), 2000);
    const SimpleDate today;
    // Midnight may pass between the two readings, so one day of difference is allowed.
    EXPECT_LE(std::llabs(today.dayNumber() - expected / kMillisecondsPerDay), 1);
    const SimpleTime time;
    // The current millisecond cannot be predicted, so only its range is checked.
    EXPECT_GE(time.getMillisecond(), 0);
    EXPECT_LT(time.getMillisecond(), 1000);
    std::tm fromLocalNow{};
    localNow(fromLocalNow);
    EXPECT_LE(std::llabs(toMs(fromLocalNow) - expected), 2000);
    EXPECT_GE(currentMillisecond(), 0);
    EXPECT_LT(currentMillisecond(), 1000);
}

}  // namespace
}  // namespace mirt::util
