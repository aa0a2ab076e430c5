// The parts of a date text (year, month, day, hour) with their placeholders
// for an open part, and the fill modes that complete open parts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace kalvorrules_48_0 {

// One part of a date: its letter in the date formats ("y", "M", "d", "H")
// and the text that stands in its place when the part is not known.
class Datumsteil {
public:
    Datumsteil(char buchstabe, std::string platzhalter) : buchstabe_(buchstabe), platzhalter_(std::move(platzhalter)) {}

    char getBuchstabe() const { return buchstabe_; }
    // Parts are the same part when their letters are equal.
    bool hasBuchstabe(const Datumsteil& anderer) const { return buchstabe_ == anderer.buchstabe_; }
    std::string getPlatzhalter() const { return platzhalter_; }
    // The letter occurs in the text (false for the empty text).
    bool isContainedIn(const std::string& text) const { return text.find(buchstabe_) != std::string::npos; }
    const std::string& platzhalter() const { return platzhalter_; }

    // The process-wide parts, built on first use: year "y" "0000", month
    // "M" "00", day "d" "00", hour "H" "00".
    static const Datumsteil& JAHR();
    static const Datumsteil& MONAT();
    static const Datumsteil& TAG();
    static const Datumsteil& STUNDE();

private:
    char buchstabe_;
    std::string platzhalter_;
};

// The part for a letter of the display setting "DatumReihenfolge": "J" the
// year, "M" the month, "T" the day. Any other letter raises
// std::invalid_argument.
const Datumsteil& getDatumsteilByLetter(char buchstabe);

// How open parts of a date are completed: with the first (Anfang) or the
// last (Ende) possible date.
class FuellModus {
public:
    constexpr explicit FuellModus(std::uint64_t wert) : wert_(wert) {}

    static const FuellModus Anfang;
    static const FuellModus Ende;

    constexpr std::uint64_t value() const { return wert_; }
    // "01" for Anfang, "12" otherwise.
    const char* getMonatText() const { return wert_ == 0 ? "01" : "12"; }
    bool operator==(const FuellModus& anderer) const { return wert_ == anderer.wert_; }
    bool operator!=(const FuellModus& anderer) const { return wert_ != anderer.wert_; }

private:
    std::uint64_t wert_;
};

inline constexpr FuellModus FuellModus::Anfang{0};
inline constexpr FuellModus FuellModus::Ende{1};

// Anfang for true, Ende for false.
inline const FuellModus& selectFuellModus(bool anfang) { return anfang ? FuellModus::Anfang : FuellModus::Ende; }

}  // namespace kalvorrules_48_0
