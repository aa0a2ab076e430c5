#pragma once
// Date values: a date-time with microsecond resolution together with the
// flags partly known and undefined. The special value not-a-date-time
// means "no value".
//
// Calendar arithmetic by unit (the codes the rules pass): 1 year, 2 month,
// 5 day, 11 hour, 12 minute, 13 and every other code second. The time of
// day is kept in every unit. Results outside the calendar range (the years
// 1400 to 9999) raise std::runtime_error with the calendar's text, so that
// a rule reports an evaluation error.

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>

#include "kalvorrules/runtime/ZOKValue.h"

namespace kalvorrules_48_0 {

class FuellModus;
class TeilbekanntesDatum;

class ZOKDate : public ZOKValue {
public:
    using Zeitpunkt = boost::posix_time::ptime;

    enum Einheit : int { JAHR = 1, MONAT = 2, TAG = 5, STUNDE = 11, MINUTE = 12, SEKUNDE = 13 };

    // No value, no flag.
    constexpr ZOKDate() noexcept : wert_(), teilbekannt_(0), undefiniert_(0) {}
    constexpr ZOKDate(const Zeitpunkt& wert, bool teilbekannt, bool undefiniert) noexcept
        : wert_(wert), teilbekannt_(teilbekannt), undefiniert_(undefiniert) {}
    explicit constexpr ZOKDate(const Zeitpunkt& wert) noexcept : ZOKDate(wert, false, false) {}
    // `basis` plus the whole part of `betrag` (truncated towards zero) in
    // `einheit`. Undefined when either is; partly known when either is; no
    // value when the base has none or the amount is invalid.
    ZOKDate(const ZOKDate& basis, const ZOKRationalNumber& betrag, int einheit);

    constexpr const Zeitpunkt& getWert() const noexcept { return wert_; }
    constexpr bool isTeilbekannt() const noexcept { return teilbekannt_ != 0; }
    constexpr bool isUndefiniert() const noexcept { return undefiniert_ != 0; }
    bool hatWert() const noexcept { return !wert_.is_not_a_date_time(); }

    // A copy with `teilbekannt` set.
    ZOKDate mitTeilbekannt() const noexcept { return ZOKDate(wert_, true, isUndefiniert()); }

    // Equal in value and both flags.
    bool operator==(const ZOKDate& b) const noexcept;
    bool operator!=(const ZOKDate& b) const noexcept { return !(*this == b); }
    // A strict weak order for sets of dates: no value before every date,
    // then earlier first, then `teilbekannt` clear before set, then
    // `undefiniert` clear before set.
    bool operator<(const ZOKDate& b) const noexcept;

    static const ZOKDate UNDEFINIERT;
    static const ZOKDate TEILBEKANNT;
    static const ZOKDate LEER;

    // Date-times built from numbers and date texts (defined with the date
    // parser). None of them throws; every failure gives not-a-date-time.
    //
    // The day at 00:00: day 1 to 31, month 1 to 12, year 1400 to 9999,
    // forming a calendar date.
    static Zeitpunkt fromDayMonthYear(std::uint16_t tag, std::uint16_t monat, std::uint16_t jahr);
    // 1 January 1970 at the time: hour below 24, minute and second below 60.
    static Zeitpunkt fromTime(std::uint32_t stunde, std::uint32_t minute, std::uint32_t sekunde);
    // The date of `datum` at the time of day of `zeit`.
    static Zeitpunkt combine(const Zeitpunkt& datum, const Zeitpunkt& zeit);
    // The partly known date completed in place (the year, then the parts the
    // format lacks by the fill mode) and parsed without validation.
    static Zeitpunkt fromTeilbekanntesDatum(TeilbekanntesDatum& datum, const FuellModus& modus, std::uint32_t jahr);
    // The date completed with the year in place and parsed without validation.
    static Zeitpunkt fromTeilbekanntesDatumFuell(TeilbekanntesDatum& datum, std::uint32_t jahr);

private:
    Zeitpunkt wert_;
    std::uint8_t teilbekannt_;
    std::uint8_t undefiniert_;
};

inline constexpr ZOKDate ZOKDate::UNDEFINIERT{ZOKDate::Zeitpunkt(), false, true};
inline constexpr ZOKDate ZOKDate::TEILBEKANNT{ZOKDate::Zeitpunkt(), true, false};
inline constexpr ZOKDate ZOKDate::LEER{ZOKDate::Zeitpunkt(), false, false};

// The later (max) or earlier (min) of two dates: undefined when either is;
// partly known when either is; the one value when only one has a value.
ZOKDate max(const ZOKDate& a, const ZOKDate& b);
ZOKDate min(const ZOKDate& a, const ZOKDate& b);

}  // namespace kalvorrules_48_0
