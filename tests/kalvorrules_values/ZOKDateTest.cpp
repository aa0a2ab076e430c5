/*
 * Checks date arithmetic, differences, components, ordering and the conversion from UTC to German
 * local time. Dates plus an amount go through a ZOKDate constructor, while differences and
 * components come out of ZOKRationalNumber constructors. The text helpers turn value and flags
 * into one string, so a lost or extra flag fails a comparison just as a wrong value does. The
 * clock tests replace the time source for the length of a scope, and the system clock has to be
 * back in place afterwards.
 */
#include "kalvorrules/runtime/ZOKDate.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "kalvorrules/runtime/GermanClock.h"

namespace kalvorrules_48_0 {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

// Boost checks the date parts and throws for a day that does not exist, so a mistyped table row
// fails while the table is being built.
pt::ptime zeit(int j, int m, int t, int h = 0, int mi = 0, int s = 0) {
    return pt::ptime(
        gr::date(static_cast<unsigned short>(j), static_cast<unsigned short>(m), static_cast<unsigned short>(t)),
        pt::hours(h) + pt::minutes(mi) + pt::seconds(s));
}

ZOKDate datum(int j, int m, int t, int h = 0, int mi = 0, int s = 0) { return ZOKDate(zeit(j, m, t, h, mi, s)); }

ZOKRationalNumber betrag(const char* text) { return ZOKRationalNumber(std::string_view(text)); }

// Writes "-" for a missing value, then T for partly known and U for undefined. An undefined date
// without a value reads "- U".
std::string text(const ZOKDate& d) {
    std::string s = d.hatWert() ? pt::to_iso_extended_string(d.getWert()) : "-";
    if (d.isTeilbekannt()) s += " T";
    if (d.isUndefiniert()) s += " U";
    return s;
}

// Case matters: u is undefined, O and U are open upwards and downwards, L is empty. The U of a
// date means something else, namely undefined.
std::string text(const ZOKRationalNumber& z) {
    std::string s = z.getRationalNumber().toString();
    if (z.isUndefiniert()) s += " u";
    if (z.isTeilbekanntNachOben()) s += " O";
    if (z.isTeilbekanntNachUnten()) s += " U";
    if (z.isLeer()) s += " L";
    return s;
}

TEST(ZOKDate, AddsByUnitKeepingTheTimeOfDay) {
    struct Fall {
        ZOKDate basis;
        const char* betrag;
        int einheit;
        const char* ergebnis;
    };
    // Months clip to the last day of a shorter month but do not stick to month ends: 31 March
    // gives 30 April, and 30 April gives 30 May. Years do stick to the end of February, so 28
    // February 2023 plus one year is 29 February 2024. Fractions are cut towards zero, so -1.5
    // months counts as -1 and 2.9 days as 2. Unit numbers outside the known ones, such as 99 and
    // 3, count as seconds.
    const Fall faelle[] = {
        {datum(2022, 3, 31), "1", ZOKDate::MONAT, "2022-04-30T00:00:00"},
        {datum(2022, 4, 30), "1", ZOKDate::MONAT, "2022-05-30T00:00:00"},
        {datum(2023, 1, 31), "1", ZOKDate::MONAT, "2023-02-28T00:00:00"},
        {datum(2024, 1, 31), "1", ZOKDate::MONAT, "2024-02-29T00:00:00"},
        {datum(2023, 2, 28), "1", ZOKDate::MONAT, "2023-03-28T00:00:00"},
        {datum(2022, 3, 31), "-13", ZOKDate::MONAT, "2021-02-28T00:00:00"},
        {datum(2022, 5, 15), "-1.5", ZOKDate::MONAT, "2022-04-15T00:00:00"},
        {datum(2024, 2, 29), "1", ZOKDate::JAHR, "2025-02-28T00:00:00"},
        {datum(2023, 2, 28), "1", ZOKDate::JAHR, "2024-02-29T00:00:00"},
        {datum(2024, 2, 29), "-4", ZOKDate::JAHR, "2020-02-29T00:00:00"},
        {datum(2022, 4, 30, 13, 45, 10), "1", ZOKDate::JAHR, "2023-04-30T13:45:10"},
        {datum(2022, 1, 15, 13, 45, 10), "1", ZOKDate::MONAT, "2022-02-15T13:45:10"},
        {datum(2022, 12, 31, 23, 0, 0), "2.9", ZOKDate::TAG, "2023-01-02T23:00:00"},
        {datum(2022, 3, 1), "-1", ZOKDate::TAG, "2022-02-28T00:00:00"},
        {datum(2022, 3, 1), "-2.9", ZOKDate::TAG, "2022-02-27T00:00:00"},
        {datum(2022, 3, 1), "25", ZOKDate::STUNDE, "2022-03-02T01:00:00"},
        {datum(2022, 3, 1), "90", ZOKDate::MINUTE, "2022-03-01T01:30:00"},
        {datum(2022, 3, 1), "61", ZOKDate::SEKUNDE, "2022-03-01T00:01:01"},
        {datum(2022, 3, 1), "61", 99, "2022-03-01T00:01:01"},
        {datum(2022, 3, 1), "61", 3, "2022-03-01T00:01:01"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(text(ZOKDate(f.basis, betrag(f.betrag), f.einheit)), f.ergebnis)
            << text(f.basis) << " + " << f.betrag << " unit " << f.einheit;
    }
}

TEST(ZOKDate, AdditionCarriesTheFlags) {
    const ZOKDate basis = datum(2022, 3, 1);
    EXPECT_EQ(text(ZOKDate(basis.mitTeilbekannt(), betrag("1"), ZOKDate::TAG)), "2022-03-02T00:00:00 T");
    // One open direction of the amount is enough to make the date partly known.
    EXPECT_EQ(text(ZOKDate(basis, ZOKRationalNumber(1, false, true), ZOKDate::TAG)), "2022-03-02T00:00:00 T");
    // An undefined amount discards the known base date as well; the result has no value, only the
    // flag.
    EXPECT_EQ(text(ZOKDate(basis, ZOKRationalNumber::UNDEFINIERT, ZOKDate::TAG)), "- U");
    EXPECT_EQ(text(ZOKDate(ZOKDate::UNDEFINIERT, betrag("1"), ZOKDate::TAG)), "- U");
    EXPECT_EQ(text(ZOKDate(ZOKDate::LEER, betrag("1"), ZOKDate::TAG)), "-");
    EXPECT_EQ(text(ZOKDate(ZOKDate::TEILBEKANNT, betrag("1"), ZOKDate::TAG)), "- T");
    // An invalid amount gives an empty date without flags, whereas a partly known one counts as 0
    // and leaves the base date in place, marked T.
    EXPECT_EQ(text(ZOKDate(basis, ZOKRationalNumber::UNGUELTIG, ZOKDate::TAG)), "-");
    EXPECT_EQ(text(ZOKDate(basis, ZOKRationalNumber::TEILBEKANNT, ZOKDate::TAG)), "2022-03-01T00:00:00 T");
}

TEST(ZOKDate, LeavingTheCalendarRaisesARuntimeError) {
    struct Fall {
        ZOKDate basis;
        const char* betrag;
        int einheit;
    };
    // Covers small steps over either end of the calendar and amounts near the 64-bit limits. The
    // huge ones must be caught before any multiplication or narrowing wraps round to a plausible
    // date.
    const Fall faelle[] = {
        {datum(9999, 12, 31), "1", ZOKDate::TAG},
        {datum(9999, 12, 31, 23, 59, 59), "1", ZOKDate::SEKUNDE},
        {datum(9999, 6, 1), "1", ZOKDate::JAHR},
        {datum(9999, 12, 1), "1", ZOKDate::MONAT},
        {datum(1400, 1, 1), "-1", ZOKDate::SEKUNDE},
        {datum(2022, 1, 1), "9223372036854775807", ZOKDate::TAG},
        {datum(2022, 1, 1), "-9223372036854775808", ZOKDate::JAHR},
        {datum(2022, 1, 1), "-9223372036854775808", ZOKDate::MONAT},
        {datum(2022, 1, 1), "1000000000000000000", ZOKDate::SEKUNDE},
    };
    for (const auto& f : faelle) {
        // The handler order matters. Boost's own bad_year is an out_of_range, not a runtime_error,
        // so if it came through untranslated it would land in the second handler and fail the
        // test.
        try {
            (void)ZOKDate(f.basis, betrag(f.betrag), f.einheit);
            ADD_FAILURE() << text(f.basis) << " + " << f.betrag;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Year is out of valid range: 1400..9999");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a runtime_error: " << typeid(e).name();
        }
    }
    // Counterparts that just fit: the last hour of 9999, and 31 January 1400 minus 30 days, which
    // is exactly the first day of the range.
    EXPECT_EQ(text(ZOKDate(datum(9999, 12, 31), betrag("23"), ZOKDate::STUNDE)), "9999-12-31T23:00:00");
    EXPECT_EQ(text(ZOKDate(datum(1400, 1, 31), betrag("-30"), ZOKDate::TAG)), "1400-01-01T00:00:00");
}

TEST(ZOKDate, DifferencesInWholeUnits) {
    struct Fall {
        ZOKDate von;
        ZOKDate bis;
        int einheit;
        const char* ergebnis;
    };
    // Only completed units count, cut towards zero in both directions: 15 June 2000 to 14 June
    // 2022 is 21 years, and the reverse of such a span is -21. The year rule matches addition: 28
    // February 2023 plus a year is 29 February 2024, so 28 February 2024 is still 0 years. The
    // time of day counts too, as 12:00 to 11:59 a month later is 0 months. The whole calendar is
    // 3141084 days of 86400 seconds, far beyond 32 bits.
    const Fall faelle[] = {
        {datum(2000, 6, 15), datum(2022, 6, 14), ZOKDate::JAHR, "21 O U"},
        {datum(2000, 6, 15), datum(2022, 6, 15), ZOKDate::JAHR, "22 O U"},
        {datum(2022, 6, 15), datum(2000, 6, 15), ZOKDate::JAHR, "-22 O U"},
        {datum(2022, 6, 14), datum(2000, 6, 15), ZOKDate::JAHR, "-21 O U"},
        {datum(2023, 2, 28), datum(2024, 2, 28), ZOKDate::JAHR, "0 O U"},
        {datum(2022, 1, 31), datum(2022, 2, 28), ZOKDate::MONAT, "1 O U"},
        {datum(2022, 1, 15), datum(2022, 3, 14), ZOKDate::MONAT, "1 O U"},
        {datum(2021, 12, 31), datum(2022, 1, 1), ZOKDate::MONAT, "0 O U"},
        {datum(2021, 6, 15), datum(2022, 6, 14), ZOKDate::MONAT, "11 O U"},
        {datum(2021, 6, 15), datum(2022, 6, 15), ZOKDate::MONAT, "12 O U"},
        {datum(2022, 3, 14), datum(2022, 1, 15), ZOKDate::MONAT, "-1 O U"},
        {datum(2022, 1, 15, 12), datum(2022, 2, 15, 11, 59), ZOKDate::MONAT, "0 O U"},
        {datum(2022, 1, 1), datum(2021, 12, 31), ZOKDate::TAG, "-1 O U"},
        {datum(2022, 1, 1), datum(2022, 1, 1, 23, 59, 59), ZOKDate::TAG, "0 O U"},
        {datum(2022, 1, 1, 23), datum(2022, 1, 1), ZOKDate::STUNDE, "-23 O U"},
        {datum(2022, 1, 1), datum(2022, 1, 1, 0, 59, 59), ZOKDate::MINUTE, "59 O U"},
        {datum(2022, 1, 1), datum(2022, 1, 1, 0, 0, 59), 77, "59 O U"},
        {datum(1400, 1, 1), datum(9999, 12, 31), ZOKDate::SEKUNDE, "271389657600 O U"},
    };
    for (const auto& f : faelle) {
        // With a partly known end: both directions open.
        EXPECT_EQ(text(ZOKRationalNumber(f.von, f.bis.mitTeilbekannt(), f.einheit)), f.ergebnis)
            << text(f.von) << " -> " << text(f.bis) << " unit " << f.einheit;
    }
    EXPECT_EQ(text(ZOKRationalNumber(datum(2022, 1, 1), datum(2023, 1, 1), ZOKDate::TAG)), "365");
    EXPECT_EQ(text(ZOKRationalNumber(datum(2022, 1, 1), ZOKDate::UNDEFINIERT, ZOKDate::TAG)), "0 u");
    // An empty date on either side of a difference is not an error: the number is 0 and does not
    // carry the empty flag L.
    EXPECT_EQ(text(ZOKRationalNumber(ZOKDate::LEER, datum(2022, 1, 1), ZOKDate::TAG)), "0");
    EXPECT_EQ(text(ZOKRationalNumber(ZOKDate::TEILBEKANNT, datum(2022, 1, 1), ZOKDate::JAHR)), "0 O U");
}

TEST(ZOKDate, Components) {
    const ZOKDate d = datum(2022, 7, 9, 13, 45, 10);
    EXPECT_EQ(text(ZOKRationalNumber(d, ZOKDate::JAHR)), "2022");
    EXPECT_EQ(text(ZOKRationalNumber(d, ZOKDate::MONAT)), "7");
    EXPECT_EQ(text(ZOKRationalNumber(d, ZOKDate::TAG)), "9");
    EXPECT_EQ(text(ZOKRationalNumber(d, ZOKDate::STUNDE)), "13");
    EXPECT_EQ(text(ZOKRationalNumber(d, ZOKDate::MINUTE)), "45");
    EXPECT_EQ(text(ZOKRationalNumber(d, ZOKDate::SEKUNDE)), "10");
    // An unknown unit reads the seconds, the same fallback as in addition and in differences.
    EXPECT_EQ(text(ZOKRationalNumber(d, 4)), "10");
    // A date knows only "partly known", without a direction, so the number derived from it is open
    // both ways.
    EXPECT_EQ(text(ZOKRationalNumber(d.mitTeilbekannt(), ZOKDate::JAHR)), "2022 O U");
    EXPECT_EQ(text(ZOKRationalNumber(ZOKDate::UNDEFINIERT, ZOKDate::JAHR)), "0 u");
    EXPECT_EQ(text(ZOKRationalNumber(ZOKDate::TEILBEKANNT, ZOKDate::JAHR)), "0 O U");
    EXPECT_EQ(text(ZOKRationalNumber(ZOKDate::LEER, ZOKDate::MONAT)), "0");
}

TEST(ZOKDate, LatestAndEarliest) {
    const ZOKDate a = datum(2022, 1, 1);
    const ZOKDate b = datum(2022, 6, 1).mitTeilbekannt();
    // The T of b reaches both results, even the minimum, where a is the date chosen: the unknown
    // part of b could still change the outcome.
    EXPECT_EQ(text(max(a, b)), "2022-06-01T00:00:00 T");
    EXPECT_EQ(text(min(a, b)), "2022-01-01T00:00:00 T");
    // An empty date takes no part in the choice, so the other date wins for max; only two empties
    // stay empty.
    EXPECT_EQ(text(max(ZOKDate::LEER, a)), "2022-01-01T00:00:00");
    EXPECT_EQ(text(min(a, ZOKDate::TEILBEKANNT)), "2022-01-01T00:00:00 T");
    EXPECT_EQ(text(max(ZOKDate::LEER, ZOKDate::LEER)), "-");
    // Undefined outweighs a known date on either side, and the date itself is dropped.
    EXPECT_EQ(text(min(a, ZOKDate::UNDEFINIERT)), "- U");
    EXPECT_EQ(text(max(ZOKDate::UNDEFINIERT, a)), "- U");
}

TEST(ZOKDate, OrderIsStrictAndWeakWithoutValues) {
    const ZOKDate a = datum(2022, 1, 1);
    // Eight entries shrink to six, since the second LEER and the second a are duplicates. Dates
    // without a value come first, in the order empty, undefined, partly known; after them the
    // value decides, and for equal values the flags do. Equality must therefore see the flags,
    // otherwise a and its partly known twin would merge.
    std::set<ZOKDate> menge{a.mitTeilbekannt(), ZOKDate::TEILBEKANNT, a, ZOKDate::UNDEFINIERT, ZOKDate::LEER,
                            ZOKDate::LEER,      datum(2021, 1, 1),    a};
    std::string folge;
    for (const ZOKDate& d : menge) folge += text(d) + "|";
    EXPECT_EQ(folge, "-|- U|- T|2021-01-01T00:00:00|2022-01-01T00:00:00|2022-01-01T00:00:00 T|");
    EXPECT_TRUE(ZOKDate::LEER == ZOKDate());
    EXPECT_FALSE(ZOKDate::LEER == ZOKDate::TEILBEKANNT);
    EXPECT_FALSE(a == a.mitTeilbekannt());
    EXPECT_TRUE(a == datum(2022, 1, 1));
    // A set needs an order in which nothing is less than itself, also where there is no value to
    // compare.
    EXPECT_FALSE(ZOKDate::LEER < ZOKDate::LEER);
}

TEST(GermanClock, SwitchesAtTheLastSundays) {
    struct Fall {
        pt::ptime utc;
        const char* ortszeit;
    };
    // Both switches happen at 01:00 UTC. In March, 00:59:59 UTC is 01:59:59 local time and one
    // second later it is 03:00:00, so an hour is skipped. In October the clock falls from 02:59:59
    // to 02:00:00, so the local times of that hour occur twice and cannot be mapped back to one
    // UTC time.
    const Fall faelle[] = {
        {zeit(2022, 3, 27, 0, 59, 59), "2022-03-27T01:59:59"},
        {zeit(2022, 3, 27, 1, 0, 0), "2022-03-27T03:00:00"},
        {zeit(2022, 10, 30, 0, 59, 59), "2022-10-30T02:59:59"},
        {zeit(2022, 10, 30, 1, 0, 0), "2022-10-30T02:00:00"},
        {zeit(2022, 1, 15, 12, 0, 0), "2022-01-15T13:00:00"},
        {zeit(2022, 7, 15, 12, 0, 0), "2022-07-15T14:00:00"},
        // The same rule before 1996, when the switch back was in September.
        {zeit(1990, 10, 28, 0, 59, 59), "1990-10-28T02:59:59"},
        {zeit(1990, 10, 28, 1, 0, 0), "1990-10-28T02:00:00"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(pt::to_iso_extended_string(GermanClock::toGermanTime(f.utc)), f.ortszeit);
    }
    // 23:30 UTC in winter is 00:30 on the next day, so the German date, and here even the year,
    // differs from the UTC one.
    EXPECT_EQ(GermanClock::germanDate(zeit(2022, 12, 31, 23, 30)), gr::date(2023, 1, 1));
    // An unset time passes through unset instead of throwing, while a real time pushed past the
    // end of 9999 by the added hour does throw.
    EXPECT_TRUE(GermanClock::toGermanTime(pt::ptime()).is_not_a_date_time());
    EXPECT_THROW((void)GermanClock::toGermanTime(zeit(9999, 12, 31, 23, 30)), std::runtime_error);
}

TEST(GermanClock, ReadsTheReplaceableSource) {
    {
        // The replacement lasts as long as this object lives, so it needs a name; an unnamed
        // temporary would be gone at the semicolon. The value is in seconds since 1970 UTC and
        // lies one second before the March switch.
        const GermanClock::QuelleSetzen quelle([] { return std::optional<std::int64_t>(1648342799); });
        EXPECT_EQ(pt::to_iso_extended_string(GermanClock::utcNow()), "2022-03-27T00:59:59");
        EXPECT_EQ(pt::to_iso_extended_string(GermanClock::now()), "2022-03-27T01:59:59");
        EXPECT_EQ(GermanClock::today(), gr::date(2022, 3, 27));
        {
            // An empty optional stands for a source that cannot deliver a time.
            const GermanClock::QuelleSetzen fehler([] { return std::optional<std::int64_t>(); });
            try {
                (void)GermanClock::now();
                ADD_FAILURE();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "could not convert calendar time to UTC time");
            }
        }
        // The inner replacement has ended, so the outer source must be active again, not the
        // system clock.
        EXPECT_EQ(GermanClock::today(), gr::date(2022, 3, 27));
        // This many seconds is the first moment of the year 10000, one second past what a Boost
        // date can hold.
        const GermanClock::QuelleSetzen weit([] { return std::optional<std::int64_t>(253402300800LL); });
        EXPECT_THROW((void)GermanClock::utcNow(), std::runtime_error);
    }
    // The system clock again, to the second.
    const pt::ptime jetzt = GermanClock::utcNow();
    // Relies on the clock of the machine running the test being set to 2024 or later.
    EXPECT_GE(jetzt.date().year(), 2024);
    EXPECT_EQ(jetzt.time_of_day().fractional_seconds(), 0);
}

}  // namespace
}  // namespace kalvorrules_48_0
