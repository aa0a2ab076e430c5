#pragma once

// The predefined-type part of the predefined field format: the check of a
// value by its type's verifier (converting a tax number from its display
// form first where the display information asks for it), the conversion of
// a value and the error key of a check result.

#include "kalvorrules/verifier/IFeldtypVordefiniert.h"

#include <cstdint>
#include <map>
#include <string>

namespace kalvorrules_48_0 {

class DarstellungsInformation;
class FeldPruefKontext;

// The result of checking one value: either the verifier ran (`geprueft`,
// `code` its result) or the check ended at a failed conversion, whose formal
// error was already reported (`formalErgebnis` that report's result).
struct FeldtypPruefErgebnis {
    static FeldtypPruefErgebnis ausVerifier(int code) { return {static_cast<std::uint32_t>(code), 0, true}; }
    static FeldtypPruefErgebnis ausFormalErgebnis(int ergebnis) {
        return {0, static_cast<std::uint32_t>(ergebnis), false};
    }

    std::uint32_t code;
    std::uint32_t formalErgebnis;
    bool geprueft;

private:
    FeldtypPruefErgebnis(std::uint32_t c, std::uint32_t f, bool g) : code(c), formalErgebnis(f), geprueft(g) {}
};

class FeldtypVordefiniertTeil {
public:
    // The type name is not tested here: a name outside the 14 throws at the
    // first check.
    explicit FeldtypVordefiniertTeil(std::string typName);

    // pruefe of the type's verifier, without conversion.
    FeldtypPruefErgebnis verify(const std::string& wert, const IDefdatenSteuernummer* defdaten) const;
    // The check of the formal check. For "Steuernummer",
    // "Bundessteuernummer" and "EinheitswertAktenzeichen" with tax-number
    // conversion on, the value is converted from its display form first; a
    // failed conversion is reported as one formal error with the type's key
    // and the conversion's text, and pruefe does not run.
    FeldtypPruefErgebnis checkWithVerifier(FeldPruefKontext& kontext) const;
    // The empty value is not converted; only the three tax-number types are,
    // and only with tax-number conversion on; everything else is (value, "").
    IFeldtypVordefiniert::Konvertierung convertValue(const std::string& wert, const DarstellungsInformation& info,
                                                     bool zurAnzeige, const IDefdatenSteuernummer* defdaten) const;
    // "testIDNummer" for 705, else the type's error key; std::runtime_error
    // "FeldtypName nicht unterstuetzt!" for a type without key.
    const std::string& getFehlerKey(std::uint32_t code) const;

    const std::string& getTypName() const { return typName_; }

private:
    static const std::map<std::string, std::string>& buildFehlerKeyMap();
    bool isKonvertierungVerlangt(const DarstellungsInformation* info) const;

    std::string typName_;
    const std::map<std::string, std::string>& fehlerKeyMap_;
    bool steuernummerTyp_;
};

}  // namespace kalvorrules_48_0
