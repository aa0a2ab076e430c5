// Comparisons by the operator codes of the generated rules: 0 a > b,
// 1 a != b, 2 a < b, 3 a == b, 4 a >= b, 5 a <= b; for numbers also
// 8 to 11, |a - b| greater than 10, 5, 2, 1 (strictly).
#pragma once

#include "kalvorrules/runtime/ValidationResult.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>

namespace kalvorrules_48_0 {

class ZOKRationalNumber;

// False when either number is invalid or undefined, before the code is
// looked at (an empty number takes part with its value and its flags).
// Otherwise the relation on the held values; where it holds only because an
// operand is partly known in the direction that matters, Undecided. Any
// other code raises std::runtime_error "Fehlerhafte Codeerzeugung:
// Unbekannter Vergleichsoperator <" + code + ">" (no line break).
ValidationResult vergleicheZahlen(int code, const ZOKRationalNumber& a, const ZOKRationalNumber& b);

// False when either date-time is not-a-date-time; codes 0 to 5 as above;
// any other code raises std::runtime_error "Fehlerhafte Codeerzeugung:
// Unbekannter Vergleichsoperator <" + code + ">" and a line break.
bool vergleicheDaten(int code, const boost::posix_time::ptime& a, const boost::posix_time::ptime& b);

// False when either text is empty, before the code is looked at; 1 and 3
// compare the bytes. Codes 0, 2, 4, 5 and 8 to 11 are generation errors
// with texts of their own, any other code the unknown-operator text with a
// line break; all std::runtime_error.
bool vergleicheTexte(int code, const std::string& a, const std::string& b);

}  // namespace kalvorrules_48_0
