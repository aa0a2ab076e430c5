#pragma once

// The verifiers of identification numbers and codes: "IDNr" (the personal
// tax identification number), "WirtschaftsIdentifikationsnummer" (the
// business identification number), "Bundessteuernummer" (a federal tax number of
// the tax office 9116), "Bundesfinanzamtsnummer" (a four-digit tax office
// known to the definition data) and "Laenderkuerzel" (a country code known
// to the definition data). The last three accept every value when no
// definition data is given. All convert by returning the value unchanged.

#include "kalvorrules/verifier/IFeldtypVordefiniert.h"

#include <string>

namespace kalvorrules_48_0 {

class IdNrVerifier : public FeldtypOhneKonvertierung {
public:
    static IdNrVerifier& getInstance();

    // In this order: 703 not 11 characters; 701 not 11 digits; 702 the
    // digit-repetition rule is broken; 704 wrong check digit; 705 a valid
    // test number (first digit 0); else 0.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

private:
    IdNrVerifier() = default;
    // Among the first ten digits exactly one digit occurs two or three times,
    // every other at most once, and never three times in a row.
    static bool pruefeZiffernwiederholung(const std::string& wert);
    // ISO 7064 MOD 11,10 over the first ten digits against the eleventh.
    static bool pruefePruefziffer(const std::string& wert);
    static int zuZiffer(char zeichen) { return zeichen - '0'; }
};

class WIdNrVerifier : public FeldtypOhneKonvertierung {
public:
    static WIdNrVerifier& getInstance();

    // 1701 not "DE" and nine digits; 1702 the nine digits fail the check of
    // the German VAT identification number; else 0.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

private:
    WIdNrVerifier() = default;
};

class BundessteuernummerVerifier : public FeldtypOhneKonvertierung {
public:
    static BundessteuernummerVerifier& getInstance();

    // 0 without definition data; 301 when the tax-number core check of
    // "91160" and eight digits, with the tax office taken as valid, fails.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

private:
    BundessteuernummerVerifier() = default;
};

class BundesfinanzamtsnummerVerifier : public FeldtypOhneKonvertierung {
public:
    static BundesfinanzamtsnummerVerifier& getInstance();

    // 0 without definition data; 201 not four digits; 202 the tax office is
    // not known to the definition data.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

private:
    BundesfinanzamtsnummerVerifier() = default;
};

class LaenderkuerzelVerifier : public FeldtypOhneKonvertierung {
public:
    static LaenderkuerzelVerifier& getInstance();

    // 0 without definition data; 801 when the definition data does not
    // accept the unchanged value. Neither length nor case is tested here.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

private:
    LaenderkuerzelVerifier() = default;
};

}  // namespace kalvorrules_48_0
