#pragma once
// The engine's clock: the current time as German local time.
//
// German time is UTC+1, and UTC+2 from the last Sunday of March at 01:00 UTC
// to the last Sunday of October at 01:00 UTC, in every year (the POSIX rule
// "CET+01CEST+01,M3.5.0/02:00,M10.5.0/03:00"; no time-zone database, whose
// history differs before 1996).
//
// The current time comes from one replaceable source of UTC seconds
// (std::chrono::system_clock by default); tests set another through
// GermanClock::QuelleSetzen. The reference time of a validation run and
// the current year of the date helpers read the same source.

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <functional>
#include <optional>

namespace kalvorrules_48_0 {

class GermanClock {
public:
    // Seconds since 1970-01-01 00:00 UTC; nothing when the time cannot be read.
    using Quelle = std::function<std::optional<std::int64_t>()>;

    // The source's current time in UTC, to the second. A source that fails,
    // or a time outside the calendar, raises std::runtime_error "could not
    // convert calendar time to UTC time".
    static boost::posix_time::ptime utcNow();
    // The current German local time, to the second.
    static boost::posix_time::ptime now() { return toGermanTime(utcNow()); }
    // The date part of now().
    static boost::gregorian::date today() { return now().date(); }
    // A UTC date-time in German local time; not-a-date-time stays so.
    static boost::posix_time::ptime toGermanTime(const boost::posix_time::ptime& utc);
    static boost::gregorian::date germanDate(const boost::posix_time::ptime& utc) { return toGermanTime(utc).date(); }

    // Replaces the source for its lifetime and restores the previous one.
    class QuelleSetzen {
    public:
        explicit QuelleSetzen(Quelle quelle);
        ~QuelleSetzen();
        QuelleSetzen(const QuelleSetzen&) = delete;
        QuelleSetzen& operator=(const QuelleSetzen&) = delete;

    private:
        Quelle vorher_;
    };

    // The system clock's UTC seconds.
    static std::optional<std::int64_t> systemzeit();
};

}  // namespace kalvorrules_48_0
