// Constant texts and tables of the number format, the predefined field
// types and the declaration writer. Texts are constant-initialised; the
// tables are built on first use, so no static initialiser depends on the
// order in which other files are initialised.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace kalvorrules_48_0 {

// ZAHL_* (number forms), the six tax-number messages STEUERNUMMER_MELDUNG_*,
// BUNDESSTEUERNUMMER_MUSTER, STEUERNUMMER_TRENNER, MONATE_MIT_30_TAGEN.
#define KR_STATISCHER_TEXT(name, wert) inline constexpr char name[] = wert;
#include "kalvorrules/meta/StatischeTexte.def"
#undef KR_STATISCHER_TEXT

// The IANA list of top-level domains, version 2021042200: the version line,
// then one domain per line in capitals; no line feed after the last line.
extern const std::string_view TLD_LISTE;

// Replaces the content of `menge` by the lower-case domains of `liste`: the first line (the
// version line) is skipped, empty lines are skipped.
void buildTopLevelDomainSet(std::set<std::string>& menge, std::string_view liste = TLD_LISTE);

// The domains of TLD_LISTE in lower case (1,498 entries).
const std::set<std::string>& TLD_MENGE();

// Replacement texts of the declaration writer for "&", '"', "'", "<", ">".
const std::map<char, std::string>& XMLEscapeTable();

}  // namespace kalvorrules_48_0
