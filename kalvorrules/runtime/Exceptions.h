#pragma once
// Exceptions of the rules engine. All derive from std::runtime_error, so a
// rule that catches std::runtime_error around its condition turns any of
// them into an evaluation finding.

#include <stdexcept>
#include <string>

namespace kalvorrules_48_0 {

class IMetaEntity;

// Base of the exceptions that carry the application, its version and the
// data kind of the form besides the message.
class KalvorRulesException : public std::runtime_error {
public:
    KalvorRulesException(std::string anwendung, std::string appVersion, std::string datenart,
                         const std::string& message);
    KalvorRulesException(const KalvorRulesException&) = default;
    KalvorRulesException& operator=(const KalvorRulesException&) = default;
    ~KalvorRulesException() override;

    virtual std::string toString() const;

    const std::string& getAnwendung() const { return anwendung; }
    const std::string& getAppVersion() const { return appVersion; }
    const std::string& getDatenart() const { return datenart; }

private:
    std::string anwendung;
    std::string appVersion;
    std::string datenart;
};

// A declaration payload that could not be parsed; the three texts are empty.
class XMLException : public KalvorRulesException {
public:
    using KalvorRulesException::KalvorRulesException;
    XMLException(const XMLException&) = default;
    ~XMLException() override;
};

// A rule could not be evaluated because of the validator's setup (for
// example a missing application condition).
class ValidatorException : public KalvorRulesException {
public:
    using KalvorRulesException::KalvorRulesException;
    ValidatorException(const ValidatorException&) = default;
    ~ValidatorException() override;
};

// The integer part of an invalid rational number was asked for.
class DivisionByZero : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ~DivisionByZero() override;
};

// A value that is formally invalid for the display settings was converted.
class FormalUngueltigException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ~FormalUngueltigException() override;
};

// A display setting is invalid.
class UngueltigeDarstellungsInformationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ~UngueltigeDarstellungsInformationException() override;
};

// A meta entity was asked for a property key it does not have.
class SchluesselNichtDefiniertException : public std::runtime_error {
public:
    SchluesselNichtDefiniertException(const std::string& message, std::string schluessel, const IMetaEntity* entity);
    ~SchluesselNichtDefiniertException() override;

    const std::string& getSchluessel() const { return schluessel; }
    const IMetaEntity* getEntity() const { return entity; }

private:
    std::string schluessel;
    const IMetaEntity* entity;
};

}  // namespace kalvorrules_48_0
