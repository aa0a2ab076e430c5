#pragma once

// The host's definition data for tax numbers, as the rules engine sees it:
// the display format of a state's tax numbers, its negative patterns, the
// check-digit method of a tax office and district, and the acceptance of
// tax offices, country codes and state abbreviations. The framework
// implements these interfaces over the host's objects; the engine hands a
// pointer to an IDefdatenSteuernummer, possibly null, to every check and
// conversion of a predefined field type.
//
// The queries are const, so a const pointer (as the check context holds it)
// can be asked. An implementation may still refill members on every call:
// each returned reference points to an object that the next call of the same
// operation overwrites. A caller that needs an answer after a second call of
// the same operation copies it first. One object serves one thread at a time.

#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

// The display format of a state's tax numbers.
class IFormatierung {
public:
    virtual ~IFormatierung() = default;
    // Digits of the district number.
    virtual int getLaengeBezirksnummer() const = 0;
    // Tax-office digits shown in the display form.
    virtual int getLaengeFinanzamtsnummer() const = 0;
    // The host's third number; the engine does not read it.
    virtual int getDritteLaenge() const = 0;
    // Digits of the distinguishing number.
    virtual int getLaengeUnterscheidungsnummer() const = 0;
    // Text before the tax-office digits.
    virtual const std::string& getPraefix() const = 0;
    // Text after the tax-office digits.
    virtual const std::string& getTrenner1() const = 0;
    // Text after the district number.
    virtual const std::string& getTrenner2() const = 0;
    // Text before the check digit.
    virtual const std::string& getTrenner3() const = 0;
};

// The check-digit method of a tax office and district.
class IPruefziffernverfahrenDefinition {
public:
    virtual ~IPruefziffernverfahrenDefinition() = default;
    virtual const std::string& getName() const = 0;
    virtual const std::vector<int>& getFaktoren() const = 0;
    virtual const std::vector<int>& getSummanden() const = 0;
};

class IDefdatenSteuernummer {
public:
    // One negative-pattern entry: first the regular expression a valid
    // number must not match, second a text of the host.
    using Negativmuster = std::vector<std::pair<std::string, std::string>>;

    virtual ~IDefdatenSteuernummer() = default;
    // 1: the format of the state with the two-digit key.
    virtual const IFormatierung& getFormatierung(int bundeslandnummer) const = 0;
    // 2: whether the host knows the four-digit tax office.
    virtual bool isBundesfinanzamtsnummerGueltig(int bundesfinanzamtsnummer) const = 0;
    // 3: the check-digit method of state key, tax office and district.
    virtual const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(int bundeslandnummer, int finanzamtsnummer,
                                                                             int bezirksnummer) const = 0;
    // 4: the state code of a state number; the engine does not call it.
    virtual std::string getLandeskuerzel(int bundeslandnummer) const = 0;
    // 5: the negative patterns of the state with the two-digit key.
    virtual const Negativmuster& getNegativmuster(int bundeslandnummer) const = 0;
    // 6: whether the host accepts the code: a country code or a two-letter
    // state abbreviation.
    virtual bool isKuerzelGueltig(const std::string& kuerzel) const = 0;
    // 7: whether the host accepts the four-digit tax office for unit-value
    // file numbers.
    virtual bool isEWAzFinanzamtGueltig(int finanzamtsnummer) const = 0;
};

}  // namespace kalvorrules_48_0
