/*
 * Treats the bytes of a std::string as UTF-8 characters, with decodeAt as the one place that
 * judges whether a sequence is well formed. The other readers step by the length it returns, where
 * 0 marks an undecodable byte, and they differ in what they do then: cutting replaces the byte,
 * case mapping and removeChars copy it, the keep filters drop it, and the validity checks stop.
 * Searching, removing and filtering share walk; case mapping and the permission checks consult the
 * character table. No state is kept between calls.
 */
#include "util/utf8str/Utf8Str.h"

#include <algorithm>
#include <ostream>

#include "util/StringUtils.h"
#include "util/utf8str/CharacterTable.h"

namespace mirt::util::utf8str {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBF";  // U+FFFF

// Length of the well-formed sequence at `pos` with its code point, or 0 when
// the byte there is undecodable (or `pos` is at or beyond the end).
std::size_t decodeAt(const std::string& text, std::size_t pos, char32_t& cp) {
    const std::size_t size = text.size();
    if (pos >= size) {
        return 0;
    }
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t len;
    char32_t value;
    // Smallest code point that needs this many bytes; a lower value is an overlong form. C0 80
    // gives value 0, below 0x80, and is refused.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        len = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (size - pos < len) {
        return 0;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: for E2 82 AC the value goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    // cp is written only on success; walk depends on this to pass kInvalidCodePoint for a bad
    // byte.
    cp = value;
    return len;
}

// Decoded members of a set; false when the set is not valid UTF-8.
bool parseSet(const std::string& set, std::u32string& members) {
    for (std::size_t pos = 0; pos < set.size();) {
        char32_t cp;
        const std::size_t len = decodeAt(set, pos, cp);
        // Validity is told by the length, not by the code point, since a real U+FFFF in the text
        // decodes with length 3.
        if (len == 0) {
            return false;
        }
        members.push_back(cp);
        pos += len;
    }
    return true;
}

bool isMember(const std::u32string& members, char32_t cp) { return members.find(cp) != std::u32string::npos; }

// Calls visit(pos, len, cp) for every character from `start` on; len is 0
// for an undecodable byte. Stops when visit returns false.
template <typename Visit>
void walk(const std::string& text, std::size_t start, Visit visit) {
    for (std::size_t pos = start; pos < text.size();) {
        char32_t cp = kInvalidCodePoint;
        const std::size_t len = decodeAt(text, pos, cp);
        if (!visit(pos, len, cp)) {
            return;
        }
        pos += std::max<std::size_t>(len, 1);
    }
}

// The first (or last) character from `start` on whose membership in the set
// is `member`; npos for a set that is not valid UTF-8, `emptySetAnswer` for
// an empty set. An undecodable byte is never a member; the search for the
// last non-member gives up at one.
std::size_t searchSet(const std::string& text, const std::string& set, std::size_t start, bool member, bool last,
                      std::size_t emptySetAnswer) {
    std::u32string members;
    if (!parseSet(set, members)) {
        return npos;
    }
    if (members.empty()) {
        return emptySetAnswer;
    }
    std::size_t found = npos;
    walk(text, start, [&](std::size_t pos, std::size_t len, char32_t cp) {
        if (len == 0 && last && !member) {
            found = npos;
            return false;
        }
        // A bad byte counts as not a member, so the search for the first non-member stops at it.
        if ((len != 0 && isMember(members, cp)) == member) {
            found = pos;
            // Returning last keeps the walk going when the last match is wanted, each hit
            // overwriting found, and ends it at the first hit otherwise.
            return last;
        }
        return true;
    });
    return found;
}

// Number of characters, an undecodable byte counting as one.
std::size_t countChars(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        char32_t cp;
        pos += std::max<std::size_t>(decodeAt(text, pos, cp), 1);
    }
    return count;
}

// Skips `skip` characters, then rebuilds at most `take` characters.
std::string rebuild(const std::string& text, std::size_t skip, std::size_t count) {
    // Steps through characters exactly as countChars does, which lets right and dropRight turn a
    // total into a skip or a count. A count of npos runs to the end of the text.
    std::string out;
    std::size_t pos = 0;
    for (; skip > 0 && pos < text.size(); --skip) {
        char32_t cp;
        pos += std::max<std::size_t>(decodeAt(text, pos, cp), 1);
    }
    for (; count > 0 && pos < text.size(); --count) {
        char32_t cp;
        const std::size_t len = decodeAt(text, pos, cp);
        if (len == 0) {
            out += kReplacement;
            pos += 1;
        } else {
            out.append(text, pos, len);
            pos += len;
        }
    }
    return out;
}

template <typename Keep>
std::string keepIf(const std::string& text, Keep keep) {
    std::string out;
    walk(text, 0, [&](std::size_t pos, std::size_t len, char32_t cp) {
        if (len != 0 && keep(cp)) {
            out.append(text, pos, len);
        }
        return true;
    });
    return out;
}

// Case mapping by the fine class whose letters turn into their partners.
std::string mapCase(const std::string& text, uint32_t fromClass, bool upper) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        const std::size_t len = decodeAt(text, pos, cp);
        if (len == 0) {
            // The raw byte is kept, unlike in rebuild, so invalid text stays invalid at the same
            // character.
            out += text[pos];
            pos += 1;
            continue;
        }
        // Unicode has no single upper-case code point for U+01F0, so it is handled ahead of the
        // table, whose entries name one partner.
        if (upper && cp == 0x01F0) {
            out += "J\xCC\x8C";  // 'J' and U+030C
        } else if (cp <= 0x20AC) {
            const CharacterEntry& e = lookupCharacter(cp);
            if (e.fineClass == fromClass && e.casePartner != 0) {
                appendCodePoint(out, e.casePartner);
            } else {
                out.append(text, pos, len);
            }
        } else {
            out.append(text, pos, len);
        }
        pos += len;
    }
    return out;
}

// The bound is tested first so that lookupCharacter is asked only about code points up to U+20AC,
// as in mapCase.
bool isLatin9(char32_t cp) { return cp <= 0x20AC && (lookupCharacter(cp).latin9Code & kLatin9Flag) != 0; }

}  // namespace

// The return value alone does not tell a bad byte from the end; the end shows by pos being npos.
// Reading the last character leaves pos at text.size(), and only the next call sets npos.
char32_t nextCodePoint(std::size_t& pos, const std::string& text) {
    if (pos >= text.size()) {
        pos = npos;
        return kInvalidCodePoint;
    }
    char32_t cp;
    const std::size_t len = decodeAt(text, pos, cp);
    if (len == 0) {
        pos += 1;
        return kInvalidCodePoint;
    }
    pos += len;
    return cp;
}

void appendCodePoint(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so it takes the three-byte branch and comes out as EF
    // BF BF.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kInvalidCodePoint;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encodeCodePoint(char32_t cp) {
    std::string out;
    appendCodePoint(out, cp);
    return out;
}

void writeCodePoint(std::ostream& out, char32_t cp) { out << encodeCodePoint(cp); }

std::size_t nextCharPos(std::size_t pos, const std::string& text) {
    if (pos >= text.size()) {
        return npos;
    }
    char32_t cp;
    return pos + std::max<std::size_t>(decodeAt(text, pos, cp), 1);
}

std::size_t prevCharPos(std::size_t pos, const std::string& text) {
    if (pos > text.size()) {
        pos = text.size();
    }
    if (pos == 0) {
        return npos;
    }
    // Tries starts two to four bytes back and accepts one only if its character is exactly k bytes
    // long and so ends at pos. For 61 C3 A4 and pos 3, k = 2 decodes two bytes at 1, so the answer
    // is 1. An ASCII character matches no k and falls through to pos - 1, as does a stray byte.
    for (std::size_t k = 2; k <= 4 && k <= pos; ++k) {
        char32_t cp;
        if (decodeAt(text, pos - k, cp) == k) {
            return pos - k;
        }
    }
    return pos - 1;
}

std::size_t length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        char32_t cp;
        const std::size_t len = decodeAt(text, pos, cp);
        if (len == 0) {
            // Differs from countChars here: C3 A4 FF has length 3, its bytes, while countChars
            // gives 2.
            return text.size();
        }
        pos += len;
    }
    return count;
}

bool isValidUtf8(const std::string& text, std::size_t& errorPos) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        const std::size_t len = decodeAt(text, pos, cp);
        if (len == 0) {
            errorPos = pos;
            return false;
        }
        pos += len;
    }
    errorPos = npos;
    return true;
}

bool isValidUtf8(const std::string& text) {
    std::size_t ignored;
    return isValidUtf8(text, ignored);
}

std::string left(const std::string& text, std::size_t n) { return rebuild(text, 0, n); }

std::string right(const std::string& text, std::size_t n) {
    const std::size_t count = countChars(text);
    // The total comes from countChars because rebuild steps the same way; length would give bytes
    // for undecodable text. With four characters and n = 3, one is skipped.
    return rebuild(text, count > n ? count - n : 0, npos);
}

std::string dropLeft(const std::string& text, std::size_t n) { return rebuild(text, n, npos); }

std::string dropRight(const std::string& text, std::size_t n) {
    const std::size_t count = countChars(text);
    return count > n ? rebuild(text, 0, count - n) : std::string();
}

namespace {

// Leaves `rest` in `text`, or clears it when the rest equals the part taken.
std::string take(std::string& text, std::string taken, std::string rest) {
    if (rest == taken) {
        text.clear();
    } else {
        text = std::move(rest);
    }
    return taken;
}

std::string fillText(std::size_t count, char32_t fill) {
    const std::string f = encodeCodePoint(fill);
    std::string out;
    out.reserve(count * f.size());
    for (std::size_t i = 0; i < count; ++i) {
        out += f;
    }
    return out;
}

}  // namespace

// Both parts are built as separate strings before take changes text, so neither is cut from an
// altered text. With "abab" and n = 2 both are "ab", and text ends up empty.
std::string takeLeft(std::string& text, std::size_t n) { return take(text, left(text, n), dropLeft(text, n)); }

std::string takeRight(std::string& text, std::size_t n) { return take(text, right(text, n), dropRight(text, n)); }

std::string padLeft(const std::string& text, std::size_t width, char32_t fill) {
    const std::size_t len = length(text);
    // The test guards the unsigned subtraction. The width counts characters, not bytes: C3 A4
    // padded to 3 with '0' gets two of them and is four bytes long.
    return len >= width ? text : fillText(width - len, fill) + text;
}

std::string padRight(const std::string& text, std::size_t width, char32_t fill) {
    const std::size_t len = length(text);
    return len >= width ? text : text + fillText(width - len, fill);
}

std::size_t findFirstOf(const std::string& text, const std::string& set, std::size_t start) {
    return searchSet(text, set, start, true, false, npos);
}

std::size_t findFirstNotOf(const std::string& text, const std::string& set, std::size_t start) {
    return searchSet(text, set, start, false, false, 0);
}

std::size_t findLastOf(const std::string& text, const std::string& set, std::size_t start) {
    return searchSet(text, set, start, true, true, 0);
}

std::size_t findLastNotOf(const std::string& text, const std::string& set, std::size_t start) {
    // With an empty set every character is outside it, so prevCharPos supplies the start of the
    // last one, whatever start is; for an empty text that is npos.
    return searchSet(text, set, start, false, true, prevCharPos(npos, text));
}

std::size_t findInLeft(const std::string& text, const std::string& part, std::size_t n) {
    if (part.empty()) {
        return 0;
    }
    if (text.empty() || n == 0) {
        return npos;
    }
    // end becomes the byte offset after the first n characters. The search covers the whole text,
    // but find gives the leftmost match, and if that one reaches past end, every later one does
    // too. In C3 A4 62 63 the part 62 is at 2: n = 2 gives end 3 and it fits, n = 1 gives end 2
    // and the answer is npos.
    std::size_t end = 0;
    for (; n > 0 && end < text.size(); --n) {
        end = nextCharPos(end, text);
    }
    const std::size_t found = text.find(part);
    return (found != npos && found + part.size() <= end) ? found : npos;
}

std::string& removeChars(std::string& text, const std::string& set) {
    std::u32string members;
    // An invalid set removes nothing, even if some of its characters decode.
    if (!parseSet(set, members) || members.empty()) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    walk(text, 0, [&](std::size_t pos, std::size_t len, char32_t cp) {
        if (len == 0 || !isMember(members, cp)) {
            out.append(text, pos, std::max<std::size_t>(len, 1));
        }
        return true;
    });
    text = std::move(out);
    return text;
}

std::string removeCharsCopy(const std::string& text, const std::string& set) {
    std::string copy = text;
    removeChars(copy, set);
    return copy;
}

std::string removeAll(const std::string& text, char32_t codePoint) {
    return removeAllSubstrings(text, encodeCodePoint(codePoint));
}

bool isAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool isAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isAsciiAlnum(char32_t c) { return isAsciiDigit(c) || isAsciiLetter(c); }

std::string keepAsciiAlnum(const std::string& text) { return keepIf(text, isAsciiAlnum); }

std::string keepGermanAlnum(const std::string& text) {
    return keepIf(text, [](char32_t c) {
        switch (c) {
            case 0xC4:
            case 0xD6:
            case 0xDC:
            case 0xE4:
            case 0xF6:
            case 0xFC:
            case 0xDF:
                return true;
            default:
                return isAsciiAlnum(c);
        }
    });
}

std::string keepDigits(const std::string& text) { return keepIf(text, isAsciiDigit); }

std::string toLower(const std::string& text) { return mapCase(text, kFineUpperCase, false); }

std::string toUpper(const std::string& text) { return mapCase(text, kFineLowerCase, true); }

int compareIgnoreCase(const std::string& a, const std::string& b) {
    // Byte order in UTF-8 equals code point order, so the result is not alphabetical: U+00E4 comes
    // after z.
    const int c = toLower(a).compare(toLower(b));
    return (c > 0) - (c < 0);
}

bool isPermittedCharacters(const std::string& text, bool latin9Only, std::size_t& errorPos) {
    // Holds the last character that was not one of the two marks; 0 means none yet, so a mark at
    // the start is refused. For n, U+0302, U+030C the first mark passes, the second is checked
    // against n, not J, and errorPos is 3.
    char32_t lastBase = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        const std::size_t len = decodeAt(text, pos, cp);
        bool ok = len != 0;
        // This mode bypasses the mark rules; U+0302 and U+030C are then judged by the table flag
        // alone.
        if (ok && latin9Only) {
            ok = isLatin9(cp);
        } else if (ok && cp == 0x0302) {
            ok = lastBase != 0 && std::char_traits<char32_t>::find(U"DLMNdlmn", 8, lastBase) != nullptr;
        } else if (ok && cp == 0x030C) {
            ok = lastBase == 'J';
        } else if (ok) {
            ok = hasCharacterEntry(cp);
            lastBase = cp;
        }
        if (!ok) {
            errorPos = pos;
            return false;
        }
        pos += len;
    }
    errorPos = npos;
    return true;
}

bool isPermittedCharacters(const std::string& text, bool latin9Only) {
    std::size_t ignored;
    return isPermittedCharacters(text, latin9Only, ignored);
}

std::size_t findFirstNonLatin9(const std::string& text, bool allowControls) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        const std::size_t len = decodeAt(text, pos, cp);
        if (len == 0) {
            return pos + 1;
        }
        // Advanced before the test, since the position returned lies behind the refused character:
        // two bytes refused at offset 1 give 3. The result is therefore never 0.
        pos += len;
        const bool control = cp == '\t' || cp == '\n' || cp == '\r';
        if (!(isLatin9(cp) || (allowControls && control))) {
            return pos;
        }
    }
    return npos;
}

}  // namespace mirt::util::utf8str
