// Text helpers of the rules engine. All texts are UTF-8 byte strings; every
// function works on bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

// Removes every character of `zeichen` from the right end, then from the left end.
std::string trim(const std::string& text, const std::string& zeichen);
// trim with blank, tab, line feed, vertical tab, form feed and carriage return.
std::string trim(const std::string& text);
// One trim pass each with " ", "\t", "\n" and "\r", in this order; true when
// nothing is left. Tab blank tab is therefore not blank.
bool isBlank(const std::string& text);

bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
// The first (last) byte is a blank or a tab; false for the empty text.
bool beginntMitLeerzeichen(const std::string& text);
bool endetMitLeerzeichen(const std::string& text);

std::size_t countChar(const std::string& text, char zeichen);
// The text is "null" (exactly, case-sensitive) or empty.
bool isNullOrEmpty(const std::string& text);

// Appends the pieces between the separators to `teile`, empty pieces
// included; the empty text gives one empty piece.
void split(const std::string& text, char trenner, std::vector<std::string>& teile);
std::vector<std::string> split(const std::string& text, char trenner);

std::string join(const std::vector<std::string>& teile, const std::string& trenner);
std::string join(const std::vector<std::string>& teile, char trenner);

// Every non-overlapping occurrence, left to right; inserted text is not
// searched again. An empty search text changes nothing.
std::string replaceAll(const std::string& text, const std::string& suche, const std::string& ersatz);
// Every byte that belongs to `zeichen` is replaced by `ersatz`.
std::string replaceChars(const std::string& text, const std::string& zeichen, const std::string& ersatz);
std::string replaceChar(const std::string& text, char zeichen, char ersatz);

// Without the first and the last byte; "" for texts shorter than 2.
std::string stripFirstAndLast(const std::string& text);
// ASCII letters only, as in the classic locale.
std::string toLower(const std::string& text);
// Compares after upper-casing ASCII letters, bytes as unsigned char, a
// prefix first: -1, 0 or 1.
int vergleicheOhneGrossKlein(const std::string& a, const std::string& b);
// The leading decimal integer as strtol reads it with base 10.
long toLong(const std::string& text);

}  // namespace kalvorrules_48_0
