/*
 * Keeps the members of the exception classes out of line, so that on ABIs with a key function
 * their vtables and type information are emitted in this translation unit alone.
 */
#include "kalvorrules/runtime/Exceptions.h"

#include <utility>

namespace kalvorrules_48_0 {

KalvorRulesException::KalvorRulesException(std::string anwendung_, std::string appVersion_, std::string datenart_,
                                           const std::string& message)
    : std::runtime_error(message),
      anwendung(std::move(anwendung_)),
      appVersion(std::move(appVersion_)),
      datenart(std::move(datenart_)) {}

KalvorRulesException::~KalvorRulesException() = default;

// Gives the message alone; a caller that wants application, version or data kind must read the
// getters.
std::string KalvorRulesException::toString() const { return what(); }

XMLException::~XMLException() = default;
ValidatorException::~ValidatorException() = default;
DivisionByZero::~DivisionByZero() = default;
FormalUngueltigException::~FormalUngueltigException() = default;
UngueltigeDarstellungsInformationException::~UngueltigeDarstellungsInformationException() = default;

// The entity is held as a bare pointer and not owned: a handler may follow it only while the
// entity still exists.
SchluesselNichtDefiniertException::SchluesselNichtDefiniertException(const std::string& message,
                                                                     std::string schluessel_,
                                                                     const IMetaEntity* entity_)
    : std::runtime_error(message), schluessel(std::move(schluessel_)), entity(entity_) {}

SchluesselNichtDefiniertException::~SchluesselNichtDefiniertException() = default;

}  // namespace kalvorrules_48_0
