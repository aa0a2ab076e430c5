// The date display settings of a run's display information: separator,
// range separator, order of the parts and optional leading zeros, with the
// display patterns, lengths and conversions they give.
#pragma once

#include "kalvorrules/meta/Datumsteil.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

class DisplayInfoMap;
class TeilbekanntesDatum;

class DatumDarstellung {
public:
    // Reads "DatumTrenner", "DatumBereichTrenner", "DatumReihenfolge" and
    // "DatumNullenOptional" ("null" counts as absent); the first invalid
    // setting raises UngueltigeDarstellungsInformationException. `jahr`
    // completes dates written without a year.
    DatumDarstellung(std::int32_t jahr, const DisplayInfoMap& darstellung);

    // The display pattern of an internal pattern: the parts the pattern has,
    // in the set order, joined by the separator; year always "yyyy". Patterns
    // with "HH", and every pattern without settings, stay unchanged.
    std::string getDarstellungsFormat(const std::string& format) const;
    // The range separator of the settings, else `standard`.
    std::string getBereichTrenner(const std::string& standard) const;
    std::int32_t getBereichTrennerLaenge(const std::string& standard) const;
    // 1 when a displayed day-and-month date may end with the separator ".":
    // the separator is ".", the pattern has "d" and "M" but no "y", and the
    // day comes before the month in the order.
    std::int32_t erlaubtSchlusspunkt(const std::string& format) const;

    std::int32_t getMinLaenge(const std::string& format) const;
    std::int32_t getMaxLaenge(const std::string& format) const;
    std::int32_t getMinBereichLaenge(const std::string& format, const std::string& standardTrenner) const;
    std::int32_t getMaxBereichLaenge(const std::string& format, const std::string& standardTrenner) const;

    // A date in display form to the internal format; open parts of a
    // partially known date are kept.
    std::string konvertiereNachIntern(const std::string& wert, const std::string& format, bool teilbekannt) const;
    std::string konvertiereNachIntern(const std::string& wert, const std::string& format, bool teilbekannt,
                                      std::int32_t jahr) const;
    // A date in the internal format to display form.
    std::string konvertiereNachDarstellung(const std::string& wert, const std::string& format, bool teilbekannt) const;
    std::string konvertiereNachDarstellung(const std::string& wert, const std::string& format, bool teilbekannt,
                                           std::int32_t jahr) const;
    // Ranges: each end converted with its own year (range-year rule of the
    // Bereichsoption `art`); internally joined by `standardTrenner`.
    std::string konvertiereBereichNachIntern(const std::string& wert, const std::string& format,
                                             const std::string& standardTrenner, std::uint32_t art) const;
    std::string konvertiereBereichNachDarstellung(const std::string& wert, const std::string& format,
                                                  const std::string& standardTrenner, std::uint32_t art) const;

private:
    std::string konvertiere(const std::string& wert, const std::string& quellFormat, const std::string& zielFormat,
                            bool teilbekannt, std::int32_t jahr) const;
    static std::string schreibeDatum(TeilbekanntesDatum& datum, const std::string& zielFormat, std::int32_t jahr);

    std::string datumTrenner_;
    std::string datumBereichTrenner_;
    std::vector<Datumsteil> reihenfolge_;
    bool nullenOptional_ = false;
    std::int32_t jahr_;
};

}  // namespace kalvorrules_48_0
