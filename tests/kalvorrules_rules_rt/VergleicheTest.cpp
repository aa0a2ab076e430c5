// The comparisons by operator code over numbers, dates and texts.

#include "kalvorrules/runtime/Vergleiche.h"
#include "kalvorrules/runtime/ZOKValue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kalvorrules_48_0 {
namespace {

// Stands for a thrown exception and must stay different from the three result codes below.
constexpr int WIRFT = -1;
// Plain integers that have to agree with getCode() of the result, so that results and WIRFT fit
// into one table.
constexpr int T = 0, U = 1, F = 2;

ZOKRationalNumber z(const char* text) { return ZOKRationalNumber(std::string_view(text)); }
// Partly known: may be higher (o), may be lower (u).
ZOKRationalNumber oben(const char* text) {
    // The three flags are undefined, may be higher and may be lower, in that order.
    return ZOKRationalNumber(RationalNumber(std::string_view(text)), false, true, false);
}
ZOKRationalNumber unten(const char* text) {
    return ZOKRationalNumber(RationalNumber(std::string_view(text)), false, false, true);
}
// An empty amount of a field with and without negative values.
const ZOKRationalNumber LEER(RationalNumber::NULLWERT, false, true, true, true);
// Without the flag for lower values this amount is zero or more, while LEER can be any number.
const ZOKRationalNumber LEER_POSITIV(RationalNumber::NULLWERT, false, true, false, true);

// Folds a result or an exception into one integer. Only std::runtime_error counts as WIRFT;
// another exception type would escape and fail the test.
int ergebnis(int code, const ZOKRationalNumber& a, const ZOKRationalNumber& b) {
    try {
        return static_cast<int>(vergleicheZahlen(code, a, b).getCode());
    } catch (const std::runtime_error&) {
        return WIRFT;
    }
}

TEST(VergleicheZahlen, JederCodeMitBrauchbarenOperanden) {
    // Codes 0 to 12 over 3 and 2, 2 and 2, and 115 and 100 for the tolerances.
    const int erwartet32[13] = {T, T, F, F, T, F, WIRFT, WIRFT, F, F, F, F, WIRFT};
    const int erwartet22[13] = {F, F, F, T, T, T, WIRFT, WIRFT, F, F, F, F, WIRFT};
    // The difference of 15 exceeds all four tolerances, so 8 to 11 turn True while the ordering
    // codes behave as for 3 and 2.
    const int erwartetToleranz[13] = {T, T, F, F, T, F, WIRFT, WIRFT, T, T, T, T, WIRFT};
    for (int code = 0; code <= 12; ++code) {
        EXPECT_EQ(ergebnis(code, z("3"), z("2")), erwartet32[code]) << code;
        EXPECT_EQ(ergebnis(code, z("2"), z("2,00")), erwartet22[code]) << code;
        EXPECT_EQ(ergebnis(code, z("115"), z("100")), erwartetToleranz[code]) << code;
    }
    EXPECT_EQ(ergebnis(13, z("1"), z("2")), WIRFT);
    EXPECT_EQ(ergebnis(-1, z("1"), z("2")), WIRFT);
}

TEST(VergleicheZahlen, UnbrauchbareOperandenSindFalschVorDemCode) {
    // Division by zero belongs here because it yields an unusable number instead of throwing.
    const ZOKRationalNumber unbrauchbar[] = {ZOKRationalNumber::UNDEFINIERT, ZOKRationalNumber::UNGUELTIG,
                                             z("1") / z("0")};
    for (const ZOKRationalNumber& x : unbrauchbar) {
        // The range includes codes that throw for usable numbers. False for all of them shows that
        // the operands are checked before the code, on either side.
        for (int code = -1; code <= 13; ++code) {
            EXPECT_EQ(ergebnis(code, x, z("5")), F) << code;
            EXPECT_EQ(ergebnis(code, z("5"), x), F) << code;
        }
    }
}

TEST(VergleicheZahlen, TeilbekannteOperanden) {
    struct Fall {
        int code;
        ZOKRationalNumber a, b;
        int erwartet;
    };
    // The rule behind the table is that the bare numbers are compared first and a False stays
    // False. A True becomes Undecided if a flag allows a move that could undo it. For example, 120
    // is beyond the tolerance of code 8 around 100; if it may be lower it could fall back inside,
    // if it may be higher it can't.
    const Fall faelle[] = {
        // An empty amount is zero or more (any value with negatives).
        {0, LEER_POSITIV, z("0"), F},
        {2, LEER_POSITIV, z("100"), U},
        {3, LEER_POSITIV, z("0"), U},
        {3, LEER, z("0"), U},
        {5, LEER_POSITIV, z("0"), U},
        {4, LEER_POSITIV, z("0"), T},
        {4, LEER, z("0"), U},
        {1, LEER_POSITIV, z("0"), F},
        // 5 != 5 fails whatever the flags.
        {1, oben("5"), unten("5"), F},
        // Greater: only a lower a or a higher b makes it open.
        {0, oben("3"), z("2"), T},
        {0, unten("3"), z("2"), U},
        {0, z("3"), oben("2"), U},
        {0, z("3"), unten("2"), T},
        {2, oben("2"), z("3"), U},
        {2, z("2"), unten("3"), U},
        {2, unten("2"), oben("3"), T},
        {3, z("2"), unten("2"), U},
        // Not equal and tolerances: the direction of the order.
        {1, oben("3"), z("5"), U},
        {1, unten("3"), z("5"), T},
        {1, oben("5"), z("3"), T},
        {1, unten("5"), z("3"), U},
        {8, unten("120"), z("100"), U},
        {8, oben("120"), z("100"), T},
        // Strict tolerances: exactly the bound is not beyond it.
        {8, z("110"), z("100"), F},
        {8, z("110.01"), z("100"), T},
        {8, z("90"), z("100"), F},
        {8, z("89,99"), z("100"), T},
        {9, z("105"), z("100"), F},
        {10, z("-2"), z("0"), F},
        {11, z("-2"), z("-0,99"), T},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ergebnis(f.code, f.a, f.b), f.erwartet)
            << f.code << " " << f.a.getRationalNumber().toString() << " " << f.b.getRationalNumber().toString();
    }
}

// Returns the message of the exception, or a fixed text if none was thrown, so a missing exception
// shows up as a readable mismatch. Inside the template F is the type of the callable and hides the
// constant of that name.
template <class F>
std::string fehlertext(F f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(nichts)";
}

TEST(Vergleiche, FehlertexteUnbekannterCodes) {
    EXPECT_EQ(fehlertext([] { vergleicheZahlen(7, z("1"), z("1")); }),
              "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>");
    const boost::posix_time::ptime tag(boost::gregorian::date(2022, 5, 1));
    // The messages for dates and texts end in a line break, the one for numbers does not. The
    // comparison is exact, so the difference matters.
    EXPECT_EQ(fehlertext([&] { vergleicheDaten(8, tag, tag); }),
              "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <8>\n");
    // Texts have three separate errors: an unknown code, an ordering code such as 0 and a
    // tolerance code such as 9.
    EXPECT_EQ(fehlertext([] { vergleicheTexte(12, "a", "b"); }),
              "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <12>\n");
    EXPECT_EQ(fehlertext([] { vergleicheTexte(0, "a", "b"); }),
              "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
    EXPECT_EQ(fehlertext([] { vergleicheTexte(9, "a", "b"); }),
              "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
}

TEST(Vergleiche, TexteUndDaten) {
    EXPECT_TRUE(vergleicheTexte(3, "abc", "abc"));
    EXPECT_FALSE(vergleicheTexte(3, "abc", "abC"));
    EXPECT_TRUE(vergleicheTexte(1, "abc", "abC"));
    // An empty text is false before its code is looked at.
    for (int code : {0, 1, 3, 8, 99}) {
        // Even inequality is False when one side is empty, and 0, 8 and 99 do not throw.
        EXPECT_FALSE(vergleicheTexte(code, "", "a"));
        EXPECT_FALSE(vergleicheTexte(code, "a", ""));
    }
    const boost::posix_time::ptime frueh(boost::gregorian::date(2022, 5, 1));
    const boost::posix_time::ptime spaet(boost::gregorian::date(2022, 5, 2));
    // Indexed by code for a first date one day before the second: not equal, less, and less or
    // equal hold.
    const bool erwartet[6] = {false, true, true, false, false, true};
    for (int code = 0; code <= 5; ++code) {
        EXPECT_EQ(vergleicheDaten(code, frueh, spaet), erwartet[code]) << code;
    }
    // A default-constructed ptime is not_a_date_time. It gives False before the unknown code 99
    // could throw.
    EXPECT_FALSE(vergleicheDaten(99, boost::posix_time::ptime(), spaet));
}

}  // namespace
}  // namespace kalvorrules_48_0
