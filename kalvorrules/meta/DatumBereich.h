// Date ranges: start text, separator, end text. Splitting, the years of
// ranges whose format has no year, and the range value that the rules test
// for overlaps.
#pragma once

#include "kalvorrules/meta/TeilbekanntesDatum.h"
#include "kalvorrules/runtime/ValidationLogger.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

// Appends start and end text to `teile`: split at the first occurrence of
// the separator; without it the whole value twice; an empty separator
// halves the value.
void teileBereich(const std::string& wert, const std::string& trenner, std::vector<std::string>& teile);

// Bereichsoption 0: false. Otherwise both ends, completed with the year
// 2000, parsed with validation: the end lies before the start. A parser
// error gives false.
bool isEndeVorAnfang(const std::string& anfang, const std::string& ende, const std::string& format,
                     bool schlusspunktErlaubt, std::uint32_t bereichsoption);

// Start and end year: both the reference year; when the end lies before the
// start, option 2 lowers the start's year and option 1 raises the end's.
std::pair<std::uint32_t, std::uint32_t> bestimmeBereichsjahre(const std::string& format,
                                                              const std::vector<std::string>& teile,
                                                              std::uint32_t bereichsoption, std::uint32_t jahr,
                                                              bool schlusspunktErlaubt);

// Empties `ergebnis` and fills it with the completed start and end.
void parseDatumBereich(const std::string& wert, const std::string& trenner, const std::string& format,
                       bool schlusspunktErlaubt, std::uint32_t jahr, std::uint32_t bereichsoption,
                       std::vector<TeilbekanntesDatum>& ergebnis);

class DatumBereich {
public:
    // A not-a-date-time end raises std::runtime_error.
    DatumBereich(const boost::posix_time::ptime& anfang, const boost::posix_time::ptime& ende,
                 const ValidationLogger& logger);

    const boost::posix_time::ptime& getAnfang() const { return anfang_; }
    const boost::posix_time::ptime& getEnde() const { return ende_; }

    // The start is not later than the end.
    bool isGueltig() const;
    // Both valid and they share at least one instant (one day is enough).
    bool ueberschneidetSich(const DatumBereich& anderer) const;
    bool ueberschneidetEinen(const std::vector<DatumBereich>& bereiche) const;

private:
    boost::posix_time::ptime anfang_;
    boost::posix_time::ptime ende_;
    ValidationLogger logger_;
};

}  // namespace kalvorrules_48_0
