#pragma once

// The verifier of one predefined field type ("IBAN", "Steuernummer", ...):
// checks a value of the type and converts it between the display form
// ("Oberflaeche") and the stored form. Each verifier class has one
// process-wide instance from its getInstance.

#include <string>
#include <utility>

namespace kalvorrules_48_0 {

class IDefdatenSteuernummer;

class IFeldtypVordefiniert {
public:
    // The converted value and an error text; an empty text is success. On
    // failure the input comes back unchanged with a German message.
    using Konvertierung = std::pair<std::string, std::string>;

    virtual ~IFeldtypVordefiniert() = default;
    // 0 for a valid value, otherwise one of the type's ids of
    // IFeldtypVordefiniertFehlerIds. The definition data may be null.
    virtual int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) = 0;
    // Display form to stored form.
    virtual Konvertierung konvertiereAusOberflaeche(const std::string& wert, const IDefdatenSteuernummer* defdaten) = 0;
    // Stored form to display form.
    virtual Konvertierung konvertiereInOberflaeche(const std::string& wert, const IDefdatenSteuernummer* defdaten) = 0;
};

// The base of the verifiers whose display form is the stored form: both
// conversions return (value, "").
class FeldtypOhneKonvertierung : public IFeldtypVordefiniert {
public:
    Konvertierung konvertiereAusOberflaeche(const std::string& wert, const IDefdatenSteuernummer*) override {
        return {wert, std::string()};
    }
    Konvertierung konvertiereInOberflaeche(const std::string& wert, const IDefdatenSteuernummer*) override {
        return {wert, std::string()};
    }
};

}  // namespace kalvorrules_48_0
