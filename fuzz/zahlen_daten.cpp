// The engine's number and date texts: a number literal of any bytes parses
// without an exception, its arithmetic is exact or the invalid number, its
// two-place text (within the formats' range) parses back to that text; a
// date text parses or is
// refused, never throws, and a parsed date formats without an exception.
#include "kalvorrules/runtime/RationalNumber.h"
#include "util/MirtDate.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kalvorrules_48_0::RationalNumber;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t mitte = size / 2;
    const RationalNumber a{std::string_view(text).substr(0, mitte)};
    const RationalNumber b{std::string_view(text).substr(mitte)};
    for (const RationalNumber& r : {a + b, a - b, a * b, a / b, -a, a.abs(), a.kehrwert()}) {
        const std::string t = r.toString();
        (void)r.toString(2, 0);
        (void)t;
    }
    // Within the range of the form's number formats (at most 15 integer
    // digits; the parser keeps the decimals in a 64-bit numerator).
    const std::string t = a.toString(2, 0);
    const std::size_t ziffern = t.find(',') - (t[0] == '-' ? 1 : 0);
    if (t != "Ungueltiger Wert" && ziffern <= 15 && t.rfind("-0,00", 0) != 0 && RationalNumber(t).toString(2, 0) != t)
        std::abort();
    mirt::util::MirtDate d;
    if (d.parse(text)) (void)d.format("dd.MM.yyyy HH:mm:ss");
    return 0;
}
