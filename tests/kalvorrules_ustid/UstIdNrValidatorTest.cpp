// The shared helpers and the national checks: the published examples and the
// edge cases of each state's rule.

#include "UstIdNrTestUhr.h"

#include "kalvorrules/verifier/UstIdNrValidator.h"
#include "kalvorrules/verifier/UstIdNrValidatorRegistry.h"

#include <boost/lexical_cast.hpp>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using Basis = UstIdNrValidatorBase;

TEST(UstIdNrHelfer, ZuZiffernNurFuerLauterZiffern) {
    EXPECT_EQ(Basis::zuZiffern("0123456789"), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (const char* text : {"", "12a4", "+12", "-1", " 1", "1\xC3\xA4"}) {
        EXPECT_TRUE(Basis::zuZiffern(text).empty()) << text;
    }
    EXPECT_TRUE(Basis::zuZiffern(std::string("1\0"
                                             "2",
                                             3))
                    .empty());
}

TEST(UstIdNrHelfer, RestModuloZifferFuerZiffer) {
    // 123456789012345678901234567890 mod 97 = 52, mod 89 = 20 (Python).
    EXPECT_EQ(Basis::restModulo("123456789012345678901234567890", 97), 52);
    EXPECT_EQ(Basis::restModulo("123456789012345678901234567890", 89), 20);
    EXPECT_EQ(Basis::restModulo("", 97), 0);
    EXPECT_THROW(Basis::restModulo("12A", 97), boost::bad_lexical_cast);
}

TEST(UstIdNrHelfer, QuersummeDoppeltUndZeichenklassen) {
    const int erwartet[] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(Basis::quersummeDoppelt(d), erwartet[d]) << d;
    }
    EXPECT_TRUE(Basis::istBuchstabe('A') && Basis::istBuchstabe('Z'));
    EXPECT_FALSE(Basis::istBuchstabe('a') || Basis::istBuchstabe('@') || Basis::istBuchstabe('[') ||
                 Basis::istBuchstabe('\xC4'));
    EXPECT_TRUE(Basis::istZiffer('0') && Basis::istZiffer('9'));
    EXPECT_FALSE(Basis::istZiffer('/') || Basis::istZiffer(':') || Basis::istZiffer('A'));
    EXPECT_EQ(Basis::zifferWert('7'), 7);
    EXPECT_THROW(Basis::zifferWert('+'), boost::bad_lexical_cast);
    EXPECT_THROW(Basis::zifferWert('a'), boost::bad_lexical_cast);
}

TEST(UstIdNrHelfer, ZuNumerisch) {
    EXPECT_EQ(Basis::zuNumerisch("NL004495445B01"),
              "2321004495445"
              "11"
              "01");
    EXPECT_EQ(Basis::zuNumerisch("AZ+*09"),
              "10353637"
              "09");
    EXPECT_EQ(Basis::zuNumerisch(""), "");
    for (const char* text : {"12b4", "12 4", "12-4", "1\xC3\xA4"}) {
        EXPECT_EQ(Basis::zuNumerisch(text), "") << text;
    }
}

TEST(UstIdNrHelfer, StrengeGanzzahl) {
    struct Fall {
        const char* text;
        std::optional<std::int32_t> wert;
    };
    const Fall faelle[] = {
        {"0", 0},
        {"007", 7},
        {"+5", 5},
        {"-5", -5},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"++5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"0x1", std::nullopt},
        {"1.0", std::nullopt},
        {"*5", std::nullopt},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Basis::ganzzahl(f.text), f.wert) << f.text;
    }
    EXPECT_EQ(Basis::ganzzahl64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(Basis::ganzzahl64("+0999999999"), 999999999);
    EXPECT_EQ(Basis::ganzzahl64("9223372036854775808"), std::nullopt);
}

TEST(UstIdNrHelfer, PruefeDatumMitTextZuerst) {
    const test::FesteUhr uhr;
    EXPECT_TRUE(Basis::pruefeDatum("yyMMdd", "000229"));  // 2000 is a leap year
    EXPECT_FALSE(Basis::pruefeDatum("yyMMdd", "010229"));
    EXPECT_TRUE(Basis::pruefeDatum("ddMMyy", "290200"));
    EXPECT_FALSE(Basis::pruefeDatum("ddMMyy", "000229"));  // the layout decides
    EXPECT_TRUE(Basis::pruefeDatum("yyMMdd", "991231"));
    EXPECT_FALSE(Basis::pruefeDatum("yyMMdd", "991331"));
    EXPECT_FALSE(Basis::pruefeDatum("yyMMdd", "99123"));
    EXPECT_FALSE(Basis::pruefeDatum("yyMMdd", "9912311"));
}

struct Nummer {
    const char* code;
    const char* teil;
    bool gueltig;
};

bool pruefe(const char* code, const std::string& teil) {
    const IUstIdNrValidator* validator = UstIdNrValidatorRegistry::getInstance().getValidator(code);
    return validator != nullptr && validator->pruefe(teil);
}

TEST(UstIdNrLaender, VeroeffentlichteBeispieleSindGueltig) {
    const test::FesteUhr uhr;
    const Nummer beispiele[] = {
        {"DE", "136695976", true},    {"AT", "U13585627", true},    {"BE", "0403019261", true},
        {"BG", "175074752", true},    {"CY", "10259033P", true},    {"CZ", "46505334", true},
        {"CZ", "7103192745", true},   {"DK", "13585628", true},     {"EE", "100931558", true},
        {"EL", "094259216", true},    {"ES", "A13585625", true},    {"ES", "X2482300W", true},
        {"ES", "54362315K", true},    {"FI", "20774740", true},     {"FR", "40303265045", true},
        {"FR", "K7399859412", true},  {"GB", "980780684", true},    {"XI", "980780684", true},
        {"HR", "33392005961", true},  {"HU", "12892312", true},     {"IE", "6433435F", true},
        {"IE", "8D79739I", true},     {"IE", "6433435OA", true},    {"IT", "00743110157", true},
        {"LT", "100001919017", true}, {"LU", "15027442", true},     {"LV", "40003521600", true},
        {"MT", "11679112", true},     {"NL", "004495445B01", true}, {"PL", "8567346215", true},
        {"PT", "501964843", true},    {"RO", "18547290", true},     {"SE", "556188840401", true},
        {"SI", "50223054", true},     {"SK", "2022749619", true},
    };
    for (const Nummer& n : beispiele) {
        EXPECT_TRUE(pruefe(n.code, n.teil)) << n.code << n.teil;
    }
}

TEST(UstIdNrLaender, Grenzfaelle) {
    const test::FesteUhr uhr;
    const Nummer faelle[] = {
        // Germany: a leading 0 is invalid; a final p of 1 needs check digit 0.
        {"DE", "036695976", false},
        {"DE", "100000090", true},
        {"DE", "100000091", false},
        {"DE", "13669597", false},
        // Austria: the capital "U" is required.
        {"AT", "u13585627", false},
        {"AT", "13585627", false},
        {"AT", "U1358562", false},
        // Belgium: first digit 0 or 1; check value 97 for a multiple of 97, never 00.
        {"BE", "2403019261", false},
        {"BE", "0970000097", true},
        {"BE", "0970000000", false},
        {"BE", "A403019261", false},
        {"BE", "403019261", false},
        // Great Britain: government departments and health authorities.
        {"GB", "GD499", true},
        {"GB", "GD500", false},
        {"GB", "HA500", true},
        {"GB", "HA999", true},
        {"GB", "HA499", false},
        {"GB", "GD000", true},
        {"GB", "GD-12", false},
        {"GB", "XX123", false},
        // Great Britain: branch and number not 0; the ranges of the two schemes.
        {"GB", "980780684000", false},
        {"GB", "980780684001", true},
        {"XI", "980780684001", true},
        {"GB", "000000000", false},
        {"GB", "010000090", false},
        {"GB", "009999914", true},
        {"GB", "100000034", false},
        {"GB", "000000042", true},
        {"GB", "100000132", true},
        {"GB", "98078068", false},
        // Bulgaria: a ten-digit number that fails the person test (month 13)
        // is valid as a foreigner's number; year 00 is 2000, a leap year.
        {"BG", "1013000007", true},
        {"BG", "0002290001", true},
        {"BG", "17507475A", false},
        // Denmark, Estonia, Finland: first digit not 0; "10"; remainder 1.
        {"DK", "03585628", false},
        {"EE", "200931558", false},
        {"FI", "10000080", false},
        {"FI", "10000081", false},
        // France: "I" and "O" never; a letter among the nine digits.
        {"FR", "I7399859412", false},
        {"FR", "0O399859412", false},
        {"FR", "K739985941A", false},
        {"FR", "4030326504A", false},
        {"FR", "k7399859412", false},
        // Greece: remainder 10 needs check digit 0.
        {"EL", "100000090", true},
        {"EL", "100000091", false},
        // Ireland: "+" or "*" at position 1; ninth character outside "A" to
        // "I"; "X", "Y", "Z" never match.
        {"IE", "8+79739I", false},
        {"IE", "8*79739I", false},
        {"IE", "6433435OJ", false},
        {"IE", "6433435FW", false},
        {"IE", "1234567T", true},
        {"IE", "1234567X", false},
        {"IE", "8d79739I", false},
        // Italy: office codes.
        {"IT", "12345671205", true},
        {"IT", "12345671213", true},
        {"IT", "12345678887", true},
        {"IT", "12345679992", true},
        {"IT", "12345670009", false},
        {"IT", "12345671015", false},
        // Latvia: a date alone suffices; legal remainder 4 never.
        {"LV", "01019912345", true},
        {"LV", "31129900000", true},
        {"LV", "32019912345", false},
        {"LV", "40000000020", false},
        {"LV", "40000000029", false},
        {"LV", "40000000091", true},
        // Lithuania: the digit before the check digit must be 1.
        {"LT", "119511515", true},
        {"LT", "119511525", false},
        {"LT", "100001919027", false},
        // Luxembourg: leading zeros in both pieces.
        {"LU", "00008900", true},
        {"LU", "00010011", true},
        {"LU", "00010012", false},
        // Malta: above 100000; remainder 0 needs 37.
        {"MT", "10000000", false},
        {"MT", "10001737", true},
        {"MT", "10001700", false},
        // The Netherlands: suffix 00; "+1" reads as 1; small letters; the
        // modulus-97 form with "+", "*" or letters and a suffix of 2 to 98.
        {"NL", "004495445B00", false},
        {"NL", "004495445B+1", true},
        {"NL", "004495445b01", false},
        {"NL", "12345678+X62", true},
        {"NL", "1234567*9B70", true},
        {"NL", "ABCDEFGHIJ27", true},
        {"NL", "12345678+X63", false},
        {"NL", "000000000B01", true},
        // Portugal: remainders 0 and 1 both need 0.
        {"PT", "100000010", true},
        {"PT", "100000070", true},
        {"PT", "100000071", false},
        // Romania: five to ten digits, as if padded to ten.
        {"RO", "10004", true},
        {"RO", "0000010004", true},
        {"RO", "1000", false},
        {"RO", "10005", false},
        // Sweden: the suffix must read as 1.
        {"SE", "556188840402", false},
        {"SE", "5561888404+1", true},
        {"SE", "556188840411", false},
        // Slovakia: third digit and no leading 0.
        {"SK", "0220000003", false},
        {"SK", "2012749610", false},
        // Slovenia: remainder 0 never, remainder 1 needs 0, no leading 0.
        {"SI", "10000070", false},
        {"SI", "10000020", true},
        {"SI", "05022305", false},
        // Spain: "X" uses the seven digits alone, "Y" and "Z" prefix 1 and 2.
        {"ES", "X1234567L", true},
        {"ES", "Y1234567X", true},
        {"ES", "Z1234567R", true},
        {"ES", "K1234567L", true},
        {"ES", "X1234567X", false},
        {"ES", "A13585620", false},
        {"ES", "N1358562E", true},
        {"ES", "N13585625", false},
        {"ES", "J13585625", true},
        {"ES", "J1358562E", false},
        {"ES", "T13585625", false},
        // Czech Republic: years up to the current one, months +50, not +20 or
        // +70; a special number after rule A fails.
        {"CZ", "3001011233", false},
        {"CZ", "2601011237", true},
        {"CZ", "5301011232", false},
        {"CZ", "7153192750", true},
        {"CZ", "7123192747", false},
        {"CZ", "7173192741", false},
        {"CZ", "640903926", true},
        {"CZ", "640903927", false},
        {"CZ", "530101123", true},
        {"CZ", "540101123", false},
        {"CZ", "000229123", true},
        {"CZ", "96505334", false},
        // Cyprus: 7, 8 and "12" are refused.
        {"CY", "12345678F", false},
        {"CY", "72345678W", false},
        {"CY", "82345678Y", false},
        {"CY", "10259033Q", false},
        // Hungary and Croatia: a sum divisible by 10 or a final p of 1 needs 0.
        {"HU", "10000070", true},
        {"HU", "10000071", false},
        {"HR", "10000000000", true},
        {"HR", "10000000001", false},
    };
    for (const Nummer& n : faelle) {
        EXPECT_EQ(pruefe(n.code, n.teil), n.gueltig) << n.code << n.teil;
    }
}

TEST(UstIdNrLaender, TschechischeGeburtsnummerVergleichtMitDemJahrInUtc) {
    {
        const test::FesteUhr uhr(1939291200);  // 2031-06-15 12:00 UTC
        EXPECT_TRUE(pruefe("CZ", "3001011233"));
    }
    {
        // 2026-12-31 23:30 UTC is already 2027 in Germany; the year is 26.
        const test::FesteUhr uhr(1798759800);
        EXPECT_FALSE(pruefe("CZ", "2701011236"));
    }
    {
        const test::FesteUhr uhr(1798759800 + 3600);
        EXPECT_TRUE(pruefe("CZ", "2701011236"));
    }
    {
        const GermanClock::QuelleSetzen ausfall([] { return std::optional<std::int64_t>(); });
        EXPECT_FALSE(pruefe("CZ", "7103192745"));
        EXPECT_TRUE(pruefe("CZ", "46505334"));
    }
}

TEST(UstIdNrLaender, KeineRegelWirftFuerIrgendeinenText) {
    const test::FesteUhr uhr;
    const auto& registry = UstIdNrValidatorRegistry::getInstance();
    const std::string zeichen = std::string("0123456789AZBIOUWXYGHNLKaz+-*/ .\xC3\xA4\xFF") + '\0';
    std::mt19937 zufall(17);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const auto laenge = zufall() % 15;
        for (unsigned j = 0; j < laenge; ++j) {
            // Mostly digits, so that the rules get past their shape tests.
            text += zufall() % 3 != 0 ? static_cast<char>('0' + zufall() % 10) : zeichen[zufall() % zeichen.size()];
        }
        for (const std::string& code : registry.getLaenderkennzeichen()) {
            EXPECT_NO_THROW(registry.getValidator(code)->pruefe(text)) << code << " " << text;
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
