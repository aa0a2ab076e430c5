#pragma once
// Calendar types: a day of the proleptic Gregorian calendar (SimpleDate), a
// time of day with milliseconds (SimpleTime) and both together (MirtDate),
// with the local clock, day and millisecond arithmetic, comparison, reading
// from texts and writing through strftime-like placeholders.
//
// The setters store whatever they are given; no type checks its fields.
// Day numbers count 1 January of year 1 as day 1; a date's millisecond value
// is its day number times 86400000. All arithmetic is done in 64 bits; a
// millisecond value beyond 64 bits raises boost::numeric::bad_numeric_cast
// (its overflow classes).

#include <cstdint>
#include <ctime>
#include <string>

namespace mirt::util {

inline constexpr int64_t kMillisecondsPerDay = 86400000;

class SimpleTime {
public:
    // The current local time.
    SimpleTime();
    SimpleTime(int hour, int minute, int second, int millisecond);
    virtual ~SimpleTime();
    SimpleTime(const SimpleTime&) = default;
    SimpleTime& operator=(const SimpleTime&) = default;

    int getHour() const { return hour_; }
    int getMinute() const { return minute_; }
    int getSecond() const { return second_; }
    int getMillisecond() const { return millisecond_; }
    void setHour(int hour) { hour_ = hour; }
    void setMinute(int minute) { minute_ = minute; }
    void setSecond(int second) { second_ = second; }
    void setMillisecond(int millisecond) { millisecond_ = millisecond; }

    // Seconds of the day; a second above 59, a minute above 59 and an hour
    // above 23 (negative ones too) add nothing: 10:75:30 is 36030.
    static int64_t secondsOf(int hour, int minute, int second);
    // secondsOf(...) * 1000 + millisecond.
    static int64_t millisecondsOf(int hour, int minute, int second, int millisecond);
    int64_t toSeconds() const;
    int64_t toMilliseconds() const;

    // A value in [0, 86400000) is split into the four parts; any other value
    // sets all four to 0.
    void setFromMilliseconds(int64_t ms);
    // setFromMilliseconds(s * 1000).
    void setFromSeconds(int64_t s);

    // Adds the duration; the time wraps within the day and the number of
    // whole days passed (total / 86400000, truncated) is returned.
    int add(int hour, int minute, int second, int millisecond);
    // Takes the duration off; the time wraps within the day and the carry is
    // rounded down: -1 when midnight is passed backwards.
    int subtract(int hour, int minute, int second, int millisecond);

    bool operator==(const SimpleTime& o) const { return toMilliseconds() == o.toMilliseconds(); }
    bool operator!=(const SimpleTime& o) const { return toMilliseconds() != o.toMilliseconds(); }
    bool operator<(const SimpleTime& o) const { return toMilliseconds() < o.toMilliseconds(); }
    bool operator<=(const SimpleTime& o) const { return toMilliseconds() <= o.toMilliseconds(); }
    bool operator>(const SimpleTime& o) const { return toMilliseconds() > o.toMilliseconds(); }
    bool operator>=(const SimpleTime& o) const { return toMilliseconds() >= o.toMilliseconds(); }
    // add/subtract of the other's four parts; the day carry is dropped.
    SimpleTime operator+(const SimpleTime& o) const;
    SimpleTime operator-(const SimpleTime& o) const;
    SimpleTime& operator+=(const SimpleTime& o);
    SimpleTime& operator-=(const SimpleTime& o);

    // "H:M:S": the second after the last ':', the minute before it, the hour
    // from the first two characters of the rest; each read by toInt (which
    // raises boost::bad_lexical_cast for a part that is no integer). The
    // millisecond becomes 0.
    void fromString(const std::string& text);

    // Replaces, in this order and at every occurrence: %H hour (2 digits),
    // %I hour on the 12-hour clock, %M minute, %p "am"/"pm", %r "%I:%M:%S %p",
    // %R "%H:%M", %S second, %T "%H:%M:%S", %X millisecond (3 digits).
    std::string format(const std::string& pattern) const;

protected:
    // Sets the four parts from a broken-down local time and a millisecond.
    void setFrom(const std::tm& local, int millisecond);

private:
    int millisecond_;
    int second_;
    int minute_;
    int hour_;
};

class SimpleDate {
public:
    // Today's local date.
    SimpleDate();
    SimpleDate(int year, int month, int day);
    virtual ~SimpleDate();
    SimpleDate(const SimpleDate&) = default;
    SimpleDate& operator=(const SimpleDate&) = default;

    int getYear() const { return year_; }
    int getMonth() const { return month_; }
    int getDay() const { return day_; }
    void setYear(int year) { year_ = year; }
    void setMonth(int month) { month_ = month; }
    void setDay(int day) { day_ = day; }

    // Divisible by 4 and either not by 100 or by 400; a year below 1 never is.
    static bool isLeapYear(int year);
    // Days in the month (1..12) of the year; 0 for any other month.
    static int daysInMonth(int month, int year);
    // The days of the months before `month` (0 below 2; months beyond 12
    // count the whole year).
    static int daysBeforeMonth(int month, int year);
    static int64_t dayNumberOf(int year, int month, int day);
    int64_t dayNumber() const;
    int dayOfYear() const;
    // dayNumber() * 86400000.
    int64_t toMilliseconds() const;
    // The date of day number ms / 86400000 (truncated); every day number
    // converts back to itself.
    void setFromMilliseconds(int64_t ms);
    void setFromDayNumber(int64_t dayNumber);

    void addDays(int64_t days);
    void subtractDays(int64_t days);
    // A calendar duration: the months and years are added to the month and
    // year (months beyond 12 carry into the year), the day is cut to the
    // length of the resulting month, then the days are added.
    // 31 January 2023 plus one month is 28 February 2023.
    void add(int years, int months, int64_t days);
    // add(-years, -months, -days).
    void subtract(int years, int months, int64_t days);

    bool operator==(const SimpleDate& o) const { return toMilliseconds() == o.toMilliseconds(); }
    bool operator!=(const SimpleDate& o) const { return toMilliseconds() != o.toMilliseconds(); }
    bool operator<(const SimpleDate& o) const { return toMilliseconds() < o.toMilliseconds(); }
    bool operator<=(const SimpleDate& o) const { return toMilliseconds() <= o.toMilliseconds(); }
    bool operator>(const SimpleDate& o) const { return toMilliseconds() > o.toMilliseconds(); }
    bool operator>=(const SimpleDate& o) const { return toMilliseconds() >= o.toMilliseconds(); }
    SimpleDate operator+(int days) const;
    SimpleDate operator-(int days) const;
    SimpleDate& operator+=(int days);
    SimpleDate& operator-=(int days);
    // add/subtract of the other's year, month and day.
    SimpleDate operator+(const SimpleDate& o) const;
    SimpleDate operator-(const SimpleDate& o) const;
    SimpleDate& operator+=(const SimpleDate& o);
    SimpleDate& operator-=(const SimpleDate& o);

    // "D.M.Y": the day before the first '.', the month up to the second, the
    // rest the year; each read by toInt (boost::bad_lexical_cast otherwise).
    void fromString(const std::string& text);

    // Replaces, in this order and at every occurrence: %C century (2 digits),
    // %d day, %D "%d.%m.%y", %e month without a leading zero, %F "%d.%m.%Y",
    // %m month, %y year within the century, %Y year (4 digits). Numbers are
    // filled with zeros, a '-' in front of negative ones; wider ones are not cut.
    std::string format(const std::string& pattern) const;

protected:
    void setFrom(const std::tm& local);

private:
    void addCalendar(int64_t years, int64_t months, int64_t days);

    int year_;
    int month_;
    int day_;
};

// The result of MirtDate::difference.
struct DateDifference {
    int32_t nonNegative;  // 1 when the first operand is not earlier than the second
    int32_t days;
    int32_t hours;
    int32_t seconds;
    int32_t minutes;
    int32_t milliseconds;
};

class MirtDate : public SimpleDate, public SimpleTime {
public:
    // The current local date and time, from one reading of the clock.
    MirtDate();
    MirtDate(const MirtDate&) = default;
    MirtDate& operator=(const MirtDate&) = default;
    // "D.M.Y H:M:S": split at the first blank; "00:00:00" when there is no time.
    explicit MirtDate(const std::string& text);
    ~MirtDate() override;

    // Reads the clock again into both parts.
    void setNow();

    // The date's millisecond value plus the time's.
    int64_t toMilliseconds() const;

    bool operator==(const MirtDate& o) const { return toMilliseconds() == o.toMilliseconds(); }
    bool operator!=(const MirtDate& o) const { return toMilliseconds() != o.toMilliseconds(); }
    bool operator<(const MirtDate& o) const { return toMilliseconds() < o.toMilliseconds(); }
    bool operator<=(const MirtDate& o) const { return toMilliseconds() <= o.toMilliseconds(); }
    bool operator>(const MirtDate& o) const { return toMilliseconds() > o.toMilliseconds(); }
    bool operator>=(const MirtDate& o) const { return toMilliseconds() >= o.toMilliseconds(); }
    // Days added to or taken from the date; the time stays.
    MirtDate operator+(int days) const;
    MirtDate operator-(int days) const;
    MirtDate& operator+=(int days);
    MirtDate& operator-=(int days);

    // The time's add gives a day carry that joins the days of the date's add.
    void add(int year, int month, int day, int hour, int minute, int second, int millisecond);
    void subtract(int year, int month, int day, int hour, int minute, int second, int millisecond);

    // This value less the other; the parts must fit 32 bits
    // (boost::numeric::bad_numeric_cast otherwise).
    DateDifference difference(const MirtDate& other) const;

    // sscanf with "%4d%2d%2d%2d%2d%2d" into year, month, day, hour, minute and
    // second, each preset to 0; the millisecond becomes 0. False, and nothing
    // changed, only when sscanf finds no input at all (an empty text); any
    // other text is taken as far as it reads ("abc" gives 0.0.0 00:00:00).
    bool parse(const std::string& text);

    // %c ("%T %F") first, then the time placeholders, then the date ones.
    std::string format(const std::string& pattern) const;
};

// ---- The clock ----

// The current local time, broken down (time and localtime_r).
void localNow(std::tm& out);
// The millisecond of the current second.
int currentMillisecond();
// Seconds and microseconds since 1 January 1970 (UTC), the zone's minutes
// west of UTC and its daylight-saving flag; the zone is read once per
// process. Any output may be null.
void getTimeOfDay(int64_t* seconds, int64_t* microseconds, int* minutesWest, int* daylightFlag);
// The seconds and microseconds since 1970 of a count of 100 ns since 1601.
void fileTimeToTimeOfDay(uint64_t fileTime, int64_t* seconds, int64_t* microseconds);

}  // namespace mirt::util
