/*
 * Expands the closed ranges of the character table into a set of single code units.
 */
#include "validator/meta/ErlaubteZeichen.h"

#include "validator/meta/Q35Tabellen.h"

namespace mirt_q35_2022 {

std::unordered_set<unsigned short> erlaubteZeichen() {
    std::unordered_set<unsigned short> zeichen;
    for (std::size_t i = 0; i < kAnzahlErlaubteZeichenBereiche; ++i) {
        const ZeichenBereich& b = kErlaubteZeichenBereiche[i];
        // The counter is wider than char16_t, so even a range up to 0xFFFF ends.
        for (unsigned c = b.von; c <= b.bis; ++c) zeichen.insert(static_cast<unsigned short>(c));
    }
    return zeichen;
}

}  // namespace mirt_q35_2022
