/*
 * Supplies UTC seconds from a replaceable function and shifts them to German local time with
 * summer-time limits computed for the year at hand. One shared source, guarded by one mutex, is
 * copied by utcNow and swapped by QuelleSetzen. A time that cannot be read or leaves the calendar
 * ends in std::runtime_error.
 */
#include "kalvorrules/runtime/GermanClock.h"

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace kalvorrules_48_0 {

namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

std::mutex& quellenSperre() {
    static std::mutex m;
    return m;
}

GermanClock::Quelle& aktuelleQuelle() {
    static GermanClock::Quelle q = &GermanClock::systemzeit;
    return q;
}

GermanClock::Quelle tauscheQuelle(GermanClock::Quelle neu) {
    const std::lock_guard<std::mutex> lock(quellenSperre());
    std::swap(aktuelleQuelle(), neu);
    return neu;
}

const pt::ptime& epoche() {
    static const pt::ptime t(gr::date(1970, 1, 1));
    return t;
}

// The last Sunday of a month at 01:00 UTC.
pt::ptime letzterSonntag(unsigned short jahr, unsigned short monat) {
    // as_number() counts from 0 for Sunday: 31 October 2024 is a Thursday, 4, so the result is 27
    // October.
    const gr::date letzter = gr::date(jahr, monat, 1).end_of_month();
    return pt::ptime(letzter - gr::days(letzter.day_of_week().as_number()), pt::hours(1));
}

}  // namespace

std::optional<std::int64_t> GermanClock::systemzeit() {
    const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
    // floor rounds down before 1970 too: -0.5 s becomes -1, where a cast would give 0.
    return std::chrono::floor<std::chrono::seconds>(jetzt).count();
}

pt::ptime GermanClock::utcNow() {
    Quelle quelle;
    {
        const std::lock_guard<std::mutex> lock(quellenSperre());
        // Copied under the lock but called after its release, so a source that itself swaps
        // sources does not block on the mutex.
        quelle = aktuelleQuelle();
    }
    const std::optional<std::int64_t> sekunden = quelle ? quelle() : std::nullopt;
    // Seconds from 1970 to the first and past the last day of the calendar.
    constexpr std::int64_t frueheste = -17987443200LL;  // 1400-01-01
    constexpr std::int64_t spaeteste = 253402300799LL;  // 9999-12-31 23:59:59
    if (!sekunden || *sekunden < frueheste || *sekunden > spaeteste) {
        throw std::runtime_error("could not convert calendar time to UTC time");
    }
    return epoche() + pt::seconds(*sekunden);
}

pt::ptime GermanClock::toGermanTime(const pt::ptime& utc) {
    if (utc.is_special()) return utc;
    const auto jahr = static_cast<unsigned short>(utc.date().year());
    const bool sommer = utc >= letzterSonntag(jahr, 3) && utc < letzterSonntag(jahr, 10);
    const pt::ptime ortszeit = utc + pt::hours(sommer ? 2 : 1);
    static const pt::ptime letzte(gr::date(9999, 12, 31), pt::hours(24) - pt::microseconds(1));
    // The shift can pass the calendar's end: 9999-12-31 23:00 UTC would fall into year 10000.
    if (ortszeit > letzte) throw std::runtime_error(gr::bad_year().what());
    return ortszeit;
}

GermanClock::QuelleSetzen::QuelleSetzen(Quelle quelle) : vorher_(tauscheQuelle(std::move(quelle))) {}

// Puts back what was current at construction, so nested objects must end in reverse order.
GermanClock::QuelleSetzen::~QuelleSetzen() { tauscheQuelle(std::move(vorher_)); }

}  // namespace kalvorrules_48_0
