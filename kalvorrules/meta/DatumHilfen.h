// Small date functions: month ends, leap years, the current year, two-digit
// years, fixed-layout date texts and day/month pattern widths.
#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvorrules_48_0 {

// The calendar date; a day, month or year outside the calendar (years 1400
// to 9999) raises std::runtime_error with the calendar's own text.
boost::gregorian::date bildeKalenderdatum(unsigned jahr, unsigned monat, unsigned tag);

// Days of the month, February 29 in leap years; 0 for a month outside 1 to 12.
unsigned tageImMonat(std::int64_t jahr, unsigned monat);

// The last day of the date's month; a not-a-date-time stays one.
boost::gregorian::date getMonatsende(const boost::gregorian::date& datum);
// 1 for a Gregorian leap year, else 0.
int isSchaltjahr(std::int32_t jahr);
// The year of today in German local time.
std::uint32_t getAktuellesJahr();
// The four-digit year of a two-digit one: in the current century, or the
// one before when that would lie after the current year.
std::int32_t ergaenzeJahrhundert(std::uint32_t jahrZweistellig);
// Position of "dd", "MM", "yy" or "yyyy" in the layout; another pattern
// raises std::exception.
std::size_t findeDatumsmuster(const std::string& layout, const std::string& muster);
// The piece as int (boost::bad_lexical_cast when it is none); -1 when the
// position is npos or the piece ends beyond the text.
int leseZahlAusText(const std::string& text, std::size_t position, std::size_t breite);
// The value is a valid date written in the fixed layout ("ddMMyy",
// "yyMMdd", ...). Never throws.
bool isGleichesDatumsformat(const std::string& wert, const std::string& layout);

// "M" or "MM", "d" or "dd".
std::string getMonatsmuster(bool nullenOptional);
std::string getTagesmuster(bool nullenOptional);
// "dd" becomes "d", then "MM" becomes "M".
std::string kuerzeFormat(const std::string& format);
// Without "dd" every "d" becomes "dd"; without "MM" every "M" becomes "MM".
std::string verlaengereFormat(const std::string& format);

}  // namespace kalvorrules_48_0
