// Reading and writing date texts by a date format. Format letters: "d" day
// ("dd" or "d"), "M" month ("MM" or "M"), "y" year ("yyyy"), "H" hour
// ("HH"), "m" minute ("mm"), "s" second ("ss"); every other character is a
// literal separator, and "'T'" stands for the literal T.
#pragma once

#include "kalvorrules/meta/TeilbekanntesDatum.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

class Pattern;

// The numbers of one date text by part letter.
using DatumPartsList = std::map<char, std::uint16_t>;

class DatumParser {
public:
    // Part letters of the format in the order of their positions.
    static std::vector<char> getFormatBuchstaben(const std::string& format);
    // The literal characters of the format, in order, with repetitions.
    static std::vector<char> getTrennzeichenListe(const std::string& format);
    // The regular expression of the format: one group per literal character
    // ("(.)") and per part.
    static std::string erzeugeRegexText(const std::string& format);
    // erzeugeRegexText compiled once, through the pattern cache.
    static const Pattern& erzeugeRegex(const std::string& format);
    // The numbers of the value in format order; empty when the value does
    // not match or a literal differs from the format's.
    // The German date format "dd.MM.yyyy" is read without its expression,
    // with the same answers.
    static std::vector<std::uint16_t> leseWerte(const std::string& wert, const std::string& format);
    // leseWerte through the format's expression, for every format.
    static std::vector<std::uint16_t> leseWerteNachMuster(const std::string& wert, const std::string& format);

    static DatumPartsList erzeugeDatumPartsList(const TeilbekanntesDatum& datum);
    // The text matches its format.
    static bool hatDatumsteile(const TeilbekanntesDatum& datum);
    // Every given part lies in its range (an absent part reads as 65535).
    static bool isGueltig(const DatumPartsList& teile);
    // Day of a month; without a month (65535) up to 31, without a year a
    // common year.
    static bool isGueltigerTag(std::uint16_t tag, std::uint16_t monat, std::uint16_t jahr);
    // The date-time of the parts, absent ones 1, 1, 1970, 0, 0, 0; the time
    // is not range-tested. A day, month or year outside the calendar raises
    // std::runtime_error with the calendar's text.
    static boost::posix_time::ptime erzeugeZeitpunkt(const DatumPartsList& teile);
    // Without validation; a text that does not match gives 1 January 1970.
    static boost::posix_time::ptime parse(const TeilbekanntesDatum& datum);
    // With validation: std::runtime_error with a "ParserFehler" text.
    static boost::posix_time::ptime parseValidiert(const TeilbekanntesDatum& datum);
    // The key that orders partially known dates: open or missing parts take
    // their last value (year 4000) and the time 23:59:59.997, .998 or .999
    // for one, two or three such parts.
    static boost::posix_time::ptime getVergleichsschluessel(const TeilbekanntesDatum& datum);
};

// The date-time written by the format: two-digit parts, four-digit year.
std::string formatiereDatum(const boost::posix_time::ptime& zeitpunkt, const std::string& format);

}  // namespace kalvorrules_48_0
