// Whether every character of a value belongs to the form's permitted set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace kalvorrules_48_0 {

class LegalCharTester {
public:
    // `zeichensatz` belongs to the form's meta data; it is read once here.
    explicit LegalCharTester(const std::unordered_set<unsigned short>* zeichensatz);
    virtual ~LegalCharTester() = default;

    // True when every character of the UTF-8 value is in the set (true for
    // the empty value). Invalid UTF-8, a sequence that is not the shortest
    // form of its character, a surrogate and any character beyond U+FFFF are
    // never permitted, nor is U+FFFF itself.
    bool istZulaessig(const std::string& wert) const;

private:
    bool erlaubt(std::uint32_t codepoint) const { return (bits_[codepoint >> 6] >> (codepoint & 63)) & 1u; }

    const std::unordered_set<unsigned short>* zeichensatz_;
    std::array<std::uint64_t, 65536 / 64> bits_{};
};

}  // namespace kalvorrules_48_0
