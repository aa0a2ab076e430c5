/*
 * Reads, checks and completes dates whose day, month or year may be unknown, held as a format and
 * a value that must keep matching. A part is found through the format: by piece number when there
 * is a separator, by byte position when there is none. Replacing a part changes only the value,
 * while adding one extends both texts. The ZOKDate functions add the year first, then parse the
 * result.
 */
#include "kalvorrules/meta/TeilbekanntesDatum.h"

#include "kalvorrules/meta/DatumHilfen.h"
#include "kalvorrules/meta/DatumParser.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/ZOKDate.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

std::string getTrenner(const std::string& format) {
    // The first character other than M, d and y: "dd.MM.yyyy" gives ".", while "ddMMyyyy" gives
    // "", which callers treat as fixed width.
    const std::size_t pos = format.find_first_not_of("Mdy");
    return pos == std::string::npos ? std::string() : std::string(1, format[pos]);
}

std::size_t getTeilIndex(const std::string& format, char trenner, const Datumsteil& teil) {
    const std::vector<std::string> stuecke = split(format, trenner);
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        if (teil.isContainedIn(stuecke[i])) {
            return i;
        }
    }
    throw std::runtime_error("Illegales TeilbekanntesDatum " + format + ", " + trenner);
}

bool hatKeinJahr(const std::string& format) {
    return format.find('d') != std::string::npos && format.find('M') != std::string::npos &&
           format.find('y') == std::string::npos;
}

std::string TeilbekanntesDatum::getTeilText(const Datumsteil& teil) const {
    const std::size_t erste = format_.find(teil.getBuchstabe());
    if (erste == std::string::npos) {
        return std::string();
    }
    const std::string trenner = getTrenner(format_);
    if (!trenner.empty()) {
        const std::size_t index = getTeilIndex(format_, trenner[0], teil);
        const std::vector<std::string> stuecke = split(wert_, trenner[0]);
        // The value may have fewer pieces than the format; a missing piece reads as "".
        return index < stuecke.size() ? stuecke[index] : std::string();
    }
    // Fixed width: a value that ends before the part has no text for it.
    if (erste >= wert_.size()) {
        return std::string();
    }
    // The run from the first to the last letter of the part: in "MMyyyy" the month covers bytes 0
    // to 1, so "032021" gives "03".
    const std::size_t letzte = format_.rfind(teil.getBuchstabe());
    return wert_.substr(erste, letzte - erste + 1);
}

bool TeilbekanntesDatum::setTeilText(const Datumsteil& teil, const std::string& text) {
    const std::size_t erste = format_.find(teil.getBuchstabe());
    if (erste == std::string::npos) {
        return false;
    }
    const std::string vorher = wert_;
    const std::string trenner = getTrenner(format_);
    if (!trenner.empty()) {
        const std::size_t index = getTeilIndex(format_, trenner[0], teil);
        std::vector<std::string> stuecke = split(wert_, trenner[0]);
        if (index >= stuecke.size()) {
            return false;
        }
        stuecke[index] = text;
        wert_ = join(stuecke, trenner[0]);
    } else {
        // Overwrites in place and stops at the end of the value, so the length never changes here.
        // With a separator the piece may grow or shrink.
        for (std::size_t i = 0; i < text.size() && erste + i < wert_.size(); ++i) {
            wert_[erste + i] = text[i];
        }
    }
    // True only when the value really changed; writing the same text again gives false.
    return wert_ != vorher;
}

bool TeilbekanntesDatum::isUnbekannt(const Datumsteil& teil) const { return getTeilText(teil) == teil.platzhalter(); }

bool TeilbekanntesDatum::isJahrUnbekannt() const { return isUnbekannt(Datumsteil::JAHR()); }

// Returns 0 when the value is admissible for the kind, otherwise a message number. The order of
// the tests decides which number wins. For "00.00.2020" in "dd.MM.yyyy", kind 1 gives 53, kinds 2
// and 3 give 0.
int TeilbekanntesDatum::pruefeTeilbekanntheit(std::uint32_t art) const {
    if (art == 0) {
        return 0;
    }
    if (art > 3) {
        throw std::runtime_error("Unbekannte Art der Teilbekanntheit: '" + std::to_string(art));
    }
    const std::string tag = getTeilText(Datumsteil::TAG());
    const std::string monat = getTeilText(Datumsteil::MONAT());
    const std::string jahr = getTeilText(Datumsteil::JAHR());
    if (art == 1) {
        if (tag == "0") {
            return 60;
        }
        if (monat == "0") {
            return 54;
        }
        if (monat == "00") {
            return 53;
        }
        return jahr == "0000" ? 55 : 0;
    }
    // Without a year, kind 3 accepts neither a month nor a day: "00.05.0000" gives 58,
    // "00.00.0000" gives 0.
    if (art == 3 && jahr == "0000") {
        if (monat != "00" && monat != "0") {
            return 58;
        }
        if (tag != "00" && tag != "0") {
            return 58;
        }
        if (tag == "0") {
            return 61;
        }
        return monat == "0" ? 62 : 0;
    }
    // Kind 2, and kind 3 with a year.
    if (tag == "0") {
        // A month "0" counts as open only for kind 3; with day "0", kind 2 gives 60 for it and
        // kind 3 gives 61.
        const bool monatOffen = monat == "00" || (art == 3 && monat == "0");
        return monatOffen ? 61 : 60;
    }
    if (monat == "0") {
        return tag == "00" ? 59 : 57;
    }
    // A known day needs a known month: "15.00.2020" gives 56.
    if (monat == "00" && tag != "00") {
        return 56;
    }
    return art == 2 && jahr == "0000" ? 55 : 0;
}

bool TeilbekanntesDatum::ersetzeWennUnbekannt(const Datumsteil& teil, const std::string& text) {
    if (teil.isContainedIn(format_) && isUnbekannt(teil)) {
        return setTeilText(teil, text);
    }
    return false;
}

// Appends only the parts it changed, so that stelleUnbekannteTeileWiederHer can put back exactly
// these placeholders. The list is not cleared first.
void TeilbekanntesDatum::ersetzeUnbekannteTeile(std::vector<Datumsteil>& ersetzt) {
    if (ersetzeWennUnbekannt(Datumsteil::TAG(), "01")) {
        ersetzt.push_back(Datumsteil::TAG());
    }
    if (ersetzeWennUnbekannt(Datumsteil::MONAT(), "01")) {
        ersetzt.push_back(Datumsteil::MONAT());
    }
    // 2000 is a leap year, so 29 February with an unknown year remains a real date.
    if (ersetzeWennUnbekannt(Datumsteil::JAHR(), "2000")) {
        ersetzt.push_back(Datumsteil::JAHR());
    }
}

void TeilbekanntesDatum::stelleUnbekannteTeileWiederHer(const std::vector<Datumsteil>& ersetzt) {
    for (const Datumsteil& teil : ersetzt) {
        setTeilText(teil, teil.platzhalter());
    }
}

void TeilbekanntesDatum::ergaenze(const FuellModus& modus) {
    // The month goes first, because the end of the month below depends on it.
    if (Datumsteil::MONAT().isContainedIn(format_) && isUnbekannt(Datumsteil::MONAT())) {
        setTeilText(Datumsteil::MONAT(), modus.getMonatText());
    }
    if (isUnbekannt(Datumsteil::TAG())) {
        // Needed for Ende too: getMonatsendeText parses the whole value and must find a real day
        // in it. With February 2024 the "01" then becomes "29".
        setTeilText(Datumsteil::TAG(), "01");
        if (modus == FuellModus::Ende) {
            setTeilText(Datumsteil::TAG(), getMonatsendeText());
        }
    }
}

std::string TeilbekanntesDatum::getMonatsendeText() const {
    return std::to_string(static_cast<unsigned>(getMonatsende(DatumParser::parse(*this).date()).day()));
}

void TeilbekanntesDatum::ergaenzeJahr(std::uint32_t jahr) {
    if (format_.find('y') != std::string::npos || format_.find('H') != std::string::npos) {
        return;
    }
    const std::string trenner = getTrenner(format_);
    // "dd.MM" with "03.04" and 2021 becomes "dd.MM.yyyy" with "03.04.2021"; "dd.MM." gets no
    // second separator. An empty separator counts as present, so "ddMM" becomes "ddMMyyyy".
    if (!endsWith(format_, trenner)) {
        format_ += trenner;
        wert_ += trenner;
    }
    format_ += "yyyy";
    wert_ += std::to_string(jahr);
}

void TeilbekanntesDatum::ergaenzeFehlendeTeile(const FuellModus& modus) {
    if (format_.find('H') != std::string::npos) {
        return;
    }
    const std::string trenner = getTrenner(format_);
    // Month before day, since the last day is computed from the month. The year must already be
    // there.
    if (format_.find('M') == std::string::npos) {
        format_ = "MM" + trenner + format_;
        wert_ = modus.getMonatText() + trenner + wert_;
    }
    if (format_.find('d') == std::string::npos) {
        // The format is extended first, so the temporary date below matches it: "02.2024" is
        // parsed as "01.02.2024", gives "29" and becomes "29.02.2024".
        format_ = "dd" + trenner + format_;
        const std::string tag = modus == FuellModus::Anfang
                                    ? std::string("01")
                                    : TeilbekanntesDatum("01" + trenner + wert_, format_).getMonatsendeText();
        wert_ = tag + trenner + wert_;
    }
}

// Adds a closing separator to whichever text lacks it: "03.04." turns the format "dd.MM" into
// "dd.MM.". Without a separator nothing changes.
void TeilbekanntesDatum::gleicheEndtrennerAn() {
    const std::string trenner = getTrenner(format_);
    if (endsWith(wert_, trenner) && !endsWith(format_, trenner)) {
        format_ += trenner;
    }
    if (!endsWith(wert_, trenner) && endsWith(format_, trenner)) {
        wert_ += trenner;
    }
}

void TeilbekanntesDatum::vervollstaendige(const std::string& format, bool schlusspunktErlaubt, std::uint32_t jahr) {
    if (schlusspunktErlaubt) {
        // Must run before the year is added; otherwise "03.04." with "dd.MM" would become
        // "03.04..2021".
        gleicheEndtrennerAn();
    }
    // The passed format decides whether a year is missing, while ergaenzeJahr checks the object's
    // own format again.
    if (hatKeinJahr(format)) {
        ergaenzeJahr(jahr);
    }
}

// Changes `datum` in place, and changes made before an error remain. Any exception gives
// not_a_date_time, so callers must test the result.
boost::posix_time::ptime ZOKDate::fromTeilbekanntesDatum(TeilbekanntesDatum& datum, const FuellModus& modus,
                                                         std::uint32_t jahr) {
    try {
        datum.ergaenzeJahr(jahr);
        datum.ergaenzeFehlendeTeile(modus);
        return DatumParser::parse(datum);
    } catch (...) {
        return boost::posix_time::ptime();
    }
}

// Adds only the year; a missing day or month is not filled in.
boost::posix_time::ptime ZOKDate::fromTeilbekanntesDatumFuell(TeilbekanntesDatum& datum, std::uint32_t jahr) {
    try {
        datum.ergaenzeJahr(jahr);
        return DatumParser::parse(datum);
    } catch (...) {
        return boost::posix_time::ptime();
    }
}

}  // namespace kalvorrules_48_0
