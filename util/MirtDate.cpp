/*
 * Keeps a calendar date and a time of day as plain fields and calculates with them through day
 * numbers and milliseconds. SimpleTime returns the days that an addition or subtraction carries
 * over, and MirtDate hands them to SimpleDate. SimpleDate moves by months on the fields and by
 * days through a day number in which 1 January of year 1 is 1. Results that do not fit are raised
 * as Boost overflow exceptions. The constructors do not check the fields, so the conversions have
 * to cope with odd values.
 */
#include "util/MirtDate.h"

#include <time.h>

#include <boost/numeric/conversion/cast.hpp>
#include <cstdio>
#include <limits>
#include <mutex>

#include "util/NumberText.h"
#include "util/StringConversion.h"
#include "util/StringUtils.h"

namespace mirt::util {

namespace {

using boost::numeric::negative_overflow;
using boost::numeric::positive_overflow;

constexpr int kMonthLengths[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// Rounds towards minus infinity, where C++ division rounds towards zero: -1 by 4 gives -1, and
// floorMod then gives 3. This keeps remainders in 0 to b - 1 for a positive b, which the steps
// before year 1 and below midnight depend on.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

bool isLeap(int64_t year) { return year >= 1 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The day number of 31 December of the year before `year`.
int64_t daysBeforeYear(int64_t year) {
    // For 2024, y is 2023 and the sum is 738395 + 505 - 20 + 5 = 738885, so 1 January 2024 has the
    // number 738886. Year 1 gives 0.
    const int64_t y = year - 1;
    return 365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400);
}

int64_t checkedMultiply(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) {
        // The wrapped result says nothing about the direction, so it is read from the operands:
        // different signs mean a product too small, equal signs one too large.
        if ((a < 0) != (b < 0)) {
            throw negative_overflow();
        }
        throw positive_overflow();
    }
    return r;
}

int64_t checkedAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) {
        // A sum can overflow only when both terms have the same sign, so looking at one of them is
        // enough.
        if (a < 0) {
            throw negative_overflow();
        }
        throw positive_overflow();
    }
    return r;
}

// The clock, read once: the broken-down local time and the millisecond.
struct ClockReading {
    std::tm local{};
    int millisecond = 0;
};

ClockReading readClock() {
    ClockReading r;
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    const time_t seconds = ts.tv_sec;
    ::localtime_r(&seconds, &r.local);
    r.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    return r;
}

std::string padded(int64_t value, std::size_t width) { return zeroPadNumberText(toString(value), width); }

}  // namespace

// ---- SimpleTime ----

SimpleTime::SimpleTime() : SimpleTime(0, 0, 0, 0) {
    const ClockReading now = readClock();
    setFrom(now.local, now.millisecond);
}

SimpleTime::SimpleTime(int hour, int minute, int second, int millisecond)
    : millisecond_(millisecond), second_(second), minute_(minute), hour_(hour) {}

SimpleTime::~SimpleTime() = default;

void SimpleTime::setFrom(const std::tm& local, int millisecond) {
    hour_ = local.tm_hour;
    minute_ = local.tm_min;
    second_ = local.tm_sec;
    millisecond_ = millisecond;
}

int64_t SimpleTime::secondsOf(int hour, int minute, int second) {
    int64_t s = 0;
    // The unsigned cast makes a negative value huge, so one comparison covers both ends. A field
    // out of range counts as zero without an error: 24:30:00 yields 1800 seconds.
    if (static_cast<unsigned>(hour) <= 23) {
        s += static_cast<int64_t>(hour) * 3600;
    }
    if (static_cast<unsigned>(minute) <= 59) {
        s += static_cast<int64_t>(minute) * 60;
    }
    if (static_cast<unsigned>(second) <= 59) {
        s += second;
    }
    return s;
}

int64_t SimpleTime::millisecondsOf(int hour, int minute, int second, int millisecond) {
    // Unlike the other fields, the milliseconds are added without a range test.
    return secondsOf(hour, minute, second) * 1000 + millisecond;
}

int64_t SimpleTime::toSeconds() const { return secondsOf(hour_, minute_, second_); }

int64_t SimpleTime::toMilliseconds() const { return millisecondsOf(hour_, minute_, second_, millisecond_); }

void SimpleTime::setFromMilliseconds(int64_t ms) {
    // Anything outside a single day becomes midnight, so callers must take whole days off first,
    // as add and subtract do.
    if (ms < 0 || ms >= kMillisecondsPerDay) {
        ms = 0;
    }
    hour_ = static_cast<int>(ms / 3600000);
    ms %= 3600000;
    minute_ = static_cast<int>(ms / 60000);
    ms %= 60000;
    second_ = static_cast<int>(ms / 1000);
    millisecond_ = static_cast<int>(ms % 1000);
}

void SimpleTime::setFromSeconds(int64_t s) { setFromMilliseconds(checkedMultiply(s, 1000)); }

int SimpleTime::add(int hour, int minute, int second, int millisecond) {
    const int64_t total = millisecondsOf(hour, minute, second, millisecond) + toMilliseconds();
    // The whole days go back to the caller as the carry. 23:30 plus 1:00 is 88200000 ms, which
    // leaves 00:30 and a carry of 1.
    const int64_t carry = total / kMillisecondsPerDay;
    setFromMilliseconds(total - carry * kMillisecondsPerDay);
    return static_cast<int>(carry);
}

int SimpleTime::subtract(int hour, int minute, int second, int millisecond) {
    const int64_t diff = toMilliseconds() - millisecondsOf(hour, minute, second, millisecond);
    // Floor arithmetic turns a negative difference into a time on an earlier day: 00:30 minus 1:00
    // is -1800000 ms, which becomes 23:30 with a result of -1.
    setFromMilliseconds(floorMod(diff, kMillisecondsPerDay));
    return static_cast<int>(floorDiv(diff, kMillisecondsPerDay));
}

SimpleTime SimpleTime::operator+(const SimpleTime& o) const {
    SimpleTime copy(*this);
    return copy += o;
}

SimpleTime SimpleTime::operator-(const SimpleTime& o) const {
    SimpleTime copy(*this);
    return copy -= o;
}

SimpleTime& SimpleTime::operator+=(const SimpleTime& o) {
    add(o.hour_, o.minute_, o.second_, o.millisecond_);
    return *this;
}

SimpleTime& SimpleTime::operator-=(const SimpleTime& o) {
    subtract(o.hour_, o.minute_, o.second_, o.millisecond_);
    return *this;
}

void SimpleTime::fromString(const std::string& text) {
    std::string rest = text;
    const std::string secondText = splitLast(rest, ":");
    const std::string minuteText = splitLast(rest, ":");
    // All three numbers are converted before a field is assigned, so an exception from a
    // conversion leaves the time as it was.
    const int second = toInt(secondText);
    const int minute = toInt(minuteText);
    const int hour = toInt(rest.substr(0, 2));
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    millisecond_ = 0;
}

std::string SimpleTime::format(const std::string& pattern) const {
    int hour12 = hour_;
    // On the twelve-hour clock midnight is 12 and 13 is 1. Hour 12 stays as it is, and so does an
    // hour outside 0 to 23.
    if (hour_ == 0) {
        hour12 = 12;
    } else if (hour_ >= 13 && hour_ <= 23) {
        hour12 = hour_ - 12;
    }
    const std::string h = padded(hour_, 2);
    const std::string i = padded(hour12, 2);
    const std::string m = padded(minute_, 2);
    const std::string p = hour_ < 12 ? "am" : "pm";
    const std::string s = padded(second_, 2);
    const std::pair<const char*, std::string> placeholders[] = {
        {"%H", h},
        {"%I", i},
        {"%M", m},
        {"%p", p},
        {"%r", i + ":" + m + ":" + s + " " + p},
        {"%R", h + ":" + m},
        {"%S", s},
        {"%T", h + ":" + m + ":" + s},
        {"%X", padded(millisecond_, 3)},
    };
    std::string out = pattern;
    // Works key by key on the text so far, in the order of the table. The inserted values bring no
    // percent sign, and keys not listed stay in place, which lets MirtDate::format run the date
    // codes afterwards.
    for (const auto& [key, text] : placeholders) {
        out = replaceAll(out, key, text);
    }
    return out;
}

// ---- SimpleDate ----

SimpleDate::SimpleDate() : SimpleDate(0, 0, 0) { setFrom(readClock().local); }

SimpleDate::SimpleDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}

SimpleDate::~SimpleDate() = default;

void SimpleDate::setFrom(const std::tm& local) {
    // std::tm counts years from 1900 and months from 0.
    year_ = local.tm_year + 1900;
    month_ = local.tm_mon + 1;
    day_ = local.tm_mday;
}

bool SimpleDate::isLeapYear(int year) { return isLeap(year); }

int SimpleDate::daysInMonth(int month, int year) {
    // A month outside 1 to 12 has length 0 and never reaches the table.
    return month >= 1 && month <= 12 ? kMonthLengths[isLeap(year) ? 1 : 0][month - 1] : 0;
}

int SimpleDate::daysBeforeMonth(int month, int year) {
    int days = 0;
    // A month above 12 yields the length of the whole year, one below 2 yields 0. March gives 59,
    // or 60 in a leap year.
    for (int m = 1; m < month && m <= 12; ++m) {
        days += kMonthLengths[isLeap(year) ? 1 : 0][m - 1];
    }
    return days;
}

int64_t SimpleDate::dayNumberOf(int year, int month, int day) {
    // The day is simply added, so one past the month's end runs on: 30 February 2023 has the same
    // number as 2 March 2023.
    return daysBeforeYear(year) + daysBeforeMonth(month, year) + day;
}

int64_t SimpleDate::dayNumber() const { return dayNumberOf(year_, month_, day_); }

int SimpleDate::dayOfYear() const { return daysBeforeMonth(month_, year_) + day_; }

// The product limits date arithmetic to roughly 292 million years either side of year 1. An int
// year can lie far beyond that, and then an overflow exception is raised.
int64_t SimpleDate::toMilliseconds() const { return checkedMultiply(dayNumber(), kMillisecondsPerDay); }

void SimpleDate::setFromMilliseconds(int64_t ms) { setFromDayNumber(ms / kMillisecondsPerDay); }

void SimpleDate::setFromDayNumber(int64_t dayNumber) {
    constexpr int64_t kMinYear = std::numeric_limits<int>::min();
    constexpr int64_t kMaxYear = std::numeric_limits<int>::max();
    // These two tests ensure that the year fits an int, and they also keep the multiplication by
    // 400 below within 64 bits. kMaxYear is 64 bits wide so that adding 1 to it cannot overflow.
    if (dayNumber <= daysBeforeYear(kMinYear)) {
        throw negative_overflow();
    }
    if (dayNumber > daysBeforeYear(kMaxYear + 1)) {
        throw positive_overflow();
    }
    // An estimate from the mean year of 146097 / 400 days, then corrected.
    int64_t year = floorDiv((dayNumber - 1) * 400, 146097) + 1;
    while (year > kMinYear && daysBeforeYear(year) >= dayNumber) {
        --year;
    }
    // The estimate can be a year off near the turn of a year. Day 738886 is estimated as 2023, and
    // since 738885 days lie before 2024, this loop moves on to 2024, where the day of the year is
    // 1.
    while (year < kMaxYear && daysBeforeYear(year + 1) < dayNumber) {
        ++year;
    }
    const int y = static_cast<int>(year);
    const int day = static_cast<int>(dayNumber - daysBeforeYear(year));
    // The first month whose cumulative length reaches the day of the year. A
    // year below 1 has no 29 February but the day count of the formula, so its
    // last day number is 32 December (which converts back to the same number).
    int month = 1;
    while (month < 12 && daysBeforeMonth(month + 1, y) < day) {
        ++month;
    }
    // The fields are written only now, after every step that can throw.
    year_ = y;
    month_ = month;
    day_ = day - daysBeforeMonth(month, y);
}

void SimpleDate::addDays(int64_t days) {
    setFromMilliseconds(checkedAdd(toMilliseconds(), checkedMultiply(days, kMillisecondsPerDay)));
}

void SimpleDate::subtractDays(int64_t days) {
    setFromMilliseconds(checkedAdd(toMilliseconds(), checkedMultiply(days, -kMillisecondsPerDay)));
}

void SimpleDate::addCalendar(int64_t years, int64_t months, int64_t days) {
    // Months are counted from 0 so that division and remainder split them cleanly. 31 January 2024
    // plus one month is 24289, which gives year 2024 and remainder 1, so February.
    const int64_t totalMonths = (static_cast<int64_t>(year_) + years) * 12 + (month_ - 1) + months;
    // A separate object takes the result, so the date stays unchanged when the year does not fit
    // an int or addDays throws.
    SimpleDate result(boost::numeric_cast<int>(floorDiv(totalMonths, 12)),
                      static_cast<int>(floorMod(totalMonths, 12)) + 1, day_);
    const int length = daysInMonth(result.month_, result.year_);
    // Shortened before the days are added: 31 January 2024 plus one month and one day goes to 29
    // February and then to 1 March.
    if (result.day_ > length) {
        result.day_ = length;
    }
    result.addDays(days);
    *this = result;
}

void SimpleDate::add(int years, int months, int64_t days) { addCalendar(years, months, days); }

void SimpleDate::subtract(int years, int months, int64_t days) {
    // The smallest 64-bit value has no positive counterpart, so it cannot be negated below. Years
    // and months are widened first and do not have this problem.
    if (days == std::numeric_limits<int64_t>::min()) {
        throw positive_overflow();
    }
    addCalendar(-static_cast<int64_t>(years), -static_cast<int64_t>(months), -days);
}

SimpleDate SimpleDate::operator+(int days) const {
    SimpleDate copy(*this);
    return copy += days;
}

SimpleDate SimpleDate::operator-(int days) const {
    SimpleDate copy(*this);
    return copy -= days;
}

SimpleDate& SimpleDate::operator+=(int days) {
    addDays(days);
    return *this;
}

SimpleDate& SimpleDate::operator-=(int days) {
    subtractDays(days);
    return *this;
}

SimpleDate SimpleDate::operator+(const SimpleDate& o) const {
    SimpleDate copy(*this);
    return copy += o;
}

SimpleDate SimpleDate::operator-(const SimpleDate& o) const {
    SimpleDate copy(*this);
    return copy -= o;
}

SimpleDate& SimpleDate::operator+=(const SimpleDate& o) {
    // The other date's fields serve as amounts of years, months and days, not as a point in time.
    add(o.year_, o.month_, o.day_);
    return *this;
}

SimpleDate& SimpleDate::operator-=(const SimpleDate& o) {
    subtract(o.year_, o.month_, o.day_);
    return *this;
}

void SimpleDate::fromString(const std::string& text) {
    std::string rest = text;
    const std::string dayText = splitFirst(rest, ".");
    const std::string monthText = splitFirst(rest, ".");
    // The order is day, month, year, separated by dots. As with the time, the fields are assigned
    // only after all the conversions.
    const int day = toInt(dayText);
    const int month = toInt(monthText);
    const int year = toInt(rest);
    year_ = year;
    month_ = month;
    day_ = day;
}

std::string SimpleDate::format(const std::string& pattern) const {
    const std::string d = padded(day_, 2);
    const std::string m = padded(month_, 2);
    const std::string y = padded(year_ - 100 * (year_ / 100), 2);
    const std::string yyyy = padded(year_, 4);
    // The day comes first in the combined forms, and %e is the month without padding: for 5 March
    // 2024, %D gives 05.03.24, %F gives 05.03.2024 and %e gives 3.
    const std::pair<const char*, std::string> placeholders[] = {
        {"%C", padded(year_ / 100, 2)},
        {"%d", d},
        {"%D", d + "." + m + "." + y},
        {"%e", toString(month_)},
        {"%F", d + "." + m + "." + yyyy},
        {"%m", m},
        {"%y", y},
        {"%Y", yyyy},
    };
    std::string out = pattern;
    for (const auto& [key, text] : placeholders) {
        out = replaceAll(out, key, text);
    }
    return out;
}

// ---- MirtDate ----

MirtDate::MirtDate() : SimpleDate(0, 0, 0), SimpleTime(0, 0, 0, 0) { setNow(); }

MirtDate::MirtDate(const std::string& text) : SimpleDate(0, 0, 0), SimpleTime(0, 0, 0, 0) {
    std::string datePart, timePart;
    splitAtFirst(" ", text, datePart, timePart);
    SimpleDate::fromString(datePart);
    // A text holding only a date means midnight.
    SimpleTime::fromString(timePart.empty() ? std::string("00:00:00") : timePart);
}

MirtDate::~MirtDate() = default;

void MirtDate::setNow() {
    // One reading serves both halves; two could fall on either side of midnight and pair a date
    // with the wrong day's time.
    const ClockReading now = readClock();
    SimpleDate::setFrom(now.local);
    SimpleTime::setFrom(now.local, now.millisecond);
}

int64_t MirtDate::toMilliseconds() const {
    return checkedAdd(SimpleDate::toMilliseconds(), SimpleTime::toMilliseconds());
}

MirtDate MirtDate::operator+(int days) const {
    MirtDate copy(*this);
    return copy += days;
}

MirtDate MirtDate::operator-(int days) const {
    MirtDate copy(*this);
    return copy -= days;
}

MirtDate& MirtDate::operator+=(int days) {
    addDays(days);
    return *this;
}

MirtDate& MirtDate::operator-=(int days) {
    subtractDays(days);
    return *this;
}

void MirtDate::add(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The time is changed before the date, and the date step can throw. Restoring this copy keeps
    // the two halves together.
    const MirtDate before(*this);
    const int carry = SimpleTime::add(hour, minute, second, millisecond);
    try {
        // Widened before the carry is added, so a day amount at the int limit does not overflow.
        SimpleDate::add(year, month, static_cast<int64_t>(day) + carry);
    } catch (...) {
        *this = before;
        throw;
    }
}

void MirtDate::subtract(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const MirtDate before(*this);
    const int carry = SimpleTime::subtract(hour, minute, second, millisecond);
    try {
        // The carry is zero or negative here when the milliseconds are in range, so subtracting it
        // takes off further days. 1 March 2024 00:30 minus one hour has the carry -1, takes off
        // one day and gives 29 February 23:30.
        SimpleDate::subtract(year, month, static_cast<int64_t>(day) - carry);
    } catch (...) {
        *this = before;
        throw;
    }
}

DateDifference MirtDate::difference(const MirtDate& other) const {
    int64_t d;
    if (__builtin_sub_overflow(toMilliseconds(), other.toMilliseconds(), &d)) {
        // Far beyond what the 32-bit days can hold.
        throw positive_overflow();
    }
    DateDifference result{};
    result.nonNegative = d >= 0 ? 1 : 0;
    // Negated as an unsigned value, because the smallest int64_t has no positive counterpart.
    const uint64_t magnitude = d >= 0 ? static_cast<uint64_t>(d) : 0 - static_cast<uint64_t>(d);
    result.days = boost::numeric_cast<int32_t>(magnitude / kMillisecondsPerDay);
    // Less than a day remains, so it fits 32 bits: 5025007 splits into 1 hour, 23 minutes, 45
    // seconds and 7 milliseconds.
    const int32_t rest = boost::numeric_cast<int32_t>(magnitude % kMillisecondsPerDay);
    result.hours = rest / 3600000;
    result.minutes = rest % 3600000 / 60000;
    result.seconds = rest % 60000 / 1000;
    result.milliseconds = rest % 1000;
    return result;
}

bool MirtDate::parse(const std::string& text) {
    // The zeros remain in every field the text does not reach: "202403" gives year 2024, month 3,
    // day 0 and the time 00:00:00.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Each conversion reads at most four digits, so none can overflow.
    if (std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d", &year, &month, &day, &hour, &minute, &second) == EOF) {
        // Reached for an empty or blank text; the object has not been touched yet.
        return false;
    }
    setYear(year);
    setMonth(month);
    setDay(day);
    setHour(hour);
    setMinute(minute);
    setSecond(second);
    setMillisecond(0);
    return true;
}

std::string MirtDate::format(const std::string& pattern) const {
    const std::string full = SimpleTime::format("%T") + " " + SimpleDate::format("%F");
    // %c is expanded first, into the time followed by the date, then the time codes and last the
    // date codes. Each pass leaves the other's codes alone.
    return SimpleDate::format(SimpleTime::format(replaceAll(pattern, "%c", full)));
}

// ---- The clock ----

void localNow(std::tm& out) {
    const time_t now = ::time(nullptr);
    out = std::tm{};
    ::localtime_r(&now, &out);
}

int currentMillisecond() { return readClock().millisecond; }

void fileTimeToTimeOfDay(uint64_t fileTime, int64_t* seconds, int64_t* microseconds) {
    constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ULL;
    // Hundreds of nanoseconds since 1970, negative before it.
    const int64_t ticks = fileTime >= kUnixEpochAsFileTime ? static_cast<int64_t>(fileTime - kUnixEpochAsFileTime)
                                                           : -static_cast<int64_t>(kUnixEpochAsFileTime - fileTime);
    // Floor division keeps the microseconds in 0 to 999999 before 1970 too: one tick before the
    // epoch gives second -1 and microsecond 999999.
    const int64_t us = floorDiv(ticks, 10);
    if (seconds != nullptr) {
        *seconds = floorDiv(us, 1000000);
    }
    if (microseconds != nullptr) {
        *microseconds = floorMod(us, 1000000);
    }
}

void getTimeOfDay(int64_t* seconds, int64_t* microseconds, int* minutesWest, int* daylightFlag) {
    if (seconds != nullptr || microseconds != nullptr) {
        timespec ts{};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        const uint64_t fileTime = static_cast<uint64_t>(ts.tv_sec) * 10000000ULL +
                                  static_cast<uint64_t>(ts.tv_nsec) / 100 + 116444736000000000ULL;
        fileTimeToTimeOfDay(fileTime, seconds, microseconds);
    }
    if (minutesWest != nullptr || daylightFlag != nullptr) {
        static std::once_flag zoneRead;
        // tzset fills the global zone values read below, so it must run first; the flag limits
        // this call to one per process, also with several threads.
        std::call_once(zoneRead, [] { ::tzset(); });
        // timezone counts seconds west of UTC, so a zone one hour to the east holds -3600 and
        // gives -60.
        if (minutesWest != nullptr) {
            *minutesWest = static_cast<int>(::timezone / 60);
        }
        if (daylightFlag != nullptr) {
            *daylightFlag = ::daylight;
        }
    }
}

}  // namespace mirt::util
