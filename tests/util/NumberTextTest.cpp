/*
 * Tests the functions that classify, normalise, format and read numbers written as text with a
 * decimal comma. Most cases are tables of input and expected result, many of them malformed,
 * because the functions are expected to return a defined value for such input. The last test
 * switches the global locale to show that reading does not depend on it.
 */
#include "util/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "LocaleGuard.h"

using namespace mirt::util;

// Some results are easy to break: "," and ",5" count as decimal numbers, blanks are allowed around
// the number and after the sign, and the empty text consists of digits only although it is no
// integer.
TEST(NumberText, Tests) {
    struct {
        const char* text;
        bool integer, decimal, twoPlaces, allDigits;
    } rows[] = {
        {" +12 ", true, true, false, false},
        {"12", true, true, false, true},
        {"-", false, false, false, false},
        {"1,0", false, true, false, false},
        {"12,5", false, true, false, false},
        {"-0,50", false, true, true, false},
        {",5", false, true, false, false},
        {",", false, true, false, false},
        {"1,2,3", false, false, false, false},
        {"1.234,5", false, false, false, false},
        {"1 2", false, false, false, false},
        {"12,34", false, true, true, false},
        {" 12,34 ", false, true, true, false},
        {"- 7", true, true, false, false},
        {"--7", false, false, false, false},
        {"", false, false, false, true},
        {"   ", false, false, false, false},
        {"\xD9\xA1", false, false, false, false},  // an Arabic-Indic digit is no digit
    };
    for (const auto& r : rows) {
        EXPECT_EQ(isInteger(r.text), r.integer) << '"' << r.text << '"';
        EXPECT_EQ(isDecimalNumber(r.text), r.decimal) << '"' << r.text << '"';
        EXPECT_EQ(hasTwoDecimalPlaces(r.text), r.twoPlaces) << '"' << r.text << '"';
        EXPECT_EQ(isAllDigits(r.text), r.allDigits) << '"' << r.text << '"';
    }
}

// The last three columns differ in how far they go. For " - ,5" only the number form adds the zero
// before the comma, giving "-0,5". For "-007,5" only the decimal form drops leading zeros, giving
// "-7,5", and it keeps one zero of "000".
TEST(NumberText, Normalisation) {
    struct {
        const char* text;
        const char *removeSign, *absolute, *number, *integer, *decimal;
    } rows[] = {
        {" - ,5", ",5", ",5", "-0,5", "-,5", "-,5"},
        {"+3", "3", "3", "3", "3", "3"},
        {"-", "", "0", "-0", "-0", "-0"},
        {"abc", "abc", "abc", "0abc", "abc", "abc"},
        {"", "", "0", "", "0", "0"},
        {"  ", "", "0", "", "0", "0"},
        {"-007", "007", "007", "-007", "-007", "-7"},
        {"007,50", "007,50", "007,50", "007,50", "007,50", "7,50"},
        {"000", "000", "000", "000", "000", "0"},
        {"00,5", "00,5", "00,5", "00,5", "00,5", "0,5"},
        {"-0", "0", "0", "-0", "-0", "-0"},
        {"-007,5", "007,5", "007,5", "-007,5", "-007,5", "-7,5"},
        {" +", "", "0", "0", "0", "0"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(removeSign(r.text), r.removeSign) << '"' << r.text << '"';
        EXPECT_EQ(absoluteNumberText(r.text), r.absolute) << '"' << r.text << '"';
        EXPECT_EQ(normalizeNumberText(r.text), r.number) << '"' << r.text << '"';
        EXPECT_EQ(normalizeIntegerText(r.text), r.integer) << '"' << r.text << '"';
        EXPECT_EQ(normalizeDecimalText(r.text), r.decimal) << '"' << r.text << '"';
    }
}

// The padding width counts digits without the sign, so "-5" with width 3 becomes "-005", and
// longer numbers are not cut.
TEST(NumberText, OutputForms) {
    struct {
        const char* text;
        std::size_t width;
        const char* padded;
    } pads[] = {
        {"5", 2, "05"}, {"-5", 3, "-005"}, {"12345", 3, "12345"}, {"", 2, "00"}, {" 7 ", 2, "07"}, {"+5", 2, "05"},
    };
    for (const auto& r : pads) {
        EXPECT_EQ(zeroPadNumberText(r.text, r.width), r.padded) << r.text;
    }
    // Only digits before the comma are grouped. A text with two commas stays as it is, while
    // characters before a minus sign are dropped.
    struct {
        const char *text, *grouped;
    } groups[] = {
        {"1234567,891", "1.234.567,891"},
        {"-1000", "-1.000"},
        {"100", "100"},
        {"1000,5", "1.000,5"},
        {" -1234", "-1.234"},
        {"", ""},
        {"123456", "123.456"},
        {"1,2,3456", "1,2,3456"},
        {"x-12345", "-12.345"},
        {",12345", ",12345"},
    };
    for (const auto& r : groups) {
        EXPECT_EQ(insertThousandsSeparators(r.text), r.grouped) << r.text;
    }
    EXPECT_EQ(formatFixed(1234.5, 2), "1234,50");
    EXPECT_EQ(formatFixed(0.1, 3), "0,100");
    // A tie goes to the even neighbour: -2.5 is exact in binary and becomes -2, not -3.
    EXPECT_EQ(formatFixed(-2.5, 0), "-2");
    const std::string huge = formatFixed(1e300, 2);
    // 301 digits, the comma and two decimals: long results are neither truncated nor grouped.
    EXPECT_EQ(huge.size(), 304u);
    EXPECT_EQ(huge.substr(huge.size() - 3), ",00");
    EXPECT_EQ(sumOfDigits("12a3"), 6);
    // The two bytes of a non-ASCII letter add nothing. The literal is split because the 9 would
    // otherwise be read as part of the hex escape.
    EXPECT_EQ(sumOfDigits("\xC3\xA4"
                          "9"),
              9);
    EXPECT_EQ(sumOfDigits(""), 0);
}

// Reading stops at the comma, so "-1,9" gives -1 without rounding. Values out of range end at the
// int64_t limits, and "1.5" gives 0, not 1.
TEST(NumberText, IntegerReader) {
    struct {
        const char* text;
        int64_t value;
    } rows[] = {
        {"12,99", 12},
        {"x", 0},
        {" -7 ", -7},
        {"-1,9", -1},
        {"+42", 42},
        {",5", 0},
        {"-,5", 0},
        {"99999999999999999999", std::numeric_limits<int64_t>::max()},
        {"-99999999999999999999", std::numeric_limits<int64_t>::min()},
        {"1.5", 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(parseInteger(r.text), r.value) << r.text;
    }
}

TEST(NumberText, DecimalReaderUnderBothDecimalPoints) {
    for (char point : {'.', ','}) {
        // Lives for one pass of the loop, so the previous locale is back before the next one is
        // set.
        test::LocaleGuard guard(point);
        EXPECT_EQ(getGlobalDecimalPoint(), std::string(1, point));
        EXPECT_DOUBLE_EQ(parseDecimal("3,5"), 3.5) << point;
        EXPECT_DOUBLE_EQ(parseDecimal(" -0,25 "), -0.25);
        EXPECT_DOUBLE_EQ(parseDecimal("42"), 42.0);
        EXPECT_DOUBLE_EQ(parseDecimal(",5"), 0.5);
        // A point is refused even while it is the decimal point of the global locale.
        EXPECT_EQ(parseDecimal("3.5"), 0.0);
        EXPECT_EQ(parseDecimal("abc"), 0.0);
        EXPECT_EQ(parseDecimal(""), 0.0);
        EXPECT_FLOAT_EQ(parseDecimalFloat("2,5"), 2.5f);
    }
    // 10 to the power of 39 is above the float maximum of about 3.4e38 and becomes infinity with
    // its sign; the maximum written out in full must stay finite.
    const std::string big = "1" + std::string(39, '0');
    EXPECT_EQ(parseDecimalFloat(big), std::numeric_limits<float>::infinity());
    EXPECT_EQ(parseDecimalFloat("-" + big), -std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(parseDecimalFloat("340282346638528859811704183484516925440"), std::numeric_limits<float>::max());
}
