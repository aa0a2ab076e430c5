// The engine's parsed view of the caller's display settings, combined with
// the form's decimal separator and tax year: tax-number and enumeration
// conversion, the true and false texts, the decimal separator in effect and
// the date settings.
#pragma once

#include "kalvorrules/meta/DatumDarstellung.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"

#include <cstdint>
#include <string>

namespace kalvorrules_48_0 {

class DarstellungsInformation {
public:
    // Throws UngueltigeDarstellungsInformationException for a "DezimalTrenner"
    // other than "." and "," and for invalid date settings.
    DarstellungsInformation(char formularDezimalTrenner, const DisplayInfoMap& darstellung, std::uint32_t jahr);

    bool isKonvertiereSteuernummer() const { return konvertiereSteuernummer_; }
    bool isKonvertiereEnumerationen() const { return konvertiereEnumerationen_; }
    // The map names a decimal separator of its own.
    bool hatDezimalTrenner() const { return dezimalTrennerGegeben_; }
    // The separator in effect; the form's own.
    char getDezimalTrenner() const { return dezimalTrenner_; }
    char getFormularDezimalTrenner() const { return formularDezimalTrenner_; }
    bool isDezimalTrennerNichtPunkt() const { return dezimalTrenner_ != '.'; }
    // "null" when the map does not name them.
    const std::string& getWertWahr() const { return wertWahr_; }
    const std::string& getWertFalsch() const { return wertFalsch_; }
    // Pattern text of the separator: index 0 backslash and point, otherwise ",".
    static std::string dezimalTrennerMuster(int index);

    // Date services. With an empty map the formats and values come back
    // unchanged.
    std::string getDatumFormat(const std::string& format) const;
    std::string getBereichTrenner(const std::string& trenner) const;
    // Whether a day-and-month date in this format may end with its separator.
    bool isDatumNullenOptional(const std::string& format) const;
    std::string konvertiereDatumZuAnzeige(const std::string& wert, const std::string& format, bool teilbekannt) const;
    std::string konvertiereDatumZuIntern(const std::string& wert, const std::string& format, bool teilbekannt) const;
    std::string konvertiereBereichZuAnzeige(const std::string& wert, const std::string& format,
                                            const std::string& trenner, std::int32_t option) const;
    std::string konvertiereBereichZuIntern(const std::string& wert, const std::string& format,
                                           const std::string& trenner, std::int32_t option) const;
    std::int32_t minLaengeDatum(const std::string& format) const;
    std::int32_t maxLaengeDatum(const std::string& format) const;
    std::int32_t minLaengeBereich(const std::string& format, const std::string& trenner) const;
    std::int32_t maxLaengeBereich(const std::string& format, const std::string& trenner) const;

    // The map's value for the key, "null" when absent.
    const std::string& getEintrag(const std::string& key) const;
    const DisplayInfoMap& getDisplayInfoMap() const { return darstellung_; }

private:
    bool leer() const;

    DisplayInfoMap darstellung_;
    DatumDarstellung datum_;
    bool konvertiereSteuernummer_ = false;
    bool konvertiereEnumerationen_ = false;
    bool dezimalTrennerGegeben_ = false;
    std::string wertWahr_;
    std::string wertFalsch_;
    char formularDezimalTrenner_;
    char dezimalTrenner_;
};

}  // namespace kalvorrules_48_0
