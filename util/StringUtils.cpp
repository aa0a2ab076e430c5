#include "util/StringUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "util/utf8str/Utf8Str.h"

namespace mirt::util {

namespace {

constexpr std::size_t npos = std::string::npos;

// Constants of the scrambling; the stored setting names depend on them.
constexpr unsigned char kScrambleKey = 0x4D;
constexpr unsigned char kScrambleMask = 0x55;

const std::string& urlReserveSet() {
    static const std::string reserve = "$&+,/:;=?@ #%";
    return reserve;
}

bool isAsciiOnly(const std::string& s) {
    for (unsigned char c : s) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

// End of the text once trailing characters of the set are removed.
std::size_t rightTrimEnd(const std::string& text, const std::string& set) {
    if (set.empty()) {
        return text.size();
    }
    if (isAsciiOnly(set)) {
        const std::size_t last = text.find_last_not_of(set);
        return last == npos ? 0 : last + 1;
    }
    std::size_t end = text.size();
    while (end > 0) {
        const std::size_t start = utf8str::prevCharPos(end, text);
        std::size_t pos = start;
        const char32_t cp = utf8str::nextCodePoint(pos, text);
        if (pos != end || cp == utf8str::kInvalidCodePoint) {
            break;  // undecodable byte: never a member of the set
        }
        if (utf8str::findFirstOf(text.substr(start, end - start), set) != 0) {
            break;
        }
        end = start;
    }
    return end;
}

std::size_t leftTrimStart(const std::string& text, const std::string& set) {
    if (set.empty()) {
        return 0;
    }
    const std::size_t first = text.find_first_not_of(set);
    return first == npos ? text.size() : first;
}

unsigned char scrambleKeyFor(std::size_t n) { return static_cast<unsigned char>((n & 0xFF) ^ kScrambleKey); }

void writeNibbles(std::string& out, std::size_t at, unsigned char x) {
    out[at] = static_cast<char>(((~x & 0x0F) << 4) | (x & 0x0F));
    out[at + 1] = static_cast<char>((x & 0xF0) | ((~x >> 4) & 0x0F));
}

unsigned char readNibbles(const std::string& in, std::size_t at) {
    return static_cast<unsigned char>((static_cast<unsigned char>(in[at + 1]) & 0xF0) |
                                      (static_cast<unsigned char>(in[at]) & 0x0F));
}

unsigned char mix(unsigned char keep, unsigned char masked) {
    return static_cast<unsigned char>((keep & ~kScrambleMask) | (masked & kScrambleMask));
}

}  // namespace

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string ensurePrefix(const std::string& text, const std::string& prefix) {
    return startsWith(text, prefix) ? text : prefix + text;
}

std::string ensureSuffix(const std::string& text, const std::string& suffix) {
    return endsWith(text, suffix) ? text : text + suffix;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != npos; }

std::size_t findLast(const std::string& text, const std::string& part) { return text.rfind(part); }

std::size_t countChar(const std::string& text, char c) {
    std::size_t n = 0;
    for (char b : text) {
        n += (b == c);
    }
    return n;
}

bool endsWithOccurrence(const std::string& text, const std::string& part) {
    if (part.size() >= text.size()) {
        return false;
    }
    if (part.empty()) {
        return true;
    }
    std::size_t lastEnd = npos;
    for (std::size_t pos = text.find(part); pos != npos; pos = text.find(part, pos + part.size())) {
        lastEnd = pos + part.size();
    }
    return lastEnd == text.size();
}

std::string trim(const std::string& text, const std::string& set) {
    std::string copy = text;
    trimInPlace(copy, set);
    return copy;
}

std::string trimLeft(const std::string& text, const std::string& set) { return text.substr(leftTrimStart(text, set)); }

std::string trimRight(const std::string& text, const std::string& set) {
    return text.substr(0, rightTrimEnd(text, set));
}

void trimInPlace(std::string& text, const std::string& set) {
    trimLeftInPlace(text, set);
    trimRightInPlace(text, set);
}

void trimLeftInPlace(std::string& text, const std::string& set) { text.erase(0, leftTrimStart(text, set)); }

void trimRightInPlace(std::string& text, const std::string& set) { text.erase(rightTrimEnd(text, set)); }

std::string beforeFirst(const std::string& text, const std::string& sep) {
    const std::size_t pos = text.find(sep);
    return pos == npos ? text : text.substr(0, pos);
}

std::string fromFirst(const std::string& text, const std::string& sep) {
    const std::size_t pos = text.find(sep);
    return pos == npos ? text : text.substr(pos);
}

std::string beforeLast(const std::string& text, const std::string& sep) {
    const std::size_t pos = text.rfind(sep);
    return pos == npos ? text : text.substr(0, pos);
}

std::string afterLast(const std::string& text, const std::string& sep) {
    if (text.empty() || sep.empty()) {
        return text;
    }
    const std::size_t pos = text.rfind(sep);
    return pos == npos ? text : text.substr(pos + sep.size());
}

void splitAtFirst(const std::string& sep, const std::string& text, std::string& before, std::string& after) {
    const std::size_t pos = text.find(sep);
    std::string b = pos == npos ? text : text.substr(0, pos);
    std::string a = pos == npos ? std::string() : text.substr(pos + sep.size());
    before = std::move(b);
    after = std::move(a);
}

// The separator is taken by value: it may be a part of `text` itself.
std::string splitFirst(std::string& text, std::string sep) {
    const std::size_t pos = text.find(sep);
    if (pos == npos) {
        std::string whole = std::move(text);
        text.clear();
        return whole;
    }
    std::string head = text.substr(0, pos);
    const std::size_t sepChar = sep.empty() ? 0 : utf8str::nextCharPos(0, sep);
    text.erase(0, std::min(pos + sepChar, text.size()));
    return head;
}

std::string splitLast(std::string& text, const std::string& sepChars) {
    const std::size_t pos = utf8str::findLastOf(text, sepChars, 0);
    if (pos == npos || pos >= text.size()) {
        std::string whole = std::move(text);
        text.clear();
        return whole;
    }
    std::string tail = text.substr(utf8str::nextCharPos(pos, text));
    text.erase(pos);
    return tail;
}

std::vector<std::string> split(const std::string& text, const std::string& sepChars) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = utf8str::findFirstOf(text, sepChars, start);
        if (pos == npos) {
            pieces.push_back(text.substr(std::min(start, text.size())));
            return pieces;
        }
        pieces.push_back(text.substr(start, pos - start));
        start = utf8str::nextCharPos(pos, text);
    }
}

std::string joinAlternatives(const std::vector<std::string>& list) {
    if (list.empty()) {
        return "{ leer! }";
    }
    std::string out = list.front();
    for (std::size_t i = 1; i + 1 < list.size(); ++i) {
        out += ", ";
        out += list[i];
    }
    if (list.size() > 1) {
        out += " oder ";
        out += list.back();
    }
    return out;
}

std::string joinWithSeparator(const std::set<std::string>& elements, const std::string& sep) {
    std::string out;
    for (const std::string& e : elements) {
        out += e;
        out += sep;
    }
    return out;
}

std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
    if (search.empty()) {
        return text;
    }
    std::string out;
    std::size_t from = 0;
    for (std::size_t pos = text.find(search); pos != npos; pos = text.find(search, from)) {
        out.append(text, from, pos - from);
        out += replacement;
        from = pos + search.size();
    }
    out.append(text, from, npos);
    return out;
}

std::string removeAllSubstrings(const std::string& text, const std::string& part) {
    if (part.empty()) {
        return text;
    }
    std::string out = text;
    // Before the first occurrence nothing matches, so after removing it the
    // next one cannot start more than part.size() - 1 bytes earlier.
    std::size_t from = 0;
    for (std::size_t pos = out.find(part); pos != npos; pos = out.find(part, from)) {
        out.erase(pos, part.size());
        from = pos >= part.size() - 1 ? pos - (part.size() - 1) : 0;
    }
    return out;
}

std::string format(std::size_t maxLength, const char* formatText, ...) {
    if (formatText == nullptr) {
        return std::string();
    }
    va_list args;
    va_start(args, formatText);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, formatText, copy);
    va_end(copy);
    if (needed <= 0) {
        va_end(args);
        return std::string();
    }
    const std::size_t keep = std::min(static_cast<std::size_t>(needed), maxLength);
    std::string out(keep + 1, '\0');
    std::vsnprintf(&out[0], keep + 1, formatText, args);
    va_end(args);
    out.resize(keep);
    return out;
}

std::string urlEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    const std::string& reserve = urlReserveSet();
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b <= 0x7F && reserve.find(ch) == npos) {
            out += ch;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        }
    }
    return out;
}

std::string urlDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        const std::string digits = text.substr(i + 1, 2);
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(digits.c_str(), &end, 16);
        if (end == digits.c_str()) {
            throw std::invalid_argument("invalid stoi argument");
        }
        if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
            throw std::out_of_range("stoi argument out of range");
        }
        out += static_cast<char>(value & 0xFF);
        i += 3;
    }
    return out;
}

bool hasByteOrderMark(const char* text) {
    static const char* const marks[] = {
        "\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE", "\xF7\x64\x4C", "+/v8", "+/v9", "+/v+", "+/v/", "\xDD\x73\x66\x73",
    };
    if (text == nullptr) {
        return false;
    }
    for (const char* mark : marks) {
        if (std::strncmp(text, mark, std::strlen(mark)) == 0) {
            return true;
        }
    }
    return false;
}

std::string scramble(const std::string& text) {
    const std::size_t n = text.size();
    std::string out(2 * n, '\0');
    if (n == 0) {
        return out;
    }
    const unsigned char key = scrambleKeyFor(n);
    for (std::size_t i = 0, j = n - 1; i <= j; ++i, --j) {
        const unsigned char bi = static_cast<unsigned char>(text[i]);
        const unsigned char bj = static_cast<unsigned char>(text[j]);
        writeNibbles(out, 2 * i, mix(bi, bj) ^ key);
        writeNibbles(out, 2 * j, mix(bj, bi) ^ key);
        if (j == 0) {
            break;
        }
    }
    return out;
}

std::string unscramble(const std::string& text) {
    if (text.empty() || text.size() % 2 != 0) {
        return std::string();
    }
    const std::size_t n = text.size() / 2;
    const unsigned char key = scrambleKeyFor(n);
    std::string out(n, '\0');
    for (std::size_t i = 0, j = n - 1; i <= j; ++i, --j) {
        const unsigned char x = readNibbles(text, 2 * i) ^ key;
        const unsigned char y = readNibbles(text, 2 * j) ^ key;
        out[i] = static_cast<char>(mix(x, y));
        out[j] = static_cast<char>(mix(y, x));
        if (j == 0) {
            break;
        }
    }
    return out;
}

}  // namespace mirt::util
