#include "util/utf8str/CharacterTable.h"

#include <algorithm>
#include <iterator>

namespace mirt::util::utf8str {

const CharacterEntry kCharacterTable[] = {
#define MIRT_CHARACTER(cp, coarse, fine, latin9, partner) {cp, coarse, fine, latin9, partner},
#include "util/utf8str/CharacterTable.def"
#undef MIRT_CHARACTER
};

const std::size_t kCharacterTableSize = std::size(kCharacterTable);

const CharacterEntry& lookupCharacter(char32_t codePoint) {
    const CharacterEntry& end = kCharacterTable[kCharacterTableSize - 1];
    if (codePoint < kDirectEntries) {
        return kCharacterTable[codePoint];
    }
    if (codePoint >= 0xFFFF) {
        return end;
    }
    const CharacterEntry* first = kCharacterTable + kDirectEntries;
    const CharacterEntry* last = kCharacterTable + kCharacterTableSize - 1;
    const CharacterEntry* it =
        std::lower_bound(first, last, codePoint, [](const CharacterEntry& e, char32_t cp) { return e.codePoint < cp; });
    return (it != last && it->codePoint == codePoint) ? *it : end;
}

bool hasCharacterEntry(char32_t codePoint) { return lookupCharacter(codePoint).codePoint != 0xFFFF; }

}  // namespace mirt::util::utf8str
