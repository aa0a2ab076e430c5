/*
 * Checks the character table both as raw data and through its lookup functions. The table has
 * three parts: a direct range where the index is the code point, further entries in ascending
 * order, and one closing empty entry. The tests fix this layout first, then compare the lookup
 * with the set of code points found by scanning the table, and finally spot-check classes, ISO
 * 8859-15 bytes and case partners.
 */
#include "util/utf8str/CharacterTable.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace mirt::util::utf8str;

namespace {

// Code point 0xFFFF marks an entry without a character. The other columns must be blank too, so
// that a lookup that misses cannot deliver a class or a byte.
bool isEmptyEntry(const CharacterEntry& e) {
    return e.codePoint == 0xFFFF && e.coarseClass == kCoarseNone && e.fineClass == kFineNone && e.latin9Code == 0 &&
           e.casePartner == 0;
}

}  // namespace

// The counts depend on each other: 650 entries less the closing one and 137 ascending ones leave
// 512 direct ones, 0x0000 to 0x01FF. Of the 481 permitted characters 344 therefore lie in the
// direct range. Adding a character means adjusting these numbers.
TEST(CharacterTable, LayoutAndCount) {
    ASSERT_EQ(kCharacterTableSize, 650u);
    std::size_t permitted = 0;
    for (std::size_t i = 0; i < kDirectEntries; ++i) {
        const CharacterEntry& e = kCharacterTable[i];
        if (e.codePoint == 0xFFFF) {
            EXPECT_TRUE(isEmptyEntry(e)) << i;
        } else {
            EXPECT_EQ(e.codePoint, i);
            ++permitted;
        }
    }
    // The last code point of the direct range, so the first entry after it must be 0x0200 or
    // higher.
    uint16_t previous = 0x01FF;
    for (std::size_t i = kDirectEntries; i + 1 < kCharacterTableSize; ++i) {
        // Strictly greater, which rules out duplicates as well as a wrong order.
        EXPECT_GT(kCharacterTable[i].codePoint, previous) << i;
        // Needed besides the order test, since 0xFFFF in the last place of the sequence would
        // still be ascending.
        EXPECT_NE(kCharacterTable[i].codePoint, 0xFFFF) << i;
        previous = kCharacterTable[i].codePoint;
        ++permitted;
    }
    EXPECT_TRUE(isEmptyEntry(kCharacterTable[kCharacterTableSize - 1]));
    EXPECT_EQ(permitted, 481u);
    EXPECT_EQ(kCharacterTableSize - 1 - kDirectEntries, 137u);
}

// The expected set comes from the table itself, so this tests the lookup and not the choice of
// characters.
TEST(CharacterTable, LookupFindsEveryEntryAndNothingElse) {
    std::set<char32_t> present;
    for (std::size_t i = 0; i + 1 < kCharacterTableSize; ++i) {
        if (kCharacterTable[i].codePoint != 0xFFFF) {
            present.insert(kCharacterTable[i].codePoint);
        }
    }
    // Runs past 0xFFFF on purpose: a lookup that cut the code point to 16 bits would find 'A' for
    // 0x10041. The marker 0xFFFF is in the range too and must count as absent.
    for (char32_t cp = 0; cp <= 0x20000; ++cp) {
        const CharacterEntry& e = lookupCharacter(cp);
        if (present.count(cp)) {
            ASSERT_EQ(e.codePoint, cp);
        } else {
            ASSERT_EQ(e.codePoint, 0xFFFF) << std::hex << cp;
        }
        ASSERT_EQ(hasCharacterEntry(cp), present.count(cp) == 1);
    }
    EXPECT_EQ(lookupCharacter(0x10FFFF).codePoint, 0xFFFF);
    EXPECT_EQ(lookupCharacter(0x7FFFFFFF).codePoint, 0xFFFF);
    EXPECT_EQ(lookupCharacter(0x20AC).codePoint, 0x20AC);
}

// The last column is 0 for a character without an ISO 8859-15 byte, otherwise the byte, with or
// without kLatin9Flag. The byte need not equal the code point: the euro sign 0x20AC has 0xA4.
TEST(CharacterTable, ClassesAndLatin9) {
    struct {
        char32_t cp;
        uint32_t coarse, fine, latin9;
    } rows[] = {
        {0x0009, kCoarseControl, kFineControl, 0x09},
        {0x000A, kCoarseControl, kFineControl, 0x0A},
        {0x000D, kCoarseControl, kFineControl, 0x0D},
        {0x0020, kCoarseSeparator, kFineSpace, kLatin9Flag | 0x20},
        {0x0030, kCoarseNumber, kFineDecimalDigit, kLatin9Flag | 0x30},
        {0x0041, kCoarseLetter, kFineUpperCase, kLatin9Flag | 0x41},
        {0x005F, kCoarsePunctuation, kFineConnector, kLatin9Flag | 0x5F},
        {0x00A7, kCoarseSymbol, kFineOther, kLatin9Flag | 0xA7},      // § forced
        {0x00B6, kCoarseSymbol, kFineOther, 0xB6},                    // ¶ forced, no flag
        {0x00AA, kCoarseLetter, kFineLowerCase, kLatin9Flag | 0xAA},  // ª forced
        {0x00BA, kCoarseLetter, kFineLowerCase, kLatin9Flag | 0xBA},  // º forced
        {0x00A9, kCoarseSymbol, kFineOther, 0xA9},
        {0x00B7, kCoarsePunctuation, kFineOther, 0xB7},
        {0x00AB, kCoarsePunctuation, kFineOpeningQuote, kLatin9Flag | 0xAB},
        {0x00BB, kCoarsePunctuation, kFineClosingQuote, kLatin9Flag | 0xBB},
        {0x00A6, kCoarseSymbol, kFineOther, 0},  // ¦ is not in ISO 8859-15
        {0x20AC, kCoarseSymbol, kFineCurrencySymbol, kLatin9Flag | 0xA4},
        {0x0160, kCoarseLetter, kFineUpperCase, kLatin9Flag | 0xA6},
        {0x0178, kCoarseLetter, kFineUpperCase, kLatin9Flag | 0xBE},
        {0x0141, kCoarseLetter, kFineUpperCase, 0},
    };
    for (const auto& r : rows) {
        const CharacterEntry& e = lookupCharacter(r.cp);
        EXPECT_EQ(e.coarseClass, r.coarse) << std::hex << r.cp;
        EXPECT_EQ(e.fineClass, r.fine) << std::hex << r.cp;
        EXPECT_EQ(e.latin9Code, r.latin9) << std::hex << r.cp;
    }
    // Exactly six entries carry an ISO 8859-15 byte without the flag.
    std::vector<uint16_t> unflagged;
    for (std::size_t i = 0; i < kCharacterTableSize; ++i) {
        const CharacterEntry& e = kCharacterTable[i];
        if (e.latin9Code != 0 && (e.latin9Code & kLatin9Flag) == 0) {
            unflagged.push_back(e.codePoint);
        }
    }
    // Compares order as well as content, which works because the scan meets the code points in
    // ascending order.
    EXPECT_EQ(unflagged, (std::vector<uint16_t>{0x09, 0x0A, 0x0D, 0xA9, 0xB6, 0xB7}));
    // ISO 8859-15 has bytes for the no-break space and the soft hyphen, yet the table has no entry
    // for either.
    EXPECT_FALSE(hasCharacterEntry(0x00A0));
    EXPECT_FALSE(hasCharacterEntry(0x00AD));
}

// A partner of 0 means none. The relation is not symmetric: 0x1E9E leads to 0xDF, which has no
// partner itself, and 0x130 leads to 'i', whose partner is 'I'. Code must not expect to get back
// by applying it twice.
TEST(CharacterTable, CasePartners) {
    struct {
        char32_t cp, partner;
    } rows[] = {
        {U'A', U'a'},  {U'a', U'A'}, {0xC4, 0xE4},   {0xE4, 0xC4},   {0x1E9E, 0xDF}, {0xFF, 0x178}, {0x178, 0xFF},
        {0x130, U'i'}, {U'i', U'I'}, {0xDF, 0},      {0xB5, 0},      {0x131, 0},     {0x1EAC, 0},   {0x149, 0},
        {0x1F0, 0},    {0xAA, 0},    {0x259, 0x18F}, {0x18F, 0x259}, {0x1E9E, 0xDF}, {U'0', 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(lookupCharacter(r.cp).casePartner, r.partner) << std::hex << r.cp;
    }
    // Partners are permitted letters of the other case.
    for (std::size_t i = 0; i + 1 < kCharacterTableSize; ++i) {
        const CharacterEntry& e = kCharacterTable[i];
        if (e.casePartner == 0) {
            continue;
        }
        const CharacterEntry& p = lookupCharacter(e.casePartner);
        // A missing partner would yield the entry with 0xFFFF, so equality proves that the partner
        // is in the table.
        ASSERT_EQ(p.codePoint, e.casePartner);
        EXPECT_EQ(p.coarseClass, kCoarseLetter);
        EXPECT_NE(p.fineClass, e.fineClass) << std::hex << e.codePoint;
    }
}
