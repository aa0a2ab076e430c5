#pragma once

// The order feature (Ordnungsmerkmal) that identifies a declaration at the
// receiving office, and the name code it is built from.

#include "mirtapi/plugin2/Request.h"

#include <cstddef>
#include <string>

namespace mirt::zok2 {

class ZOKErklDaten;

// Builds the order feature of one declaration.
class IErklOrdnungsbegriff {
public:
    virtual ~IErklOrdnungsbegriff() = default;
    // The order feature, or "" when it cannot be built.
    virtual std::string getOrdnungsbegriff(mirt::plugin2::iface::IVerarbeitungsInformation* information,
                                           ZOKErklDaten& daten) = 0;
};

// A code of exactly `laenge` bytes from a name: upper-cased, the words of the
// table (legal forms, common trade words) removed, blanks, '-' and '.'
// dropped, "SCH" as 'Y'; then its upper-case consonants, when they are too
// few the vowels from the end backwards, and 'X' to fill.
std::string normalizeName(std::string text, std::size_t laenge);

}  // namespace mirt::zok2
