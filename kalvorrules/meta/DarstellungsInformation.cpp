/*
 * Reads the caller's display map once, at construction, and keeps the separator, the true and
 * false texts and the two conversion switches as members, so later getters need no lookup. Date
 * and range conversions first test whether the map is empty and then hand the input back
 * untouched; the length queries and the range separator go to the date helper in either case.
 * Nothing changes after construction.
 */
#include "kalvorrules/meta/DarstellungsInformation.h"

#include "kalvorrules/runtime/Exceptions.h"

namespace kalvorrules_48_0 {

namespace {
// The map answers an absent key with this text, so an entry that really holds "null" counts as not
// given.
constexpr char kNull[] = "null";
// Compared exactly: a switch is on only for this lower-case letter, and "J", an empty text or an
// absent key leave it off.
constexpr char kJa[] = "j";
}  // namespace

// Members are initialised in the order of their declaration, so the map copy must stay declared
// before datum_, which is built from that copy. Both separators start as the form's own.
DarstellungsInformation::DarstellungsInformation(char formularDezimalTrenner, const DisplayInfoMap& darstellung,
                                                 std::uint32_t jahr)
    : darstellung_(darstellung),
      datum_(static_cast<std::int32_t>(jahr), darstellung_),
      formularDezimalTrenner_(formularDezimalTrenner),
      dezimalTrenner_(formularDezimalTrenner) {
    const std::string& trenner = darstellung_.get("DezimalTrenner");
    if (trenner != kNull) {
        // An empty text is refused here too, which leaves exactly one character for the assignment
        // below.
        if (trenner != "." && trenner != ",") {
            throw UngueltigeDarstellungsInformationException("Ungueltiger Dezimaltrenner '" + trenner +
                                                             "' in Darstellungsinformation.");
        }
        // With a form separator of '.' and a map entry ",", the effective separator becomes ','
        // while formularDezimalTrenner_ stays '.'.
        dezimalTrenner_ = trenner[0];
        // Set even when the entry equals the form's separator: it records that the map named one,
        // not that it differs.
        dezimalTrennerGegeben_ = true;
    }
    wertWahr_ = darstellung_.get("WertWahr");
    wertFalsch_ = darstellung_.get("WertFalsch");
    konvertiereSteuernummer_ = darstellung_.get("KonvertiereSteuernummer") == kJa;
    konvertiereEnumerationen_ = darstellung_.get("KonvertiereEnumerationen") == kJa;
}

// The point is escaped because a bare one matches any character in a regular expression; the comma
// has no such meaning.
std::string DarstellungsInformation::dezimalTrennerMuster(int index) { return index == 0 ? "\\." : ","; }

bool DarstellungsInformation::leer() const { return darstellung_.empty(); }

std::string DarstellungsInformation::getDatumFormat(const std::string& format) const {
    return leer() ? format : datum_.getDarstellungsFormat(format);
}

std::string DarstellungsInformation::getBereichTrenner(const std::string& trenner) const {
    return datum_.getBereichTrenner(trenner);
}

// Only the answer 1 counts as yes, and an empty map means no without asking.
bool DarstellungsInformation::isDatumNullenOptional(const std::string& format) const {
    return !leer() && datum_.erlaubtSchlusspunkt(format) == 1;
}

std::string DarstellungsInformation::konvertiereDatumZuAnzeige(const std::string& wert, const std::string& format,
                                                               bool teilbekannt) const {
    return leer() ? wert : datum_.konvertiereNachDarstellung(wert, format, teilbekannt);
}

std::string DarstellungsInformation::konvertiereDatumZuIntern(const std::string& wert, const std::string& format,
                                                              bool teilbekannt) const {
    return leer() ? wert : datum_.konvertiereNachIntern(wert, format, teilbekannt);
}

std::string DarstellungsInformation::konvertiereBereichZuAnzeige(const std::string& wert, const std::string& format,
                                                                 const std::string& trenner,
                                                                 std::int32_t option) const {
    return leer() ? wert : datum_.konvertiereBereichNachDarstellung(wert, format, trenner, option);
}

std::string DarstellungsInformation::konvertiereBereichZuIntern(const std::string& wert, const std::string& format,
                                                                const std::string& trenner, std::int32_t option) const {
    return leer() ? wert : datum_.konvertiereBereichNachIntern(wert, format, trenner, option);
}

std::int32_t DarstellungsInformation::minLaengeDatum(const std::string& format) const {
    return datum_.getMinLaenge(format);
}

std::int32_t DarstellungsInformation::maxLaengeDatum(const std::string& format) const {
    return datum_.getMaxLaenge(format);
}

std::int32_t DarstellungsInformation::minLaengeBereich(const std::string& format, const std::string& trenner) const {
    return datum_.getMinBereichLaenge(format, trenner);
}

std::int32_t DarstellungsInformation::maxLaengeBereich(const std::string& format, const std::string& trenner) const {
    return datum_.getMaxBereichLaenge(format, trenner);
}

const std::string& DarstellungsInformation::getEintrag(const std::string& key) const { return darstellung_.get(key); }

}  // namespace kalvorrules_48_0
