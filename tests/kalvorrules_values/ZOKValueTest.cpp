/*
 * Checks the value types that carry flags beside their content: numbers, texts and the
 * three-valued validation result. Most cases build operands with zahl, run one operation and
 * compare the text from beschreibe, which shows the value and its flags together. The recurring
 * question is how "open upwards" and "open downwards" move through arithmetic, choice, rounding
 * and comparison. Invalid numbers are followed separately, because they compare false even with
 * themselves and need istUngueltigKonstante.
 */
#include "kalvorrules/runtime/ZOKValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "tests/kalvorrules_values/Hilfen.h"

namespace kalvorrules_48_0 {
namespace {

// A number from its text ("ungueltig" for the invalid 0/0) and its flags as
// letters: u undefiniert, O teilbekanntNachOben, U teilbekanntNachUnten, L leer.
ZOKRationalNumber zahl(const std::string& text, const std::string& flags = "") {
    const RationalNumber wert = text == "ungueltig" ? RationalNumber(0, 0) : RationalNumber(std::string_view(text));
    // The search is case-sensitive, which keeps u (undefined) apart from U (open downwards). A
    // letter outside the four is ignored without notice.
    auto hat = [&](char c) { return flags.find(c) != std::string::npos; };
    return ZOKRationalNumber(wert, hat('u'), hat('O'), hat('U'), hat('L'));
}

using test::AndereFormat;
using test::beschreibe;
using test::flags;

// Stricter than isWertUngueltig: the number must be held as 0/0 and carry no flag. A sum that
// overflows is also invalid but keeps its flags, so it can fail this check.
bool istUngueltigKonstante(const ZOKRationalNumber& z) {
    return z.isWertUngueltig() && z.getRationalNumber().getZaehler() == 0 && z.getRationalNumber().getNenner() == 0 &&
           flags(z).empty();
}

TEST(ZOKRationalNumber, ArithmeticCarriesTheFlags) {
    struct Fall {
        const char* a;
        const char* af;
        char op;
        const char* b;
        const char* bf;
        const char* ergebnis;  // value [flags], or "UNGUELTIG"
    };
    // Directions follow from what the unknown part could do to the result. In 1 / 2 [O] the
    // divisor can only grow, so the quotient only shrinks: [U]. In 1 / 2 [U] the divisor may fall
    // through zero and change sign, so the quotient is open both ways. A negative factor flips the
    // direction: 3 [U] * -2 gives -6 [O]. Zero times zero, both open downwards, is [O], because
    // two negative numbers have a positive product. A fixed zero factor removes the directions but
    // not u.
    const Fall faelle[] = {
        // empty operands count as 0; only two empties give an empty result
        {"0", "L", '+', "5", "", "5 []"},
        {"0", "L", '+', "0", "L", "0 [L]"},
        {"0", "L", '-', "0", "L", "0 [L]"},
        {"0", "L", '*', "3", "", "0 []"},
        {"1", "u", '+', "2", "", "3 [u]"},
        {"1", "O", '+', "2", "U", "3 [OU]"},
        {"1", "O", '+', "2", "O", "3 [O]"},
        // difference: the right operand's directions swap
        {"5", "", '-', "0", "O", "5 [U]"},
        {"5", "", '-', "0", "U", "5 [O]"},
        {"5", "O", '-', "1", "", "4 [O]"},
        {"5", "U", '-', "1", "O", "4 [U]"},
        // product: by the directions and the signs of the held values
        {"-2", "", '*', "3", "O", "-6 [U]"},
        {"2", "", '*', "3", "O", "6 [O]"},
        {"3", "O", '*', "2", "O", "6 [O]"},
        {"3", "O", '*', "2", "U", "6 [OU]"},
        {"3", "U", '*', "-2", "", "-6 [O]"},
        {"3", "O", '*', "-2", "", "-6 [U]"},
        {"-3", "", '*', "2", "U", "-6 [O]"},
        {"0", "O", '*', "5", "", "0 [O]"},
        {"0", "U", '*', "0", "U", "0 [O]"},
        {"0", "uO", '*', "0", "", "0 [u]"},
        // quotient: as the product with the reciprocal
        {"1", "", '/', "2", "O", "1/2 [U]"},
        {"1", "", '/', "2", "U", "1/2 [OU]"},
        {"1", "", '/', "-2", "O", "-1/2 [OU]"},
        {"1", "", '/', "-2", "U", "-1/2 [O]"},
        {"6", "U", '/', "3", "", "2 [U]"},
        {"6", "U", '/', "-3", "", "-2 [O]"},
        {"1", "u", '/', "2", "L", "1/2 [u]"},
        // invalid operands and zero divisors
        {"10", "", '/', "0", "", "UNGUELTIG"},
        {"10", "O", '/', "0", "L", "UNGUELTIG"},
        {"10", "", '/', "0.00", "", "UNGUELTIG"},
        {"ungueltig", "", '+', "1", "", "UNGUELTIG"},
        {"1", "u", '-', "ungueltig", "", "UNGUELTIG"},
        {"1", "", '*', "ungueltig", "", "UNGUELTIG"},
        {"ungueltig", "", '/', "1", "", "UNGUELTIG"},
        // a result beyond 64 bits holds an invalid number with its flags
        {"9223372036854775807", "O", '+', "1", "", "Ungueltiger Wert [O]"},
    };
    for (const auto& f : faelle) {
        const ZOKRationalNumber a = zahl(f.a, f.af);
        const ZOKRationalNumber b = zahl(f.b, f.bf);
        ZOKRationalNumber r;
        switch (f.op) {
            case '+':
                r = a + b;
                break;
            case '-':
                r = a - b;
                break;
            case '*':
                r = a * b;
                break;
            // Stands for '/', the one operator in the table without its own case; a mistyped
            // operator would also divide.
            default:
                r = a / b;
                break;
        }
        // Spells out the operands with their flags, since one loop serves the whole table and the
        // source position of a failure would not tell the rows apart.
        const std::string fall = std::string(f.a) + "[" + f.af + "] " + f.op + " " + f.b + "[" + f.bf + "]";
        // These rows go through the predicate because it also checks the stored 0/0 pair and the
        // absence of flags.
        if (std::string(f.ergebnis) == "UNGUELTIG")
            EXPECT_TRUE(istUngueltigKonstante(r)) << fall << " = " << beschreibe(r);
        else
            EXPECT_EQ(beschreibe(r), f.ergebnis) << fall;
    }
}

TEST(ZOKRationalNumber, AbsoluteValue) {
    // -3 open upwards may pass zero: at -1 the absolute value is smaller than 3, at 10 it is
    // larger, so both directions open.
    EXPECT_EQ(beschreibe(zahl("-3", "O").abs()), "3 [OU]");
    EXPECT_EQ(beschreibe(zahl("3", "U").abs()), "3 [OU]");
    EXPECT_EQ(beschreibe(zahl("3", "O").abs()), "3 [O]");
    // A negative number that can only fall moves away from zero, so its absolute value can only
    // grow.
    EXPECT_EQ(beschreibe(zahl("-3", "U").abs()), "3 [O]");
    EXPECT_EQ(beschreibe(zahl("0", "U").abs()), "0 [O]");
    EXPECT_EQ(beschreibe(zahl("-3", "uL").abs()), "3 [uL]");
    EXPECT_TRUE(istUngueltigKonstante(zahl("ungueltig").abs()));
    // The smallest 64-bit number has no positive counterpart. The result is the plain invalid
    // constant, and the O is lost, unlike in an overflowing sum.
    EXPECT_TRUE(istUngueltigKonstante(zahl("-9223372036854775808", "O").abs()));
}

TEST(ZOKRationalNumber, MaximumAndMinimumTakeTheSecondOnATie) {
    // On equal values the second operand is returned with its own flags, so swapping the arguments
    // changes the result although the number stays the same.
    EXPECT_EQ(beschreibe(max(zahl("3", "U"), zahl("3"))), "3 []");
    EXPECT_EQ(beschreibe(max(zahl("3"), zahl("3", "U"))), "3 [U]");
    EXPECT_EQ(beschreibe(min(zahl("3", "O"), zahl("3"))), "3 []");
    EXPECT_EQ(beschreibe(min(zahl("3"), zahl("3", "O"))), "3 [O]");
    // The losing 2 is open upwards and could overtake the 5, so its O passes to the maximum. The L
    // is dropped because only one side is empty.
    EXPECT_EQ(beschreibe(max(zahl("2", "O"), zahl("5", "L"))), "5 [O]");
    EXPECT_EQ(beschreibe(max(zahl("5", "U"), zahl("2", "U"))), "5 [U]");
    // The losing 2 can only fall, which cannot change the maximum, so its flag is not taken over.
    // The minimum works the other way round: there a U on the larger number counts.
    EXPECT_EQ(beschreibe(max(zahl("5"), zahl("2", "U"))), "5 []");
    EXPECT_EQ(beschreibe(min(zahl("5", "U"), zahl("2"))), "2 [U]");
    EXPECT_EQ(beschreibe(min(zahl("5", "O"), zahl("2"))), "2 []");
    // Two empties stay empty, and the undefined flag of either one survives.
    EXPECT_EQ(beschreibe(min(zahl("0", "L"), zahl("0", "uL"))), "0 [uL]");
    EXPECT_TRUE(istUngueltigKonstante(max(zahl("ungueltig"), zahl("1"))));
    EXPECT_TRUE(istUngueltigKonstante(min(zahl("1"), zahl("ungueltig"))));
}

TEST(ZOKRationalNumber, RoundingClearsEmpty) {
    // A rounded zero keeps the scale as its denominator, 0/100, while 235/100 is reduced to 47/20.
    EXPECT_EQ(beschreibe(zahl("0", "L").runde(2)), "0/100 []");
    EXPECT_EQ(beschreibe(zahl("2.345", "uO").runde(2)), "47/20 [uO]");
    EXPECT_EQ(beschreibe(zahl("2.341", "U").rundeAuf(2)), "47/20 [U]");
    // Rounds towards the smaller number instead of just cutting off digits: -2.341 becomes -2.35,
    // not -2.34.
    EXPECT_EQ(beschreibe(zahl("-2.341").rundeAb(2)), "-47/20 []");
    EXPECT_TRUE(istUngueltigKonstante(zahl("ungueltig", "O").runde(2)));
    // A negative number of decimal places is refused with an exception, not treated as rounding to
    // tens.
    EXPECT_THROW((void)zahl("1").runde(-1), std::runtime_error);
    // toInteger cuts towards zero, so it differs from rundeAb for negative numbers.
    EXPECT_EQ(zahl("-7.5").toInteger(), -7);
}

TEST(ZOKRationalNumber, ComparisonsIgnoreTheFlags) {
    EXPECT_TRUE(zahl("1.0", "O") == zahl("1", "uL"));
    EXPECT_TRUE(zahl("1", "U") < zahl("2", "O"));
    // With an invalid operand both == and != are false, much like NaN. Code must not replace a !=
    // b by !(a == b), since the two differ here.
    EXPECT_FALSE(ZOKRationalNumber::UNGUELTIG == ZOKRationalNumber::UNGUELTIG);
    EXPECT_FALSE(ZOKRationalNumber::UNGUELTIG != zahl("1"));
    EXPECT_FALSE(zahl("10") / zahl("0") == zahl("0"));
    EXPECT_FALSE(zahl("1") >= ZOKRationalNumber::UNGUELTIG);
}

TEST(ZOKRationalNumber, ComparisonCertainty) {
    const auto& sicher = ValidationResult::True;
    const auto& offen = ValidationResult::Undecided;
    // The result tells whether the order of the two held values is final, not which one is larger.
    // 1 [O] against 2 is undecided because the 1 may still rise to 2 or beyond; 1 [U] against 2
    // [O] is certain because they can only move apart.
    EXPECT_EQ(ZOKRationalNumber::vergleichsSicherheit(zahl("1"), zahl("2")), sicher);
    EXPECT_EQ(ZOKRationalNumber::vergleichsSicherheit(zahl("1", "O"), zahl("2")), offen);
    EXPECT_EQ(ZOKRationalNumber::vergleichsSicherheit(zahl("1"), zahl("2", "U")), offen);
    EXPECT_EQ(ZOKRationalNumber::vergleichsSicherheit(zahl("1", "U"), zahl("2", "O")), sicher);
    EXPECT_EQ(ZOKRationalNumber::vergleichsSicherheit(zahl("2", "U"), zahl("1")), offen);
    EXPECT_EQ(ZOKRationalNumber::vergleichsSicherheit(zahl("2"), zahl("1", "O")), offen);
    EXPECT_EQ(ZOKRationalNumber::vergleichsSicherheit(zahl("2", "O"), zahl("1", "U")), sicher);
    // With equal values a single open direction is enough to make the comparison undecided.
    EXPECT_EQ(ZOKRationalNumber::vergleichsSicherheit(zahl("1", "U"), zahl("1")), offen);
}

TEST(ZOKRationalNumber, Constants) {
    // Binding the constants to constexpr references and testing them with static_assert requires
    // them to be usable at compile time. A change that makes them initialise at run time breaks
    // the build here.
    constexpr const ZOKRationalNumber& u = ZOKRationalNumber::UNDEFINIERT;
    static_assert(u.isUndefiniert() && u.hatWert() && !u.isTeilbekannt());
    constexpr const ZOKRationalNumber& t = ZOKRationalNumber::TEILBEKANNT;
    // hatWert is false here because this constant is also marked empty; the undefined constant
    // above holds a 0 that counts as a value.
    static_assert(t.isTeilbekanntNachOben() && t.isTeilbekanntNachUnten() && !t.hatWert() && !t.isUndefiniert());
    constexpr const ZOKRationalNumber& x = ZOKRationalNumber::UNGUELTIG;
    // An invalid number still answers true to hatWert, so that check alone does not show that a
    // number can be calculated with.
    static_assert(x.hatWert() && !x.isUndefiniert() && !x.isTeilbekannt() && x.isWertUngueltig());
    EXPECT_EQ(beschreibe(u), "0 [u]");
    EXPECT_EQ(beschreibe(t), "0 [OUL]");
    EXPECT_EQ(beschreibe(ZOKRationalNumber(std::string_view("0.07"))), "7/100 []");
    EXPECT_EQ(TEXT_NUR_VORHANDEN, "X");
    EXPECT_EQ(leererText(), "");
    EXPECT_EQ(INDEXTEXT_OHNE_USB, "-2");
    EXPECT_EQ(INDEXTEXT_ALLE_PER_SCHLUESSEL, "-4");
    EXPECT_EQ(INDEXTEXT_ALLE, "-6");
}

TEST(ZOKRationalNumber, FromFieldText) {
    const AndereFormat andere;
    struct Fall {
        ZOKString text;
        const IFormatDefinition* format;
        const char* ergebnis;
    };
    // The format may be null. Flagged text is not read as a number: "17" marked partly known
    // becomes 0, and since the text is not empty the L is missing. Undefined text gives [uL],
    // unlike the constant ZOKRationalNumber::UNDEFINIERT, which has no L.
    const Fall faelle[] = {
        {ZOKString("12,50"), nullptr, "25/2 []"},
        {ZOKString("-3"), &andere, "-3 []"},
        {ZOKString(""), nullptr, "0 [L]"},
        {ZOKString::TEILBEKANNT, nullptr, "0 [OUL]"},
        {ZOKString::TEILBEKANNT, &andere, "0 [OUL]"},
        {ZOKString("17", true, false), &andere, "0 [OU]"},
        {ZOKString::UNDEFINIERT, nullptr, "0 [uL]"},
        {ZOKString("", true, true), nullptr, "0 [uOUL]"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(beschreibe(ZOKRationalNumber(f.text, f.format)), f.ergebnis) << f.text.getText();
    }
    EXPECT_FALSE(istZahlformatOhneNegative(nullptr));
    EXPECT_FALSE(istZahlformatOhneNegative(&andere));
}

TEST(ZOKRationalNumber, NumberFormatWithoutNegativesKeepsAnUnknownValueFromBelow) {
    // The two formats differ only in their first entry, so the difference in the results below
    // comes from it alone.
    const FormatDefinitionZahl ohneNegative({false, true, false, 12, 2, 2, -1, -1, -1, -1, true, "", ""});
    const FormatDefinitionZahl mitNegativen({true, true, false, 12, 2, 2, -1, -1, -1, -1, true, "", ""});
    EXPECT_TRUE(istZahlformatOhneNegative(&ohneNegative));
    EXPECT_FALSE(istZahlformatOhneNegative(&mitNegativen));
    // Where negatives are excluded, an unknown value cannot lie below the held 0, so only the
    // upward direction stays open.
    EXPECT_EQ(beschreibe(ZOKRationalNumber(ZOKString::TEILBEKANNT, &ohneNegative)), "0 [OL]");
    EXPECT_EQ(beschreibe(ZOKRationalNumber(ZOKString::TEILBEKANNT, &mitNegativen)), "0 [OUL]");
    EXPECT_EQ(beschreibe(ZOKRationalNumber(ZOKString("", true, true), &ohneNegative)), "0 [uOL]");
    // The format affects only the flags of unknown values; a negative text is still read as
    // negative and not rejected.
    EXPECT_EQ(beschreibe(ZOKRationalNumber(ZOKString("-5"), &ohneNegative)), "-5 []");
}

TEST(ZahlenMenge, HoldsInvalidNumbersFirstAndOnce) {
    ZahlenMenge menge;
    // Six inserts leave four entries: 1 and 1.0 are the same value, and the two invalid numbers
    // count as one. Since invalid numbers are not equal even to themselves under ==, the order of
    // the set has to give them a fixed place, which is the front.
    for (const char* t : {"2", "ungueltig", "1", "ungueltig", "1.0", "0.5"}) menge.insert(zahl(t, "O"));
    // Asserted rather than expected, because the iterator steps below would run past the end of a
    // smaller set.
    ASSERT_EQ(menge.size(), 4u);
    auto it = menge.begin();
    EXPECT_TRUE((it++)->isWertUngueltig());
    EXPECT_EQ((it++)->getRationalNumber().toString(), "1/2");
    EXPECT_EQ((it++)->getRationalNumber().toString(), "1");
    EXPECT_EQ((it++)->getRationalNumber().toString(), "2");
}

TEST(ZOKString, FlagsAndOrder) {
    // Text equality ignores the flags, in contrast to ZOKDate, where they count.
    EXPECT_TRUE(ZOKString("a", true, false) == ZOKString("a", false, true));
    EXPECT_FALSE(ZOKString("a") == ZOKString("A"));
    // The first byte of the right side is 0xC3, above 'z' at 0x7A. Compared as signed characters
    // it would be negative and the order would reverse.
    EXPECT_TRUE(ZOKString("z") < ZOKString("\xC3\xA4"));  // bytes as unsigned
    EXPECT_FALSE(ZOKString("b") < ZOKString("a"));
    EXPECT_FALSE(ZOKString("").hatWert());
    EXPECT_TRUE(ZOKString("x").hatWert());

    const ZOKString t("a", true, false);
    const ZOKString u("b", false, true);
    const ZOKString k("c");
    auto flagsVon = [](const ZOKString& s) {
        return s.getText() + (s.isTeilbekannt() ? "T" : "") + (s.isUndefiniert() ? "U" : "");
    };
    // Joined text stays partly known only if both parts are, while undefined on one side is
    // enough. A plain non-empty text counts as known and clears T; an empty one adds nothing and
    // leaves it.
    EXPECT_EQ(flagsVon(t + t), "aaT");
    EXPECT_EQ(flagsVon(t + k), "ac");
    EXPECT_EQ(flagsVon(k + u), "cbU");
    EXPECT_EQ(flagsVon(t + std::string_view("")), "aT");
    EXPECT_EQ(flagsVon(t + std::string_view("x")), "ax");
    EXPECT_EQ(flagsVon(u + std::string_view("x")), "bxU");

    EXPECT_TRUE(ZOKString::TEILBEKANNT.isTeilbekannt() && !ZOKString::TEILBEKANNT.isUndefiniert());
    EXPECT_TRUE(ZOKString::UNDEFINIERT.isUndefiniert() && !ZOKString::UNDEFINIERT.isTeilbekannt());
    EXPECT_TRUE(ZOKString::TEILBEKANNT.getText().empty() && ZOKString::UNDEFINIERT.getText().empty());
}

TEST(ValidationResult, OrAndAnd) {
    const ValidationResult& t = ValidationResult::True;
    const ValidationResult& u = ValidationResult::Undecided;
    const ValidationResult& f = ValidationResult::False;
    // With the order False, Undecided, True, oder picks the higher operand and und the lower one,
    // whichever side it stands on.
    EXPECT_EQ(u.oder(f), u);
    EXPECT_EQ(f.oder(u), u);
    EXPECT_EQ(t.oder(u), t);
    EXPECT_EQ(f.oder(f), f);
    EXPECT_EQ(u.und(t), u);
    EXPECT_EQ(t.und(u), u);
    EXPECT_EQ(f.und(u), f);
    EXPECT_EQ(t.und(t), t);
    // Compares addresses: the result is the shared Undecided object itself, not an equal copy.
    EXPECT_EQ(&u.oder(f), &u);
    // A value outside the three states throws even though True on the left would already settle
    // the "or", so the operands are checked before any shortcut.
    EXPECT_THROW((void)t.oder(ValidationResult(3)), std::invalid_argument);
    EXPECT_THROW((void)t.und(ValidationResult(3)), std::invalid_argument);
}

}  // namespace
}  // namespace kalvorrules_48_0
