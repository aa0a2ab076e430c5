#pragma once
// The built-in table of permitted characters: the Latin repertoire of the
// tax forms with its character classes, ISO 8859-15 (Latin-9) bytes and case
// partners. The rows are generated into CharacterTable.def by
// scripts/gen_character_table.py; the committed file is the source of truth.

#include <cstddef>
#include <cstdint>

namespace mirt::util::utf8str {

// Coarse classes.
enum : uint32_t {
    kCoarseControl = 0,
    kCoarseNumber = 2,
    kCoarsePunctuation = 4,
    kCoarseLetter = 5,
    kCoarseSymbol = 8,
    kCoarseSeparator = 14,
    kCoarseNone = 20,
};

// Fine classes.
enum : uint32_t {
    kFineOther = 0,
    kFineControl = 1,
    kFineDecimalDigit = 3,
    kFineUpperCase = 6,
    kFineLowerCase = 7,
    kFineModifierSymbol = 9,
    kFineMathSymbol = 10,
    kFineOpeningQuote = 11,
    kFineClosingQuote = 12,
    kFineCurrencySymbol = 13,
    kFineSpace = 15,
    kFineOpeningBracket = 16,
    kFineClosingBracket = 17,
    kFineDash = 18,
    kFineConnector = 19,
    kFineNone = 20,
};

// Bit 16 of latin9Code: the character counts as a Latin-9 character.
inline constexpr uint32_t kLatin9Flag = 0x10000;

struct CharacterEntry {
    uint16_t codePoint;  // 0xFFFF: empty entry, or the end entry
    uint32_t coarseClass;
    uint32_t fineClass;
    uint32_t latin9Code;   // ISO 8859-15 byte in the low eight bits, plus kLatin9Flag
    uint16_t casePartner;  // code point of the other case, 0 when none
};

// Entries 0..511 describe the code points 0..511 by position; then the
// permitted code points from U+0200 up in ascending order; then one end
// entry with code point 0xFFFF.
extern const CharacterEntry kCharacterTable[];
extern const std::size_t kCharacterTableSize;
inline constexpr std::size_t kDirectEntries = 512;

// The entry of a code point, or the end entry (code point 0xFFFF) when the
// code point has none. Never null.
const CharacterEntry& lookupCharacter(char32_t codePoint);

// True when the code point has an entry in the table.
bool hasCharacterEntry(char32_t codePoint);

}  // namespace mirt::util::utf8str
