#pragma once

// The verifier of "EMail": local part, "@", a domain of labels whose last
// label (or only label) is a top-level domain of the built-in list. Does not
// read the definition data; converts by returning the value unchanged.

#include "kalvorrules/verifier/IFeldtypVordefiniert.h"

#include <string>

namespace kalvorrules_48_0 {

class EMailVerifier : public FeldtypOhneKonvertierung {
public:
    static EMailVerifier& getInstance();

    // 0 valid; 501 not an address or an unknown top-level domain.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    // The address pattern, matched against the whole value: group 1 is the
    // first label of the domain, group 2 the last label behind a dot.
    static const char* const ADRESS_MUSTER;

private:
    EMailVerifier() = default;
};

}  // namespace kalvorrules_48_0
