/*
 * Spreads the permitted set over a bitmap with one bit per value up to 0xFFFF, then decodes a
 * UTF-8 text step by step and tests each character against it, stopping at the first that fails.
 */
#include "kalvorrules/meta/LegalCharTester.h"

#include "kalvorrules/runtime/Utf8.h"

namespace kalvorrules_48_0 {

namespace {
constexpr std::uint32_t kUngueltig = 0xFFFF;
}  // namespace

LegalCharTester::LegalCharTester(const std::unordered_set<unsigned short>* zeichensatz) : zeichensatz_(zeichensatz) {
    if (zeichensatz_ != nullptr) {
        for (unsigned short c : *zeichensatz_) {
            // 0xFFFF doubles as the decoder's failure mark, so it never gets a bit. For 'A' (65)
            // the word is 1 and the bit is 1.
            if (c != kUngueltig) {
                bits_[c >> 6] |= std::uint64_t{1} << (c & 63);
            }
        }
    }
}

bool LegalCharTester::istZulaessig(const std::string& wert) const {
    std::uint64_t pos = 0;
    const std::uint64_t ende = wert.size();
    while (pos < ende) {
        const auto byte = static_cast<unsigned char>(wert[pos]);
        if (byte < 0x80) {
            if (!erlaubt(byte)) {
                return false;
            }
            ++pos;
            continue;
        }
        const std::uint64_t anfang = pos;
        const std::uint32_t codepoint = naechsterCodepoint(pos, wert);
        if (codepoint == kUngueltig) {
            return false;
        }
        // The byte count reveals overlong forms: the bytes C1 81 carry 0x41 in two bytes, and
        // since 0x41 is below 0x80 the value is refused.
        const std::uint64_t laenge = pos - anfang;
        // The decoder accepts overlong forms and surrogates; neither is a character here.
        const bool kuerzesteForm = laenge == 2 ? codepoint >= 0x80 : codepoint >= 0x800;
        if (!kuerzesteForm || (codepoint >= 0xD800 && codepoint <= 0xDFFF) || !erlaubt(codepoint)) {
            return false;
        }
    }
    return true;
}

}  // namespace kalvorrules_48_0
