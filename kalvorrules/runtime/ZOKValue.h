#pragma once
// Field values: a payload together with what is known of it.
//
// A value may be undefined (it could not be determined, for instance
// because its field instance cannot be addressed), partly known (part of
// what it depends on is missing) or empty. Comparisons of the rule runtime
// turn an undefined operand into False and a partly known one into
// Undecided; arithmetic passes the states on.
//
// The kinds are ZOKString, ZOKRationalNumber and ZOKDate (ZOKDate.h). They
// are plain values without virtual functions; operations over "a value"
// are overloads or templates over the three kinds.
//
// Names of the two partly-known directions of a number: the flag
// teilbekanntNachOben ("partly known low", "may be higher/larger", the
// lower-bound flag) says the true value may be greater than the held one;
// teilbekanntNachUnten ("partly known high", "may be lower/smaller", the
// upper-bound flag) says it may be smaller. A partly known number whose
// digits are unknown holds 0.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "kalvorrules/runtime/RationalNumber.h"
#include "kalvorrules/runtime/ValidationResult.h"

namespace kalvorrules_48_0 {

class IFormatDefinition;
class ZOKDate;

// Common base of the field value kinds; it has neither fields nor virtual
// functions.
class ZOKValue {
protected:
    ZOKValue() = default;
};

class ZOKString : public ZOKValue {
public:
    ZOKString() = default;
    explicit ZOKString(std::string text, bool teilbekannt = false, bool undefiniert = false)
        : text_(std::move(text)), teilbekannt_(teilbekannt), undefiniert_(undefiniert) {}

    const std::string& getText() const noexcept { return text_; }
    bool isTeilbekannt() const noexcept { return teilbekannt_ != 0; }
    bool isUndefiniert() const noexcept { return undefiniert_ != 0; }
    bool hatWert() const noexcept { return !text_.empty(); }

    // Texts compared byte for byte; the flags are not compared.
    bool operator==(const ZOKString& b) const noexcept { return text_ == b.text_; }
    bool operator!=(const ZOKString& b) const noexcept { return text_ != b.text_; }
    // Byte-wise order of the texts (bytes as unsigned).
    bool operator<(const ZOKString& b) const noexcept { return text_ < b.text_; }

    // Concatenation: partly known when both are, undefined when either is.
    ZOKString operator+(const ZOKString& b) const {
        return ZOKString(text_ + b.text_, isTeilbekannt() && b.isTeilbekannt(), isUndefiniert() || b.isUndefiniert());
    }
    // Concatenation with a plain text: partly known when this value is and
    // the text is empty; undefined as this value.
    ZOKString operator+(std::string_view b) const {
        std::string t = text_;
        t.append(b);
        return ZOKString(std::move(t), isTeilbekannt() && b.empty(), isUndefiniert());
    }

    // The empty partly known text; the empty undefined text.
    static const ZOKString TEILBEKANNT;
    static const ZOKString UNDEFINIERT;

private:
    std::string text_;
    std::uint8_t teilbekannt_ = 0;
    std::uint8_t undefiniert_ = 0;
};

class ZOKRationalNumber : public ZOKValue {
public:
    // 0, every flag clear.
    constexpr ZOKRationalNumber() noexcept : ZOKRationalNumber(RationalNumber::NULLWERT) {}
    // A literal of the rules, such as "0.07": parsed as RationalNumber parses
    // text, every flag clear.
    explicit constexpr ZOKRationalNumber(std::string_view text) noexcept : ZOKRationalNumber(RationalNumber(text)) {}
    constexpr ZOKRationalNumber(const RationalNumber& wert, bool undefiniert = false, bool teilbekanntNachOben = false,
                                bool teilbekanntNachUnten = false, bool leer = false) noexcept
        : wert_(wert),
          undefiniert_(undefiniert),
          nachOben_(teilbekanntNachOben),
          nachUnten_(teilbekanntNachUnten),
          leer_(leer) {}
    constexpr ZOKRationalNumber(std::int32_t wert, bool undefiniert = false, bool teilbekanntNachOben = false,
                                bool teilbekanntNachUnten = false, bool leer = false) noexcept
        : ZOKRationalNumber(RationalNumber(wert), undefiniert, teilbekanntNachOben, teilbekanntNachUnten, leer) {}
    // The number of a field's text. A known text is parsed (the empty text
    // gives 0 marked empty). An undefined or partly known text gives 0 with
    // its flags, partly known in both directions unless the field's format
    // is a number format that admits no negative values.
    ZOKRationalNumber(const ZOKString& text, const IFormatDefinition* format);
    // The whole units from `von` to `bis` (ZOKDate.h).
    ZOKRationalNumber(const ZOKDate& von, const ZOKDate& bis, int einheit);
    // One component of a date (ZOKDate.h).
    ZOKRationalNumber(const ZOKDate& datum, int einheit);

    constexpr const RationalNumber& getRationalNumber() const noexcept { return wert_; }
    constexpr bool isWertUngueltig() const noexcept { return wert_.isWertUngueltig(); }
    constexpr bool isUndefiniert() const noexcept { return undefiniert_ != 0; }
    constexpr bool isTeilbekannt() const noexcept { return nachOben_ != 0 || nachUnten_ != 0; }
    constexpr bool isTeilbekanntNachOben() const noexcept { return nachOben_ != 0; }
    constexpr bool isTeilbekanntNachUnten() const noexcept { return nachUnten_ != 0; }
    constexpr bool isLeer() const noexcept { return leer_ != 0; }
    constexpr bool hatWert() const noexcept { return leer_ == 0; }

    // The held values compared; flags are ignored; an invalid value makes
    // every relation false.
    constexpr bool operator==(const ZOKRationalNumber& b) const noexcept { return wert_ == b.wert_; }
    constexpr bool operator!=(const ZOKRationalNumber& b) const noexcept { return wert_ != b.wert_; }
    constexpr bool operator<(const ZOKRationalNumber& b) const noexcept { return wert_ < b.wert_; }
    constexpr bool operator<=(const ZOKRationalNumber& b) const noexcept { return wert_ <= b.wert_; }
    constexpr bool operator>(const ZOKRationalNumber& b) const noexcept { return wert_ > b.wert_; }
    constexpr bool operator>=(const ZOKRationalNumber& b) const noexcept { return wert_ >= b.wert_; }

    // Exact arithmetic. An invalid operand, or a divisor whose held value is
    // 0, gives UNGUELTIG. Otherwise undefined when either operand is, empty
    // only when both are; the partly-known directions follow the operation.
    constexpr ZOKRationalNumber operator+(const ZOKRationalNumber& b) const noexcept;
    constexpr ZOKRationalNumber operator-(const ZOKRationalNumber& b) const noexcept;
    constexpr ZOKRationalNumber operator*(const ZOKRationalNumber& b) const noexcept;
    constexpr ZOKRationalNumber operator/(const ZOKRationalNumber& b) const noexcept;

    // Absolute value; a partly known value may then be larger, and smaller
    // where the sign was known.
    constexpr ZOKRationalNumber abs() const noexcept;
    // Rounded half away from zero, towards +infinity, towards -infinity;
    // `leer` is cleared. A negative `kommastellen` throws std::runtime_error.
    ZOKRationalNumber runde(int kommastellen) const { return gerundet(kommastellen, 0); }
    ZOKRationalNumber rundeAuf(int kommastellen) const { return gerundet(kommastellen, 1); }
    ZOKRationalNumber rundeAb(int kommastellen) const { return gerundet(kommastellen, 2); }
    // Integer part of the held value; DivisionByZero for an invalid value.
    std::int64_t toInteger() const { return wert_.toInteger(); }

    // Whether the order of the held values of a and b can be trusted given
    // their partly-known flags: True or Undecided.
    static constexpr const ValidationResult& vergleichsSicherheit(const ZOKRationalNumber& a,
                                                                  const ZOKRationalNumber& b) noexcept;

    // 0 partly known in both directions and empty: the unknown zero.
    static const ZOKRationalNumber TEILBEKANNT;
    // 0 undefined; it has a value (`leer` is clear).
    static const ZOKRationalNumber UNDEFINIERT;
    // The invalid number 0/0 with every flag clear: it has a value and
    // compares false with everything.
    static const ZOKRationalNumber UNGUELTIG;

private:
    static constexpr void produktFlags(const ZOKRationalNumber& a, bool bO, bool bU, const RationalNumber& b, bool& o,
                                       bool& u) noexcept;
    ZOKRationalNumber gerundet(int kommastellen, int modus) const;

    // The held value may share its tail padding with the flags: a number
    // takes two 64-bit words and six bytes.
    [[no_unique_address]] RationalNumber wert_;
    std::uint8_t undefiniert_;
    std::uint8_t nachOben_;
    std::uint8_t nachUnten_;
    std::uint8_t leer_;
};

static_assert(sizeof(ZOKRationalNumber) == 24, "a number is two 64-bit words and six bytes");

inline constexpr ZOKRationalNumber ZOKRationalNumber::TEILBEKANNT{RationalNumber::NULLWERT, false, true, true, true};
inline constexpr ZOKRationalNumber ZOKRationalNumber::UNDEFINIERT{RationalNumber::NULLWERT, true, false, false, false};
inline constexpr ZOKRationalNumber ZOKRationalNumber::UNGUELTIG{RationalNumber(0, 0), false, false, false, false};

// The larger of a and b (b on a tie): `teilbekanntNachOben` from either,
// `teilbekanntNachUnten` from the chosen one. UNGUELTIG for an invalid operand.
constexpr ZOKRationalNumber max(const ZOKRationalNumber& a, const ZOKRationalNumber& b) noexcept;
// The smaller of a and b (b on a tie): `teilbekanntNachUnten` from either,
// `teilbekanntNachOben` from the chosen one.
constexpr ZOKRationalNumber min(const ZOKRationalNumber& a, const ZOKRationalNumber& b) noexcept;

// Strict weak order of numbers for ordered sets: invalid values first and
// equal among themselves, then by held value; flags are ignored.
struct ZahlenOrdnung {
    constexpr bool operator()(const ZOKRationalNumber& a, const ZOKRationalNumber& b) const noexcept {
        if (a.isWertUngueltig() || b.isWertUngueltig()) return a.isWertUngueltig() && !b.isWertUngueltig();
        return a.getRationalNumber() < b.getRationalNumber();
    }
};
using ZahlenMenge = std::set<ZOKRationalNumber, ZahlenOrdnung>;

// Whether `format` is a number format that admits no negative values
// (false for null and for every other format).
bool istZahlformatOhneNegative(const IFormatDefinition* format);

// Fixed texts of the engine: the value stored for a presence-only field,
// the value of an identifier without a stored value, and the special index
// components of field references (no sub-area, all instances resolved by
// key, all instances).
inline constexpr std::string_view TEXT_NUR_VORHANDEN = "X";
const std::string& leererText();
inline constexpr std::string_view INDEXTEXT_OHNE_USB = "-2";
inline constexpr std::string_view INDEXTEXT_ALLE_PER_SCHLUESSEL = "-4";
inline constexpr std::string_view INDEXTEXT_ALLE = "-6";

// ---------------------------------------------------------------------------

constexpr void ZOKRationalNumber::produktFlags(const ZOKRationalNumber& a, bool bO, bool bU, const RationalNumber& b,
                                               bool& o, bool& u) noexcept {
    const bool aO = a.isTeilbekanntNachOben();
    const bool aU = a.isTeilbekanntNachUnten();
    const bool aPositiv = a.wert_ > 0;
    const bool aNegativ = a.wert_ < 0;
    const bool bPositiv = b > 0;
    const bool bNegativ = b < 0;
    o = (aO && bO) || (aU && bU) || (bPositiv && aO) || (bNegativ && aU) || (aPositiv && bO) || (aNegativ && bU);
    u = (aO && bU) || (aU && bO) || (bPositiv && aU) || (bNegativ && aO) || (aPositiv && bU) || (aNegativ && bO);
}

constexpr ZOKRationalNumber ZOKRationalNumber::operator+(const ZOKRationalNumber& b) const noexcept {
    if (isWertUngueltig() || b.isWertUngueltig()) return UNGUELTIG;
    return ZOKRationalNumber(wert_ + b.wert_, isUndefiniert() || b.isUndefiniert(),
                             isTeilbekanntNachOben() || b.isTeilbekanntNachOben(),
                             isTeilbekanntNachUnten() || b.isTeilbekanntNachUnten(), isLeer() && b.isLeer());
}

constexpr ZOKRationalNumber ZOKRationalNumber::operator-(const ZOKRationalNumber& b) const noexcept {
    if (isWertUngueltig() || b.isWertUngueltig()) return UNGUELTIG;
    return ZOKRationalNumber(wert_ - b.wert_, isUndefiniert() || b.isUndefiniert(),
                             isTeilbekanntNachOben() || b.isTeilbekanntNachUnten(),
                             isTeilbekanntNachUnten() || b.isTeilbekanntNachOben(), isLeer() && b.isLeer());
}

constexpr ZOKRationalNumber ZOKRationalNumber::operator*(const ZOKRationalNumber& b) const noexcept {
    if (isWertUngueltig() || b.isWertUngueltig()) return UNGUELTIG;
    bool o = false;
    bool u = false;
    produktFlags(*this, b.isTeilbekanntNachOben(), b.isTeilbekanntNachUnten(), b.wert_, o, u);
    return ZOKRationalNumber(wert_ * b.wert_, isUndefiniert() || b.isUndefiniert(), o, u, isLeer() && b.isLeer());
}

constexpr ZOKRationalNumber ZOKRationalNumber::operator/(const ZOKRationalNumber& b) const noexcept {
    if (isWertUngueltig() || b.isWertUngueltig() || b.wert_ == 0) return UNGUELTIG;
    // a / b as a times the reciprocal r of b: r may be larger where b may be
    // smaller, or where b is negative and may be larger; and conversely.
    const RationalNumber r = b.wert_.kehrwert();
    const bool rO = b.isTeilbekanntNachUnten() || (b.wert_ < 0 && b.isTeilbekanntNachOben());
    const bool rU = b.isTeilbekanntNachOben() || (b.wert_ > 0 && b.isTeilbekanntNachUnten());
    bool o = false;
    bool u = false;
    produktFlags(*this, rO, rU, r, o, u);
    return ZOKRationalNumber(wert_ / b.wert_, isUndefiniert() || b.isUndefiniert(), o, u, isLeer() && b.isLeer());
}

constexpr ZOKRationalNumber ZOKRationalNumber::abs() const noexcept {
    const RationalNumber betrag = wert_.abs();
    if (betrag.isWertUngueltig()) return UNGUELTIG;
    return ZOKRationalNumber(betrag, isUndefiniert(), isTeilbekanntNachOben() || isTeilbekanntNachUnten(),
                             (wert_ > 0 && isTeilbekanntNachUnten()) || (wert_ < 0 && isTeilbekanntNachOben()),
                             isLeer());
}

constexpr const ValidationResult& ZOKRationalNumber::vergleichsSicherheit(const ZOKRationalNumber& a,
                                                                          const ZOKRationalNumber& b) noexcept {
    const bool unsicher = a < b ? a.isTeilbekanntNachOben() || b.isTeilbekanntNachUnten()
                                : a.isTeilbekanntNachUnten() || b.isTeilbekanntNachOben();
    return unsicher ? ValidationResult::Undecided : ValidationResult::True;
}

constexpr ZOKRationalNumber max(const ZOKRationalNumber& a, const ZOKRationalNumber& b) noexcept {
    if (a.isWertUngueltig() || b.isWertUngueltig()) return ZOKRationalNumber::UNGUELTIG;
    const ZOKRationalNumber& gewaehlt = a > b ? a : b;
    return ZOKRationalNumber(gewaehlt.getRationalNumber(), a.isUndefiniert() || b.isUndefiniert(),
                             a.isTeilbekanntNachOben() || b.isTeilbekanntNachOben(), gewaehlt.isTeilbekanntNachUnten(),
                             a.isLeer() && b.isLeer());
}

constexpr ZOKRationalNumber min(const ZOKRationalNumber& a, const ZOKRationalNumber& b) noexcept {
    if (a.isWertUngueltig() || b.isWertUngueltig()) return ZOKRationalNumber::UNGUELTIG;
    const ZOKRationalNumber& gewaehlt = a < b ? a : b;
    return ZOKRationalNumber(gewaehlt.getRationalNumber(), a.isUndefiniert() || b.isUndefiniert(),
                             gewaehlt.isTeilbekanntNachOben(), a.isTeilbekanntNachUnten() || b.isTeilbekanntNachUnten(),
                             a.isLeer() && b.isLeer());
}

}  // namespace kalvorrules_48_0
