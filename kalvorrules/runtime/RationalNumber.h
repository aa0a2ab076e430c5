#pragma once
// Exact fractions of two signed 64-bit integers, the numbers every rule
// computes with.
//
// Arithmetic never rounds and never throws: a result whose numerator or
// denominator leaves the signed 64-bit range, a division by zero or an
// invalid operand gives an invalid value, which every comparison treats as
// false. Intermediate products are formed exactly in 128 bits, which covers
// every step: a product of two 64-bit values stays below 2^126 and the sum of
// two such products below 2^127.
//
// Every value is kept reduced: a sum by one gcd of its result, a product or
// quotient by the crosswise cancellation of its reduced operands. A zero
// numerator keeps its denominator (a parsed "0.00" is 0/100), because the
// gcd of 0 and n is 0 here.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace kalvorrules_48_0 {

class RationalNumber {
public:
    // 0/1.
    constexpr RationalNumber() noexcept : Zaehler(0), Nenner(1), Gekuerzt(true), WertUngueltig(false) {}
    // v/1.
    constexpr RationalNumber(int v) noexcept : RationalNumber(static_cast<std::int64_t>(v), Ganzzahl{}) {}
    constexpr RationalNumber(unsigned v) noexcept : RationalNumber(static_cast<std::int64_t>(v), Ganzzahl{}) {}
    constexpr RationalNumber(long v) noexcept : RationalNumber(static_cast<std::int64_t>(v), Ganzzahl{}) {}
    constexpr RationalNumber(long long v) noexcept : RationalNumber(static_cast<std::int64_t>(v), Ganzzahl{}) {}
    // z/n, reduced; the sign moves to the numerator; n = 0 gives an invalid value.
    constexpr RationalNumber(std::int32_t z, std::int32_t n) noexcept;
    // Lenient decimal text: every digit counts, '.' or ',' starts the
    // decimals (a second one changes nothing), a '-' anywhere makes the value
    // negative, every other character is skipped. A numerator or denominator
    // beyond 64 bits gives an invalid value.
    explicit constexpr RationalNumber(std::string_view text) noexcept;

    constexpr RationalNumber& operator+=(const RationalNumber& b) noexcept { return addiere(b, false); }
    constexpr RationalNumber& operator-=(const RationalNumber& b) noexcept { return addiere(b, true); }
    constexpr RationalNumber& operator*=(const RationalNumber& b) noexcept;
    constexpr RationalNumber& operator/=(const RationalNumber& b) noexcept;

    constexpr RationalNumber operator+(const RationalNumber& b) const noexcept { return RationalNumber(*this) += b; }
    constexpr RationalNumber operator-(const RationalNumber& b) const noexcept { return RationalNumber(*this) -= b; }
    constexpr RationalNumber operator*(const RationalNumber& b) const noexcept { return RationalNumber(*this) *= b; }
    constexpr RationalNumber operator/(const RationalNumber& b) const noexcept { return RationalNumber(*this) /= b; }
    constexpr RationalNumber operator+(std::int64_t b) const noexcept { return *this + RationalNumber(b); }
    constexpr RationalNumber operator-(std::int64_t b) const noexcept { return *this - RationalNumber(b); }
    constexpr RationalNumber operator*(std::int64_t b) const noexcept { return *this * RationalNumber(b); }
    constexpr RationalNumber operator/(std::int64_t b) const noexcept { return *this / RationalNumber(b); }

    // Negation and absolute value; -2^63 has no 64-bit counterpart and
    // gives an invalid value.
    constexpr RationalNumber operator-() const noexcept;
    constexpr RationalNumber abs() const noexcept { return Zaehler < 0 ? -*this : *this; }
    // Numerator and denominator exchanged, the sign moved to the numerator;
    // the reciprocal of 0 is invalid.
    constexpr RationalNumber kehrwert() const noexcept;

    // Every relation is false when either operand is invalid, != included.
    constexpr bool operator<(const RationalNumber& b) const noexcept;
    constexpr bool operator>(const RationalNumber& b) const noexcept { return b < *this; }
    constexpr bool operator==(const RationalNumber& b) const noexcept { return gueltig(b) && ordne(b) == 0; }
    constexpr bool operator!=(const RationalNumber& b) const noexcept { return gueltig(b) && !(*this == b); }
    constexpr bool operator<=(const RationalNumber& b) const noexcept { return gueltig(b) && !(*this > b); }
    constexpr bool operator>=(const RationalNumber& b) const noexcept { return gueltig(b) && !(*this < b); }
    constexpr bool operator<(std::int64_t b) const noexcept { return *this < RationalNumber(b); }
    constexpr bool operator>(std::int64_t b) const noexcept { return *this > RationalNumber(b); }
    constexpr bool operator==(std::int64_t b) const noexcept { return *this == RationalNumber(b); }
    constexpr bool operator!=(std::int64_t b) const noexcept { return *this != RationalNumber(b); }
    constexpr bool operator<=(std::int64_t b) const noexcept { return *this <= RationalNumber(b); }
    constexpr bool operator>=(std::int64_t b) const noexcept { return *this >= RationalNumber(b); }

    // Rounded to `kommastellen` decimal places: modus 1 towards +infinity,
    // 2 towards -infinity, any other half away from zero. A negative
    // `kommastellen` throws std::runtime_error; a result that does not fit
    // is invalid.
    RationalNumber runde(int kommastellen, int modus) const;
    // Decimal text with a comma and exactly `kommastellen` places, rounded
    // as by runde; "Ungueltiger Wert" for an invalid value.
    std::string toString(int kommastellen, int modus) const;
    // The fraction: numerator, and "/" with the denominator when it is not 1.
    std::string toString() const;
    // Integer part, truncated towards zero; throws DivisionByZero for an
    // invalid value.
    std::int64_t toInteger() const {
        if (WertUngueltig || Nenner == 0) wirfDivisionByZero();
        return Zaehler / Nenner;
    }

    constexpr bool isWertUngueltig() const noexcept { return WertUngueltig; }
    constexpr void setWertUngueltig() noexcept { WertUngueltig = true; }
    constexpr std::int64_t getZaehler() const noexcept { return Zaehler; }
    constexpr std::int64_t getNenner() const noexcept { return Nenner; }
    constexpr bool isGekuerzt() const noexcept { return Gekuerzt; }

    // Divides numerator and denominator by their gcd; skipped while the
    // value is marked reduced unless `erzwingen` is set.
    constexpr void kuerze(bool erzwingen) noexcept;

    // Greatest common divisor of the absolute values (binary algorithm);
    // 0 when either argument is 0.
    static constexpr std::uint64_t ggT(std::int64_t a, std::int64_t b) noexcept;

    static const RationalNumber NULLWERT;

private:
    struct Ganzzahl {};
    constexpr RationalNumber(std::int64_t v, Ganzzahl) noexcept
        : Zaehler(v), Nenner(1), Gekuerzt(true), WertUngueltig(false) {}

    // The internal initialiser: a zero denominator always makes the value invalid.
    constexpr void setze(std::int64_t z, std::int64_t n, bool gekuerzt, bool ungueltig) noexcept {
        Zaehler = z;
        Nenner = n;
        Gekuerzt = gekuerzt;
        WertUngueltig = ungueltig || n == 0;
    }
    constexpr bool gueltig(const RationalNumber& b) const noexcept { return !WertUngueltig && !b.WertUngueltig; }
    constexpr RationalNumber& markiereUngueltig() noexcept {
        WertUngueltig = true;
        return *this;
    }
    // Takes a result formed in 128 bits: invalid when the numerator leaves
    // the 64-bit range or the (positive) denominator exceeds it; otherwise
    // stored and, unless `gekuerzt` says it already is, reduced.
    constexpr RationalNumber& setzeErgebnis(__int128 z, __int128 n, bool gekuerzt) noexcept;
    // -1, 0 or 1 as this value lies below, at or above b; both must be valid.
    constexpr int ordne(const RationalNumber& b) const noexcept;
    constexpr RationalNumber& addiere(const RationalNumber& b, bool minus) noexcept;
    [[noreturn]] void wirfDivisionByZero() const;

    std::int64_t Zaehler;
    std::int64_t Nenner;
    bool Gekuerzt;
    bool WertUngueltig;
};

inline constexpr RationalNumber RationalNumber::NULLWERT{};

namespace rational_detail {

using I128 = __int128;
using U128 = unsigned __int128;
inline constexpr I128 MIN64 = std::numeric_limits<std::int64_t>::min();
inline constexpr I128 MAX64 = std::numeric_limits<std::int64_t>::max();

constexpr bool passt(I128 v) noexcept { return v >= MIN64 && v <= MAX64; }

constexpr std::uint64_t betrag(std::int64_t v) noexcept {
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

constexpr int nachgestellteNullen(std::uint64_t v) noexcept { return __builtin_ctzll(v); }
constexpr int nachgestellteNullen(U128 v) noexcept {
    const auto unten = static_cast<std::uint64_t>(v);
    return unten != 0 ? __builtin_ctzll(unten) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(v >> 64));
}

// Stein's algorithm; 0 when either argument is 0. One remainder step first
// brings a large argument down to the size of a small one (a sum of cents
// against the denominator 100), which leaves the result unchanged.
template <class U>
constexpr U stein(U a, U b) noexcept {
    if (a == 0 || b == 0) return 0;
    if (a > b) {
        a %= b;
        if (a == 0) return b;
    } else if (b > a) {
        b %= a;
        if (b == 0) return a;
    }
    const int gemeinsam = nachgestellteNullen(static_cast<U>(a | b));
    a >>= nachgestellteNullen(a);
    do {
        b >>= nachgestellteNullen(b);
        if (a > b) {
            const U t = a;
            a = b;
            b = t;
        }
        b -= a;
    } while (b != 0);
    return a << gemeinsam;
}

// x / g for a divisor g of |x|; g may be 2^63 only when x is -2^63.
constexpr std::int64_t teile(std::int64_t x, std::uint64_t g) noexcept {
    if (g <= static_cast<std::uint64_t>(MAX64)) return x / static_cast<std::int64_t>(g);
    return x < 0 ? -1 : 1;
}

// Divides x and y by their gcd unless y is 1; a zero x leaves both, as the
// gcd with 0 is 0.
constexpr void kuerzeGemeinsam(std::int64_t& x, std::int64_t& y) noexcept {
    if (y == 1) return;
    const std::uint64_t g = stein(betrag(x), betrag(y));
    if (g > 1) {
        x = teile(x, g);
        y = teile(y, g);
    }
}

}  // namespace rational_detail

constexpr std::uint64_t RationalNumber::ggT(std::int64_t a, std::int64_t b) noexcept {
    return rational_detail::stein(rational_detail::betrag(a), rational_detail::betrag(b));
}

constexpr void RationalNumber::kuerze(bool erzwingen) noexcept {
    if (!erzwingen && Gekuerzt) return;
    rational_detail::kuerzeGemeinsam(Zaehler, Nenner);
    Gekuerzt = true;
}

constexpr RationalNumber& RationalNumber::setzeErgebnis(__int128 z, __int128 n, bool gekuerzt) noexcept {
    using namespace rational_detail;
    if (!passt(z) || n > MAX64) {
        return markiereUngueltig();
    }
    setze(static_cast<std::int64_t>(z), static_cast<std::int64_t>(n), gekuerzt, false);
    kuerze(false);
    return *this;
}

constexpr RationalNumber::RationalNumber(std::int32_t z, std::int32_t n) noexcept : RationalNumber() {
    std::int64_t zz = z;
    std::int64_t nn = n;
    if (nn < 0) {
        zz = -zz;
        nn = -nn;
    }
    if (nn == 0) {
        setze(zz, 0, true, true);
        return;
    }
    setze(zz, nn, false, false);
    kuerze(true);
}

constexpr RationalNumber::RationalNumber(std::string_view text) noexcept : RationalNumber() {
    constexpr std::uint64_t grenze = std::uint64_t{1} << 63;  // |-2^63|
    std::uint64_t z = 0;
    std::int64_t n = 1;
    bool trenner = false;
    bool minus = false;
    bool zuGross = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            const auto d = static_cast<std::uint64_t>(c - '0');
            if (z > (grenze - d) / 10)
                zuGross = true;
            else
                z = z * 10 + d;
            if (trenner) {
                if (n > static_cast<std::int64_t>(rational_detail::MAX64 / 10))
                    zuGross = true;
                else
                    n *= 10;
            }
        } else if (c == '-') {
            minus = true;
        } else if (c == '.' || c == ',') {
            trenner = true;
        }
    }
    if (zuGross || (z == grenze && !minus)) {
        setze(0, 0, true, true);
        return;
    }
    const std::int64_t zz = minus ? static_cast<std::int64_t>(std::uint64_t{0} - z) : static_cast<std::int64_t>(z);
    setze(zz, n, false, false);
    kuerze(true);
}

constexpr RationalNumber& RationalNumber::addiere(const RationalNumber& b, bool minus) noexcept {
    using namespace rational_detail;
    if (WertUngueltig || b.WertUngueltig) {
        return markiereUngueltig();
    }
    if (Nenner == b.Nenner) {
        // Equal denominators (whole numbers above all): no wide products.
        std::int64_t z = 0;
        const bool ueberlauf =
            minus ? __builtin_sub_overflow(Zaehler, b.Zaehler, &z) : __builtin_add_overflow(Zaehler, b.Zaehler, &z);
        if (ueberlauf) {
            return markiereUngueltig();
        }
        Zaehler = z;
        kuerze(true);
        return *this;
    }
    const auto g = static_cast<std::int64_t>(ggT(Nenner, b.Nenner));
    const I128 links = static_cast<I128>(Zaehler) * (b.Nenner / g);
    const I128 rechts = static_cast<I128>(b.Zaehler) * (Nenner / g);
    return setzeErgebnis(minus ? links - rechts : links + rechts, static_cast<I128>(Nenner / g) * b.Nenner, false);
}

// Both operands are reduced, so after the crosswise cancellation the
// product and the quotient are reduced as they stand.
constexpr RationalNumber& RationalNumber::operator*=(const RationalNumber& b) noexcept {
    using namespace rational_detail;
    if (WertUngueltig || b.WertUngueltig) {
        return markiereUngueltig();
    }
    RationalNumber rb = b;
    rb.kuerze(false);
    kuerze(false);
    std::int64_t za = Zaehler, na = Nenner, zb = rb.Zaehler, nb = rb.Nenner;
    kuerzeGemeinsam(za, nb);
    kuerzeGemeinsam(zb, na);
    return setzeErgebnis(static_cast<I128>(za) * zb, static_cast<I128>(na) * nb, true);
}

constexpr RationalNumber& RationalNumber::operator/=(const RationalNumber& b) noexcept {
    using namespace rational_detail;
    if (WertUngueltig || b.WertUngueltig || b.Zaehler == 0) {
        return markiereUngueltig();
    }
    RationalNumber rb = b;
    rb.kuerze(false);
    kuerze(false);
    std::int64_t za = Zaehler, na = Nenner, zb = rb.Zaehler, nb = rb.Nenner;
    kuerzeGemeinsam(za, zb);
    kuerzeGemeinsam(nb, na);
    I128 z = static_cast<I128>(za) * nb;
    I128 n = static_cast<I128>(na) * zb;
    // Both parts must fit before the sign moves to the numerator.
    if (!passt(z) || !passt(n)) {
        return markiereUngueltig();
    }
    if (n < 0) {
        z = -z;
        n = -n;
    }
    return setzeErgebnis(z, n, true);
}

constexpr RationalNumber RationalNumber::operator-() const noexcept {
    RationalNumber r = *this;
    if (Zaehler == std::numeric_limits<std::int64_t>::min())
        r.WertUngueltig = true;
    else
        r.Zaehler = -Zaehler;
    return r;
}

constexpr RationalNumber RationalNumber::kehrwert() const noexcept {
    RationalNumber r;
    r.setze(Nenner, Zaehler, Gekuerzt, WertUngueltig);
    if (r.Nenner < 0) {
        constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
        if (r.Nenner == min || r.Zaehler == min) {
            r.WertUngueltig = true;
        } else {
            r.Zaehler = -r.Zaehler;
            r.Nenner = -r.Nenner;
        }
    }
    return r;
}

constexpr int RationalNumber::ordne(const RationalNumber& b) const noexcept {
    using namespace rational_detail;
    if (Nenner == b.Nenner) return (Zaehler > b.Zaehler) - (Zaehler < b.Zaehler);
    const auto g = static_cast<std::int64_t>(ggT(Nenner, b.Nenner));
    const I128 links = static_cast<I128>(Zaehler) * (b.Nenner / g);
    const I128 rechts = static_cast<I128>(b.Zaehler) * (Nenner / g);
    return (links > rechts) - (links < rechts);
}

constexpr bool RationalNumber::operator<(const RationalNumber& b) const noexcept {
    return this != &b && gueltig(b) && ordne(b) < 0;
}

}  // namespace kalvorrules_48_0
