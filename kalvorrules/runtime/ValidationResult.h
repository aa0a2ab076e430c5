#pragma once
// The three-valued result of every rule test: 0 True, 1 Undecided, 2 False,
// ordered True < Undecided < False. A rule goes on while a result is not False.

#include <cstdint>
#include <stdexcept>

namespace kalvorrules_48_0 {

class ValidationResult {
public:
    explicit constexpr ValidationResult(std::uint32_t code) noexcept : code_(code) {}

    constexpr std::uint32_t getCode() const noexcept { return code_; }
    constexpr bool operator==(const ValidationResult& b) const noexcept { return code_ == b.code_; }
    constexpr bool operator!=(const ValidationResult& b) const noexcept { return code_ != b.code_; }

    // Three-valued "or" (the smaller code) and "and" (the larger code); they
    // answer one of the three constants or an operand. An operand with
    // another code throws std::invalid_argument.
    const ValidationResult& oder(const ValidationResult& b) const;
    const ValidationResult& und(const ValidationResult& b) const;

    static const ValidationResult True;
    static const ValidationResult Undecided;
    static const ValidationResult False;

private:
    std::uint32_t code_;
};

inline constexpr ValidationResult ValidationResult::True{0};
inline constexpr ValidationResult ValidationResult::Undecided{1};
inline constexpr ValidationResult ValidationResult::False{2};

inline const ValidationResult& ValidationResult::oder(const ValidationResult& b) const {
    switch (b.code_) {
        case 0:
            return True;
        case 1:
            return code_ != 0 ? Undecided : True;
        case 2:
            return *this;
        default:
            throw std::invalid_argument("Invalid validation result type.");
    }
}

inline const ValidationResult& ValidationResult::und(const ValidationResult& b) const {
    switch (b.code_) {
        case 0:
            return *this;
        case 1:
            return code_ == 2 ? False : Undecided;
        case 2:
            return False;
        default:
            throw std::invalid_argument("Invalid validation result type.");
    }
}

}  // namespace kalvorrules_48_0
