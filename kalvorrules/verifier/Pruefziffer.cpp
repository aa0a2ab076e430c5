/*
 * Computes weighted digit sums and compares what they leave with the check digit of a tax number.
 * The methods differ in how a character becomes a digit, how a product is reduced before it is
 * added, and whether the remainder or its complement is expected. pruefeVerfahren in
 * SteuernummerVerifier.cpp picks one by name.
 */
#include "kalvorrules/verifier/Pruefziffer.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

void pruefeNichtNegativ(std::int64_t n) {
    if (n < 0) {
        throw std::domain_error("Parameter ist negativ.");
    }
}

std::int64_t zifferNachCode(char zeichen) { return static_cast<std::int64_t>(zeichen) - '0'; }

// A single character read as an int through a text stream: a decimal digit
// gives its value; anything else fails the read, which leaves 0 (a blank is
// skipped, then the stream is at its end).
std::int64_t zifferNachStrom(char zeichen) { return zeichen >= '0' && zeichen <= '9' ? zeichen - '0' : 0; }

// 0 for a remainder of 0, else modul - rest.
std::int64_t erwartet(std::int64_t summe, std::int64_t modul) {
    // With modulus 11 a remainder of 1 gives 10, which no one-digit check digit equals. A negative
    // sum leaves a negative or zero remainder in C++; a negative one gives a result above the
    // modulus, which cannot match either.
    const std::int64_t rest = summe % modul;
    return rest == 0 ? 0 : modul - rest;
}

}  // namespace

int letzteZiffer(std::int64_t n) {
    pruefeNichtNegativ(n);
    return static_cast<int>(n % 10);
}

int quersumme(std::int64_t n) {
    pruefeNichtNegativ(n);
    int summe = 0;
    while (n != 0) {
        summe += static_cast<int>(n % 10);
        n /= 10;
    }
    return summe;
}

int einstelligeQuersumme(std::int64_t n) {
    pruefeNichtNegativ(n);
    while (n >= 10) {
        n = quersumme(n);
    }
    return static_cast<int>(n);
}

bool pruefeElferVerfahren(const std::string& wert, int pruefziffer, const std::vector<int>& faktoren) {
    if (faktoren.size() > wert.size()) {
        return false;
    }
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < faktoren.size(); ++i) {
        summe += zifferNachCode(wert[i]) * faktoren[i];
    }
    return erwartet(summe, 11) == pruefziffer;
}

bool pruefeZweierVerfahren(const std::string& wert, int pruefziffer, const std::vector<int>& faktoren,
                           const std::vector<int>& summanden) {
    if (summanden.size() > wert.size() || summanden.size() > faktoren.size()) {
        return false;
    }
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < summanden.size(); ++i) {
        // Digit 7 with summand 8 and factor 4 gives 15, is cut to 5, becomes 20 and adds 2.
        const std::int64_t einer = letzteZiffer(zifferNachCode(wert[i]) + summanden[i]);
        summe += einstelligeQuersumme(einer * faktoren[i]);
    }
    return erwartet(summe, 10) == pruefziffer;
}

bool pruefeModifiziertesElferVerfahren(const std::string& wert, int pruefziffer, const std::vector<int>& faktoren) {
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < faktoren.size(); ++i) {
        std::int64_t term = zifferNachStrom(wert.at(i)) * faktoren[i];
        if (term >= 10) {
            // 16 becomes 7 and 21 becomes 2, so from 20 on this is not the digit sum.
            term = term % 10 + 1;
        }
        summe += term;
    }
    return erwartet(summe, 10) == pruefziffer;
}

bool pruefeElferVerfahrenNrw(const std::string& wert, int pruefziffer, const std::vector<int>& faktoren) {
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < faktoren.size(); ++i) {
        summe += zifferNachStrom(wert.at(i)) * faktoren[i];
    }
    // The remainder itself is expected, not its complement: a sum of 40 asks for 7 here but for 4
    // in pruefeElferVerfahren.
    return summe % 11 == pruefziffer;
}

}  // namespace kalvorrules_48_0
