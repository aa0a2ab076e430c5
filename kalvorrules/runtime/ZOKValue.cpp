/*
 * Turns field texts into numbers and rounds numbers, carrying along what is known of a value. A
 * known text is parsed, any other gives zero with its flags; rounding keeps those flags but clears
 * the empty mark.
 */
#include "kalvorrules/runtime/ZOKValue.h"

namespace kalvorrules_48_0 {

// The text constants, built at load time in this order; no static
// initialiser of another file reads them.
const ZOKString ZOKString::TEILBEKANNT("", true, false);
const ZOKString ZOKString::UNDEFINIERT("", false, true);

const std::string& leererText() {
    static const std::string leer;
    return leer;
}

ZOKRationalNumber::ZOKRationalNumber(const ZOKString& text, const IFormatDefinition* format) : ZOKRationalNumber() {
    const bool leer = text.getText().empty();
    if (!text.isUndefiniert() && !text.isTeilbekannt()) {
        *this = ZOKRationalNumber(RationalNumber(std::string_view(text.getText())), false, false, false, leer);
        return;
    }
    const bool teilbekannt = text.isTeilbekannt();
    *this = ZOKRationalNumber(RationalNumber::NULLWERT, text.isUndefiniert(), teilbekannt,
                              teilbekannt && !istZahlformatOhneNegative(format), leer);
}

ZOKRationalNumber ZOKRationalNumber::gerundet(int kommastellen, int modus) const {
    // UNGUELTIG replaces the number whole, so flags it carried are dropped and no rounding is
    // attempted.
    if (isWertUngueltig()) return UNGUELTIG;
    return ZOKRationalNumber(wert_.runde(kommastellen, modus), isUndefiniert(), isTeilbekanntNachOben(),
                             isTeilbekanntNachUnten(), false);
}

}  // namespace kalvorrules_48_0
