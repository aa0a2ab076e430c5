#pragma once

// Shared pieces of the value tests.

#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/runtime/ZOKValue.h"

#include <string>

namespace kalvorrules_48_0::test {

// A number's flags as letters: u undefiniert, O teilbekanntNachOben,
// U teilbekanntNachUnten, L leer.
inline std::string flags(const ZOKRationalNumber& z) {
    std::string s;
    if (z.isUndefiniert()) s += 'u';
    if (z.isTeilbekanntNachOben()) s += 'O';
    if (z.isTeilbekanntNachUnten()) s += 'U';
    if (z.isLeer()) s += 'L';
    return s;
}

// The value and its flags, e.g. "47/20 [uO]".
inline std::string beschreibe(const ZOKRationalNumber& z) {
    return z.getRationalNumber().toString() + " [" + flags(z) + "]";
}

// Any format that is not a number format.
class AndereFormat : public IFormatDefinition {
public:
    int pruefeFormal(FeldPruefKontext&, const IMetaDataValidierung*) const override { return 0; }
    const boost::any& getEigenschaft(const std::string&) const override { return leererWert(); }
    std::string getText(const IMetaDataValidierung*, const DisplayInfoMap&) const override { return ""; }
    int getTypCode() const override { return STRING; }
    int vergleiche(const std::string&, const std::string&) const override { return 0; }
};

}  // namespace kalvorrules_48_0::test
