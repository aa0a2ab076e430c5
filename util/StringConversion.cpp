#include "util/StringConversion.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iomanip>
#include <locale>
#include <sstream>
#include <typeinfo>

#include <boost/lexical_cast.hpp>

#include "util/NumberText.h"
#include "util/StringUtils.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::util {

namespace {

const std::string& decimalComma() {
    static const std::string comma(",");
    return comma;
}

const std::string& decimalPoint() {
    static const std::string point(".");
    return point;
}

// A stream that writes in the classic locale and raises on a bad state.
struct ClassicOut {
    std::ostringstream out;
    ClassicOut() {
        out.imbue(std::locale::classic());
        out.exceptions(std::ios::badbit);
    }
};

template <typename T>
[[noreturn]] void failConversion() {
    throw boost::bad_lexical_cast(typeid(std::string), typeid(T));
}

template <typename T>
std::string writeHex(T value, int width, bool upperCase) {
    ClassicOut s;
    s.out << std::hex << std::setfill('0') << std::setw(width);
    if (upperCase) {
        s.out << std::uppercase;
    }
    s.out << value;
    return s.out.str();
}

template <typename T>
T readUnsigned(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string::npos && text[first] == '-') {
        failConversion<T>();  // lexical_cast would wrap a negative value
    }
    return boost::lexical_cast<T>(text);
}

template <typename T>
T readDecimal(const std::string& text) {
    const std::string t = replaceAll(normalizeNumberText(text), decimalComma(), decimalPoint());
    if (std::locale().name() == std::locale::classic().name()) {
        return boost::lexical_cast<T>(t);
    }
    // lexical_cast would read in the global locale; read in the classic one.
    if (t.empty() || !((t[0] >= '0' && t[0] <= '9') || t[0] == '+' || t[0] == '-')) {
        failConversion<T>();
    }
    std::istringstream in(t);
    in.imbue(std::locale::classic());
    in.exceptions(std::ios::badbit);
    T value = 0;
    in >> value;
    if (in.fail() || !in.eof()) {
        failConversion<T>();
    }
    return value;
}

template <typename T, typename Read>
T orDefault(Read read, const std::string& text, T defaultValue) {
    try {
        return read(text);
    } catch (const std::bad_cast&) {
        return defaultValue;
    }
}

}  // namespace

namespace detail {

// Integers without a stream: std::to_chars writes the same digits as the
// classic locale, at a fraction of the cost.
std::string writeSigned(long long value) {
    char text[24];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string writeUnsigned(unsigned long long value) {
    char text[24];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string writeFloat(float value) {
    ClassicOut s;
    s.out << std::setprecision(4) << value;
    return replaceAll(s.out.str(), decimalPoint(), decimalComma());
}

std::string writeDouble(double value) {
    ClassicOut s;
    s.out << std::setprecision(13) << value;
    return replaceAll(s.out.str(), decimalPoint(), decimalComma());
}

std::string writeBool(bool value) {
    ClassicOut s;
    s.out << std::boolalpha << value;
    return s.out.str();
}

std::string writePointer(const void* value) {
    ClassicOut s;
    s.out << std::hex << value;
    return s.out.str();
}

}  // namespace detail

std::string toHexString(unsigned char value, bool upperCase) {
    return writeHex(static_cast<unsigned int>(value), 2, upperCase);
}

std::string toHexString(unsigned short value, bool upperCase) { return writeHex(value, 4, upperCase); }

std::string toHexString(unsigned int value, bool upperCase) { return writeHex(value, 8, upperCase); }

std::string toHexString(unsigned long value, bool upperCase) { return writeHex(value, 8, upperCase); }

std::string toHexString(unsigned long long value, bool upperCase) { return writeHex(value, 16, upperCase); }

bool toBool(const std::string& text) {
    const std::string t = utf8str::toLower(text);
    if (t == "true" || t == "yes" || t == "ja" || t == "ok" || t == "1") {
        return true;
    }
    if (t == "false" || t == "no" || t == "nein" || t == "0") {
        return false;
    }
    failConversion<bool>();
}

bool toBoolOrDefault(const std::string& text, bool defaultValue) { return orDefault(toBool, text, defaultValue); }

int toInt(const std::string& text) { return boost::lexical_cast<int>(text); }

int toIntOrDefault(const std::string& text, int defaultValue) { return orDefault(toInt, text, defaultValue); }

long toLong(const std::string& text) {
    try {
        return boost::lexical_cast<int32_t>(text);
    } catch (const boost::bad_lexical_cast&) {
        failConversion<long>();
    }
}

long toLongOrDefault(const std::string& text, long defaultValue) { return orDefault(toLong, text, defaultValue); }

long long toLongLong(const std::string& text) { return boost::lexical_cast<long long>(text); }

long long toLongLongOrDefault(const std::string& text, long long defaultValue) {
    return orDefault(toLongLong, text, defaultValue);
}

unsigned int toUnsignedInt(const std::string& text) { return readUnsigned<unsigned int>(text); }

unsigned int toUnsignedIntOrDefault(const std::string& text, unsigned int defaultValue) {
    return orDefault(toUnsignedInt, text, defaultValue);
}

unsigned long long toUnsignedLongLong(const std::string& text) { return readUnsigned<unsigned long long>(text); }

unsigned long long toUnsignedLongLongOrDefault(const std::string& text, unsigned long long defaultValue) {
    return orDefault(toUnsignedLongLong, text, defaultValue);
}

float toFloat(const std::string& text) { return readDecimal<float>(text); }

float toFloatOrDefault(const std::string& text, float defaultValue) { return orDefault(toFloat, text, defaultValue); }

double toDouble(const std::string& text) { return readDecimal<double>(text); }

double toDoubleOrDefault(const std::string& text, double defaultValue) {
    return orDefault(toDouble, text, defaultValue);
}

bool isTrueWord(const std::string& text) {
    if (text == "1") {
        return true;
    }
    const std::string t = utf8str::toLower(text);
    return t == "true" || t == "yes" || t == "ja" || t == "ok";
}

}  // namespace mirt::util
