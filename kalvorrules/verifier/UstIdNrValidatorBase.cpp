/*
 * Supplies the digit, remainder, date and integer helpers on which the national rules are built.
 * Unreadable input shows in two ways: zuZiffern, zuNumerisch and the ganzzahl readers return an
 * empty result, while zifferWert, and restModulo through it, throw. A rule that must not throw has
 * to make sure of the digits before calling those two, or catch the exception.
 */
#include "kalvorrules/verifier/UstIdNrValidator.h"

#include "kalvorrules/meta/DatumHilfen.h"

#include <boost/lexical_cast.hpp>

#include <charconv>
#include <typeinfo>

namespace kalvorrules_48_0 {

namespace {

// The same accept and reject rule as boost::lexical_cast to an integer, without
// throwing: from_chars takes an optional "-" and digits, "+" is handled here.
template <typename T>
std::optional<T> leseStreng(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would read as -5, because from_chars accepts the "-" left after
        // the "+".
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    T wert{};
    const char* ende = text.data() + text.size();
    const auto [stelle, fehler] = std::from_chars(text.data(), ende, wert);
    // from_chars stops at the first unusable character, so "12A" yields 12 with stelle before
    // ende; a value out of range is reported in fehler.
    if (fehler != std::errc() || stelle != ende) {
        return std::nullopt;
    }
    return wert;
}

}  // namespace

std::vector<int> UstIdNrValidatorBase::zuZiffern(const std::string& text) {
    std::vector<int> ziffern;
    ziffern.reserve(text.size());
    for (const char c : text) {
        if (!istZiffer(c)) {
            // Digits already read are dropped, so callers need only test for empty before
            // indexing.
            return {};
        }
        ziffern.push_back(c - '0');
    }
    return ziffern;
}

int UstIdNrValidatorBase::restModulo(const std::string& ziffern, int modulus) {
    long long rest = 0;
    for (const char c : ziffern) {
        // Reducing at each step keeps rest below the modulus, however long the text: "123" modulo
        // 97 goes 1, 12, 26.
        rest = (10 * rest + zifferWert(c)) % modulus;
    }
    return static_cast<int>(rest);
}

bool UstIdNrValidatorBase::pruefeDatum(const std::string& format, const std::string& text) {
    return isGleichesDatumsformat(text, format);
}

int UstIdNrValidatorBase::zifferWert(char c) {
    if (!istZiffer(c)) {
        throw boost::bad_lexical_cast(typeid(std::string), typeid(int));
    }
    return c - '0';
}

std::string UstIdNrValidatorBase::zuNumerisch(const std::string& text) {
    std::string ergebnis;
    ergebnis.reserve(2 * text.size());
    for (const char c : text) {
        if (istZiffer(c)) {
            ergebnis += c;
        } else if (istBuchstabe(c)) {
            // The value is always two digits: "N" gives 23, appended as "2" and "3".
            const int wert = c - 'A' + 10;
            ergebnis += static_cast<char>('0' + wert / 10);
            ergebnis += static_cast<char>('0' + wert % 10);
        } else if (c == '+') {
            ergebnis += "36";
        } else if (c == '*') {
            ergebnis += "37";
        } else {
            return std::string();
        }
    }
    return ergebnis;
}

std::optional<std::int32_t> UstIdNrValidatorBase::ganzzahl(std::string_view text) {
    return leseStreng<std::int32_t>(text);
}

std::optional<std::int64_t> UstIdNrValidatorBase::ganzzahl64(std::string_view text) {
    return leseStreng<std::int64_t>(text);
}

}  // namespace kalvorrules_48_0
