#include "util/utf8str/Punycode.h"

#include <limits>

#include "util/StringUtils.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::util::utf8str {

namespace {

constexpr uint32_t kBase = 36;
constexpr uint32_t kTMin = 1;
constexpr uint32_t kTMax = 26;
constexpr uint32_t kSkew = 38;
constexpr uint32_t kDamp = 700;
constexpr uint32_t kInitialBias = 72;
constexpr uint32_t kInitialN = 128;
constexpr char kDelimiter = '-';
constexpr uint32_t kMaxInt = std::numeric_limits<uint32_t>::max();
constexpr std::size_t kPrefixLength = sizeof(kPunycodePrefix) - 1;

[[noreturn]] void fail(const char* message) { throw PunycodeException(message); }

// The value of a digit, kBase for a byte that is none.
uint32_t digitValue(char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<uint32_t>(c - 'a');
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<uint32_t>(c - 'A');
    }
    if (c >= '0' && c <= '9') {
        return static_cast<uint32_t>(c - '0') + 26;
    }
    return kBase;
}

char digitChar(uint32_t d) { return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26)); }

uint32_t threshold(uint32_t k, uint32_t bias) { return k <= bias ? kTMin : (k >= bias + kTMax ? kTMax : k - bias); }

uint32_t adapt(uint32_t delta, uint32_t numPoints, bool firstTime) {
    delta = firstTime ? delta / kDamp : delta / 2;
    delta += delta / numPoints;
    uint32_t k = 0;
    while (delta > ((kBase - kTMin) * kTMax) / 2) {
        delta /= kBase - kTMin;
        k += kBase;
    }
    return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
}

}  // namespace

std::vector<uint32_t> toCodePoints(const std::string& utf8) {
    std::vector<uint32_t> points;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        points.push_back(static_cast<uint32_t>(nextCodePoint(pos, utf8)));
    }
    return points;
}

bool hasNonBasic(const std::string& utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (nextCodePoint(pos, utf8) >= 128) {
            return true;
        }
    }
    return false;
}

std::string punycodeDecode(const std::string& encoded) {
    std::vector<uint32_t> output;
    std::size_t in = 0;
    const std::size_t delimiter = encoded.rfind(kDelimiter);
    if (delimiter != std::string::npos) {
        for (std::size_t j = 0; j < delimiter; ++j) {
            const auto c = static_cast<unsigned char>(encoded[j]);
            if (c >= 128) {
                fail("Punycode decoding: Non-basic code points in source string");
            }
            output.push_back(c);
        }
        in = delimiter + 1;
    }

    uint32_t n = kInitialN;
    uint32_t i = 0;
    uint32_t bias = kInitialBias;
    while (in < encoded.size()) {
        const uint32_t oldI = i;
        uint32_t w = 1;
        for (uint32_t k = kBase;; k += kBase) {
            if (in >= encoded.size()) {
                fail("Punycode decoding: Invalid source string");
            }
            const uint32_t digit = digitValue(encoded[in++]);
            if (digit >= kBase) {
                fail("Punycode decoding: Invalid source string");
            }
            if (digit > (kMaxInt - i) / w) {
                fail("Punycode decoding: Overflow");
            }
            i += digit * w;
            const uint32_t t = threshold(k, bias);
            if (digit < t) {
                break;
            }
            if (w > kMaxInt / (kBase - t)) {
                fail("Punycode decoding: Overflow");
            }
            w *= kBase - t;
        }
        const auto length = static_cast<uint32_t>(output.size() + 1);
        bias = adapt(i - oldI, length, oldI == 0);
        if (i / length > kMaxInt - n) {
            fail("Punycode decoding: Overflow");
        }
        n += i / length;
        i %= length;
        if ((n >= 0xD800 && n <= 0xDFFF) || n > 0x10FFFF) {
            fail("Punycode decoding: Invalid source string");
        }
        output.insert(output.begin() + i, n);
        ++i;
    }

    std::string utf8;
    utf8.reserve(output.size());
    for (const uint32_t c : output) {
        appendCodePoint(utf8, static_cast<char32_t>(c));
    }
    return utf8;
}

std::string punycodeEncode(const std::string& utf8) {
    const std::vector<uint32_t> input = toCodePoints(utf8);
    std::string output;
    for (const uint32_t c : input) {
        if (c < 128) {
            output += static_cast<char>(c);
        }
    }
    const auto basicCount = static_cast<uint32_t>(output.size());
    if (basicCount > 0) {
        output += kDelimiter;
    }

    uint32_t n = kInitialN;
    uint32_t delta = 0;
    uint32_t bias = kInitialBias;
    uint32_t h = basicCount;
    while (h < input.size()) {
        uint32_t m = kMaxInt;
        for (const uint32_t c : input) {
            if (c >= n && c < m) {
                m = c;
            }
        }
        if (m - n > (kMaxInt - delta) / (h + 1)) {
            fail("Punycode encoding: Overflow");
        }
        delta += (m - n) * (h + 1);
        n = m;
        for (const uint32_t c : input) {
            if (c < n && ++delta == 0) {
                fail("Punycode encoding: Overflow");
            }
            if (c == n) {
                uint32_t q = delta;
                for (uint32_t k = kBase;; k += kBase) {
                    const uint32_t t = threshold(k, bias);
                    if (q < t) {
                        break;
                    }
                    output += digitChar(t + (q - t) % (kBase - t));
                    q = (q - t) / (kBase - t);
                }
                output += digitChar(q);
                bias = adapt(delta, h + 1, h == basicCount);
                delta = 0;
                ++h;
            }
        }
        ++delta;
        ++n;
    }
    return output;
}

std::string labelToUnicode(const std::string& label) {
    if (label.compare(0, kPrefixLength, kPunycodePrefix) == 0) {
        return punycodeDecode(label.substr(kPrefixLength));
    }
    return label;
}

std::string labelToAscii(const std::string& label) {
    if (hasNonBasic(label)) {
        return kPunycodePrefix + punycodeEncode(toLower(label));
    }
    return label;
}

std::string mapDomain(const std::string& text, LabelFunction f) {
    std::string result;
    std::string domain = text;
    const std::size_t at = text.rfind('@');
    if (at != std::string::npos) {
        result = text.substr(0, at + 1);
        domain = text.substr(at + 1);
    }
    bool first = true;
    for (const std::string& label : split(domain, ".")) {
        if (!first) {
            result += '.';
        }
        first = false;
        result += f(label);
    }
    return result;
}

bool domainToUnicode(const std::string& in, std::string& out) {
    try {
        std::string mapped = mapDomain(in, labelToUnicode);
        if (isValidUtf8(mapped)) {
            out = std::move(mapped);
            return true;
        }
    } catch (const PunycodeException&) {
    }
    out = in;
    return false;
}

bool domainToAscii(const std::string& in, std::string& out) {
    if (!isValidUtf8(in)) {
        out.clear();
        return false;
    }
    try {
        out = mapDomain(in, labelToAscii);
        return true;
    } catch (const PunycodeException&) {
        out.clear();
        return false;
    }
}

}  // namespace mirt::util::utf8str
