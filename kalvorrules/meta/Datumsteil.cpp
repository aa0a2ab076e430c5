/*
 * Builds each shared date part as a function-local static, so concurrent first calls still
 * construct it once and later calls return the same object.
 */
#include "kalvorrules/meta/Datumsteil.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

const Datumsteil& Datumsteil::JAHR() {
    static const Datumsteil teil('y', "0000");
    return teil;
}

const Datumsteil& Datumsteil::MONAT() {
    static const Datumsteil teil('M', "00");
    return teil;
}

const Datumsteil& Datumsteil::TAG() {
    static const Datumsteil teil('d', "00");
    return teil;
}

const Datumsteil& Datumsteil::STUNDE() {
    static const Datumsteil teil('H', "00");
    return teil;
}

const Datumsteil& getDatumsteilByLetter(char buchstabe) {
    // Setting letters differ from part letters: 'J' yields the part whose letter is 'y', 'T' the
    // one with 'd'. Matching is case-sensitive.
    switch (buchstabe) {
        case 'J':
            return Datumsteil::JAHR();
        case 'M':
            return Datumsteil::MONAT();
        case 'T':
            return Datumsteil::TAG();
        default:
            throw std::invalid_argument(std::string("Unbekannter Datumsbestandteil '") + buchstabe + "'");
    }
}

}  // namespace kalvorrules_48_0
