// The predefined field type "Steuernummer": the 13-digit federal form of a
// tax number, checked against the host's definition data of its state, and
// its conversions from and to the state's display form ("<display>@<key>").
#pragma once

#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/runtime/IDefdatenSteuernummer.h"
#include "kalvorrules/verifier/IFeldtypVordefiniert.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace kalvorrules_48_0 {

class SteuernummerVerifier : public IFeldtypVordefiniert {
public:
    static SteuernummerVerifier& getInstance();

    // 0 valid; 1001 shape, 1002 tax office or not 13 digits, 1003 district
    // 0, 1004 a negative pattern matches, 1005 check digit or method. Without
    // definition data only the shape is tested.
    int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
    // "<display form>@<two-digit state key>" to the federal form; on failure
    // the input and the tax-number message. Throws std::runtime_error
    // without definition data.
    Konvertierung konvertiereAusOberflaeche(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;
    // A valid federal form to "<display form>@<key>"; an invalid one gives
    // the input and "Konvertiere nur gültige Steuernummmern.". Throws
    // std::runtime_error without definition data, std::out_of_range when the
    // state's lengths do not fit the value.
    Konvertierung konvertiereInOberflaeche(const std::string& wert, const IDefdatenSteuernummer* defdaten) override;

    // The core check: groups 1 and 2 of `finanzamtMuster`, joined, are the
    // tax office. A negative pattern that does not compile throws
    // std::runtime_error "Das Negativmuster \"<text>\" hat eine ungueltige
    // Syntax."; host lists that do not fit the method give 1005.
    int pruefeBundessteuernummer(const std::string& wert, const IDefdatenSteuernummer* defdaten,
                                 const Pattern& finanzamtMuster, bool finanzamtGueltig);

    // The compiled display pattern of a state's format, from the cache; a
    // text that does not compile throws and is not cached.
    const Pattern& getOberflaechenMuster(const IFormatierung& format);
    // The message of a code 1001 to 1005; "" for any other code.
    static std::string getFehlertext(int code);

    // Number of display patterns in the cache.
    std::size_t anzahlOberflaechenMuster() const;

private:
    // pruefeBundessteuernummer from the tax office on, the shape matched.
    int pruefeKern(const std::string& wert, const IDefdatenSteuernummer& defdaten, int finanzamt,
                   bool finanzamtGueltig);
    const Pattern& negativmuster(const std::string& text);

    mutable std::mutex mutex_;
    std::map<std::string, Pattern> oberflaechenMuster_;
    std::map<std::string, Pattern> negativmuster_;
};

}  // namespace kalvorrules_48_0
