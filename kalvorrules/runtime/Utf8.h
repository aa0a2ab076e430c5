#pragma once
// UTF-8 decoding by characters and the segments of "/"-separated paths.
//
// Field values are UTF-8 byte strings; lengths and substrings of values
// count characters as these functions count them. The decoder is lenient:
// overlong forms pass, characters beyond U+FFFF (four-byte sequences) are
// invalid, and U+FFFF itself cannot be told from the invalid mark. A check
// that must refuse overlong forms does so itself.

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvorrules_48_0 {

// The mark of an invalid or missing character.
inline constexpr std::uint16_t UNGUELTIGER_CODEPOINT = 0xFFFF;

// Decodes the character at `position` and advances past it. At or past the
// end the position becomes the largest value; an invalid sequence leaves it
// unchanged. Both answer UNGUELTIGER_CODEPOINT.
std::uint16_t naechsterCodepoint(std::uint64_t& position, std::string_view text);

// Number of characters; the byte length as soon as one decode is invalid.
std::uint64_t laengeInZeichen(std::string_view text);

// Characters `erstes` to `erstes + anzahl - 1` (counted from 0), re-encoded.
// An invalid byte becomes U+FFFF and counts as one character.
std::string teilstringInZeichen(std::string_view text, std::uint64_t erstes, std::uint64_t anzahl);

// Appends the UTF-8 bytes of `codepoint` (one to three bytes).
void kodiereCodepoint(std::string& ausgabe, std::uint16_t codepoint);

// Number of "/" in the text.
std::uint64_t zaehleSchraegstriche(std::string_view text);

// Number of "/" minus 1; a text without "/" gives 4294967295.
std::uint32_t pfadTiefe(std::string_view text);

// The first n + 1 segments of a path that begins with "/": for /A/B/C,
// n = 0 gives /A, n = 1 /A/B, n = 2 the whole path.
std::string pfadPraefix(std::string_view pfad, std::uint64_t n);

// The first segment of a path, the data group it belongs to: for "/UBAR/BEin"
// and "/UBAR" the text "UBAR"; the text after the first character when no
// "/" follows it.
std::string_view ersterPfadteil(std::string_view pfad);

}  // namespace kalvorrules_48_0
