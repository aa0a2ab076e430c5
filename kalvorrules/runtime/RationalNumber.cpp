/*
 * Rounds fractions and turns them into text. Decimal output first rounds a copy and then extracts
 * digits by long division, so both share the same rounding modes and limits. Invalid values pass
 * through as invalid or as a fixed text, while a negative number of places throws.
 */
#include "kalvorrules/runtime/RationalNumber.h"

#include <charconv>
#include <stdexcept>

#include "kalvorrules/runtime/Exceptions.h"

namespace kalvorrules_48_0 {

namespace {

using rational_detail::U128;

// 10^k in 128 bits; false when it does not fit.
bool zehnHoch(int k, U128& p) {
    // The largest power that fits is 10^38.
    p = 1;
    for (int i = 0; i < k; ++i) {
        if (__builtin_mul_overflow(p, U128{10}, &p)) return false;
    }
    return true;
}

template <class T>
void schreibeZahl(std::string& s, T v) {
    // 24 characters hold any 64-bit number; the longest, -2^63, takes 20.
    char puffer[24];
    const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, v);
    s.append(puffer, ergebnis.ptr);
}

}  // namespace

// Scales the magnitude by 10^kommastellen, divides by the denominator and corrects the quotient by
// the remainder. 5/8 to two places: 500 / 8 is 62 remainder 4, so half away from zero gives 63/100
// and modus 2 gives 62/100, reduced to 31/50.
RationalNumber RationalNumber::runde(int kommastellen, int modus) const {
    if (kommastellen < 0) {
        throw std::runtime_error(
            "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit einem negativen Wert fuer "
            "'kommastellen' aufgerufen werden.");
    }
    RationalNumber ergebnis = *this;
    // Must precede the division, since an invalid value may have denominator 0.
    if (WertUngueltig) return ergebnis;
    U128 p = 0;
    U128 ap = 0;
    if (!zehnHoch(kommastellen, p) || __builtin_mul_overflow(U128{rational_detail::betrag(Zaehler)}, p, &ap)) {
        ergebnis.WertUngueltig = true;
        return ergebnis;
    }
    const auto n = static_cast<U128>(Nenner);
    U128 q = 0;
    U128 r = 0;
    if (ap >> 64 == 0) {
        // The common case in 64 bits, without a wide division.
        const auto ap64 = static_cast<std::uint64_t>(ap);
        const auto n64 = static_cast<std::uint64_t>(Nenner);
        q = ap64 / n64;
        r = ap64 % n64;
    } else {
        q = ap / n;
        r = ap % n;
    }
    const bool negativ = Zaehler < 0;
    // q is a magnitude, so raising it moves a negative value down; towards +infinity a negative
    // value is therefore just truncated.
    switch (modus) {
        case 1:
            if (!negativ && r != 0) ++q;
            break;
        case 2:
            if (negativ && r != 0) ++q;
            break;
        default:
            // Half away from zero: the dropped part r/n is at least one half.
            if (2 * r >= n) ++q;
            break;
    }
    // Reducing before the range check lets 1 rounded to 30 places end as 1/1. For q = 0 the gcd is
    // 0, nothing is divided, and zero keeps p as its denominator.
    const U128 g = (q | p) >> 64 == 0
                       ? rational_detail::stein(static_cast<std::uint64_t>(q), static_cast<std::uint64_t>(p))
                       : rational_detail::stein(q, p);
    if (g > 1) {
        q /= g;
        p /= g;
    }
    // A negative numerator may reach 2^63, one more than a positive one.
    const U128 grenze = static_cast<U128>(rational_detail::MAX64) + (negativ ? 1 : 0);
    if (q > grenze || p > static_cast<U128>(rational_detail::MAX64)) {
        ergebnis.WertUngueltig = true;
        return ergebnis;
    }
    const auto z = static_cast<std::int64_t>(negativ ? U128{0} - q : q);
    ergebnis.setze(z, static_cast<std::int64_t>(p), true, false);
    return ergebnis;
}

std::string RationalNumber::toString(int kommastellen, int modus) const {
    if (kommastellen < 0) {
        throw std::runtime_error(
            "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht mit einem negativen Wert fuer "
            "'kommastellen' aufgerufen werden.");
    }
    if (WertUngueltig) return "Ungueltiger Wert";
    const RationalNumber r = runde(kommastellen, modus);
    if (r.WertUngueltig) return "Ungueltiger Wert";
    std::string s;
    // The sign comes from the rounded value, so -1/1000 to two places with modus 0 prints 0,00
    // without a minus.
    if (r.Zaehler < 0) s += '-';
    const std::uint64_t z = rational_detail::betrag(r.Zaehler);
    const auto n = static_cast<std::uint64_t>(r.Nenner);
    schreibeZahl(s, z / n);
    if (kommastellen > 0) {
        s += ',';
        // 128 bits are needed because the remainder times 10 can exceed 64 bits. For 63/100 the
        // steps 630 and 300 yield the digits 6 and 3.
        U128 rest = z % n;
        for (int i = 0; i < kommastellen; ++i) {
            rest *= 10;
            s += static_cast<char>('0' + static_cast<int>(rest / n));
            rest %= n;
        }
    }
    return s;
}

std::string RationalNumber::toString() const {
    if (WertUngueltig) return "Ungueltiger Wert";
    std::string s;
    schreibeZahl(s, Zaehler);
    if (Nenner != 1) {
        s += '/';
        schreibeZahl(s, Nenner);
    }
    return s;
}

// Writes the raw fields, which toString would hide behind its text for invalid values.
void RationalNumber::wirfDivisionByZero() const {
    std::string text = "In Class RationalNumber. [Zaehler=";
    schreibeZahl(text, Zaehler);
    text += ", Nenner=";
    schreibeZahl(text, Nenner);
    text += ", Gekuerzt=";
    text += Gekuerzt ? '1' : '0';
    text += ", WertUngueltig=";
    text += WertUngueltig ? '1' : '0';
    text += ']';
    throw DivisionByZero(text);
}

}  // namespace kalvorrules_48_0
