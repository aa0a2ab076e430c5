/*
 * Checks, rewrites and parses number texts whose decimal mark is ','. The rewriters that keep a
 * sign note the minus first, strip it with the outer kTrimSet characters, and put it back last.
 * The parsers check the text, normalise it and pass it to the standard library; text that fails
 * the checks gives 0.
 */
#include "util/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

#include "util/StringUtils.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::util {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSign(char c) { return c == '+' || c == '-'; }

bool startsWithMinus(const std::string& trimmed) { return !trimmed.empty() && trimmed[0] == '-'; }

// strtoll clamps a value outside its range to the nearest limit, so long digit strings do not
// wrap.
int64_t toInt64(const std::string& text) {
    errno = 0;
    return static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

}  // namespace

// isAllDigits accepts an empty text, so without the empty test a lone "-" would pass.
bool isInteger(const std::string& text) {
    const std::string t = removeSign(text);
    return !t.empty() && isAllDigits(t);
}

// A single comma may stand anywhere, so ",5" and "5," pass; a '.' fails, so "1.234" is refused.
bool isDecimalNumber(const std::string& text) {
    const std::string trimmed = trim(text, kTrimSet);
    if (trimmed.empty()) {
        return false;
    }
    const std::string t = removeSign(trimmed);
    if (t.empty()) {
        return false;
    }
    std::size_t commas = 0;
    for (char c : t) {
        if (c == ',') {
            ++commas;
        } else if (!isDigit(c)) {
            return false;
        }
    }
    return commas <= 1;
}

bool hasTwoDecimalPlaces(const std::string& text) {
    if (!isDecimalNumber(text)) {
        return false;
    }
    const std::string t = trim(text, kTrimSet);
    return t.size() >= 3 && t[t.size() - 3] == ',';
}

bool isAllDigits(const std::string& text) { return std::all_of(text.begin(), text.end(), isDigit); }

// One sign at most goes: "--5" gives "-5", which isAllDigits then refuses.
std::string removeSign(const std::string& text) {
    std::string t = trim(text, kTrimSet);
    if (!t.empty() && isSign(t[0])) {
        t = trim(t.substr(1), kTrimSet);
    }
    return t;
}

std::string absoluteNumberText(const std::string& text) {
    std::string t = removeSign(text);
    return t.empty() ? std::string("0") : t;
}

// Empty text stays empty; otherwise a missing first digit is filled in, so "-,5" becomes "-0,5"
// and "-" becomes "-0".
std::string normalizeNumberText(const std::string& text) {
    std::string t = trim(text, kTrimSet);
    if (t.empty()) {
        return t;
    }
    const bool negative = startsWithMinus(t);
    if (isSign(t[0])) {
        t = trim(t.substr(1), kTrimSet);
    }
    if (t.empty() || !isDigit(t[0])) {
        t.insert(0, "0");
    }
    return negative ? "-" + t : t;
}

std::string normalizeIntegerText(const std::string& text) {
    const bool negative = startsWithMinus(trim(text, kTrimSet));
    const std::string t = absoluteNumberText(text);
    return negative ? "-" + t : t;
}

std::string normalizeDecimalText(const std::string& text) {
    const bool negative = startsWithMinus(trim(text, kTrimSet));
    std::string t = absoluteNumberText(text);
    if (!t.empty() && t[0] == '0') {
        // For "000" find_first_not_of gives npos, so everything is erased and one zero put back;
        // "007,50" becomes "7,50".
        t.erase(0, t.find_first_not_of('0'));
        if (t.empty() || t[0] == ',') {
            t.insert(0, "0");
        }
    }
    return negative ? "-" + t : t;
}

// The sign goes on after padding, so width does not count it.
std::string zeroPadNumberText(const std::string& text, std::size_t width) {
    const bool negative = startsWithMinus(trim(text, kTrimSet));
    const std::string t = utf8str::padLeft(absoluteNumberText(text), width, U'0');
    return negative ? "-" + t : t;
}

// Built backwards from the end, since groups of three count from the comma: "-1234567,89" gives
// "-1.234.567,89".
std::string insertThousandsSeparators(const std::string& text) {
    if (text.empty()) {
        return text;
    }
    std::string reversed;
    reversed.reserve(text.size() + text.size() / 3 + 1);
    const std::size_t comma = text.rfind(',');
    std::size_t i = text.size();
    if (comma != std::string::npos) {
        while (i > comma) {
            reversed += text[--i];
        }
    }
    std::size_t inGroup = 0;
    while (i > 0) {
        const char c = text[--i];
        // Tested before the group check, so "-123" does not become "-.123".
        if (isSign(c)) {
            reversed += c;
            break;
        }
        if (inGroup == 3) {
            reversed += '.';
            inGroup = 0;
        }
        reversed += c;
        ++inGroup;
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string formatFixed(double value, int precision) {
    // This call only measures; the buffer takes one byte more for the terminator, which resize
    // cuts off again.
    const int needed = std::snprintf(nullptr, 0, "%.*f", precision, value);
    if (needed <= 0) {
        return std::string();
    }
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(&out[0], out.size(), "%.*f", precision, value);
    out.resize(static_cast<std::size_t>(needed));
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

long long sumOfDigits(const std::string& text) {
    // Bytes '0'..'9' are always whole characters of a UTF-8 text.
    long long sum = 0;
    for (char c : text) {
        if (isDigit(c)) {
            sum += c - '0';
        }
    }
    return sum;
}

std::string getGlobalDecimalPoint() {
    return std::string(1, std::use_facet<std::numpunct<char>>(std::locale()).decimal_point());
}

double parseDecimal(const std::string& text) {
    if (!isDecimalNumber(text) && !isInteger(text)) {
        return 0.0;
    }
    // The stream reads by the global locale, so the comma must become that locale's decimal point,
    // or reading would stop before the fraction.
    const std::string t = replaceAll(normalizeNumberText(text), ",", getGlobalDecimalPoint());
    std::istringstream in(t);
    in.exceptions(std::ios::badbit);
    double value = 0.0;
    in >> value;
    return value;
}

float parseDecimalFloat(const std::string& text) {
    const double value = parseDecimal(text);
    // Converting a double beyond float's range is undefined, so such values become infinity with
    // their sign.
    if (std::fabs(value) > static_cast<double>(FLT_MAX)) {
        return std::signbit(value) ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

int64_t parseInteger(const std::string& text) {
    if (isInteger(text)) {
        return toInt64(normalizeIntegerText(text));
    }
    if (isDecimalNumber(text)) {
        // The fraction is cut, not rounded: "-12,75" gives -12.
        return toInt64(normalizeIntegerText(beforeFirst(trim(text, kTrimSet), ",")));
    }
    return 0;
}

}  // namespace mirt::util
