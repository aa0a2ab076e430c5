#pragma once

// The verifiers of the bank codes: "BIC" (business identifier code) and
// "IBAN" (international bank account number). Neither reads the definition
// data; both convert by returning the value unchanged.

#include "kalvorrules/verifier/IFeldtypVordefiniert.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvorrules_48_0 {

class BICVerifier : public FeldtypOhneKonvertierung {
public:
    static BICVerifier& getInstance();

    // 0; 101 not the form of a BIC; 102 country code not in the list.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    // Binary search of the code (capital letters only) in the 45 BIC countries.
    static bool isBicLaendercode(std::string_view code);

private:
    BICVerifier() = default;
    // Whether the value has the form of a BIC; then `laendercode` is its
    // country code (characters 5 and 6).
    static bool pruefeAufbau(const std::string& wert, std::string_view& laendercode);
};

class IBANVerifier : public FeldtypOhneKonvertierung {
public:
    static IBANVerifier& getInstance();

    // 0; 601 not the form of an IBAN; 602 country not supported; 603 not the
    // country's format (or a German IBAN with the account 0000000000); 604
    // wrong check digits.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    // The remainder of the decimal digit text modulo `modul`, continued from
    // `rest`: the text is taken in pieces of seven digits, each read behind
    // the decimal text of the remainder so far as a 32-bit integer. False
    // (rest unchanged) for a character that is not a digit or a reading that
    // does not fit in 32 bits.
    static bool berechneRest(std::string_view ziffern, int modul, int& rest);

private:
    IBANVerifier() = default;

    // The digits of a rotated IBAN: at most 34 characters, two digits each.
    struct Ziffern {
        char text[68];
        std::size_t laenge = 0;
        std::string_view ansicht() const { return std::string_view(text, laenge); }
    };

    // Whether the value has the general form of an IBAN; then `laendercode`
    // is its first two characters.
    static bool pruefeAufbau(const std::string& wert, std::string_view& laendercode);
    // The index of the country's row in the IBAN formats, or -1.
    static int findeIbanLaenderMuster(std::string_view code);
    static bool pruefeLaenderformat(const std::string& wert, int laenderIndex);
    // False when the ten German account digits from position 12 are all 0.
    static bool isKontonummerGesetzt(const std::string& wert);
    // ISO 13616: the value rotated by four characters, letters as 10 to 35,
    // modulo 97 gives 1.
    static bool pruefePruefziffern(const std::string& wert);
    // Appends the digit text of a digit or letter (either case); false for
    // any other character or when the text is full.
    static bool zeichenZuZiffern(char zeichen, Ziffern& ziffern);
};

}  // namespace kalvorrules_48_0
