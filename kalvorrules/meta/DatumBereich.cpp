/*
 * Splits a date range text into two partly known dates, gives each its year, and compares finished
 * ranges for order and overlap. Parsing runs from the split through the choice of years to the
 * completion of both dates. The choice of years matters for ranges that cross the turn of the
 * year, where the end would otherwise lie before the start. DatumBereich works on complete points
 * in time and treats both ends as part of the range.
 */
#include "kalvorrules/meta/DatumBereich.h"

#include "kalvorrules/meta/DatumParser.h"
#include "kalvorrules/runtime/Vergleiche.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

// Operator codes handed to vergleicheDaten; they must agree with the numbering used there.
constexpr int kGroesserGleich = 4;
constexpr int kKleinerGleich = 5;

}  // namespace

// Appends exactly two parts and does not clear the vector first. Without a separator the text is
// cut in the middle: "01020304" gives "0102" and "0304", and with an odd length the second part is
// one character longer.
void teileBereich(const std::string& wert, const std::string& trenner, std::vector<std::string>& teile) {
    if (trenner.empty()) {
        const std::size_t mitte = wert.size() / 2;
        teile.push_back(wert.substr(0, mitte));
        teile.push_back(wert.substr(mitte));
        return;
    }
    const std::size_t pos = wert.find(trenner);
    // A text without the separator is a single date, which serves as both start and end.
    if (pos == std::string::npos) {
        teile.push_back(wert);
        teile.push_back(wert);
        return;
    }
    teile.push_back(wert.substr(0, pos));
    teile.push_back(wert.substr(pos + trenner.size()));
}

bool isEndeVorAnfang(const std::string& anfang, const std::string& ende, const std::string& format,
                     bool schlusspunktErlaubt, std::uint32_t bereichsoption) {
    if (bereichsoption == 0) {
        return false;
    }
    // 2000 is a leap year, so 29 February is accepted.
    TeilbekanntesDatum start(anfang, format);
    // Both ends get the same year, so for a format without one only day and month decide: 20
    // December to 5 January counts as reversed.
    TeilbekanntesDatum schluss(ende, format);
    start.vervollstaendige(format, schlusspunktErlaubt, 2000);
    schluss.vervollstaendige(format, schlusspunktErlaubt, 2000);
    try {
        const auto von = DatumParser::parseValidiert(start);
        const auto bis = DatumParser::parseValidiert(schluss);
        // Strictly less, so a range of one day is not reversed.
        return bis < von;
    } catch (const std::runtime_error&) {
        // An end that cannot be parsed counts as not reversed, which leaves the years as they are.
        return false;
    }
}

// For a reversed range and the year 2023, option 2 yields 2022 and 2023, option 1 yields 2023 and
// 2024. Other options, ranges in order and fewer than two parts keep the given year for both.
std::pair<std::uint32_t, std::uint32_t> bestimmeBereichsjahre(const std::string& format,
                                                              const std::vector<std::string>& teile,
                                                              std::uint32_t bereichsoption, std::uint32_t jahr,
                                                              bool schlusspunktErlaubt) {
    std::pair<std::uint32_t, std::uint32_t> jahre(jahr, jahr);
    if (teile.size() >= 2 && isEndeVorAnfang(teile[0], teile[1], format, schlusspunktErlaubt, bereichsoption)) {
        if (bereichsoption == 2) {
            --jahre.first;
        } else if (bereichsoption == 1) {
            ++jahre.second;
        }
    }
    return jahre;
}

void parseDatumBereich(const std::string& wert, const std::string& trenner, const std::string& format,
                       bool schlusspunktErlaubt, std::uint32_t jahr, std::uint32_t bereichsoption,
                       std::vector<TeilbekanntesDatum>& ergebnis) {
    std::vector<std::string> teile;
    teileBereich(wert, trenner, teile);
    const auto jahre = bestimmeBereichsjahre(format, teile, bereichsoption, jahr, schlusspunktErlaubt);
    // Cleared only after the split and the years are settled, so an exception before this point
    // leaves the caller's vector as it was.
    ergebnis.clear();
    ergebnis.emplace_back(teile[0], format);
    ergebnis.emplace_back(teile[1], format);
    ergebnis[0].vervollstaendige(format, schlusspunktErlaubt, jahre.first);
    ergebnis[1].vervollstaendige(format, schlusspunktErlaubt, jahre.second);
}

// Refuses an unset point in time but accepts an end before the start; isGueltig tells that case
// apart.
DatumBereich::DatumBereich(const boost::posix_time::ptime& anfang, const boost::posix_time::ptime& ende,
                           const ValidationLogger& logger)
    : anfang_(anfang), ende_(ende), logger_(logger) {
    if (anfang_.is_not_a_date_time() || ende_.is_not_a_date_time()) {
        throw std::runtime_error(
            "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
    }
}

bool DatumBereich::isGueltig() const { return vergleicheDaten(kKleinerGleich, anfang_, ende_); }

// Ranges that share just one point overlap: 1 to 10 March and 10 to 20 March do, 1 to 9 March and
// 10 to 20 March do not. A reversed range overlaps nothing.
bool DatumBereich::ueberschneidetSich(const DatumBereich& anderer) const {
    return isGueltig() && anderer.isGueltig() && vergleicheDaten(kGroesserGleich, ende_, anderer.anfang_) &&
           vergleicheDaten(kGroesserGleich, anderer.ende_, anfang_);
}

// False for an empty list. A valid range found in the list itself counts as overlapping, so
// callers comparing within one list must leave it out.
bool DatumBereich::ueberschneidetEinen(const std::vector<DatumBereich>& bereiche) const {
    for (const DatumBereich& bereich : bereiche) {
        if (ueberschneidetSich(bereich)) {
            return true;
        }
    }
    return false;
}

}  // namespace kalvorrules_48_0
