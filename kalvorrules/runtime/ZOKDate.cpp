/*
 * Computes with date-times: adds an amount in a unit, counts whole units between two dates, reads
 * one component, and orders or selects dates. The constructors settle the flags first and enter
 * the calendar only for ordinary date-times, passing through kalender so that range errors leave
 * as std::runtime_error. Year and month steps go through plusMonate, the other units through fixed
 * lengths in microseconds. Counting reuses plusMonate to test candidate results, so adding and
 * counting follow the same month-end rules.
 */
#include "kalvorrules/runtime/ZOKDate.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

constexpr int ERSTES_JAHR = 1400;
constexpr int LETZTES_JAHR = 9999;

// Borrows the text of the library's own year error, so a range check made here reads like one made
// by the library.
[[noreturn]] void jahrAusserhalb() { throw std::runtime_error(gr::bad_year().what()); }

const pt::ptime& untergrenze() {
    static const pt::ptime t(gr::date(ERSTES_JAHR, 1, 1));
    return t;
}
const pt::ptime& obergrenze() {
    // The last microsecond of the calendar, 23:59:59.999999 on 31 December 9999, so the limit
    // itself is still a permitted result.
    static const pt::ptime t(gr::date(LETZTES_JAHR, 12, 31), pt::hours(24) - pt::microseconds(1));
    return t;
}

// A date with a value the calendar can compute with (not a special value).
bool rechenbar(const ZOKDate& d) { return !d.getWert().is_special(); }

// t plus `monate` months; false when the target year leaves the calendar.
// amMonatsende: a start on the last day of its month lands on the last day
// of the target month (the year unit); otherwise the day number is kept and
// clipped to the length of the target month (the month unit, that is the
// rule above followed by stepping back while the day exceeds the start day).
bool plusMonate(const pt::ptime& t, std::int64_t monate, bool amMonatsende, pt::ptime& ergebnis) {
    const gr::date d = t.date();
    const int jahr = d.year();
    const int monat = d.month();
    const int tag = d.day();
    constexpr std::int64_t grenze = 12LL * (LETZTES_JAHR - ERSTES_JAHR + 1);
    // Rejects steps beyond 103200 months (8600 years) before the addition below, which could
    // otherwise overflow for a huge amount.
    if (monate > grenze || monate < -grenze) return false;
    // Months are counted from zero, so division gives the year and the remainder the month. 31
    // January 2024 plus 1 gives 24289, hence year 2024 and month 2, and the day is clipped to 29.
    // A negative total fails the year check before its remainder is used.
    const std::int64_t gesamt = std::int64_t{jahr} * 12 + (monat - 1) + monate;
    const std::int64_t zielJahr = gesamt / 12;
    if (zielJahr < ERSTES_JAHR || zielJahr > LETZTES_JAHR) return false;
    const auto y = static_cast<unsigned short>(zielJahr);
    const auto m = static_cast<unsigned short>(gesamt % 12 + 1);
    const int letzterZiel = gr::gregorian_calendar::end_of_month_day(y, m);
    const int letzterStart = gr::gregorian_calendar::end_of_month_day(d.year(), d.month());
    int zielTag = tag < letzterZiel ? tag : letzterZiel;
    // 28 February 2023 plus 12 months becomes 29 February 2024 under the year unit, but stays on
    // the 28th under the month unit.
    if (amMonatsende && tag == letzterStart) zielTag = letzterZiel;
    ergebnis = pt::ptime(gr::date(y, m, static_cast<unsigned short>(zielTag)), t.time_of_day());
    return true;
}

pt::ptime plus(const pt::ptime& t, std::int64_t k, int einheit) {
    pt::ptime ergebnis;
    if (einheit == ZOKDate::JAHR || einheit == ZOKDate::MONAT) {
        const bool jahre = einheit == ZOKDate::JAHR;
        // Bounding the years first keeps 12 * k from overflowing.
        if (jahre && (k > LETZTES_JAHR || k < -LETZTES_JAHR)) jahrAusserhalb();
        if (!plusMonate(t, jahre ? 12 * k : k, jahre, ergebnis)) jahrAusserhalb();
        return ergebnis;
    }
    std::int64_t mikroJeEinheit = 1000000;
    if (einheit == ZOKDate::TAG)
        mikroJeEinheit = 86400000000LL;
    else if (einheit == ZOKDate::STUNDE)
        mikroJeEinheit = 3600000000LL;
    else if (einheit == ZOKDate::MINUTE)
        mikroJeEinheit = 60000000LL;
    // The calendar spans fewer than 2^58 microseconds; a larger step cannot
    // land inside it, and testing first keeps the product in 64 bits.
    constexpr std::int64_t spanne = std::int64_t{1} << 58;
    // For days the bound is 3335999, more than the roughly 3.14 million days of the calendar, so
    // no reachable result is refused.
    if (k > spanne / mikroJeEinheit || k < -(spanne / mikroJeEinheit)) jahrAusserhalb();
    ergebnis = t + pt::microseconds(k * mikroJeEinheit);
    // The addition above works on a tick count, so a result outside the calendar must be caught
    // here.
    if (ergebnis < untergrenze() || ergebnis > obergrenze()) jahrAusserhalb();
    return ergebnis;
}

// Expects von not after bis. The difference of the year numbers is one too high when the
// anniversary, time of day included, falls after bis: 10 May 2020 to 9 May 2023 gives 3, then 2.
std::int64_t ganzeJahre(const pt::ptime& von, const pt::ptime& bis) {
    std::int64_t jahre = bis.date().year() - von.date().year();
    pt::ptime t;
    if (plusMonate(von, 12 * jahre, true, t) && t > bis) --jahre;
    return jahre;
}

// Also expects von not after bis. The year count is only a starting point, because the month unit
// treats month ends differently: 28 February 2023 to 28 February 2024 is 0 whole years, yet the
// upward loop reaches 12 months.
std::int64_t ganzeMonate(const pt::ptime& von, const pt::ptime& bis) {
    std::int64_t monate = 12 * ganzeJahre(von, bis);
    pt::ptime t;
    while (monate > 0 && (!plusMonate(von, monate, false, t) || t > bis)) --monate;
    while (plusMonate(von, monate + 1, false, t) && t <= bis) ++monate;
    return monate;
}

std::int64_t differenz(const pt::ptime& von, const pt::ptime& bis, int einheit) {
    // The count always runs from the earlier date, so swapping the arguments only changes the
    // sign.
    if (einheit == ZOKDate::JAHR) return bis < von ? -ganzeJahre(bis, von) : ganzeJahre(von, bis);
    if (einheit == ZOKDate::MONAT) return bis < von ? -ganzeMonate(bis, von) : ganzeMonate(von, bis);
    // Integer division drops the unfinished unit towards zero in both directions: 36 hours are 1
    // day, and minus 36 hours are -1 day.
    const std::int64_t mikro = (bis - von).total_microseconds();
    switch (einheit) {
        case ZOKDate::TAG:
            return mikro / 3600000000LL / 24;
        case ZOKDate::STUNDE:
            return mikro / 1000000 / 3600;
        case ZOKDate::MINUTE:
            return mikro / 1000000 / 60;
        default:
            return mikro / 1000000;
    }
}

// Calendar range errors of the library derive from std::out_of_range,
// which a rule's handler does not catch; they leave as std::runtime_error.
template <class F>
auto kalender(F&& f) -> decltype(f()) {
    // A std::runtime_error from jahrAusserhalb is not caught here and passes through unchanged.
    try {
        return f();
    } catch (const std::out_of_range& e) {
        throw std::runtime_error(e.what());
    }
}

}  // namespace

ZOKDate::ZOKDate(const ZOKDate& basis, const ZOKRationalNumber& betrag, int einheit) : ZOKDate() {
    if (basis.isUndefiniert() || betrag.isUndefiniert()) {
        *this = UNDEFINIERT;
        return;
    }
    // Set before the value is computed, so the flag survives even when no value results.
    teilbekannt_ = basis.isTeilbekannt() || betrag.isTeilbekannt();
    if (rechenbar(basis) && !betrag.isWertUngueltig()) {
        const std::int64_t k = betrag.isLeer() ? 0 : betrag.toInteger();
        wert_ = kalender([&] { return plus(basis.wert_, k, einheit); });
    }
}

ZOKRationalNumber::ZOKRationalNumber(const ZOKDate& von, const ZOKDate& bis, int einheit) : ZOKRationalNumber() {
    if (von.isUndefiniert() || bis.isUndefiniert()) {
        *this = UNDEFINIERT;
        return;
    }
    const bool teilbekannt = von.isTeilbekannt() || bis.isTeilbekannt();
    // Stays 0 when either date lacks an ordinary value. The result is not marked empty, so callers
    // cannot tell this from a true difference of 0 by hatWert.
    std::int64_t anzahl = 0;
    if (rechenbar(von) && rechenbar(bis)) {
        anzahl = kalender([&] { return differenz(von.getWert(), bis.getWert(), einheit); });
    }
    *this = ZOKRationalNumber(RationalNumber(anzahl), false, teilbekannt, teilbekannt, false);
}

ZOKRationalNumber::ZOKRationalNumber(const ZOKDate& datum, int einheit) : ZOKRationalNumber() {
    if (datum.isUndefiniert()) {
        *this = UNDEFINIERT;
        return;
    }
    // A date without a value also yields 0. For year, month and day that is no real component, but
    // for the time units it looks like midnight.
    std::int64_t teil = 0;
    if (rechenbar(datum)) {
        // The return type is spelled out because the branches return different types.
        teil = kalender([&]() -> std::int64_t {
            const pt::ptime& t = datum.getWert();
            switch (einheit) {
                case ZOKDate::JAHR:
                    return t.date().year();
                case ZOKDate::MONAT:
                    return t.date().month();
                case ZOKDate::TAG:
                    return t.date().day();
                case ZOKDate::STUNDE:
                    return t.time_of_day().hours();
                case ZOKDate::MINUTE:
                    return t.time_of_day().minutes();
                default:
                    return t.time_of_day().seconds();
            }
        });
    }
    *this = ZOKRationalNumber(RationalNumber(teil), false, datum.isTeilbekannt(), datum.isTeilbekannt(), false);
}

bool ZOKDate::operator==(const ZOKDate& b) const noexcept {
    // With a special value on either side, both must be the same kind of special value.
    const bool gleicherWert = wert_.is_special() || b.wert_.is_special()
                                  ? wert_.is_not_a_date_time() == b.wert_.is_not_a_date_time() &&
                                        wert_.is_pos_infinity() == b.wert_.is_pos_infinity() &&
                                        wert_.is_neg_infinity() == b.wert_.is_neg_infinity()
                                  : wert_ == b.wert_;
    return gleicherWert && teilbekannt_ == b.teilbekannt_ && undefiniert_ == b.undefiniert_;
}

bool ZOKDate::operator<(const ZOKDate& b) const noexcept {
    const bool a0 = wert_.is_not_a_date_time();
    const bool b0 = b.wert_.is_not_a_date_time();
    // Settled before the date-times are compared, so a missing value has a fixed place in the
    // order.
    if (a0 != b0) return a0;
    if (!a0) {
        if (wert_ < b.wert_) return true;
        if (b.wert_ < wert_) return false;
    }
    // Reached only for equal values. With the flags as tie-breakers, two dates are equivalent in a
    // set exactly when operator== holds.
    if (teilbekannt_ != b.teilbekannt_) return teilbekannt_ < b.teilbekannt_;
    return undefiniert_ < b.undefiniert_;
}

namespace {

ZOKDate waehle(const ZOKDate& a, const ZOKDate& b, bool spaeter) {
    if (a.isUndefiniert() || b.isUndefiniert()) return ZOKDate::UNDEFINIERT;
    const bool teilbekannt = a.isTeilbekannt() || b.isTeilbekannt();
    // If b has no value either, the result has none but keeps the combined flag.
    if (!a.hatWert()) return ZOKDate(b.getWert(), teilbekannt, false);
    if (!b.hatWert()) return ZOKDate(a.getWert(), teilbekannt, false);
    const bool nimmA = spaeter ? b.getWert() < a.getWert() : a.getWert() < b.getWert();
    return ZOKDate(nimmA ? a.getWert() : b.getWert(), teilbekannt, false);
}

}  // namespace

ZOKDate max(const ZOKDate& a, const ZOKDate& b) { return waehle(a, b, true); }
ZOKDate min(const ZOKDate& a, const ZOKDate& b) { return waehle(a, b, false); }

}  // namespace kalvorrules_48_0
