#pragma once

#include "kalvorrules/runtime/RationalNumber.h"

#include <optional>
#include <string>
#include <utility>

namespace kalvorrules_48_0 {

class DarstellungsInformation;
class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class IIdentifier;
class ValidationLogger;

// One field value with what its format check needs: the instance, the result
// sink, whether error reports are suppressed (error rules not requested), the
// display information, the tax-number definition data (may be null), the
// logger and the data. Nothing is owned; a context lives for one check.
class FeldPruefKontext {
public:
    FeldPruefKontext(std::string wert, const IIdentifier* identifier, IErgebnis* ergebnis, bool fehlerUnterdrueckt,
                     DarstellungsInformation* darstellungsInformation,
                     const IDefdatenSteuernummer* defdatenSteuernummer, ValidationLogger* logger, IDaten* daten)
        : wert_(std::move(wert)),
          identifier_(identifier),
          ergebnis_(ergebnis),
          fehlerUnterdrueckt_(fehlerUnterdrueckt),
          darstellungsInformation_(darstellungsInformation),
          defdatenSteuernummer_(defdatenSteuernummer),
          logger_(logger),
          daten_(daten) {}

    const std::string& getWert() const { return wert_; }
    const IIdentifier* getIdentifier() const { return identifier_; }
    IErgebnis* getErgebnis() const { return ergebnis_; }
    bool isFehlerUnterdrueckt() const { return fehlerUnterdrueckt_; }
    DarstellungsInformation* getDarstellungsInformation() const { return darstellungsInformation_; }
    const IDefdatenSteuernummer* getDefdatenSteuernummer() const { return defdatenSteuernummer_; }
    ValidationLogger* getLogger() const { return logger_; }
    IDaten* getDaten() const { return daten_; }
    // Where a number format leaves the number of the value as it is stored
    // (its text converted for storing), for the caller that stores it; none
    // by default.
    void setZahlAblage(std::optional<RationalNumber>* ablage) { zahlAblage_ = ablage; }
    void legeZahlAb(const RationalNumber& zahl) const {
        if (zahlAblage_ != nullptr) {
            *zahlAblage_ = zahl;
        }
    }

private:
    std::string wert_;
    const IIdentifier* identifier_;
    IErgebnis* ergebnis_;
    bool fehlerUnterdrueckt_;
    DarstellungsInformation* darstellungsInformation_;
    const IDefdatenSteuernummer* defdatenSteuernummer_;
    ValidationLogger* logger_;
    IDaten* daten_;
    std::optional<RationalNumber>* zahlAblage_ = nullptr;
};

}  // namespace kalvorrules_48_0
