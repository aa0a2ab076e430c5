#pragma once
// Numbers written as German texts: decimal comma ',' and grouping point '.'.
// Tests, normalisation, zero-filled and grouped output, fixed-point
// formatting and readers. Surrounding " \t\r\n" is always trimmed first; a
// sign is one leading '+' or '-', and only '-' is written back. Nothing here
// raises for a malformed text: the tests answer false, the readers 0.

#include <cstddef>
#include <cstdint>
#include <string>

namespace mirt::util {

// ---- Tests ----

// Trimmed, one sign and blanks after it removed: something is left and it is
// all ASCII digits (" +12 " yes, "-" and "1,0" no).
bool isInteger(const std::string& text);
// Trimmed, one sign and blanks after it removed: something is left, only
// ASCII digits and at most one ',' ("12,5", ",5", "," yes; "1.234,5" no).
bool isDecimalNumber(const std::string& text);
// isDecimalNumber, and the trimmed text has ',' third from the end ("12,34").
bool hasTwoDecimalPlaces(const std::string& text);
// Every byte is '0'..'9'; true for an empty text.
bool isAllDigits(const std::string& text);

// ---- Normalisation ----

// Trimmed; one leading sign and the blanks after it removed.
std::string removeSign(const std::string& text);
// removeSign of the trimmed text; "0" when nothing is left.
std::string absoluteNumberText(const std::string& text);
// Trimmed, a '-' kept in front, "0" put before a text that does not start
// with a digit: " - ,5" -> "-0,5", "+3" -> "3", "-" -> "-0", "abc" -> "0abc";
// an empty or blank text gives "".
std::string normalizeNumberText(const std::string& text);
// A '-' kept in front of absoluteNumberText; leading zeros stay ("-007").
std::string normalizeIntegerText(const std::string& text);
// A '-' kept in front of absoluteNumberText without its leading zeros, one
// "0" left before ',' or for nothing: "007,50" -> "7,50", "000" -> "0",
// "00,5" -> "0,5"; ",5" stays ",5".
std::string normalizeDecimalText(const std::string& text);

// ---- Output forms ----

// The digits of absoluteNumberText filled with '0' to `width` characters,
// a '-' on top of the width: ("-5", 3) -> "-005".
std::string zeroPadNumberText(const std::string& text, std::size_t width);
// Groups the integer part with '.' from the right; the part from the last
// ',' on is copied unchanged; a sign ends the walk and drops what stands
// left of it: "1234567,891" -> "1.234.567,891", " -1234" -> "-1.234".
std::string insertThousandsSeparators(const std::string& text);
// printf "%.*f" (current C locale), then every '.' replaced by ',':
// (1234.5, 2) -> "1234,50". Any length is returned whole.
std::string formatFixed(double value, int precision);
// Sum of the values of the ASCII digits of the text ("12a3" -> 6).
long long sumOfDigits(const std::string& text);

// ---- Readers that never raise ----

// The decimal point of the global C++ locale as a one-character text.
std::string getGlobalDecimalPoint();
// The value of a decimal or integer text, read in the global locale; 0 for
// any other text.
double parseDecimal(const std::string& text);
// parseDecimal as float; beyond the range of float the infinity of its sign.
float parseDecimalFloat(const std::string& text);
// The integer value of an integer text, or of a decimal text's part before
// the ',' (cut, not rounded: "-1,9" -> -1); 0 for any other text; clamped
// to the 64-bit range.
int64_t parseInteger(const std::string& text);

}  // namespace mirt::util
