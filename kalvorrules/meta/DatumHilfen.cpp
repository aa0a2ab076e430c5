/*
 * Provides the calendar arithmetic and pattern helpers on which date parsing and display rest.
 * Failing input is answered in different ways, which callers must keep apart: bildeKalenderdatum
 * raises std::runtime_error, the ZOKDate functions return a not-a-date-time, tageImMonat returns
 * 0, and isGleichesDatumsformat turns each failure into false. Two-digit years are placed by
 * today's year, so the results that depend on them can change with the clock.
 */
#include "kalvorrules/meta/DatumHilfen.h"

#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/GermanClock.h"
#include "kalvorrules/runtime/ZOKDate.h"

#include <boost/lexical_cast.hpp>

#include <exception>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace gr = boost::gregorian;
namespace pt = boost::posix_time;

gr::date bildeKalenderdatum(unsigned jahr, unsigned monat, unsigned tag) {
    // The calendar's range errors derive from std::out_of_range; the engine's
    // callers handle std::runtime_error, so they are raised as that. Day,
    // month and year are tested in this order.
    try {
        // Values above 65535 become 0, which each of the three types refuses. A plain cast would
        // wrap, and day 65537 would pass as day 1.
        const gr::greg_day t(static_cast<unsigned short>(tag > 0xFFFFu ? 0u : tag));
        const gr::greg_month m(static_cast<unsigned short>(monat > 0xFFFFu ? 0u : monat));
        const gr::greg_year j(static_cast<unsigned short>(jahr > 0xFFFFu ? 0u : jahr));
        // Each part is within its own range by now; this constructor tests the combination and
        // refuses, for example, 31 April.
        return gr::date(j, m, t);
    } catch (const std::out_of_range& e) {
        throw std::runtime_error(e.what());
    }
}

pt::ptime ZOKDate::fromDayMonthYear(std::uint16_t tag, std::uint16_t monat, std::uint16_t jahr) {
    // tageImMonat is asked last, when the month is known to be valid, and rules out days such as
    // 30 February.
    if (tag < 1 || tag > 31 || monat < 1 || monat > 12 || jahr < 1400 || jahr > 9999 ||
        tag > tageImMonat(jahr, monat)) {
        return pt::ptime();
    }
    try {
        return pt::ptime(gr::date(jahr, monat, tag));
    } catch (...) {
        return pt::ptime();
    }
}

pt::ptime ZOKDate::fromTime(std::uint32_t stunde, std::uint32_t minute, std::uint32_t sekunde) {
    if (stunde >= 24 || minute >= 60 || sekunde >= 60) {
        return pt::ptime();
    }
    // 1 January 1970 is just a carrier for the time of day; combine() drops it again.
    return pt::ptime(gr::date(1970, 1, 1), pt::time_duration(stunde, minute, sekunde));
}

// Takes the day from `datum` and the time from `zeit`; if either is a not-a-date-time, so is the
// result.
pt::ptime ZOKDate::combine(const pt::ptime& datum, const pt::ptime& zeit) {
    if (datum.is_special() || zeit.is_special()) {
        return pt::ptime();
    }
    return pt::ptime(datum.date(), zeit.time_of_day());
}

unsigned tageImMonat(std::int64_t jahr, unsigned monat) {
    static constexpr unsigned kTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days no day of such a month can pass a comparison, so callers need no month test of
    // their own.
    if (monat < 1 || monat > 12) {
        return 0;
    }
    const bool schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    return monat == 2 && schaltjahr ? 29 : kTage[monat - 1];
}

gr::date getMonatsende(const gr::date& datum) {
    if (datum.is_special()) {
        return datum;
    }
    const auto ymd = datum.year_month_day();
    return bildeKalenderdatum(ymd.year, ymd.month, tageImMonat(ymd.year, ymd.month));
}

// A year divisible by 400 is also divisible by 100 and 4, so the sum is 0 or 1: 2024 gives 1, 1900
// gives 1 - 1 = 0, and 2000 gives 1 - 1 + 1 = 1.
int isSchaltjahr(std::int32_t jahr) {
    return (jahr % 4 == 0 ? 1 : 0) - (jahr % 100 == 0 ? 1 : 0) + (jahr % 400 == 0 ? 1 : 0);
}

std::uint32_t getAktuellesJahr() { return static_cast<std::uint32_t>(GermanClock::today().year()); }

std::int32_t ergaenzeJahrhundert(std::uint32_t jahrZweistellig) {
    const auto aktuell = static_cast<std::int32_t>(getAktuellesJahr());
    // With 2024 as the current year, 24 stays 2024, while 25 first gives 2025 and then 1925.
    std::int32_t jahr = aktuell / 100 * 100 + static_cast<std::int32_t>(jahrZweistellig);
    if (jahr > aktuell) {
        jahr -= 100;
    }
    return jahr;
}

// "yy" is also found inside "yyyy", so a caller that tells the two apart has to search for "yyyy"
// first.
std::size_t findeDatumsmuster(const std::string& layout, const std::string& muster) {
    if (muster != "dd" && muster != "MM" && muster != "yy" && muster != "yyyy") {
        throw std::exception();
    }
    return layout.find(muster);
}

int leseZahlAusText(const std::string& text, std::size_t position, std::size_t breite) {
    // The position is compared with the size first, so the subtraction cannot wrap below zero.
    if (position == std::string::npos || position > text.size() || breite > text.size() - position) {
        return -1;
    }
    return boost::lexical_cast<int>(text.substr(position, breite));
}

bool isGleichesDatumsformat(const std::string& wert, const std::string& layout) {
    try {
        if (wert.size() != layout.size()) {
            return false;
        }
        const std::size_t tagPos = findeDatumsmuster(layout, "dd");
        const std::size_t monatPos = findeDatumsmuster(layout, "MM");
        std::size_t jahrPos = findeDatumsmuster(layout, "yyyy");
        const bool zweistellig = jahrPos == std::string::npos;
        if (zweistellig) {
            jahrPos = findeDatumsmuster(layout, "yy");
        }
        // A layout without any known part matches nothing.
        if (tagPos == std::string::npos && monatPos == std::string::npos && jahrPos == std::string::npos) {
            return false;
        }
        const int tag = leseZahlAusText(wert, tagPos, 2);
        const int monat = leseZahlAusText(wert, monatPos, 2);
        int jahr = leseZahlAusText(wert, jahrPos, zweistellig ? 2 : 4);
        // `zweistellig` is also true when the layout has no year at all; `jahr` then stays -1,
        // which counts as a common year below.
        if (zweistellig && jahrPos != std::string::npos) {
            if (jahr == -1) {
                return false;
            }
            jahr = ergaenzeJahrhundert(static_cast<std::uint32_t>(jahr));
        }
        if (monatPos != std::string::npos && (monat < 1 || monat > 12)) {
            return false;
        }
        // Month, year or both without a day are enough for a match, but a day without a month is
        // refused.
        if (tagPos == std::string::npos) {
            return true;
        }
        if (monatPos == std::string::npos) {
            return false;
        }
        // Starts from the length in a common year and extends February only for a leap year:
        // "290224" fits "ddMMyy", "290223" does not, and "2902" does not fit "ddMM".
        unsigned laenge = tageImMonat(2001, static_cast<unsigned>(monat));
        if (monat == 2 && isSchaltjahr(jahr) == 1) {
            laenge = 29;
        }
        // Testing for at least 1 first keeps a negative day from turning into a large unsigned
        // number.
        return tag >= 1 && static_cast<unsigned>(tag) <= laenge;
    } catch (...) {
        return false;
    }
}

std::string getMonatsmuster(bool nullenOptional) { return nullenOptional ? "M" : "MM"; }

std::string getTagesmuster(bool nullenOptional) { return nullenOptional ? "d" : "dd"; }

std::string kuerzeFormat(const std::string& format) { return replaceAll(replaceAll(format, "dd", "d"), "MM", "M"); }

// The search for the double letter comes first because replacing each "d" in "dd" would give
// "dddd". "d.M.yyyy" becomes "dd.MM.yyyy", and a pattern that is already wide stays as it is.
std::string verlaengereFormat(const std::string& format) {
    std::string ergebnis = format;
    if (ergebnis.find("dd") == std::string::npos) {
        ergebnis = replaceAll(ergebnis, "d", "dd");
    }
    if (ergebnis.find("MM") == std::string::npos) {
        ergebnis = replaceAll(ergebnis, "M", "MM");
    }
    return ergebnis;
}

}  // namespace kalvorrules_48_0
