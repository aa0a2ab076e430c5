/*
 * Pins down the texts that numbers, booleans and pointers are written as, and which texts the
 * readers accept. Writers use a decimal comma whatever the global locale is. Readers come in pairs
 * that accept the same texts: one throws boost::bad_lexical_cast on a refusal, the other returns
 * the caller's default. The tables therefore hold an optional per reader, where an empty one means
 * refusal, and check both forms against it.
 */
#include "util/StringConversion.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "LocaleGuard.h"

using namespace mirt::util;

namespace {

// Turns a refusal into an empty optional so that a table row can compare it directly. Only
// bad_lexical_cast is caught, and it must name std::string as its source; another exception
// escapes and fails the test.
template <typename F>
auto attempt(F f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const boost::bad_lexical_cast& e) {
        EXPECT_EQ(e.source_type(), typeid(std::string));
        return std::nullopt;
    }
}

// The specialisation below is chosen only if the call toString(T) compiles; otherwise this false
// default stands.
template <typename T, typename = void>
struct Writable : std::false_type {};
template <typename T>
struct Writable<T, std::void_t<decltype(toString(std::declval<T>()))>> : std::true_type {};

// Only the listed types are written; texts and characters are not.
static_assert(Writable<int>::value && Writable<unsigned long long>::value && Writable<bool>::value);
static_assert(Writable<const int*>::value && Writable<void*>::value);
// A char promotes to int and a const char* converts to bool, so a plain overload for those types
// could accept them unnoticed. These lines stop the build in that case.
static_assert(!Writable<char>::value && !Writable<const char*>::value && !Writable<std::string>::value &&
              !Writable<long double>::value && !Writable<unsigned char>::value);

}  // namespace

TEST(StringConversion, Writers) {
    EXPECT_EQ(toString(1.5), "1,5");
    EXPECT_EQ(toString(0.1), "0,1");
    EXPECT_EQ(toString(1234.5), "1234,5");
    EXPECT_EQ(toString(1e20), "1e+20");
    // Fewer digits are written than a double can hold, so 1/3 does not survive writing and reading
    // unchanged. A float gets only four digits.
    EXPECT_EQ(toString(1.0 / 3), "0,3333333333333");
    EXPECT_EQ(toString(1.0f / 3), "0,3333");
    EXPECT_EQ(toString(2.5f), "2,5");
    EXPECT_EQ(toString(true), "true");
    EXPECT_EQ(toString(false), "false");
    EXPECT_EQ(toString(-7), "-7");
    EXPECT_EQ(toString<int>(1234567), "1234567");
    EXPECT_EQ(toString<unsigned int>(4294967295u), "4294967295");
    EXPECT_EQ(toString<unsigned long long>(18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(toString(static_cast<short>(-32768)), "-32768");
    EXPECT_EQ(toString(static_cast<unsigned short>(65535)), "65535");
    EXPECT_EQ(toString(-9000000000L), "-9000000000");
    EXPECT_EQ(toString(9000000000UL), "9000000000");
    EXPECT_EQ(toString(std::numeric_limits<long long>::min()), "-9223372036854775808");
    const int x = 0;
    // The text of an address depends on the platform, so the test asks only that there is one and
    // that it does not depend on the pointer's type.
    EXPECT_FALSE(toString(&x).empty());
    EXPECT_EQ(toString(static_cast<const void*>(&x)), toString(&x));
}

TEST(StringConversion, WritersIgnoreTheGlobalLocale) {
    // A stream picks up the global locale when it is created, which could change the decimal sign
    // or group the digits of 1234567.
    test::LocaleGuard comma(',');
    EXPECT_EQ(toString(1234567), "1234567");
    EXPECT_EQ(toString(1.5), "1,5");
    EXPECT_EQ(toString(1.25f), "1,25");
}

TEST(StringConversion, HexWriters) {
    // The type sets the minimum width, not the value: 2 digits for unsigned char, 4 for unsigned
    // short, 8 for unsigned int and unsigned long, 16 for unsigned long long.
    EXPECT_EQ(toHexString(static_cast<unsigned char>(10), true), "0A");
    EXPECT_EQ(toHexString(static_cast<unsigned char>(255), false), "ff");
    EXPECT_EQ(toHexString(static_cast<unsigned short>(255), false), "00ff");
    EXPECT_EQ(toHexString(0xABCu, true), "00000ABC");
    EXPECT_EQ(toHexString(0xABCul, false), "00000abc");
    EXPECT_EQ(toHexString(0x123456789ul, false), "123456789");  // all digits, never cut
    EXPECT_EQ(toHexString(0xDEADBEEFull, true), "00000000DEADBEEF");
    EXPECT_EQ(toHexString(0ull, true), "0000000000000000");
}

TEST(StringConversion, WholeNumberReaders) {
    // toLong keeps to the 32-bit range even where long is wider, so 2147483648 is refused there
    // and read only by toLongLong. Blanks are not trimmed, unlike in the decimal readers.
    struct {
        const char* text;
        std::optional<int> asInt;
        std::optional<long> asLong;
        std::optional<long long> asLongLong;
    } rows[] = {
        {"42", 42, 42L, 42LL},
        {"+42", 42, 42L, 42LL},
        {"-42", -42, -42L, -42LL},
        {" 42", {}, {}, {}},
        {"42 ", {}, {}, {}},
        {"4,2", {}, {}, {}},
        {"", {}, {}, {}},
        {"x", {}, {}, {}},
        {"-", {}, {}, {}},
        {"-2147483648", INT32_MIN, -2147483648L, -2147483648LL},
        {"2147483647", INT32_MAX, 2147483647L, 2147483647LL},
        {"2147483648", {}, {}, 2147483648LL},
        {"-2147483649", {}, {}, -2147483649LL},
        {"9223372036854775807", {}, {}, INT64_MAX},
        {"9223372036854775808", {}, {}, {}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(attempt([&] { return toInt(r.text); }), r.asInt) << r.text;
        EXPECT_EQ(attempt([&] { return toLong(r.text); }), r.asLong) << r.text;
        EXPECT_EQ(attempt([&] { return toLongLong(r.text); }), r.asLongLong) << r.text;
        // No row contains 7, so a returned 7 can only be the default.
        EXPECT_EQ(toIntOrDefault(r.text, 7), r.asInt.value_or(7)) << r.text;
        EXPECT_EQ(toLongOrDefault(r.text, 7), r.asLong.value_or(7)) << r.text;
        EXPECT_EQ(toLongLongOrDefault(r.text, 7), r.asLongLong.value_or(7)) << r.text;
    }
    try {
        toLong("2147483648");
        ADD_FAILURE();
    } catch (const boost::bad_lexical_cast& e) {
        // The range check must still report long as the target, not the type it was checked
        // against.
        EXPECT_EQ(e.target_type(), typeid(long));
    }
}

TEST(StringConversion, UnsignedReaders) {
    // The row "-0" shows that the sign itself is refused, not just a negative value; a plus sign
    // is accepted.
    struct {
        const char* text;
        std::optional<unsigned int> asUint;
        std::optional<unsigned long long> asUll;
    } rows[] = {
        {"4294967295", 4294967295u, 4294967295ull},
        {"4294967296", {}, 4294967296ull},
        {"+5", 5u, 5ull},
        {"  -1", {}, {}},  // refused before the conversion would wrap it
        {"-1", {}, {}},
        {"-0", {}, {}},
        {" 5", {}, {}},
        {"18446744073709551615", {}, 18446744073709551615ull},
        {"18446744073709551616", {}, {}},
        {"", {}, {}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(attempt([&] { return toUnsignedInt(r.text); }), r.asUint) << r.text;
        EXPECT_EQ(attempt([&] { return toUnsignedLongLong(r.text); }), r.asUll) << r.text;
        EXPECT_EQ(toUnsignedIntOrDefault(r.text, 9u), r.asUint.value_or(9u)) << r.text;
        EXPECT_EQ(toUnsignedLongLongOrDefault(r.text, 9u), r.asUll.value_or(9u)) << r.text;
    }
}

TEST(StringConversion, BooleanReaders) {
    // Case does not matter, but blanks do. isTrueWord never refuses: for "wahr" it answers false
    // where toBool throws.
    struct {
        const char* text;
        std::optional<bool> value;
        bool trueWord;
    } rows[] = {
        {"Ja", true, true},     {"YES", true, true},  {"1", true, true},   {"TRUE", true, true},    {"OK", true, true},
        {"Nein", false, false}, {"no", false, false}, {"0", false, false}, {"FALSE", false, false}, {"wahr", {}, false},
        {" true", {}, false},   {"y", {}, false},     {"", {}, false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(attempt([&] { return toBool(r.text); }), r.value) << r.text;
        EXPECT_EQ(isTrueWord(r.text), r.trueWord) << r.text;
    }
    EXPECT_TRUE(toBoolOrDefault("", true));
    EXPECT_FALSE(toBoolOrDefault("", false));
    // The default stands in only for unreadable texts; "nein" is readable and stays false.
    EXPECT_FALSE(toBoolOrDefault("nein", true));
}

// The decimal readers give the same answers under the classic global locale
// and under one whose decimal point is ','.
class DecimalReaders : public ::testing::TestWithParam<char> {};

TEST_P(DecimalReaders, Rows) {
    // The guard has to live until the last reader call of this test.
    test::LocaleGuard guard(GetParam());
    // Outer blanks are dropped and either decimal sign is accepted, but only one of them:
    // "1.234,5" is refused instead of being read with a thousands point. Digits may be missing
    // altogether, so "," is 0 and "-" is minus zero, whereas an exponent sign without digits is
    // refused. Values beyond the range of double are refused too, not turned into infinity.
    struct {
        const char* text;
        std::optional<double> value;
    } rows[] = {
        {" -,5 ", -0.5}, {"1,5", 1.5},    {"1.5", 1.5},    {"1,5e3", 1500.0}, {"-", -0.0},   {"+2", 2.0},
        {"007", 7.0},    {"1e+2", 100.0}, {"1.234,5", {}}, {"INF", {}},       {"inf", {}},   {"nan", {}},
        {"", {}},        {"   ", {}},     {"1e", {}},      {"1e+", {}},       {"1e999", {}}, {"-1e999", {}},
        {"1 5", {}},     {"1,5x", {}},    {"0x10", {}},    {"--1", {}},       {"1,5,", {}},  {",", 0.0},
    };
    for (const auto& r : rows) {
        const auto d = attempt([&] { return toDouble(r.text); });
        EXPECT_EQ(d, r.value) << '"' << r.text << "\" under '" << GetParam() << "'";
        if (d && r.value) {
            // 0.0 and -0.0 compare equal, so only the sign bit shows that "-" kept its sign.
            EXPECT_EQ(std::signbit(*d), std::signbit(*r.value)) << r.text;
        }
        EXPECT_EQ(toDoubleOrDefault(r.text, 99.0), r.value.value_or(99.0)) << r.text;
        const auto f = attempt([&] { return toFloat(r.text); });
        EXPECT_EQ(f.has_value(), r.value.has_value()) << r.text;
        if (f && r.value) {
            // Reading a float directly may round differently from narrowing a double, hence the
            // tolerant comparison.
            EXPECT_FLOAT_EQ(*f, static_cast<float>(*r.value)) << r.text;
        }
    }
    // 1e39 fits a double but exceeds the largest float, about 3.4e38.
    EXPECT_FALSE(attempt([] { return toFloat("1e39"); }));
    EXPECT_FLOAT_EQ(toFloatOrDefault("x", 2.5f), 2.5f);
    EXPECT_DOUBLE_EQ(toDouble("0,1"), 0.1);
}

// Runs the rows once per decimal sign. The names are spelled out because GoogleTest allows no
// punctuation in them.
INSTANTIATE_TEST_SUITE_P(ClassicAndComma, DecimalReaders, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "classic" : "comma"; });

TEST(StringConversion, WriterAndReaderCarryGermanTextsBothWays) {
    // These values have few digits, so the writer's limited precision loses nothing.
    for (double v : {1.5, -0.25, 1234.5, 1e20, 0.1}) {
        EXPECT_DOUBLE_EQ(toDouble(toString(v)), v);
    }
}
