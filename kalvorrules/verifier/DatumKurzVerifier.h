#pragma once

// The verifiers of the short date forms "DATUM_MMJJ" (MM.JJ) and
// "DATUM_TTMMJJ" (TT.MM.JJ): a textual check of the shape and the digits;
// the year stays two digits, no century is assumed. Every failure is 401.
// Neither reads the definition data; both convert by returning the value.

#include "kalvorrules/verifier/IFeldtypVordefiniert.h"

#include <string>

namespace kalvorrules_48_0 {

class DatumMMJJVerifier : public FeldtypOhneKonvertierung {
public:
    static DatumMMJJVerifier& getInstance();

    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

private:
    DatumMMJJVerifier() = default;
};

class DatumTTMMJJVerifier : public FeldtypOhneKonvertierung {
public:
    static DatumTTMMJJVerifier& getInstance();

    // The 29th of February is accepted in every year divisible by 4.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

private:
    DatumTTMMJJVerifier() = default;
};

}  // namespace kalvorrules_48_0
