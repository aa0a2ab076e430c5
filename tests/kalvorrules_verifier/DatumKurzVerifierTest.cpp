// The short date forms, exhaustively against Boost.Date_Time: in the years
// 2000 to 2099 the leap rule of the check and the Gregorian one agree.
#include "kalvorrules/verifier/DatumKurzVerifier.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kalvorrules_48_0 {
namespace {

// Builds a temporary Boost date and discards it: the constructor throws a subclass of
// std::out_of_range for a bad month or day, so 31.04. or month 0 ends in the catch and yields
// false.
bool gregorianischGueltig(int jahr, int monat, int tag) {
    try {
        boost::gregorian::date(static_cast<unsigned short>(jahr), static_cast<unsigned short>(monat),
                               static_cast<unsigned short>(tag));
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

TEST(DatumTTMMJJVerifier, AlleTexteGegenBoost) {
    auto& v = DatumTTMMJJVerifier::getInstance();
    int gueltige = 0;
    char text[16];
    // The bounds run past the valid days and months, so 00, 32 to 39 and 13 to 19 are covered too,
    // 80000 texts in all. Larger leading digits such as 41 or month 21 are left to FormFehler.
    for (int tag = 0; tag < 40; ++tag) {
        for (int monat = 0; monat < 20; ++monat) {
            for (int jahr = 0; jahr < 100; ++jahr) {
                std::snprintf(text, sizeof text, "%02d.%02d.%02d", tag, monat, jahr);
                const bool erwartet = gregorianischGueltig(2000 + jahr, monat, tag);
                const int code = v.pruefe(text, nullptr);
                // ASSERT stops at the first mismatch, which keeps one wrong rule from printing
                // thousands of failures.
                ASSERT_EQ(code, erwartet ? 0 : 401) << text;
                gueltige += erwartet;
            }
        }
    }
    // 100 * 365 days plus 25 leap days (2000, 2004 to 2096) give 36525. The fixed total also
    // catches an error that the reference and the check would share.
    EXPECT_EQ(gueltige, 36525);
}

TEST(DatumMMJJVerifier, AlleTexteGegenBoost) {
    auto& v = DatumMMJJVerifier::getInstance();
    char text[16];
    for (int monat = 0; monat < 20; ++monat) {
        for (int jahr = 0; jahr < 100; ++jahr) {
            std::snprintf(text, sizeof text, "%02d.%02d", monat, jahr);
            // The day is fixed at 1, which exists in every month, so only the month decides: 1 to
            // 12 are valid.
            const bool erwartet = gregorianischGueltig(2000 + jahr, monat, 1);
            ASSERT_EQ(v.pruefe(text, nullptr), erwartet ? 0 : 401) << text;
        }
    }
}

TEST(DatumKurzVerifier, FormFehler) {
    // The last entry puts a multi-byte character where the first digit belongs. Its literal is
    // split because a hex escape would otherwise swallow the following 1.
    const char* mmjj[] = {"1.22",
                          "01.2022",
                          "01-22",
                          "01/22",
                          "01.22\n",
                          "01.22 ",
                          " 01.22",
                          "0a.22",
                          "",
                          "01.2",
                          "21.22",
                          "01,22",
                          "\xEF\xBC\x90"
                          "1.22"};
    for (const char* wert : mmjj) {
        EXPECT_EQ(DatumMMJJVerifier::getInstance().pruefe(wert, nullptr), 401) << wert;
    }
    const char* ttmmjj[] = {"1.01.22", "01.1.22",  "01.01.2022", "01-01-22", "01.01.22\n", "01.01.22 ",
                            "",        "41.01.22", "01.21.22",   "01.01,22", "01.01.2"};
    for (const char* wert : ttmmjj) {
        EXPECT_EQ(DatumTTMMJJVerifier::getInstance().pruefe(wert, nullptr), 401) << wert;
    }
    EXPECT_EQ(DatumMMJJVerifier::getInstance().pruefe("12.99", nullptr), 0);
    EXPECT_EQ(DatumTTMMJJVerifier::getInstance().pruefe("31.10.22", nullptr), 0);
    // The same text fails the check above, yet both conversions return it unchanged with an empty
    // message: converting does not validate.
    const IFeldtypVordefiniert::Konvertierung erwartet{"1.22", ""};
    EXPECT_EQ(DatumMMJJVerifier::getInstance().konvertiereAusOberflaeche("1.22", nullptr), erwartet);
    EXPECT_EQ(DatumTTMMJJVerifier::getInstance().konvertiereInOberflaeche("1.22", nullptr), erwartet);
}

}  // namespace
}  // namespace kalvorrules_48_0
