// The read-only tables of the unit-value file numbers ("Einheitswert-
// Aktenzeichen") of the 16 federal states, with their lookups.
//
// Texts are constant-initialised; every table is built on first use (thread
// safe) from the generated rows of EWAzTabellen.def, so nothing depends on
// the order in which files are initialised. The tables never change
// afterwards.
#pragma once

#include "kalvorrules/meta/Pattern.h"

#include <map>
#include <set>
#include <string>

namespace kalvorrules_48_0 {

// AKTENZEICHEN_MELDUNG (error text of the conversions),
// AKTENZEICHEN_TRENNZEICHEN (the separator characters " /.-" removed from a
// display form), AKTENZEICHEN_TRENNER ("@" before the state abbreviation),
// AKTENZEICHEN_MUSTER (the stored form), and the three regular-expression
// pieces of the pseudo-regex notation PSEUDOREGEX_ZIFFER ("Z"),
// PSEUDOREGEX_BUCHSTABE ("B") and PSEUDOREGEX_TRENNER ("-").
#define KR_EWAZ_TEXT(name, wert) inline constexpr char name[] = wert;
#include "kalvorrules/verifier/EWAzTexte.def"
#undef KR_EWAZ_TEXT

// The two abbreviations with special rules of their own.
inline constexpr char KUERZEL_NW[] = "NW";
inline constexpr char KUERZEL_SH[] = "SH";

// Abbreviation -> state number (16 entries).
const std::map<std::string, int>& LAENDERKENNZAHLEN();
// State number -> the state's compiled display pattern; states with the
// same format share one pattern.
const std::map<int, const Pattern*>& AKTENZEICHEN_FORMATE();
// Two-digit key -> the tax offices that issue unit-value file numbers
// (19 keys).
const std::map<int, std::set<int>>& FINANZAMTSNUMMERN();
// State number -> tax-office digits shown in the display form, digit at
// position 4 of the stored form, stored length minus one, check variant.
const std::map<int, int>& AKTENZEICHEN_FINANZAMTSZIFFERN();
const std::map<int, int>& AKTENZEICHEN_KENNZIFFERN();
const std::map<int, int>& AKTENZEICHEN_LAENGEN();
const std::map<int, int>& AKTENZEICHEN_PRUEFVARIANTEN();

// Translates the pseudo-regex notation ("Z" a digit, "B" a capital letter,
// "-" at most one of blank, "/", "." and "-"; digits, "@" and "|" stand for
// themselves) and compiles it as a whole-text pattern. Any other character
// throws std::domain_error "Unhandled character in pseudo-regex
// encountered: '<c>'".
Pattern convertPseudoRegex(const std::string& pseudoRegex);
// Inserts the numbers von to bis (both included).
void fuegeBereichEin(std::set<int>& menge, int von, int bis);
// The tax-office set of one two-digit key; an unknown key throws
// std::invalid_argument "Die übergebene Bundeslandnummer \"<key>\" ist
// nicht gültig".
std::set<int> buildBundeslandTable(int schluessel);

// The tax offices of a two-digit key; a shared empty set for a key not in
// the table.
const std::set<int>& getEWAzFinanzaemter(int schluessel);
// The per-state lookups; a state number not in the table throws
// std::out_of_range "invalid map<K, T> key".
int getEWAzFinanzamtsziffern(int bundeslandnummer);
int getEWAzKennziffer(int bundeslandnummer);
int getEWAzLaenge(int bundeslandnummer);
int getEWAzPruefvariante(int bundeslandnummer);
const Pattern& getEWAzMuster(int bundeslandnummer);

}  // namespace kalvorrules_48_0
