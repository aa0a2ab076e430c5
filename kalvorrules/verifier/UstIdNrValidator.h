#pragma once

// The checks of the national part of a VAT identification number (the number
// without its two-letter country code), one class per member state. Every
// check tests its own length and shape and answers false, never throws, for
// any text. The classes are stateless; BritannienValidator keeps the code it
// was created with ("GB" or "XI").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorrules_48_0 {

class IUstIdNrValidator {
public:
    virtual ~IUstIdNrValidator() = default;
    // True when the national part is a valid number of this state.
    virtual bool pruefe(const std::string& nationalerTeil) const = 0;
    // The state's two-letter code ("EL" for Greece).
    virtual std::string getLaenderkennzeichen() const = 0;
};

// The helpers the country rules share.
class UstIdNrValidatorBase {
public:
    virtual ~UstIdNrValidatorBase() = default;

    // The value of each character as a decimal digit; the empty list when
    // any character is not "0" to "9", and for the empty text.
    static std::vector<int> zuZiffern(const std::string& text);
    // The number the digit text spells, modulo the modulus, computed digit
    // by digit. A character that is not a digit raises
    // boost::bad_lexical_cast.
    static int restModulo(const std::string& ziffern, int modulus);
    // The digit sum of twice the digit (the doubling step of the Luhn
    // method): d / 5 + 2 * (d mod 5).
    static int quersummeDoppelt(int ziffer) { return ziffer / 5 + 2 * (ziffer % 5); }
    // "A" to "Z" only.
    static bool istBuchstabe(char c) { return c >= 'A' && c <= 'Z'; }
    // "0" to "9" only.
    static bool istZiffer(char c) { return c >= '0' && c <= '9'; }
    // The text is a valid date in the fixed layout ("yyMMdd", "ddMMyy");
    // a two-digit year lies in the latest century not after the current year.
    static bool pruefeDatum(const std::string& format, const std::string& text);
    // The value of one decimal digit; any other character raises
    // boost::bad_lexical_cast.
    static int zifferWert(char c);
    // The Dutch numeric form: digits copied, "A".."Z" become "10".."35", "+"
    // "36" and "*" "37"; any other character makes the whole result empty.
    static std::string zuNumerisch(const std::string& text);

    // The strict integer reading of a text: an optional "+" or "-", then one
    // or more digits only (leading zeros allowed), within the range of the
    // type; nothing for any other text.
    static std::optional<std::int32_t> ganzzahl(std::string_view text);
    static std::optional<std::int64_t> ganzzahl64(std::string_view text);
};

// The 27 states whose class answers a fixed code.
#define USTID_KLASSE(Klasse, kennzeichen)                                          \
    class Klasse : public IUstIdNrValidator, public UstIdNrValidatorBase {         \
    public:                                                                        \
        bool pruefe(const std::string& nationalerTeil) const override;             \
        std::string getLaenderkennzeichen() const override { return kennzeichen; } \
    };
#include "kalvorrules/verifier/UstIdNrKlassen.def"
#undef USTID_KLASSE

// Great Britain and Northern Ireland: one rule, registered under "GB" and "XI".
class BritannienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    // The code must be a static text.
    explicit BritannienValidator(const char* laenderkennzeichen) : laenderkennzeichen_(laenderkennzeichen) {}
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkennzeichen() const override { return laenderkennzeichen_; }

private:
    const char* laenderkennzeichen_;
};

}  // namespace kalvorrules_48_0
