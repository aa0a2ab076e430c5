// BIC and IBAN: the IBAN against python3-stdnum's vectors and public
// examples, the shape, country and case rules of both as tables.
#include "kalvorrules/verifier/BankVerifier.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvorrules_48_0 {
namespace {

enum Art { GUELTIG, PRUEFZIFFERN, LAENGE, LAND, KONTO_NULL };

struct IbanVektor {
    const char* iban;
    bool stdnumGueltig;
    Art art;
};

constexpr IbanVektor kIbanOrakel[] = {
#define IBAN_ORAKEL(iban, gueltig, art) {iban, gueltig, art},
#include "tests/kalvorrules_verifier/IbanOrakel.inc"
#undef IBAN_ORAKEL
};

int pruefeIban(const std::string& wert) { return IBANVerifier::getInstance().pruefe(wert, nullptr); }

int pruefeBic(const std::string& wert) { return BICVerifier::getInstance().pruefe(wert, nullptr); }

// Where stdnum and this verifier agree, valid means 0; the two listed
// differences are the countries outside the supported 37 (602) and the
// German account 0000000000 (603).
TEST(IBANVerifier, StimmtMitStdnumUeberein) {
    int anzahl = 0;
    for (const IbanVektor& v : kIbanOrakel) {
        SCOPED_TRACE(v.iban);
        const int code = pruefeIban(v.iban);
        switch (v.art) {
            case GUELTIG:
                EXPECT_TRUE(v.stdnumGueltig);
                EXPECT_EQ(code, 0);
                break;
            case PRUEFZIFFERN:
                EXPECT_FALSE(v.stdnumGueltig);
                EXPECT_EQ(code, 604);
                break;
            case LAENGE:
                EXPECT_FALSE(v.stdnumGueltig);
                EXPECT_EQ(code, 603);
                break;
            case LAND:
                EXPECT_TRUE(v.stdnumGueltig);
                EXPECT_EQ(code, 602);
                break;
            case KONTO_NULL:
                EXPECT_TRUE(v.stdnumGueltig);
                EXPECT_EQ(code, 603);
                break;
        }
        ++anzahl;
    }
    EXPECT_GT(anzahl, 37 * 8);
}

TEST(IBANVerifier, OeffentlicheBeispieleUndRandfaelle) {
    const struct {
        const char* wert;
        int code;
    } faelle[] = {
        {"DE89370400440532013000", 0},
        {"DE88370400440532013000", 604},
        {"GB29NWBK60161331926819", 0},
        {"FR1420041010050500013M02606", 0},
        {"NL91ABNA0417164300", 0},
        {"BE68539007547034", 0},
        {"AT611904300234573201", 0},
        {"CH9300762011623852957", 0},
        {"ES9121000418450200051332", 0},
        {"IT60X0542811101000000123456", 0},
        {"PL61109010140000071219812874", 0},
        // Small country letters: the general pattern allows them, the table does not.
        {"de89370400440532013000", 602},
        // Small letters where a country pattern demands capitals.
        {"GB29nwbk60161331926819", 603},
        // Small letters where the country pattern allows them count as capitals.
        {"FR1420041010050500013m02606", 0},
        // No blanks are removed.
        {"DE89 3704 0044 0532 0130 00", 601},
        {"DE89370400440532013000 ", 601},
        {"DE8937040044053201300", 603},
        {"DE893704004405320130000", 603},
        // A French overseas area is a BIC country, not an IBAN country.
        {"RE1420041010050500013M02606", 602},
        // Length limits of the general pattern: 5 to 34 characters.
        {"DE891", 603},
        {"DE89", 601},
        {"DE89370400440532013000123456789012", 603},
        {"DE893704004405320130001234567890123", 601},
        {"1E89370400440532013000", 601},
        {"DEX9370400440532013000", 601},
        {"", 601},
        {"DE89370400440532013\xC3\xA4", 601},
        {"DE8937040044053201300\xFF", 601},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(pruefeIban(f.wert), f.code);
    }
}

TEST(IBANVerifier, KonvertiertNicht) {
    auto& v = IBANVerifier::getInstance();
    EXPECT_EQ(&v, &IBANVerifier::getInstance());
    const IFeldtypVordefiniert::Konvertierung erwartet{"de89 x", ""};
    EXPECT_EQ(v.konvertiereAusOberflaeche("de89 x", nullptr), erwartet);
    EXPECT_EQ(v.konvertiereInOberflaeche("de89 x", nullptr), erwartet);
}

TEST(IBANVerifier, BerechneRestSetztDenRestFort) {
    const std::string ganz = "1234567890123456789012345678901234567890";  // mod 97 = 28
    int rest = 0;
    ASSERT_TRUE(IBANVerifier::berechneRest(ganz, 97, rest));
    EXPECT_EQ(rest, 28);
    rest = 0;
    ASSERT_TRUE(IBANVerifier::berechneRest(ganz.substr(0, 13), 97, rest));
    ASSERT_TRUE(IBANVerifier::berechneRest(ganz.substr(13), 97, rest));
    EXPECT_EQ(rest, 28);
    rest = 5;
    EXPECT_FALSE(IBANVerifier::berechneRest("12a4", 97, rest));
    EXPECT_EQ(rest, 5);
}

TEST(BICVerifier, Randfaelle) {
    const struct {
        const char* wert;
        int code;
    } faelle[] = {
        {"DEUTDEFF", 0},    {"DEUTDEFF500", 0},  {"deutdeff500", 102},     {"deutDEff500", 0},
        {"DEUTDEFF5", 101}, {"DEUTDEFF50", 101}, {"DEUTDEFF5000", 101},    {"DEUTDE", 101},
        {"DEU1DEFF", 101},  {"DEUTD1FF", 101},   {"DEUTDEF_", 101},        {"DEUT DEFF", 101},
        {"", 101},          {"BNPARERR", 0},     {"BNPAYTYT", 0},          {"BNPAUSXX", 102},
        {"BNPAADXX", 0},    {"BNPAYUXX", 102},   {"DEUTDEF\xC3\xA4", 101},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(pruefeBic(f.wert), f.code);
    }
    EXPECT_TRUE(BICVerifier::isBicLaendercode("AD"));
    EXPECT_TRUE(BICVerifier::isBicLaendercode("YT"));
    EXPECT_FALSE(BICVerifier::isBicLaendercode("ZZ"));
    EXPECT_FALSE(BICVerifier::isBicLaendercode("A"));
}

}  // namespace
}  // namespace kalvorrules_48_0
