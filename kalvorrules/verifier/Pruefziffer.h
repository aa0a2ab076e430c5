// Digit functions and the four check-digit methods of the tax number.
//
// A method receives the value (its characters 0 to n-1 are the digits to
// weigh), the check digit and the method's factors (for "2er-Verfahren" also
// its summands). Sums and products are computed in 64 bits, so no factor
// list can make them overflow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

// n mod 10. Each digit function throws std::domain_error "Parameter ist
// negativ." for n < 0.
int letzteZiffer(std::int64_t n);
// The sum of the decimal digits of n (1907 gives 17).
int quersumme(std::int64_t n);
// n reduced by repeated digit sums to one digit (99 gives 9).
int einstelligeQuersumme(std::int64_t n);

// The two methods below weigh a digit by its code: character minus "0",
// without testing that it is a digit. They return false when a list is
// longer than the value or, for "2er-Verfahren", the summand list is longer
// than the factor list.

// "11er-Verfahren": s = sum of digit * factor[i] over the factors;
// r = s mod 11; expected 0 for r = 0, else 11 - r (r = 1 is never valid).
bool pruefeElferVerfahren(const std::string& wert, int pruefziffer, const std::vector<int>& faktoren);

// "2er-Verfahren": over the summands, s += einstelligeQuersumme(
// letzteZiffer(digit + summand[i]) * factor[i]); expected 10 - (s mod 10),
// 0 for s mod 10 = 0. A negative sum or product throws the digit functions'
// std::domain_error.
bool pruefeZweierVerfahren(const std::string& wert, int pruefziffer, const std::vector<int>& faktoren,
                           const std::vector<int>& summanden);

// The two methods below read a digit as a one-character stream read: a
// character that is not a decimal digit weighs 0. Positions are read with
// bounds checks (std::out_of_range when the value is shorter than the
// factor list).

// "modifiziertes 11er-Verfahren": t = digit * factor[i], a t of 10 or more
// becomes (t mod 10) + 1; expected 10 - (s mod 10), 0 for s mod 10 = 0.
bool pruefeModifiziertesElferVerfahren(const std::string& wert, int pruefziffer, const std::vector<int>& faktoren);

// "11er-Verfahren-NRW": valid when s mod 11 equals the check digit (a
// remainder of 10 is never valid).
bool pruefeElferVerfahrenNrw(const std::string& wert, int pruefziffer, const std::vector<int>& faktoren);

}  // namespace kalvorrules_48_0
