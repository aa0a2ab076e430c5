/*
 * Checks the display settings for dates once, in the constructor, and then translates patterns and
 * values between the internal format and the display form. The stored settings do not change
 * afterwards; the const methods work from them and their arguments. Both directions of a date
 * conversion end in one private routine that parses with a source pattern and writes with a target
 * pattern, so they differ just in which pattern takes which role. A range is split first, then the
 * year of each end is settled, and each end goes through the conversion for single dates.
 */
#include "kalvorrules/meta/DatumDarstellung.h"

#include "kalvorrules/meta/DatumBereich.h"
#include "kalvorrules/meta/DatumHilfen.h"
#include "kalvorrules/meta/DatumParser.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/meta/TeilbekanntesDatum.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"
#include "kalvorrules/runtime/Exceptions.h"

namespace kalvorrules_48_0 {

namespace {

// An absent setting arrives as this four-letter text, not as an empty one, so an empty
// DatumTrenner counts as set.
const char* const kNull = "null";

bool isReihenfolge(const std::string& wert) {
    return wert == "JMT" || wert == "JTM" || wert == "MTJ" || wert == "MJT" || wert == "TMJ" || wert == "TJM";
}

// Apostrophes quote text in a pattern and take no room in the value: "yyyy-MM-dd'T'HH:mm:ss" has
// 21 characters and gives 19.
std::int32_t laengeOhneApostroph(const std::string& text) {
    return static_cast<std::int32_t>(text.size() - countChar(text, '\''));
}

}  // namespace

// The checks run in a fixed order, so with several bad settings the first failing one decides the
// message. The other methods rely on the outcome: separator, range separator and order are either
// all set or all absent.
DatumDarstellung::DatumDarstellung(std::int32_t jahr, const DisplayInfoMap& darstellung)
    : datumTrenner_(darstellung.get("DatumTrenner")),
      datumBereichTrenner_(darstellung.get("DatumBereichTrenner")),
      jahr_(jahr) {
    const std::string& reihenfolge = darstellung.get("DatumReihenfolge");
    if (reihenfolge != kNull) {
        // The accepted texts are the six orders of J, M and T, so a filled reihenfolge_ has three
        // entries with no part twice; erlaubtSchlusspunkt builds on that.
        if (!isReihenfolge(reihenfolge)) {
            throw UngueltigeDarstellungsInformationException("Ungueltige Reihenfolge '" + reihenfolge +
                                                             "' fuer Datumsbestandteile.");
        }
        for (char buchstabe : reihenfolge) {
            reihenfolge_.push_back(getDatumsteilByLetter(buchstabe));
        }
    }
    const std::string& nullenOptional = darstellung.get("DatumNullenOptional");
    nullenOptional_ = nullenOptional == "j";

    if (nullenOptional != kNull && nullenOptional != "j" && nullenOptional != "n") {
        throw UngueltigeDarstellungsInformationException("Schluessel 'DatumNullenOptional' hat unzulaessigen Wert '" +
                                                         nullenOptional + "'");
    }
    const bool trennerGesetzt = datumTrenner_ != kNull;
    const bool bereichTrennerGesetzt = datumBereichTrenner_ != kNull;
    if (trennerGesetzt) {
        if (datumTrenner_ == " ") {
            throw UngueltigeDarstellungsInformationException("Datumstrenner darf nicht das Leerzeichen sein");
        }
        // An empty separator passes and leads to patterns such as "ddMMyyyy". size() counts bytes,
        // so a character that takes two bytes in UTF-8 is refused here.
        if (datumTrenner_.size() >= 2) {
            throw UngueltigeDarstellungsInformationException("Datumstrenner darf nur ein Zeichen umfassen ('" +
                                                             datumTrenner_ + "')");
        }
    }
    // Unlike the date separator, an empty text is refused here as well.
    if (bereichTrennerGesetzt && datumBereichTrenner_.size() != 1) {
        throw UngueltigeDarstellungsInformationException("DatumsBereichtrenner darf nur ein Zeichen umfassen");
    }
    const bool reihenfolgeGesetzt = !reihenfolge_.empty();
    // True when at least one of the three is set but not all. The second half lets the case
    // without any settings pass, in which patterns stay unchanged.
    if (!(trennerGesetzt && bereichTrennerGesetzt && reihenfolgeGesetzt) &&
        (trennerGesetzt || bereichTrennerGesetzt || reihenfolgeGesetzt)) {
        throw UngueltigeDarstellungsInformationException(
            "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' oder 'DatumReihenfolge' ein Wert "
            "spezifiziert wird, muss fuer die anderen Schluessel auch ein Wert spezifiziert werden.");
    }
    // Parts of varying width need a separator to be told apart: "111" could be 1 November or 11
    // January.
    if (nullenOptional_ && (!trennerGesetzt || datumTrenner_.empty())) {
        throw UngueltigeDarstellungsInformationException(
            "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert.");
    }
    if (trennerGesetzt && datumTrenner_ == datumBereichTrenner_) {
        throw UngueltigeDarstellungsInformationException(
            "DatumTrenner und DatumBereichTrenner muessen verschieden sein.");
    }
}

// With order JMT and separator "-", "dd.MM.yyyy" becomes "yyyy-MM-dd", or "yyyy-M-d" when leading
// zeros are optional.
std::string DatumDarstellung::getDarstellungsFormat(const std::string& format) const {
    if (format.find("HH") != std::string::npos || reihenfolge_.empty()) {
        return format;
    }
    std::string ergebnis;
    bool erstes = true;
    for (const Datumsteil& teil : reihenfolge_) {
        if (!teil.isContainedIn(format)) {
            continue;
        }
        // The separator is written before a part only once another part stands in the result, so a
        // skipped part leaves no stray one: order TMJ with "/" turns "MM.yyyy" into "MM/yyyy".
        if (!erstes) {
            ergebnis += datumTrenner_;
        }
        erstes = false;
        if (teil.hasBuchstabe(Datumsteil::JAHR())) {
            ergebnis += "yyyy";
        } else if (teil.hasBuchstabe(Datumsteil::MONAT())) {
            ergebnis += getMonatsmuster(nullenOptional_);
        } else {
            ergebnis += getTagesmuster(nullenOptional_);
        }
    }
    return ergebnis;
}

std::string DatumDarstellung::getBereichTrenner(const std::string& standard) const {
    return datumBereichTrenner_ == kNull ? standard : datumBereichTrenner_;
}

std::int32_t DatumDarstellung::getBereichTrennerLaenge(const std::string& standard) const {
    return static_cast<std::int32_t>(getBereichTrenner(standard).size());
}

std::int32_t DatumDarstellung::erlaubtSchlusspunkt(const std::string& format) const {
    if (datumTrenner_ != "." || !hatKeinJahr(format) || reihenfolge_.size() != 3) {
        return 0;
    }
    // Among three different parts the day precedes the month exactly when the day is first or the
    // month is last. TMJ, TJM and JTM qualify; MTJ, MJT and JMT do not.
    const bool tagVorMonat =
        reihenfolge_[0].hasBuchstabe(Datumsteil::TAG()) || reihenfolge_[2].hasBuchstabe(Datumsteil::MONAT());
    return tagVorMonat ? 1 : 0;
}

std::int32_t DatumDarstellung::getMinLaenge(const std::string& format) const {
    return laengeOhneApostroph(getDarstellungsFormat(format));
}

// The longest form has two-digit parts and, where allowed, the closing point. For "dd.MM" with
// order TMJ, separator "." and optional zeros the pattern is "d.M", then "d.M.", then "dd.MM.": 6
// characters, against a minimum of 3.
std::int32_t DatumDarstellung::getMaxLaenge(const std::string& format) const {
    std::string muster = getDarstellungsFormat(format);
    if (erlaubtSchlusspunkt(muster) == 1) {
        muster += '.';
    }
    return laengeOhneApostroph(verlaengereFormat(muster));
}

// Both ends use the same pattern: lengths of 3 to 6 and a one-character range separator give
// ranges of 7 to 13 characters.
std::int32_t DatumDarstellung::getMinBereichLaenge(const std::string& format,
                                                   const std::string& standardTrenner) const {
    return 2 * getMinLaenge(format) + getBereichTrennerLaenge(standardTrenner);
}

std::int32_t DatumDarstellung::getMaxBereichLaenge(const std::string& format,
                                                   const std::string& standardTrenner) const {
    return 2 * getMaxLaenge(format) + getBereichTrennerLaenge(standardTrenner);
}

std::string DatumDarstellung::schreibeDatum(TeilbekanntesDatum& datum, const std::string& zielFormat,
                                            std::int32_t jahr) {
    // Read before the date is adjusted in place, so the answer refers to the pattern the date came
    // with.
    const bool ohneJahr = hatKeinJahr(datum.getFormat());
    datum.gleicheEndtrennerAn();
    // The year matters even when the target pattern shows none, because it decides whether the day
    // exists: "29.02" works with 2024 but raises std::runtime_error with 2023.
    if (ohneJahr) {
        datum.ergaenzeJahr(static_cast<std::uint32_t>(jahr));
    }
    return formatiereDatum(DatumParser::parse(datum), zielFormat);
}

// The parser needs digits in each part, so open parts are replaced first, noted in `ersetzt` and
// put back into the finished text. Putting them back uses the target pattern, where a part may
// stand at another position.
std::string DatumDarstellung::konvertiere(const std::string& wert, const std::string& quellFormat,
                                          const std::string& zielFormat, bool teilbekannt, std::int32_t jahr) const {
    TeilbekanntesDatum datum(wert, quellFormat);
    std::vector<Datumsteil> ersetzt;
    if (teilbekannt) {
        datum.ersetzeUnbekannteTeile(ersetzt);
    }
    std::string ergebnis = schreibeDatum(datum, zielFormat, jahr);
    // Without replaced parts, as when `teilbekannt` is false, the written text is final. Past this
    // point `ergebnis` is given up to the new date object.
    if (ersetzt.empty()) {
        return ergebnis;
    }
    TeilbekanntesDatum ziel(std::move(ergebnis), zielFormat);
    ziel.stelleUnbekannteTeileWiederHer(ersetzt);
    return ziel.getWert();
}

std::string DatumDarstellung::konvertiereNachIntern(const std::string& wert, const std::string& format,
                                                    bool teilbekannt) const {
    return konvertiereNachIntern(wert, format, teilbekannt, jahr_);
}

// The display pattern is the source here and the internal format the target;
// konvertiereNachDarstellung swaps the two.
std::string DatumDarstellung::konvertiereNachIntern(const std::string& wert, const std::string& format,
                                                    bool teilbekannt, std::int32_t jahr) const {
    return konvertiere(wert, getDarstellungsFormat(format), format, teilbekannt, jahr);
}

std::string DatumDarstellung::konvertiereNachDarstellung(const std::string& wert, const std::string& format,
                                                         bool teilbekannt) const {
    return konvertiereNachDarstellung(wert, format, teilbekannt, jahr_);
}

std::string DatumDarstellung::konvertiereNachDarstellung(const std::string& wert, const std::string& format,
                                                         bool teilbekannt, std::int32_t jahr) const {
    return konvertiere(wert, format, getDarstellungsFormat(format), teilbekannt, jahr);
}

std::string DatumDarstellung::konvertiereBereichNachIntern(const std::string& wert, const std::string& format,
                                                           const std::string& standardTrenner,
                                                           std::uint32_t art) const {
    std::vector<std::string> teile;
    teileBereich(wert, getBereichTrenner(standardTrenner), teile);
    const std::string darstellungsFormat = getDarstellungsFormat(format);
    // Both ends are still in display form, so the years are found with the display pattern. With
    // `art` 1 and reference year 2023, "20.12" to "05.01" gives 2023 and 2024.
    const auto jahre = bestimmeBereichsjahre(darstellungsFormat, teile, art, static_cast<std::uint32_t>(jahr_),
                                             erlaubtSchlusspunkt(darstellungsFormat) == 1);
    // Both entries exist, since teileBereich appends two even when the separator does not occur.
    // The ends of a range are converted as fully known dates.
    return konvertiereNachIntern(teile[0], format, false, static_cast<std::int32_t>(jahre.first)) + standardTrenner +
           konvertiereNachIntern(teile[1], format, false, static_cast<std::int32_t>(jahre.second));
}

// Mirrors konvertiereBereichNachIntern: splits at the internal separator, finds the years with the
// internal format and joins with the display separator.
std::string DatumDarstellung::konvertiereBereichNachDarstellung(const std::string& wert, const std::string& format,
                                                                const std::string& standardTrenner,
                                                                std::uint32_t art) const {
    std::vector<std::string> teile;
    teileBereich(wert, standardTrenner, teile);
    const auto jahre =
        bestimmeBereichsjahre(format, teile, art, static_cast<std::uint32_t>(jahr_), erlaubtSchlusspunkt(format) == 1);
    return konvertiereNachDarstellung(teile[0], format, false, static_cast<std::int32_t>(jahre.first)) +
           getBereichTrenner(standardTrenner) +
           konvertiereNachDarstellung(teile[1], format, false, static_cast<std::int32_t>(jahre.second));
}

}  // namespace kalvorrules_48_0
