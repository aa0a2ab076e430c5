// The predefined field type "EinheitswertAktenzeichen": the file number of a
// property's unit value. The stored form is a digit string (tax office, the
// state's fixed digit, the file number proper); the display form is the
// digits, possibly grouped by " ", "/", "." or "-", then "@" and the state
// abbreviation. All per-state data are the tables of EWAzTabellen.h.
#pragma once

#include "kalvorrules/runtime/IDefdatenSteuernummer.h"
#include "kalvorrules/verifier/IFeldtypVordefiniert.h"

#include <string>
#include <vector>

namespace kalvorrules_48_0 {

class EWAzVerifier : public IFeldtypVordefiniert {
public:
    static EWAzVerifier& getInstance();

    // 0 valid; 1601 form, length or state; 1602 tax office; 1603 check
    // digit (or the tax-number check of variant 3); 1606 fixed digit. The
    // three operations throw std::invalid_argument "Der Parameter
    // IDefdatenSteuernummer ist nullptr." without definition data.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
    Konvertierung konvertiereAusOberflaeche(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
    // No separators are inserted into the display form.
    Konvertierung konvertiereInOberflaeche(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    // The checks of a stored form of the state `bundeslandnummer`.
    int pruefeAktenzeichen(const std::string& wert, int bundeslandnummer, const IDefdatenSteuernummer* defdaten);

    // The state number of a stored form: 5 or 9 for a first digit 5 or 9,
    // else the first two digits; -1 (no state) when the value is empty or
    // does not start with a digit.
    static int leseBundeslandnummer(const std::string& wert);
    // The first abbreviation (in key order) with that number; "" for none.
    static std::string getBundeslandKuerzel(int bundeslandnummer);
    // The first 4 - d characters of the state number, then the d digits shown.
    static std::string bildeFinanzamtsnummer(int bundeslandnummer, const std::string& ziffern, int d);
    // "SH": positions 5 to 7 lie in 1 to 898.
    static bool pruefeSonderregelSH(const std::string& wert);
    // "NW": position 8 is "1" or "3".
    static bool pruefeSonderregelNW(const std::string& wert);
    // The check digit (the last character of the L characters of the check
    // text) by check variant 0, 1, 2 or 4; another variant throws
    // std::runtime_error "Es wird kein Prüfziffernverfahren mit der
    // Bezeichnung \"<n>\" unterstützt.".
    static bool pruefePruefziffer(const std::string& pruefText, int laenge, int variante);
    // Weighted sum mod 10 equals the check digit.
    static bool pruefeGewichteteSumme(const std::string& text, int pruefziffer, const std::vector<int>& gewichte);
    // Sum of the digit sums of the weighted digits; 10 - (sum mod 10), 0 for
    // a sum mod 10 of 0, equals the check digit.
    static bool pruefeGewichteteQuersummen(const std::string& text, int pruefziffer, const std::vector<int>& gewichte);
};

}  // namespace kalvorrules_48_0
