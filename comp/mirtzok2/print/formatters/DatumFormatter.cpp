/*
 * Turns stored dates and date ranges into printed text and, when asked, a Kennzahl value. A single
 * date is rearranged by its field's pattern, and two of the patterns take the year from the
 * context. A range is printed as stored; only its Kennzahl value is cut to the assessment year,
 * and that only for three field ids.
 */
#include "comp/mirtzok2/print/formatters/Formatter.h"

namespace mirt::print2::businesslogic::formatter {

// A value too short for its pattern raises std::out_of_range from substr;
// the print run ends with it.
std::string DatumFormatter::format(const FieldContext& context, std::string* kennzahl) const {
    const std::string wert = context.field->getWert();
    const std::string& jahr = context.veranlagungszeitraum;
    const std::string muster = context.field->getDatumsformat();
    std::string ergebnis;
    std::string kz;
    if (muster == "MM") {
        ergebnis = wert + "." + jahr;
        kz = ergebnis;
    } else if (muster == "TTMM") {
        // Day and month without a year: "3112" gives "31.12.". kz stays empty here, so a given
        // Kennzahl target is emptied.
        ergebnis = wert.substr(0, 2) + "." + wert.substr(2, 2) + ".";
    } else if (muster == "TT.MM.") {
        ergebnis = wert + jahr;  // the pattern ends with its point
        kz = extractDigits(wert);
    } else if (muster == "JJJJMMTT") {
        ergebnis = wert.substr(6, 2) + "." + wert.substr(4, 2) + "." + wert.substr(0, 4);
    } else {
        ergebnis = wert;
        kz = extractDigits(wert);
    }
    if (kennzahl != nullptr) *kennzahl = kz;
    return ergebnis;
}

std::string DatumBereichFormatter::format(const FieldContext& context, std::string* kennzahl) const {
    const std::string wert = context.field->getWert();
    if (kennzahl == nullptr) return wert;
    const std::string id = context.field->getId();
    const std::string ende = id.size() > 8 ? id.substr(id.size() - 8) : id;
    // 21 is the length of a full range such as "01.07.2019-30.06.2020"; the fixed cuts below rely
    // on its sixteen digits.
    if (wert.size() != 21 || (ende != "/0500703" && ende != "/0501903" && ende != "/0503903")) {
        *kennzahl = extractDigits(wert);
        return wert;
    }
    // Clipped to the assessment year; the years compare as texts.
    const std::string& jahr = context.veranlagungszeitraum;
    const std::string ziffern = extractDigits(wert);
    std::string beginn = ziffern.substr(0, 4);
    const std::string beginnJahr = ziffern.substr(4, 4);
    std::string schluss = ziffern.substr(8, 4);
    const std::string schlussJahr = ziffern.substr(12, 4);
    // Both ends on the same side of the year: nothing of the range is left to clip.
    if ((beginnJahr < jahr && schlussJahr < jahr) || (beginnJahr > jahr && schlussJahr > jahr)) {
        *kennzahl = "keinWert";
        return wert;
    }
    // For 2020 the range "01.07.2019-30.06.2020" starts too early, so its start becomes 0101, the
    // end stays 3006 and the Kennzahl value is "01013006".
    if (beginnJahr < jahr) beginn = "0101";
    if (schlussJahr > jahr) schluss = "3112";
    *kennzahl = beginn + schluss;
    return wert;
}

}  // namespace mirt::print2::businesslogic::formatter
