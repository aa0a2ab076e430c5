#pragma once

// The rule controller of one validation run. Every generated rule follows
// this protocol:
//
//   1. beginRule(key, &kind, 0) first (beginRuleBleibend for a key that
//      outlives the rule's run);
//   2. it builds its field references and its iteration range; a rule over
//      repeated instances tests the caller's restriction with
//      IterationsBereich::enthaelt and returns at once, without any further
//      call, when the restriction lies outside the range;
//   3. it walks the range inside one handler for std::runtime_error; for each
//      tuple whose condition is not False it calls reportFinding;
//   4. a std::runtime_error ends the walk: reportEvaluationError at the
//      range's firstState, then return; other exceptions leave the rule.
//
// Placeholders in message texts (between dollar signs) are resolved only
// when a finding is reported.

#include "kalvorrules/runtime/RuntimeController.h"
#include "kalvorrules/runtime/ValidationResult.h"

#include <cstdint>
#include <exception>
#include <string>

namespace kalvorrules_48_0 {

class IterationState;
class RtExternalIdentifier;
class RtInternalIdentifier;
class ValidationCommand;

class MainValidatorController : public RuntimeController {
public:
    MainValidatorController(IErgebnis* ergebnis, RuntimeData* laufzeitdaten, ValidationLogger* logger,
                            const ValidierungsModus* modus, const IMetaDataValidierung* meta,
                            ValidationCommand* command);
    ~MainValidatorController() override;

    // The current rule key and the reason to the logger.
    void regelNichtAusgewertet(const std::string& grund) override;

    // Announces a rule: its key, its kind (0 error, 1 hint, other
    // information; read at the call) and whether reported instances keep
    // their own sub-area (0: they take the state's).
    void beginRule(const std::string& key, const std::int32_t* kind, std::uint8_t keepUsb);
    // The same for a key that outlives the rule's run (a rule's constant
    // texts): the controller refers to it in place of a copy.
    void beginRuleBleibend(const std::string& key, const std::int32_t* kind, std::uint8_t keepUsb);
    // One finding of the current rule at the anchor field's instance of the state.
    void reportFinding(const std::string& anker, const IterationState& zustand, const std::string& regelId,
                       const std::string& meldung);
    // "Es trat ein Fehler beim Auswerten der Datenprüfung auf: " + what(), as a finding.
    void reportEvaluationError(const std::string& anker, const IterationState& zustand, const std::string& regelId,
                               const std::exception& fehler);
    // A formal error found by a rule (uniqueness: "uniqueIndex", 84): the
    // catalogue text, reported by the command; the instance counts as faulty.
    void reportFormalError(const std::string& feldname, const IterationState& zustand, const std::string& errorKey,
                           std::uint32_t fehlernummer);
    // The named application condition at the instance; ValidatorException
    // when it is missing or throws.
    ValidationResult checkApplicationCondition(const std::string& name, const RtInternalIdentifier& identifier);
    // Before the partial checkers: the level mask from the relevant
    // instances; the runtime data's partial-run flag.
    void preparePartialRun();

    // The finding into the result sink by the rule kind, then the rule trace.
    void insertResult(const std::string& regelId, const std::string& text, const RtExternalIdentifier& instanz);
    // The message with every placeholder (odd part between "$") resolved.
    std::string completeMessage(const IterationState& zustand, const std::string& meldung);
    std::string resolvePlaceholder(const std::string& text, const IterationState& zustand);
    [[noreturn]] void throwValidatorException(const std::string& meldung) const;

    const std::string& getRegelKey() const noexcept { return *aktuellerKey; }
    std::uint32_t getRegelart() const noexcept { return regelart; }
    std::uint8_t getUsbBehalten() const noexcept { return usbBehalten; }
    ValidationCommand* getCommand() const noexcept { return command; }

private:
    // The placeholder's field value at the state for "index(...)".
    std::string indexWert(const std::string& referenz, const IterationState& zustand) const;

    // The key of beginRule's copy, or the one of beginRuleBleibend.
    std::string regelKey;
    const std::string* aktuellerKey = &regelKey;
    std::uint8_t usbBehalten = 0;
    std::uint32_t regelart = 0;
    ValidationCommand* command;
};

}  // namespace kalvorrules_48_0
