/*
 * Turns date texts into points in time and back, steered by a format. The format yields an ordered
 * list of part letters and a list of literals; the text is matched against an expression built
 * from the format, and the numbers found are paired with the letters by position. An empty parts
 * list is the sign that the text does not fit. parse() fills missing parts with defaults,
 * parseValidiert() refuses unfitting or invalid ones, and getVergleichsschluessel() moves open
 * parts to their latest value. formatiereDatum() writes with the same two lists.
 */
#include "kalvorrules/meta/DatumParser.h"

#include "kalvorrules/meta/DatumHilfen.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/meta/StringHelper.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace kalvorrules_48_0 {

namespace pt = boost::posix_time;

namespace {

// Marks a part that is not given. It cannot collide with a value read from a text, because the
// widest group has four digits and ends at 9999.
constexpr std::uint16_t kNichtAngegeben = 65535;
// The one format that leseWerte reads by hand instead of with an expression.
constexpr char kDeutschesFormat[] = "dd.MM.yyyy";

bool istFormatBuchstabe(char c) { return c == 'y' || c == 'd' || c == 'M' || c == 'H' || c == 'm' || c == 's'; }

std::uint16_t teilOder(const DatumPartsList& teile, char buchstabe, std::uint16_t standard) {
    const auto it = teile.find(buchstabe);
    return it == teile.end() ? standard : it->second;
}

// Pads to two digits; larger numbers are written in full.
void zweistellig(std::string& text, unsigned zahl) {
    if (zahl < 10) {
        text += '0';
    }
    text += std::to_string(zahl);
}

}  // namespace

// Lists the parts in the order in which the format names them, each at most once. The two
// shortcuts return what the search below would find.
std::vector<char> DatumParser::getFormatBuchstaben(const std::string& format) {
    if (format == "yyyy") {
        return {'y'};
    }
    if (format == kDeutschesFormat) {
        return {'d', 'M', 'y'};
    }
    // Day and month may be written with one letter; year, hour, minute and second count only in
    // full width, so "yy" gives no year.
    const auto position = [&format](const char* lang, const char* kurz) {
        std::size_t pos = format.find(lang);
        if (pos == std::string::npos && kurz != nullptr) {
            pos = format.find(kurz);
        }
        return pos;
    };
    std::array<std::pair<std::size_t, char>, 6> gefunden = {{
        {position("dd", "d"), 'd'},
        {position("MM", "M"), 'M'},
        {position("yyyy", nullptr), 'y'},
        {position("HH", nullptr), 'H'},
        {position("mm", nullptr), 'm'},
        {position("ss", nullptr), 's'},
    }};
    // Parts that were not found carry npos, the largest position, and so move to the end, where
    // the loop leaves them out. "yyyy-MM-dd" has y at 0, M at 5 and d at 8, which gives y, M, d.
    std::stable_sort(gefunden.begin(), gefunden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<char> buchstaben;
    buchstaben.reserve(gefunden.size());
    for (const auto& [pos, buchstabe] : gefunden) {
        if (pos != std::string::npos) {
            buchstaben.push_back(buchstabe);
        }
    }
    return buchstaben;
}

// Keeps order and repetitions, since readers and writers use up one entry per separator:
// "yyyy-MM-dd'T'HH:mm" gives '-', '-', 'T', ':'.
std::vector<char> DatumParser::getTrennzeichenListe(const std::string& format) {
    std::vector<char> literale;
    literale.reserve(format.size());
    const auto sammle = [&literale](const std::string& text) {
        for (char c : text) {
            if (!istFormatBuchstabe(c)) {
                literale.push_back(c);
            }
        }
    };
    if (format.find("'T'") == std::string::npos) {
        sammle(format);
    } else {
        sammle(replaceAll(format, "'T'", "T"));
    }
    return literale;
}

std::string DatumParser::erzeugeRegexText(const std::string& format) {
    // One pass over the format for the literals: replacing once per entry of
    // the literal list would wrap an earlier "(.)" again.
    std::string text;
    for (char c : replaceAll(format, "'T'", "T")) {
        if (istFormatBuchstabe(c)) {
            text += c;
        } else {
            // Any character matches here; whether it is the right literal is tested by
            // leseWerteNachMuster.
            text += "(.)";
        }
    }
    // The double letter has to be replaced before the single one, or "MM" would become two groups.
    // The inserted groups contain no format letters, so later replacements leave them alone. The
    // digit ranges are coarse: day 39 still matches and is left to isGueltig.
    text = replaceAll(text, "MM", "([0-1][0-9])");
    text = replaceAll(text, "M", "([0-1]?[0-9])");
    text = replaceAll(text, "dd", "([0-3][0-9])");
    text = replaceAll(text, "d", "([0-3]?[0-9])");
    text = replaceAll(text, "yyyy", "([0-9]{4})");
    text = replaceAll(text, "HH", "([0-2][0-9])");
    text = replaceAll(text, "mm", "([0-5][0-9])");
    text = replaceAll(text, "ss", "([0-5][0-9])");
    return text;
}

const Pattern& DatumParser::erzeugeRegex(const std::string& format) {
    // The patterns of the formats this thread has met, so a hit builds no
    // expression text and takes no lock. Formats come from the form's records
    // and the display settings, so the map stays small.
    // In the static TLS block (initial-exec): a block of the loaded plug-in's
    // dynamic TLS made the leak sanitizer crash at exit, depending on the
    // process's memory layout (the length of its arguments).
    thread_local std::unordered_map<std::string, const Pattern*> bekannt __attribute__((tls_model("initial-exec")));
    const auto it = bekannt.find(format);
    if (it != bekannt.end()) {
        return *it->second;
    }
    const Pattern& muster = PatternCache::get(erzeugeRegexText(format));
    // Only the address is kept, so this relies on PatternCache leaving its entries in place for as
    // long as the thread runs.
    bekannt.emplace(format, &muster);
    return muster;
}

// Returns the numbers in text order, or an empty list when the text does not match. Both ways of
// reading must give the same result for "dd.MM.yyyy".
std::vector<std::uint16_t> DatumParser::leseWerte(const std::string& wert, const std::string& format) {
    if (format != kDeutschesFormat) {
        return leseWerteNachMuster(wert, format);
    }
    // ([0-3][0-9])(.)([0-1][0-9])(.)([0-9]{4}) on ten bytes; a "(.)" holds
    // the literal '.' or, counted as a number, a digit.
    const auto ziffer = [&wert](std::size_t i, char bis) { return wert[i] >= '0' && wert[i] <= bis; };
    // The length is tested first, which keeps all the index accesses that follow inside the text.
    if (wert.size() != 10 || !ziffer(0, '3') || !ziffer(1, '9') || !ziffer(3, '1') || !ziffer(4, '9') ||
        !ziffer(6, '9') || !ziffer(7, '9') || !ziffer(8, '9') || !ziffer(9, '9')) {
        return {};
    }
    const auto zahl = [&wert](std::size_t von, std::size_t bis) {
        unsigned z = 0;
        for (std::size_t i = von; i < bis; ++i) {
            z = z * 10 + static_cast<unsigned>(wert[i] - '0');
        }
        return static_cast<std::uint16_t>(z);
    };
    std::vector<std::uint16_t> werte;
    // Three parts and up to two separators that are digits.
    werte.reserve(5);
    werte.push_back(zahl(0, 2));
    // Each triple holds the position of a separator and the start and end of the part after it.
    // "0150222024" gives 1, 5, 2, 2, 2024: five values for three letters, which
    // erzeugeDatumPartsList then drops.
    for (const auto& [trenner, von, bis] :
         {std::array<std::size_t, 3>{2, 3, 5}, std::array<std::size_t, 3>{5, 6, 10}}) {
        if (ziffer(trenner, '9')) {
            werte.push_back(zahl(trenner, trenner + 1));
        } else if (wert[trenner] != '.') {
            return {};
        }
        werte.push_back(zahl(von, bis));
    }
    return werte;
}

std::vector<std::uint16_t> DatumParser::leseWerteNachMuster(const std::string& wert, const std::string& format) {
    std::vector<std::uint16_t> werte;
    Matcher matcher(erzeugeRegex(format), wert);
    // The groups are read from index 1, so a count below 2 leaves nothing to read.
    if (!matcher.matches() || matcher.groupCount() < 2) {
        return werte;
    }
    const std::vector<char> literale = getTrennzeichenListe(format);
    werte.reserve(matcher.groupCount());
    std::size_t k = 0;
    for (std::size_t i = 1; i < matcher.groupCount(); ++i) {
        const std::string gruppe = matcher.group(i);
        // A group of digits is a number; any other group has to be the next literal of the format.
        // "2024-03-15" with "yyyy-MM-dd" gives 2024, 3, 15, while "2024/03-15" fails at the slash
        // and loses the 2024 already read.
        if (!gruppe.empty() && gruppe.find_first_not_of("0123456789") == std::string::npos) {
            unsigned zahl = 0;
            for (char c : gruppe) {
                zahl = zahl * 10 + static_cast<unsigned>(c - '0');
            }
            werte.push_back(static_cast<std::uint16_t>(zahl));
        } else if (k < literale.size() && gruppe.size() == 1 && gruppe[0] == literale[k]) {
            ++k;
        } else {
            werte.clear();
            break;
        }
    }
    return werte;
}

DatumPartsList DatumParser::erzeugeDatumPartsList(const TeilbekanntesDatum& datum) {
    DatumPartsList teile;
    const std::vector<char> buchstaben = getFormatBuchstaben(datum.getFormat());
    if (buchstaben.empty()) {
        return teile;
    }
    const std::vector<std::uint16_t> werte = leseWerte(datum.getWert(), datum.getFormat());
    // Values and letters belong together by index alone, so a differing count makes the pairing
    // meaningless and the list stays empty.
    if (!werte.empty() && werte.size() == buchstaben.size()) {
        for (std::size_t i = 0; i < werte.size(); ++i) {
            teile.emplace(buchstaben[i], werte[i]);
        }
    }
    return teile;
}

// Tests the form, not the calendar: "39.19.2024" has its parts although isGueltig refuses them.
bool DatumParser::hatDatumsteile(const TeilbekanntesDatum& datum) { return !erzeugeDatumPartsList(datum).empty(); }

// Parts that are not given pass, so an empty list counts as valid; parseValidiert therefore tests
// for it beforehand.
bool DatumParser::isGueltig(const DatumPartsList& teile) {
    const std::uint16_t monat = teilOder(teile, 'M', kNichtAngegeben);
    const std::uint16_t tag = teilOder(teile, 'd', kNichtAngegeben);
    const std::uint16_t jahr = teilOder(teile, 'y', kNichtAngegeben);
    // The month is tested before the day because the day's limit depends on it.
    if (monat != kNichtAngegeben && (monat < 1 || monat > 12)) {
        return false;
    }
    if (tag != kNichtAngegeben && !isGueltigerTag(tag, monat, jahr)) {
        return false;
    }
    if (jahr != kNichtAngegeben && (jahr < 1400 || jahr > 9999)) {
        return false;
    }
    const std::uint16_t stunde = teilOder(teile, 'H', kNichtAngegeben);
    const std::uint16_t minute = teilOder(teile, 'm', kNichtAngegeben);
    const std::uint16_t sekunde = teilOder(teile, 's', kNichtAngegeben);
    return (stunde == kNichtAngegeben || stunde < 24) && (minute == kNichtAngegeben || minute < 60) &&
           (sekunde == kNichtAngegeben || sekunde < 60);
}

bool DatumParser::isGueltigerTag(std::uint16_t tag, std::uint16_t monat, std::uint16_t jahr) {
    if (tag == 0) {
        return false;
    }
    // Without a month the longest month sets the limit.
    if (monat == kNichtAngegeben) {
        return tag <= 31;
    }
    // A year that is not given counts as a common year.
    return tag <= tageImMonat(jahr == kNichtAngegeben ? 2001 : jahr, monat);
}

// Missing parts default to 1 January 1970, 00:00:00. A day that does not exist raises
// std::runtime_error from bildeKalenderdatum.
pt::ptime DatumParser::erzeugeZeitpunkt(const DatumPartsList& teile) {
    const auto datum = bildeKalenderdatum(teilOder(teile, 'y', 1970), teilOder(teile, 'M', 1), teilOder(teile, 'd', 1));
    const pt::time_duration zeit(teilOder(teile, 'H', 0), teilOder(teile, 'm', 0), teilOder(teile, 's', 0));
    // Up to 29:59:59 may run past 31 December 9999.
    if ((boost::gregorian::date(9999, 12, 31) - datum).days() < zeit.hours() / 24) {
        throw std::runtime_error(boost::gregorian::bad_year().what());
    }
    return pt::ptime(datum, zeit);
}

// Does not test whether the text fits: an empty parts list comes out as 1 January 1970. Use
// parseValidiert where that has to be noticed.
pt::ptime DatumParser::parse(const TeilbekanntesDatum& datum) { return erzeugeZeitpunkt(erzeugeDatumPartsList(datum)); }

pt::ptime DatumParser::parseValidiert(const TeilbekanntesDatum& datum) {
    const DatumPartsList teile = erzeugeDatumPartsList(datum);
    if (teile.empty()) {
        throw std::runtime_error("ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.");
    }
    if (!isGueltig(teile)) {
        throw std::runtime_error(
            "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und Sekunde sind ungueltig.");
    }
    return erzeugeZeitpunkt(teile);
}

// Gives partially known dates a place in the order: open parts take their latest value, and the
// time of day ranks them by how much is known.
pt::ptime DatumParser::getVergleichsschluessel(const TeilbekanntesDatum& datum) {
    const std::string& format = datum.getFormat();
    if (format.find('H') != std::string::npos) {
        return parse(datum);
    }
    const DatumPartsList teile = erzeugeDatumPartsList(datum);
    unsigned tag = teilOder(teile, 'd', 1);
    unsigned monat = teilOder(teile, 'M', 1);
    unsigned jahr = teilOder(teile, 'y', 1970);
    // Starts at 4 for a date with nothing open and drops by one for each open part, so it ends
    // between 1 and 4.
    int anzahl = 4;
    if (format.find('y') == std::string::npos || datum.isJahrUnbekannt()) {
        // Year, month and day have to be handled in this order, because the last day depends on
        // the other two. The year 4000 is a leap year, so an open day in February of an open year
        // becomes the 29th.
        jahr = 4000;
        anzahl = 3;
    }
    if (format.find('M') == std::string::npos || datum.isUnbekannt(Datumsteil::MONAT())) {
        monat = 12;
        --anzahl;
    }
    if (format.find('d') == std::string::npos || datum.isUnbekannt(Datumsteil::TAG())) {
        // A month outside 1 to 12 gives 0 days, which the calendar refuses.
        tag = tageImMonat(jahr, monat);
        --anzahl;
    }
    const auto kalendertag = bildeKalenderdatum(jahr, monat, tag);
    // Fully known dates stay at midnight and so come before partially known ones of the same day.
    if (anzahl >= 4) {
        return pt::ptime(kalendertag);
    }
    // Counts back one millisecond per remaining point from the end of the day, so less knowledge
    // sorts later. For December 2024 with an open day `anzahl` is 3 and the key 23:59:59.997 on
    // the 31st; for 2024 alone it is 2 and the key ends in .998.
    return pt::ptime(kalendertag, pt::microseconds(86400000000LL - anzahl * 1000LL));
}

// Day and month come out with two digits even for "d" and "M", since both widths give the same
// letter: "d.M.yyyy" writes "05.03.2024".
std::string formatiereDatum(const pt::ptime& zeitpunkt, const std::string& format) {
    if (zeitpunkt.is_special()) {
        throw std::runtime_error("Ein ungueltiger Zeitpunkt kann nicht als Datum geschrieben werden.");
    }
    const std::vector<char> buchstaben = DatumParser::getFormatBuchstaben(format);
    const std::vector<char> literale = DatumParser::getTrennzeichenListe(format);
    const auto ymd = zeitpunkt.date().year_month_day();
    const pt::time_duration zeit = zeitpunkt.time_of_day();
    std::string text;
    // A format without any part letters falls back to day, month and year without padding, joined
    // by its first literal if it has one.
    if (buchstaben.empty()) {
        const std::string trenner = literale.empty() ? std::string() : std::string(1, literale.front());
        text = std::to_string(static_cast<unsigned>(ymd.day)) + trenner +
               std::to_string(static_cast<unsigned>(ymd.month)) + trenner +
               std::to_string(static_cast<unsigned>(ymd.year));
    } else {
        std::size_t naechstesLiteral = 0;
        for (std::size_t i = 0; i < buchstaben.size(); ++i) {
            switch (buchstaben[i]) {
                case 'd':
                    zweistellig(text, ymd.day);
                    break;
                case 'M':
                    zweistellig(text, ymd.month);
                    break;
                case 'y':
                    text += std::to_string(static_cast<unsigned>(ymd.year));
                    break;
                case 'H':
                    zweistellig(text, static_cast<unsigned>(zeit.hours()));
                    break;
                case 'm':
                    zweistellig(text, static_cast<unsigned>(zeit.minutes()));
                    break;
                // 's' is the one letter left for this case.
                default:
                    zweistellig(text, static_cast<unsigned>(zeit.seconds()));
                    break;
            }
            // Literals go between parts, one per gap, and none after the last part.
            if (i + 1 < buchstaben.size() && naechstesLiteral < literale.size()) {
                text += literale[naechstesLiteral++];
            }
        }
    }
    // Adds the closing literal that the loop leaves out: "dd.MM." gives "15.03" from the loop and
    // "15.03." here. The test for an empty format comes first because back() needs at least one
    // character.
    if (!format.empty() && !literale.empty() && format.back() == literale.back()) {
        text += literale.back();
    }
    return text;
}

}  // namespace kalvorrules_48_0
