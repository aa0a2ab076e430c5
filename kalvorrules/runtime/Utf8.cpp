/*
 * Measures and cuts UTF-8 text by 16-bit characters and takes "/"-separated paths apart.
 * naechsterCodepoint is the one decoder; counting and cutting both walk the text through it with a
 * position of their own. They differ on invalid bytes: the count gives up and answers the byte
 * length, the cut steps over them. The path functions search bytes directly, since no multi-byte
 * UTF-8 sequence contains the byte of "/".
 */
#include "kalvorrules/runtime/Utf8.h"

#include <algorithm>
#include <limits>

namespace kalvorrules_48_0 {

std::uint16_t naechsterCodepoint(std::uint64_t& position, std::string_view text) {
    if (position >= text.size()) {
        position = std::numeric_limits<std::uint64_t>::max();
        return UNGUELTIGER_CODEPOINT;
    }
    const auto b = static_cast<unsigned char>(text[position]);
    if (b < 0x80) {
        ++position;
        return b;
    }
    std::uint64_t laenge = 0;
    std::uint32_t wert = 0;
    if ((b & 0xE0) == 0xC0) {
        laenge = 2;
        wert = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        laenge = 3;
        wert = b & 0x0F;
    } else {
        // A continuation byte, or a lead byte of four and more bytes.
        return UNGUELTIGER_CODEPOINT;
    }
    if (laenge > text.size() - position) return UNGUELTIGER_CODEPOINT;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 over 0x82 to 0x20AC. The
    // position moves only after the last byte has passed.
    for (std::uint64_t i = 1; i < laenge; ++i) {
        const auto f = static_cast<unsigned char>(text[position + i]);
        if ((f & 0xC0) != 0x80) return UNGUELTIGER_CODEPOINT;
        wert = ((wert << 6) | (f & 0x3F)) & 0xFFFF;
    }
    position += laenge;
    return static_cast<std::uint16_t>(wert);
}

std::uint64_t laengeInZeichen(std::string_view text) {
    std::uint64_t anzahl = 0;
    std::uint64_t position = 0;
    while (position < text.size()) {
        // Two ASCII letters and one four-byte character therefore give 6, not 3.
        if (naechsterCodepoint(position, text) == UNGUELTIGER_CODEPOINT) return text.size();
        ++anzahl;
    }
    return anzahl;
}

std::string teilstringInZeichen(std::string_view text, std::uint64_t erstes, std::uint64_t anzahl) {
    // Saturates instead of wrapping, so a huge anzahl means "to the end of the text".
    const std::uint64_t ende = anzahl > std::numeric_limits<std::uint64_t>::max() - erstes
                                   ? std::numeric_limits<std::uint64_t>::max()
                                   : erstes + anzahl;
    std::string ergebnis;
    std::uint64_t position = 0;
    for (std::uint64_t i = 0; i < ende && position < text.size(); ++i) {
        const std::uint64_t vorher = position;
        const std::uint16_t c = naechsterCodepoint(position, text);
        // An invalid sequence does not advance the decoder; step over one
        // byte so that decoding ends with the text.
        if (position == vorher) ++position;
        // Characters before erstes are decoded too, as their widths vary. A four-byte character
        // comes out as four U+FFFF.
        if (i >= erstes) kodiereCodepoint(ergebnis, c);
    }
    return ergebnis;
}

void kodiereCodepoint(std::string& ausgabe, std::uint16_t c) {
    if (c < 0x80) {
        ausgabe += static_cast<char>(c);
    } else if (c < 0x800) {
        ausgabe += static_cast<char>(0xC0 | (c >> 6));
        ausgabe += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        ausgabe += static_cast<char>(0xE0 | (c >> 12));
        ausgabe += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        ausgabe += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::uint64_t zaehleSchraegstriche(std::string_view text) {
    return static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '/'));
}

std::uint32_t pfadTiefe(std::string_view text) { return static_cast<std::uint32_t>(zaehleSchraegstriche(text) - 1); }

std::string pfadPraefix(std::string_view pfad, std::uint64_t n) {
    // The search starts behind the leading "/". If the segments run out, q is npos and substr
    // yields the whole path.
    std::size_t q = pfad.find('/', 1);
    for (std::uint64_t i = 0; i < n && q != std::string_view::npos; ++i) q = pfad.find('/', q + 1);
    return std::string(pfad.substr(0, q));
}

// The result points into the caller's text and must not outlive it. The check for empty comes
// first because substr(1) would throw on an empty view.
std::string_view ersterPfadteil(std::string_view pfad) {
    if (pfad.empty()) {
        return pfad;
    }
    const std::size_t q = pfad.find('/', 1);
    return q == std::string_view::npos ? pfad.substr(1) : pfad.substr(1, q - 1);
}

}  // namespace kalvorrules_48_0
