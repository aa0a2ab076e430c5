#pragma once

// The static texts of message completion and formal-error reporting.

#include <string>

namespace kalvorrules_48_0 {

// What "#LfdNr.AnlageNBez" stands for when the state's first level is 1 or 2.
extern const std::string PersonLabels[2];
// Placeholders that compute an index from the state's last one ("#2+1");
// compile through PatternCache::get.
extern const std::string LfdNrPattern;

namespace MeldungsKonstanten {
extern const std::string LEER;
// Between a field reference and the name of its lookup table.
extern const std::string TABELLEN_TRENNER;
// A placeholder ending with it stands for the field's value.
extern const std::string WERT_SUFFIX;
// A placeholder beginning with it names, up to ")", a field whose value at the state is shown.
extern const std::string INDEX_PRAEFIX;
// In catalogue texts: the value of the field concerned.
extern const std::string FELDWERT_PLATZHALTER;
}  // namespace MeldungsKonstanten

}  // namespace kalvorrules_48_0
