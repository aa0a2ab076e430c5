#pragma once

// The verifiers of "UStIdNr" (a VAT identification number with its
// two-letter country code) and "deutscheUStIdNr" (the nine German digits
// without "DE"). They do not read the definition data and convert by
// returning the value unchanged.

#include "kalvorrules/verifier/IFeldtypVordefiniert.h"

#include <string>

namespace kalvorrules_48_0 {

class UStIdNrVerifier : public FeldtypOhneKonvertierung {
public:
    static UStIdNrVerifier& getInstance();

    // 0 valid; 901 not a capital code followed by letters, digits, "+" or
    // "*"; 902 "DE" without exactly nine characters; 903, 904 another code
    // with fewer than 5 or more than 12; 905 "+" or "*" outside "NL", no
    // check for the code, or the state's check refuses the number.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

private:
    UStIdNrVerifier() = default;
};

class DeutscheUStIdNrVerifier : public FeldtypOhneKonvertierung {
public:
    static DeutscheUStIdNrVerifier& getInstance();

    // 0 valid; 1101 not nine characters; 1102 not nine digits with the
    // first not 0; 1103 wrong check digit.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

private:
    DeutscheUStIdNrVerifier() = default;
};

}  // namespace kalvorrules_48_0
