/*
 * Pins down an exact fraction held in 64-bit integers, mostly through its text: toString without
 * arguments shows numerator and denominator, with places and a mode it shows a rounded decimal
 * with a comma. Overflow and zero denominators do not throw but yield an invalid value that stays
 * invalid through further arithmetic. Negative places, and toInteger on an invalid value, do
 * throw. The last test covers the engine's exception classes.
 */
#include "kalvorrules/runtime/RationalNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "kalvorrules/runtime/Exceptions.h"

namespace kalvorrules_48_0 {
namespace {

// The range is lopsided: MIN is -2^63 while MAX is 2^63 - 1, so the magnitude of MIN has no
// positive counterpart. Many edge cases below rest on that.
constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

RationalNumber zahl(const char* text) { return RationalNumber(std::string_view(text)); }

// The first point or comma is the decimal separator and later ones are dropped: "1.234,5" reads as
// 1.2345, or 12345/10000 = 2469/2000. A minus also counts at the end, blanks are skipped, and text
// without digits gives 0. A zero keeps the denominator of its places, so "0.00" is 0/100 and still
// reports itself as reduced.
TEST(RationalNumber, ParsesLenientDecimalText) {
    struct Fall {
        const char* text;
        const char* bruch;
    };
    const Fall faelle[] = {
        {"", "0"},
        {"0.07", "7/100"},
        {"12,50", "25/2"},
        {"1.234,5", "2469/2000"},
        {"12-", "-12"},
        {"+5", "5"},
        {"1 000", "1000"},
        {"-", "0"},
        {"abc", "0"},
        {"1.5.5", "31/20"},
        {"0.00", "0/100"},
        {"-0.50", "-1/2"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"0.000000000000000001", "1/1000000000000000000"},
    };
    for (const auto& f : faelle) {
        const RationalNumber r = zahl(f.text);
        EXPECT_FALSE(r.isWertUngueltig()) << f.text;
        EXPECT_EQ(r.toString(), f.bruch) << f.text;
        EXPECT_TRUE(r.isGekuerzt()) << f.text;
    }
}

// The limit applies before reduction: "1.0000000000000000000" has the value 1, yet its 19 places
// make it invalid, whereas 18 places still parse.
TEST(RationalNumber, TextBeyondSixtyFourBitsIsInvalid) {
    // 19 digits above 2^63 - 1, 20 digits, 2^63 without a minus, and a
    // denominator of 10^19.
    for (const char* text : {"9999999999999999999", "12345678901234567890", "9223372036854775808",
                             "0.0000000000000000001", "1.0000000000000000000"}) {
        const RationalNumber r = zahl(text);
        EXPECT_TRUE(r.isWertUngueltig()) << text;
        EXPECT_EQ(r.toString(), "Ungueltiger Wert") << text;
    }
}

TEST(RationalNumber, ConstructorsFromIntegersAndFractions) {
    EXPECT_EQ(RationalNumber().toString(), "0");
    EXPECT_EQ(RationalNumber(-7).toString(), "-7");
    // This value exceeds a signed 32-bit integer and must not wrap to a negative number.
    EXPECT_EQ(RationalNumber(4000000000u).toString(), "4000000000");
    EXPECT_EQ(RationalNumber(MIN).toString(), "-9223372036854775808");
    // The sign always ends up in the numerator. In the next case the sign change must happen in 64
    // bits, because 2^31 does not fit into the 32-bit argument type.
    EXPECT_EQ(RationalNumber(6, -4).toString(), "-3/2");
    EXPECT_EQ(RationalNumber(std::numeric_limits<std::int32_t>::min(), -1).toString(), "2147483648");
    EXPECT_EQ(RationalNumber(0, 5).toString(), "0/5");
    // A zero denominator makes the number invalid at construction, without an exception.
    const RationalNumber null(3, 0);
    EXPECT_TRUE(null.isWertUngueltig());
    EXPECT_TRUE(null.isGekuerzt());
    // These checks run at compile time, so the constructors and getters they use have to stay
    // constexpr.
    static_assert(RationalNumber::NULLWERT.getZaehler() == 0 && RationalNumber::NULLWERT.getNenner() == 1);
    static_assert(RationalNumber(std::string_view("0.07")).getNenner() == 100, "literals parse at compile time");
}

// Differs from std::gcd, which returns the other argument when one is 0. A caller must therefore
// not divide by the result without testing for 0; this is also why a zero such as 0/100 keeps its
// denominator. The result is unsigned because the divisor of MIN and MIN is 2^63.
TEST(RationalNumber, GcdIsZeroWhenEitherArgumentIsZero) {
    EXPECT_EQ(RationalNumber::ggT(0, 100), 0u);
    EXPECT_EQ(RationalNumber::ggT(100, 0), 0u);
    EXPECT_EQ(RationalNumber::ggT(-12, 18), 6u);
    EXPECT_EQ(RationalNumber::ggT(MIN, MIN), std::uint64_t{1} << 63);
    EXPECT_EQ(RationalNumber::ggT(MIN, 6), 2u);
    EXPECT_EQ(RationalNumber::ggT(MAX, MAX - 1), 1u);
}

TEST(RationalNumber, ExactArithmetic) {
    EXPECT_TRUE(zahl("0.1") + zahl("0.2") == zahl("0.3"));
    EXPECT_EQ((zahl("0.1") + zahl("0.2")).toString(), "3/10");
    EXPECT_EQ((RationalNumber(1, 3) + RationalNumber(1, 3)).toString(), "2/3");
    EXPECT_TRUE(zahl("0.1") * 3 == zahl("0.3"));
    EXPECT_EQ((zahl("0.5") + zahl("0.5")).toString(), "1");
    // 0/100 + 5 is 500/100 and reduces to 5, while the sum of two such zeros has nothing to reduce
    // by and stays 0/100.
    EXPECT_EQ((zahl("0.00") + 5).toString(), "5");
    EXPECT_EQ((zahl("0.00") + zahl("0.00")).toString(), "0/100");
    EXPECT_EQ((RationalNumber(1, 6) - RationalNumber(1, 4)).toString(), "-1/12");
    EXPECT_EQ((RationalNumber(-2, 3) / RationalNumber(4, -9)).toString(), "3/2");
    EXPECT_EQ((RationalNumber(2, 3) / -2).toString(), "-1/3");
}

TEST(RationalNumber, OverflowMakesTheResultInvalid) {
    EXPECT_TRUE((RationalNumber(MAX) + 1).isWertUngueltig());
    EXPECT_TRUE((RationalNumber(MIN) - 1).isWertUngueltig());
    // MIN itself is inside the range; only a result below it is invalid.
    EXPECT_FALSE((RationalNumber(MIN) + 0).isWertUngueltig());
    EXPECT_TRUE((RationalNumber(MAX) * 2).isWertUngueltig());
    // The range test applies to the unreduced fraction: (2^63 - 1)/2 + 1/2
    // has the numerator 2^63 before it reduces to 2^62.
    EXPECT_TRUE((RationalNumber(MAX) / 2 + RationalNumber(1, 2)).isWertUngueltig());
    // Crosswise cancellation first: (2^62/3)(3/2) = 2^61.
    const RationalNumber a = RationalNumber(std::int64_t{1} << 62) / 3;
    EXPECT_EQ(a.toString(), "4611686018427387904/3");
    const RationalNumber p = a * RationalNumber(3, 2);
    EXPECT_FALSE(p.isWertUngueltig());
    EXPECT_TRUE(p == (std::int64_t{1} << 61));
    // Denominators: 1/(2^62) * 1/4.
    EXPECT_TRUE((RationalNumber(1) / (std::int64_t{1} << 62) / 4).isWertUngueltig());
    // An invalid operand stays invalid whatever follows.
    RationalNumber r = RationalNumber(MAX) + 1;
    // Subtracting the 1 again does not bring MAX back, so an overflow in the middle of a
    // calculation cannot go unnoticed at its end.
    r -= 1;
    EXPECT_TRUE(r.isWertUngueltig());
}

// Negation, absolute value, reciprocal and division by -1 would all need +2^63 in the numerator or
// denominator, so each is invalid. m / m cancels before the range test and gives 1. Rounding and
// printing must still work for MIN, so neither may negate it in 64 bits.
TEST(RationalNumber, MostNegativeNumerator) {
    const RationalNumber m(MIN);
    EXPECT_TRUE((-m).isWertUngueltig());
    EXPECT_TRUE(m.abs().isWertUngueltig());
    EXPECT_TRUE(m.kehrwert().isWertUngueltig());
    EXPECT_TRUE((RationalNumber(1) / m).isWertUngueltig());
    EXPECT_TRUE((m / -1).isWertUngueltig());
    EXPECT_EQ((m / m).toString(), "1");
    EXPECT_EQ((m / 2).toString(), "-4611686018427387904");
    EXPECT_EQ((-RationalNumber(MAX)).toString(), "-9223372036854775807");
    EXPECT_EQ(m.toString(0, 0), "-9223372036854775808");
    EXPECT_EQ(m.runde(2, 1).toString(), "-9223372036854775808");
    EXPECT_EQ(m.toInteger(), MIN);
}

// A divisor counts as zero by its value, so the 0/100 from "0.00" behaves like a plain 0, and the
// invalid 0/0 gives an invalid quotient too.
TEST(RationalNumber, DivisionByZeroIsSilentlyInvalid) {
    RationalNumber r;
    EXPECT_NO_THROW(r = RationalNumber(5) / 0);
    EXPECT_TRUE(r.isWertUngueltig());
    EXPECT_TRUE((RationalNumber(5) / zahl("0.00")).isWertUngueltig());
    EXPECT_TRUE((RationalNumber(5) / RationalNumber(0, 0)).isWertUngueltig());
}

// Unlike a floating-point NaN, an invalid operand makes != false as well. So a != b is not the
// negation of a == b here, and code that must detect invalid values has to ask isWertUngueltig.
TEST(RationalNumber, ComparisonsWithAnInvalidOperandAreFalse) {
    const RationalNumber u(0, 0);
    const RationalNumber eins(1);
    EXPECT_FALSE(u < 1);
    EXPECT_FALSE(u > 1);
    EXPECT_FALSE(u <= 1);
    EXPECT_FALSE(u >= 1);
    EXPECT_FALSE(u == u);
    EXPECT_FALSE(u != 1);
    EXPECT_FALSE(eins != u);
    EXPECT_FALSE(eins == u);
    EXPECT_FALSE(eins < eins);
    EXPECT_TRUE(eins <= eins);
    EXPECT_TRUE(eins == RationalNumber(3, 3));
    EXPECT_TRUE(zahl("0.00") == 0);
    EXPECT_TRUE(RationalNumber(1, 3) < RationalNumber(1, 2));
    EXPECT_TRUE(RationalNumber(-1, 2) < RationalNumber(-1, 3));
    EXPECT_TRUE(RationalNumber(MIN) < RationalNumber(MAX) / 3);
    // Cross products beyond 64 bits.
    const RationalNumber a = RationalNumber(MAX) / (MAX - 1);
    // a is 1 + 1/(MAX - 1) and b is 1 + 1/(MAX - 2), so b is larger by a margin that a double
    // could not show. The cross products need about 126 bits.
    const RationalNumber b = RationalNumber(MAX - 1) / (MAX - 2);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a != b);
}

// The sign moves back to the numerator when the fraction is turned over: -2/3 becomes -3/2, not
// 3/-2. A zero has no reciprocal, whatever its denominator.
TEST(RationalNumber, Reciprocal) {
    const RationalNumber k = RationalNumber(-2, 3).kehrwert();
    EXPECT_EQ(k.toString(), "-3/2");
    EXPECT_EQ(k.getNenner(), 2);
    EXPECT_TRUE(RationalNumber(0).kehrwert().isWertUngueltig());
    EXPECT_TRUE(zahl("0.00").kehrwert().isWertUngueltig());
}

// Mode 0 rounds to the nearest value with halves away from zero, mode 1 rounds up towards plus
// infinity and mode 2 down towards minus infinity. For -2.345 and two places that gives -2.35,
// -2.34 and -2.35.
TEST(RationalNumber, RoundingModes) {
    struct Fall {
        const char* wert;
        int stellen;
        const char* modus0;
        const char* modus1;
        const char* modus2;
    };
    const Fall faelle[] = {
        {"2.345", 2, "47/20", "47/20", "117/50"},
        {"-2.345", 2, "-47/20", "-117/50", "-47/20"},
        {"2.5", 0, "3", "3", "2"},
        {"-2.5", 0, "-3", "-2", "-3"},
        {"2.0", 0, "2", "2", "2"},
        {"2.005", 2, "201/100", "201/100", "2"},
        {"-2.005", 2, "-201/100", "-2", "-201/100"},
        {"2.001", 2, "2", "201/100", "2"},
        {"-2.001", 2, "-2", "-2", "-201/100"},
        {"0.001", 2, "0/100", "1/100", "0/100"},
    };
    for (const auto& f : faelle) {
        const RationalNumber r = zahl(f.wert);
        EXPECT_EQ(r.runde(f.stellen, 0).toString(), f.modus0) << f.wert;
        EXPECT_EQ(r.runde(f.stellen, 1).toString(), f.modus1) << f.wert;
        EXPECT_EQ(r.runde(f.stellen, 2).toString(), f.modus2) << f.wert;
        // Modes outside 0 to 2 behave like mode 0.
        EXPECT_EQ(r.runde(f.stellen, 7).toString(), f.modus0) << f.wert;
        EXPECT_EQ(r.runde(f.stellen, -3).toString(), f.modus0) << f.wert;
    }
    // 10^17 to 2 places: the quotient 10^19 exceeds 64 bits before it reduces.
    EXPECT_EQ(RationalNumber(100000000000000000LL).runde(2, 0).toString(), "100000000000000000");
    // Large denominators: 1/3 of 2^63 - 1 rounded half away from zero.
    EXPECT_EQ((RationalNumber(MAX - 1) / MAX).runde(0, 0).toString(), "1");
    // MAX is odd, so no numerator gives exactly one half: MAX / 2 is 2^62 - 1 and falls just below
    // it, the next integer just above.
    EXPECT_EQ((RationalNumber(MAX / 2) / MAX).runde(0, 0).toString(), "0");
    EXPECT_EQ((RationalNumber(MAX / 2 + 1) / MAX).runde(0, 0).toString(), "1");
    // Beyond 18 places: exact in 128 bits where the result fits.
    EXPECT_EQ(RationalNumber(1, 2).runde(25, 0).toString(), "1/2");
    EXPECT_EQ(RationalNumber(1, 2).toString(20, 0), "0,50000000000000000000");
    // The rounded value is 3333333333333333333/10^19, which cannot be reduced, and 10^19 is beyond
    // the 64-bit denominator. 1/2 passes with 25 places because it reduces back to 1/2.
    EXPECT_TRUE(RationalNumber(1, 3).runde(19, 0).isWertUngueltig());
    EXPECT_EQ(RationalNumber(1, 3).toString(19, 0), "Ungueltiger Wert");
    // Here the scale 10^40 no longer fits into 128 bits, so even 1/2 becomes invalid.
    EXPECT_TRUE(RationalNumber(1, 2).runde(40, 0).isWertUngueltig());
    EXPECT_TRUE(RationalNumber(0, 0).runde(2, 0).isWertUngueltig());
}

TEST(RationalNumber, DecimalText) {
    EXPECT_EQ(zahl("1234.5").toString(2, 0), "1234,50");
    // A value that rounds to zero is printed without a minus, also for -0.5 in mode 1.
    EXPECT_EQ(zahl("-0.004").toString(2, 0), "0,00");
    EXPECT_EQ(zahl("-0.5").toString(0, 0), "-1");
    EXPECT_EQ(zahl("-0.5").toString(0, 1), "0");
    EXPECT_EQ(RationalNumber(2, 3).toString(4, 2), "0,6666");
    EXPECT_EQ(RationalNumber(-2, 3).toString(4, 0), "-0,6667");
    // The 37 digits exceed 64 bits, so the text cannot be built from a 64-bit scaled integer.
    EXPECT_EQ(RationalNumber(MAX).toString(18, 0), "9223372036854775807,000000000000000000");
    EXPECT_EQ(RationalNumber(0, 0).toString(2, 0), "Ungueltiger Wert");
}

TEST(RationalNumber, NegativePlacesThrow) {
    // Written as try and catch so that the message can be compared; FAIL is reached only if
    // nothing is thrown.
    try {
        (void)RationalNumber(1).runde(-1, 0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit einem negativen Wert fuer "
                     "'kommastellen' aufgerufen werden.");
    }
    // The places are checked before the validity: an invalid number throws here, although with
    // valid places it returns "Ungueltiger Wert".
    try {
        (void)RationalNumber(0, 0).toString(-1, 0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht mit einem negativen Wert "
                     "fuer 'kommastellen' aufgerufen werden.");
    }
}

TEST(RationalNumber, IntegerPart) {
    // The fraction is cut off towards zero: -3.5 gives -3, where rounding down would give -4.
    EXPECT_EQ(RationalNumber(-7, 2).toInteger(), -3);
    EXPECT_EQ(RationalNumber(7, 2).toInteger(), 3);
    try {
        (void)RationalNumber(0, 0).toInteger();
        FAIL();
    } catch (const DivisionByZero& e) {
        EXPECT_STREQ(e.what(), "In Class RationalNumber. [Zaehler=0, Nenner=0, Gekuerzt=1, WertUngueltig=1]");
    }
    // After an overflow the denominator is 1, so the exception is expected as a plain
    // runtime_error. Its text shows MAX as the numerator, not the 2^63 that did not fit.
    try {
        (void)(RationalNumber(MAX) + 1).toInteger();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "In Class RationalNumber. [Zaehler=9223372036854775807, Nenner=1, Gekuerzt=1, WertUngueltig=1]");
    }
}

TEST(EngineExceptions, CarryTheirTexts) {
    const ValidatorException v("mirt", "2022", "Q35", "Applikationsbedingung 'A' für Regel 'R' fehlt");
    // The texts are read from a copy, as happens when an exception is passed on by value, and then
    // through the base class reference.
    const ValidatorException kopie = v;
    EXPECT_EQ(kopie.toString(), kopie.what());
    EXPECT_EQ(kopie.getAnwendung(), "mirt");
    EXPECT_EQ(kopie.getAppVersion(), "2022");
    EXPECT_EQ(kopie.getDatenart(), "Q35");
    const KalvorRulesException& basis = kopie;
    EXPECT_EQ(basis.toString(), "Applikationsbedingung 'A' für Regel 'R' fehlt");

    // Catching by the standard base and casting back shows that a handler for either
    // std::runtime_error or KalvorRulesException receives this exception.
    try {
        throw XMLException("", "", "", "Fehler beim Parsen des kXMLs: x");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Fehler beim Parsen des kXMLs: x");
        EXPECT_NE(dynamic_cast<const KalvorRulesException*>(&e), nullptr);
    }
    const SchluesselNichtDefiniertException s("text", "Dezimaltrenner", nullptr);
    EXPECT_STREQ(s.what(), "text");
    EXPECT_EQ(s.getSchluessel(), "Dezimaltrenner");
    // A null entity is accepted and handed back as null, so a handler has to test it before use.
    EXPECT_EQ(s.getEntity(), nullptr);
    EXPECT_STREQ(FormalUngueltigException("f").what(), "f");
    EXPECT_STREQ(UngueltigeDarstellungsInformationException("d").what(), "d");
}

}  // namespace
}  // namespace kalvorrules_48_0
