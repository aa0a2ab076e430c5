/*
 * Checks the digit helpers and the four check-digit methods as pure functions: each method gets
 * the value, a candidate check digit and its weight lists, and answers whether the digit fits. The
 * methods differ in how they treat input outside the normal case. The "11er" and "2er" methods
 * read a character by its code and answer false when a list is too long, while the modified and
 * the NRW method count a letter as 0 and throw std::out_of_range.
 */
#include "kalvorrules/verifier/Pruefziffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

TEST(Ziffernfunktionen, Werte) {
    struct Fall {
        std::int64_t n;
        int letzte;
        int quer;
        int einstellig;
    };
    // einstelligeQuersumme repeats the digit sum until one digit is left: 4096 gives 19, then 10,
    // then 1. The last entry does not fit into 32 bits, so the parameter has to stay 64 bits wide.
    const Fall faelle[] = {
        {0, 0, 0, 0},     {9, 9, 9, 9},     {10, 0, 1, 1},          {99, 9, 18, 9},
        {1907, 7, 17, 8}, {4096, 6, 19, 1}, {2147483647, 7, 46, 1}, {9000000000LL, 0, 9, 9},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.n);
        EXPECT_EQ(letzteZiffer(f.n), f.letzte);
        EXPECT_EQ(quersumme(f.n), f.quer);
        EXPECT_EQ(einstelligeQuersumme(f.n), f.einstellig);
    }
}

TEST(Ziffernfunktionen, NegativWirft) {
    // The three helpers share one signature, so one loop can hold them to the same exception and
    // the same text.
    for (int (*f)(std::int64_t) : {&letzteZiffer, &quersumme, &einstelligeQuersumme}) {
        try {
            f(-1);
            ADD_FAILURE() << "no exception";
        } catch (const std::domain_error& e) {
            EXPECT_STREQ(e.what(), "Parameter ist negativ.");
        }
    }
}

// Every method with its lists, a valid number and the check digits it
// accepts: exactly the one given, any other last digit is invalid.
struct Vektor {
    const char* name;
    std::vector<int> faktoren;
    // Read only by the "2er" method; it stays empty for the other three.
    std::vector<int> summanden;
    std::string wert;
};

// Takes the digit p apart from the value, so a caller can try all ten digits on one number. A name
// that is none of the first three goes to the NRW method.
bool pruefe(const Vektor& v, const std::string& wert, int p) {
    const std::string name = v.name;
    if (name == "11er") {
        return pruefeElferVerfahren(wert, p, v.faktoren);
    }
    if (name == "2er") {
        return pruefeZweierVerfahren(wert, p, v.faktoren, v.summanden);
    }
    if (name == "mod11er") {
        return pruefeModifiziertesElferVerfahren(wert, p, v.faktoren);
    }
    return pruefeElferVerfahrenNrw(wert, p, v.faktoren);
}

TEST(Pruefziffernverfahren, GenauEinePruefzifferGilt) {
    // Worked for the first row: 8*5 + 1*4 + 5*3 + 0*2 + 8*7 + 1*6 + 5*5 = 146, 146 mod 11 = 3, and
    // 11 - 3 = 8. The first "2er" row has twelve factors but nine summands, and the summands set
    // the number of steps: the nine reduced products add up to 53, which gives 7. Counting all
    // twelve digits would give another result.
    const Vektor vektoren[] = {
        {"11er", {0, 0, 0, 0, 0, 5, 4, 3, 2, 7, 6, 5}, {}, "2815081508158"},
        {"11er", {0, 0, 0, 0, 0, 5, 4, 3, 2, 7, 6, 5}, {}, "2815081508163"},
        {"2er", {9, 8, 7, 6, 5, 4, 3, 2, 1, 2, 1, 2}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, "9117081508157"},
        {"mod11er", {0, 0, 0, 0, 0, 1, 2, 1, 2, 1, 2, 1}, {}, "2635081598151"},
        {"nrw", {0, 0, 0, 0, 0, 3, 2, 1, 7, 6, 5, 4}, {}, "5133081508155"},
        // Federal forms of real tax numbers with their states' factors.
        {"11er", {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2}, {}, "9181081508155"},
        {"11er", {0, 0, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2}, {}, "2324081508151"},
        {"2er", {0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2}, {0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1}, "2893081508152"},
        {"mod11er", {0, 0, 1, 2, 0, 1, 2, 1, 2, 1, 2, 1}, {}, "2722081508154"},
        {"nrw", {0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1}, {}, "5133081508159"},
    };
    for (const Vektor& v : vektoren) {
        SCOPED_TRACE(v.wert);
        // The check digit is the 13th character. The lists have at most twelve entries, so the
        // methods never weigh it.
        const int richtig = v.wert[12] - '0';
        for (int p = 0; p <= 9; ++p) {
            // Comparing with p == richtig tests both sides: the right digit is accepted and the
            // other nine are refused.
            EXPECT_EQ(pruefe(v, v.wert, p), p == richtig) << "check digit " << p;
        }
    }
}

TEST(Pruefziffernverfahren, RestOhneGueltigePruefziffer) {
    // 11er: 1*6 = 6, 6 mod 11 = 6 gives 5; 2*6 = 12, remainder 1, expected 10.
    const std::vector<int> faktoren{6};
    EXPECT_TRUE(pruefeElferVerfahren("1", 5, faktoren));
    for (int p = 0; p <= 9; ++p) {
        EXPECT_FALSE(pruefeElferVerfahren("2", p, faktoren)) << p;
    }
    // NRW: 5*2 = 10, the remainder 10 is no check digit.
    for (int p = 0; p <= 9; ++p) {
        EXPECT_FALSE(pruefeElferVerfahrenNrw("5", p, {2})) << p;
    }
    // The remainder itself is the check digit here: 4 * 2 = 8 gives 8, where the "11er" method
    // would expect 11 - 8 = 3.
    EXPECT_TRUE(pruefeElferVerfahrenNrw("4", 8, {2}));
}

TEST(Pruefziffernverfahren, NullFaktorenUndLeereListen) {
    const std::vector<int> nullen(12, 0);
    const std::string wert = "9876543210987";
    // A sum of 0 has to lead to the check digit 0, although 11 - 0 and 10 - 0 are no single
    // digits. Empty lists behave like zero factors. The fake definition data of the verifier tests
    // relies on this to make exactly the numbers ending in 0 valid.
    for (int p = 0; p <= 9; ++p) {
        EXPECT_EQ(pruefeElferVerfahren(wert, p, nullen), p == 0);
        EXPECT_EQ(pruefeZweierVerfahren(wert, p, nullen, nullen), p == 0);
        EXPECT_EQ(pruefeModifiziertesElferVerfahren(wert, p, nullen), p == 0);
        EXPECT_EQ(pruefeElferVerfahrenNrw(wert, p, nullen), p == 0);
        EXPECT_EQ(pruefeElferVerfahren(wert, p, {}), p == 0);
        EXPECT_EQ(pruefeZweierVerfahren(wert, p, {}, {}), p == 0);
        EXPECT_EQ(pruefeModifiziertesElferVerfahren(wert, p, {}), p == 0);
        EXPECT_EQ(pruefeElferVerfahrenNrw(wert, p, {}), p == 0);
    }
}

TEST(Pruefziffernverfahren, ModifiziertReduziertZweistelligeProdukte) {
    // 9*2 = 18 becomes 9, so s = 9 and the check digit is 1 (not 8 for 18).
    EXPECT_TRUE(pruefeModifiziertesElferVerfahren("9", 1, {2}));
    // 2 would be the digit for 18 taken whole: 10 - 8 = 2.
    EXPECT_FALSE(pruefeModifiziertesElferVerfahren("9", 2, {2}));
    // 5*2 = 10 becomes 1; 5*4 = 20 becomes 1: s = 2, check digit 8.
    EXPECT_TRUE(pruefeModifiziertesElferVerfahren("55", 8, {2, 4}));
}

TEST(Pruefziffernverfahren, BuchstabeNachStromUndNachCode) {
    // By stream a letter weighs 0: "A" * 3 adds nothing, so 0 is valid.
    EXPECT_TRUE(pruefeModifiziertesElferVerfahren("A", 0, {3}));
    EXPECT_TRUE(pruefeElferVerfahrenNrw("A", 0, {3}));
    EXPECT_TRUE(pruefeElferVerfahrenNrw("-", 0, {3}));
    EXPECT_TRUE(pruefeElferVerfahrenNrw(" ", 0, {3}));
    // By code "A" is 65 - 48 = 17: 17 * 1 = 17, 17 mod 11 = 6, expected 5.
    EXPECT_TRUE(pruefeElferVerfahren("A", 5, {1}));
    EXPECT_FALSE(pruefeElferVerfahren("A", 0, {1}));
    // 2er: 17 + 0 = 17, last digit 7, * 1 = 7, expected 3.
    EXPECT_TRUE(pruefeZweierVerfahren("A", 3, {1}, {0}));
}

TEST(Pruefziffernverfahren, ListenLaengerAlsDerWert) {
    EXPECT_THROW(pruefeModifiziertesElferVerfahren("12", 0, {1, 1, 1}), std::out_of_range);
    EXPECT_THROW(pruefeElferVerfahrenNrw("12", 0, {1, 1, 1}), std::out_of_range);
    // The code-reading methods do not read beyond the value or a list.
    EXPECT_FALSE(pruefeElferVerfahren("12", 0, {0, 0, 0}));
    EXPECT_FALSE(pruefeZweierVerfahren("12", 0, {0, 0, 0}, {0, 0, 0}));
    // Each summand needs a factor, so one factor for two summands is refused. The reverse is
    // allowed: a factor without a summand is left out.
    EXPECT_FALSE(pruefeZweierVerfahren("123", 0, {0}, {0, 0}));
    EXPECT_TRUE(pruefeZweierVerfahren("123", 0, {0, 0}, {0}));
}

TEST(Pruefziffernverfahren, ZweierMitNegativemWertWirft) {
    // 1 + -5 = -4 reaches the digit helpers, which refuse negative numbers. In the next line the
    // sum is fine, but the product 1 * -1 is negative.
    EXPECT_THROW(pruefeZweierVerfahren("1", 0, {1}, {-5}), std::domain_error);
    EXPECT_THROW(pruefeZweierVerfahren("1", 0, {-1}, {0}), std::domain_error);
}

TEST(Pruefziffernverfahren, GrosseFaktorenLaufenNichtUeber) {
    // In 32 bits 9 * 2147483647 * 2 would overflow; in 64 bits the sum is
    // 38654705646, mod 11 = 7, so the check digit is 4.
    const std::vector<int> faktoren{2147483647, 2147483647};
    EXPECT_TRUE(pruefeElferVerfahren("99", 4, faktoren));
    // The same sum has the remainder 7, which the NRW method takes as it is.
    EXPECT_TRUE(pruefeElferVerfahrenNrw("99", 7, faktoren));
    // 2er: last digit 9 * 2147483647 = 19327352823, digit sum 45, then 9.
    EXPECT_TRUE(pruefeZweierVerfahren("9", 1, {2147483647}, {0}));
}

}  // namespace
}  // namespace kalvorrules_48_0
