// The fixed texts of message completion and formal-error reporting.
#pragma once

#include <array>
#include <string_view>

namespace kalvorrules_48_0 {

class Pattern;

// What the placeholder "#LfdNr.AnlageNBez" stands for: the first label when
// the state's index 1 is 1, the second when it is 2.
inline constexpr std::array<std::string_view, 2> PersonLabels = {"steuerpflichtige Person/Ehemann/Person A",
                                                                 "Ehefrau/Person B"};

// Placeholders that compute an index from another one: "#", digits, "+" or
// "-", digits.
inline constexpr std::string_view LFDNR_MUSTER_TEXT = "#\\d+[+-]\\d+";
// LFDNR_MUSTER_TEXT compiled once, on first use, through the pattern cache.
const Pattern& LfdNrPattern();

// Separates a field reference from the name of its lookup table.
inline constexpr std::string_view TABELLEN_TRENNER = "->";
// A placeholder ending with it stands for the referenced field's value.
inline constexpr std::string_view WERT_SUFFIX = ".Wert";
// A placeholder beginning with it names, up to ")", a field whose value is shown.
inline constexpr std::string_view INDEX_PRAEFIX = "index(";
// In catalogue texts: replaced by the value of the field concerned.
inline constexpr std::string_view FELDWERT_PLATZHALTER = "$<fieldName>.Value$";

// The empty text handed out by reference where nothing was found is
// leererText() (ZOKValue.h).

}  // namespace kalvorrules_48_0
