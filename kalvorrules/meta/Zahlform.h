#pragma once

// The shapes of number texts the number format checks, recognised in one
// pass: an optional '-' (or a required '+'), digits, then a separator with
// digits that is allowed, required or not allowed. Each call accepts
// exactly the whole texts that the check's pattern of the same shape
// accepts; signs and separators are no digits, so the text has one reading.

#include <cstddef>
#include <limits>
#include <string_view>

namespace kalvorrules_48_0 {

struct Zahlform {
    enum class Trenner { Erlaubt, Pflicht, Keiner };
    static constexpr std::size_t kOffen = std::numeric_limits<std::size_t>::max();

    bool plus = false;  // '+' required; else '-' allowed
    std::size_t vorMax = kOffen;
    char trenner = ',';
    Trenner art = Trenner::Erlaubt;
    std::size_t nachMin = 1;
    std::size_t nachMax = kOffen;

    bool passt(std::string_view v) const noexcept {
        std::size_t i = 0;
        if (plus) {
            if (v.empty() || v[0] != '+') {
                return false;
            }
            i = 1;
        } else if (!v.empty() && v[0] == '-') {
            i = 1;
        }
        const std::size_t vor = ziffern(v, i);
        if (vor == 0 || vor > vorMax) {
            return false;
        }
        i += vor;
        if (i == v.size()) {
            return art != Trenner::Pflicht;
        }
        if (art == Trenner::Keiner || v[i] != trenner) {
            return false;
        }
        ++i;
        const std::size_t nach = ziffern(v, i);
        return i + nach == v.size() && nach >= nachMin && nach <= nachMax;
    }

private:
    static std::size_t ziffern(std::string_view v, std::size_t ab) noexcept {
        std::size_t n = 0;
        while (ab + n < v.size() && v[ab + n] >= '0' && v[ab + n] <= '9') {
            ++n;
        }
        return n;
    }
};

}  // namespace kalvorrules_48_0
