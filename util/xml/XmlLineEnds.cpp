#include "util/xml/XmlLineEnds.h"

#include <algorithm>

namespace mirt::util::xml {

namespace {

inline unsigned char byteAt(std::string_view text, std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

// The bytes of NEL (C2 85) or U+2028 (E2 80 A8) at text[i] (0: neither).
inline std::size_t wideLineEndAt(std::string_view text, std::size_t i) {
    const unsigned char b = byteAt(text, i);
    if (b == 0xC2 && byteAt(text, i + 1) == 0x85) return 2;
    if (b == 0xE2 && byteAt(text, i + 1) == 0x80 && byteAt(text, i + 2) == 0xA8) return 3;
    return 0;
}

}  // namespace

std::size_t lineEndAt(std::string_view text, std::size_t i, bool xml11) {
    const unsigned char b = byteAt(text, i);
    if (i >= text.size()) return 0;
    if (b == '\n') return 1;
    if (b == '\r') {
        if (byteAt(text, i + 1) == '\n') return 2;
        return xml11 && byteAt(text, i + 1) == 0xC2 && byteAt(text, i + 2) == 0x85 ? 3 : 1;
    }
    return xml11 ? wideLineEndAt(text, i) : 0;
}

std::size_t blankAt(std::string_view text, std::size_t i, bool xml11) {
    const unsigned char b = byteAt(text, i);
    if (i < text.size() && (b == ' ' || b == '\t')) return 1;
    return lineEndAt(text, i, xml11);
}

std::size_t blankBefore(std::string_view text, std::size_t end, bool xml11) {
    end = std::min(end, text.size());
    if (end == 0) return 0;
    const unsigned char b = byteAt(text, end - 1);
    if (b == ' ' || b == '\t' || b == '\n' || b == '\r') return 1;
    if (!xml11) return 0;
    if (end >= 2 && wideLineEndAt(text, end - 2) == 2) return 2;
    if (end >= 3 && wideLineEndAt(text, end - 3) == 3) return 3;
    return 0;
}

bool changesOnReading(std::string_view text, bool xml11, bool attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = byteAt(text, i);
        if (b == '\r' || (attribute && (b == '\t' || b == '\n'))) return true;
        if (xml11 && (b == 0xC2 || b == 0xE2) && wideLineEndAt(text, i) != 0) return true;
    }
    return false;
}

void appendReadText(std::string& out, std::string_view text, bool xml11, bool attribute) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = byteAt(text, i);
        std::size_t n = 0;
        if (b == '\r' || b == '\n' || b == 0xC2 || b == 0xE2) {
            n = lineEndAt(text, i, xml11);
        } else if (attribute && b == '\t') {
            n = 1;
        }
        if (n == 0 || (n == 1 && b == '\n' && !attribute)) {
            i += n == 0 ? 1 : n;
            continue;
        }
        out.append(text.data() + run, i - run);
        out += attribute ? ' ' : '\n';
        i += n;
        run = i;
    }
    out.append(text.data() + run, text.size() - run);
}

TextPlace placeInText(std::string_view text, std::size_t offset, bool xml11) {
    TextPlace place;
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset;) {
        const std::size_t n = lineEndAt(text.substr(0, offset), i, xml11);
        if (n != 0) {
            ++place.line;
            place.column = 1;
            i += n;
            continue;
        }
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++place.column;
        ++i;
    }
    return place;
}

}  // namespace mirt::util::xml
