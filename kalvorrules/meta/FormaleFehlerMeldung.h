// How a format reports a formal error: the message text comes from the
// error-text catalogue, the format fills in its own placeholders, and these
// functions fill in the field and add the error under the rule key
// "formalePruefung", with the error key in the place of the rule id, unless
// the check context suppresses reports. All replacement is plain text
// replacement without rescanning inserted text.
#pragma once

#include <string>

namespace kalvorrules_48_0 {

class FeldPruefKontext;
class IErgebnis;
class IIdentifier;

// Adds the error unless `unterdrueckt`; 2 for the key "testIDNummer" (the
// value is kept all the same), else 1, whether added or not.
int addFormalError(IErgebnis* ergebnis, const std::string& errorKey, const IIdentifier* identifier,
                   const std::string& text, bool unterdrueckt);
// addFormalError with the context's result sink, identifier and suppression,
// after every "<fieldName>" of the text became the field text.
int reportFormalError(const std::string& errorKey, const std::string& text, FeldPruefKontext& kontext);

// The catalogue text of a RuntimeFormalErrorEnum value ("" for 0).
std::string lookupFehlertextById(int runtimeFormalError);
// The catalogue text of a predefined-type error ("" for id 0).
std::string lookupFehlertext(const std::string& errorKey, unsigned feldTypVordefiniertFehlerId);

// The field text: the data's identification text of the context's instance.
std::string fieldKennungstext(FeldPruefKontext& kontext);
// Every "<fieldName>" replaced by the field text.
std::string replaceFieldName(const std::string& text, FeldPruefKontext& kontext);
// Every "$Feld.Wert$" replaced by the value as delivered, then every "$Feld$"
// by the field text between dollar signs.
std::string replaceFeldPlaceholders(const std::string& text, FeldPruefKontext& kontext);

}  // namespace kalvorrules_48_0
