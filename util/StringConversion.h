#pragma once
// Conversions between values and texts.
//
// Writers never depend on the process locale: each writes into a stream
// imbued with the classic locale whose exception mask is badbit.
// Readers of whole numbers follow boost::lexical_cast (an optional sign and
// digits, nothing else); readers of decimal numbers accept ',' and '.' as
// decimal separator; toBool accepts German and English words. Every throwing
// reader raises boost::bad_lexical_cast (source std::string, its target
// type); each ...OrDefault form returns the default for every std::bad_cast
// and lets other exceptions through.

#include <string>
#include <type_traits>

namespace mirt::util {

namespace detail {

template <typename T>
struct IsWritable
    : std::integral_constant<bool, std::is_same<T, short>::value || std::is_same<T, unsigned short>::value ||
                                       std::is_same<T, int>::value || std::is_same<T, unsigned int>::value ||
                                       std::is_same<T, long>::value || std::is_same<T, unsigned long>::value ||
                                       std::is_same<T, long long>::value ||
                                       std::is_same<T, unsigned long long>::value || std::is_same<T, float>::value ||
                                       std::is_same<T, double>::value || std::is_same<T, bool>::value> {};

// Object pointers are written as addresses; character pointers are texts,
// not addresses, and are refused.
template <typename T>
struct IsWritable<T*> : std::integral_constant<bool, !std::is_same<std::remove_cv_t<T>, char>::value &&
                                                         !std::is_same<std::remove_cv_t<T>, signed char>::value &&
                                                         !std::is_same<std::remove_cv_t<T>, unsigned char>::value &&
                                                         !std::is_function<T>::value> {};

std::string writeSigned(long long value);
std::string writeUnsigned(unsigned long long value);
std::string writeFloat(float value);
std::string writeDouble(double value);
std::string writeBool(bool value);
std::string writePointer(const void* value);

}  // namespace detail

// The text of a value, for short, unsigned short, int, unsigned int, long,
// unsigned long, long long, unsigned long long (decimal, a leading '-' when
// negative, no grouping), float (4 significant digits) and double (13
// significant digits) in the general form with every '.' turned into ','
// (1.5 -> "1,5", 1e20 -> "1e+20"), bool ("true"/"false") and object
// pointers (the stream's hexadecimal pointer form). Other types do not
// compile. Both toString(x) and toString<int>(x) may be written.
template <typename T, std::enable_if_t<detail::IsWritable<T>::value, int> = 0>
std::string toString(T value) {
    if constexpr (std::is_same<T, bool>::value) {
        return detail::writeBool(value);
    } else if constexpr (std::is_same<T, float>::value) {
        return detail::writeFloat(value);
    } else if constexpr (std::is_same<T, double>::value) {
        return detail::writeDouble(value);
    } else if constexpr (std::is_pointer<T>::value) {
        return detail::writePointer(const_cast<const void*>(static_cast<const volatile void*>(value)));
    } else if constexpr (std::is_signed<T>::value) {
        return detail::writeSigned(value);
    } else {
        return detail::writeUnsigned(value);
    }
}

// The value in base 16, filled with '0' on the left to twice its size in
// bytes (unsigned long: at least 8 digits, all digits of a larger value);
// `upperCase` selects A-F instead of a-f.
std::string toHexString(unsigned char value, bool upperCase);
std::string toHexString(unsigned short value, bool upperCase);
std::string toHexString(unsigned int value, bool upperCase);
std::string toHexString(unsigned long value, bool upperCase);
std::string toHexString(unsigned long long value, bool upperCase);

// "true", "yes", "ja", "ok", "1" (after UTF-8 lower-casing, no trimming) are
// true; "false", "no", "nein", "0" false; anything else fails.
bool toBool(const std::string& text);
bool toBoolOrDefault(const std::string& text, bool defaultValue);

// An optional '+' or '-', then decimal digits within the target's range.
int toInt(const std::string& text);
int toIntOrDefault(const std::string& text, int defaultValue);
// As toInt: the range is that of a 32-bit integer whatever the width of long.
long toLong(const std::string& text);
long toLongOrDefault(const std::string& text, long defaultValue);
long long toLongLong(const std::string& text);
long long toLongLongOrDefault(const std::string& text, long long defaultValue);

// A '-' after leading blanks fails at once; otherwise as toInt ('+' allowed).
unsigned int toUnsignedInt(const std::string& text);
unsigned int toUnsignedIntOrDefault(const std::string& text, unsigned int defaultValue);
unsigned long long toUnsignedLongLong(const std::string& text);
unsigned long long toUnsignedLongLongOrDefault(const std::string& text, unsigned long long defaultValue);

// Decimal numbers: the text is normalised (normalizeNumberText), every ','
// becomes '.', and the whole rest must be one number ("1,5e3" is 1500;
// "1.234,5", "INF", "1e" and "1e999" fail).
float toFloat(const std::string& text);
float toFloatOrDefault(const std::string& text, float defaultValue);
double toDouble(const std::string& text);
double toDoubleOrDefault(const std::string& text, double defaultValue);

// True when the lower-cased text is "true", "yes", "ja" or "ok", or the text is "1".
bool isTrueWord(const std::string& text);

}  // namespace mirt::util
