#pragma once
// UTF-8 text by characters: decoding and writing code points, counting,
// cutting, padding, searching by character sets, filtering, case mapping and
// the checks against the built-in character table (CharacterTable.h).
//
// Texts are std::string values holding UTF-8. A character is a sequence of
// one to four bytes as RFC 3629 defines it; a byte that does not start such
// a sequence (a stray continuation byte, a cut or overlong sequence, a
// surrogate, a value above U+10FFFF) is undecodable and counts as one
// character of one byte where the text is walked. Positions are byte
// offsets; `npos` is the largest size_t. No function here throws for bad
// input; only allocation failures raise.

#include <cstddef>
#include <iosfwd>
#include <string>

namespace mirt::util::utf8str {

inline constexpr std::size_t npos = std::string::npos;

// "No valid character": the answer for an undecodable byte or the end of the text.
inline constexpr char32_t kInvalidCodePoint = 0xFFFF;

// ---- Decoding and writing ----

// Decodes the character at byte position `pos` and moves `pos` past it. An
// undecodable byte gives kInvalidCodePoint and moves `pos` by one byte. At or
// beyond the end: kInvalidCodePoint, and `pos` becomes npos.
char32_t nextCodePoint(std::size_t& pos, const std::string& text);

// Writes the code point as UTF-8 (one to four bytes). A surrogate or a value
// above U+10FFFF is written as U+FFFF.
void writeCodePoint(std::ostream& out, char32_t codePoint);
// The same, appended to a string.
void appendCodePoint(std::string& out, char32_t codePoint);
// The UTF-8 bytes of one code point.
std::string encodeCodePoint(char32_t codePoint);

// The position after the character starting at `pos` (one byte for an
// undecodable byte); npos when `pos` is at or beyond the end.
std::size_t nextCharPos(std::size_t pos, const std::string& text);

// The start of the character that ends just before `pos` (npos, or any
// position at or beyond the end, means the end of the text); one byte back
// when no decodable character ends there. npos for position 0 or an empty text.
std::size_t prevCharPos(std::size_t pos, const std::string& text);

// Number of characters; the byte length when anything is undecodable.
std::size_t length(const std::string& text);

// True when the whole text decodes; an empty text is valid.
bool isValidUtf8(const std::string& text);
// The same; `errorPos` receives the first undecodable byte position, npos when valid.
bool isValidUtf8(const std::string& text, std::size_t& errorPos);

// ---- Cutting by characters ----
// The results are rebuilt from decoded characters, so an undecodable byte
// comes out as U+FFFF (EF BF BF).

// The first n characters (the whole text when it has fewer).
std::string left(const std::string& text, std::size_t n);
// The last n characters (the whole text when it has n or fewer).
std::string right(const std::string& text, std::size_t n);
// Everything after the first n characters.
std::string dropLeft(const std::string& text, std::size_t n);
// Everything before the last n characters (empty when it has n or fewer).
std::string dropRight(const std::string& text, std::size_t n);
// Returns left(text, n) and leaves dropLeft(text, n) in `text`; when the two
// are equal, `text` is cleared instead.
std::string takeLeft(std::string& text, std::size_t n);
// Returns right(text, n) and leaves dropRight(text, n) in `text`; when the
// two are equal, `text` is cleared instead.
std::string takeRight(std::string& text, std::size_t n);

// Puts `fill` before (padLeft) or after (padRight) the text as often as its
// length() falls short of `width`; a text at least as long comes back unchanged.
std::string padLeft(const std::string& text, std::size_t width, char32_t fill);
std::string padRight(const std::string& text, std::size_t width, char32_t fill);

// ---- Searching by character sets ----
// The set is a UTF-8 text whose characters are the members; `start` is a
// byte position. An undecodable byte of the text is never a member.

// First character at or after `start` in the set; npos when there is none,
// the set is empty or the set is not valid UTF-8.
std::size_t findFirstOf(const std::string& text, const std::string& set, std::size_t start = 0);
// First character at or after `start` not in the set; npos when every one is
// in the set or `start` is at the end; 0 for an empty set; npos for an
// invalid set.
std::size_t findFirstNotOf(const std::string& text, const std::string& set, std::size_t start = 0);
// Last character at or after `start` in the set; npos when there is none or
// `start` is at the end; 0 for an empty set; npos for an invalid set.
std::size_t findLastOf(const std::string& text, const std::string& set, std::size_t start = 0);
// Last character at or after `start` not in the set; npos when there is
// none; for an empty set the start of the text's last character; npos for an
// invalid set and as soon as a character of the text cannot be decoded.
std::size_t findLastNotOf(const std::string& text, const std::string& set, std::size_t start = 0);
// Byte position of the first occurrence of `part` lying within the first n
// characters; 0 for an empty part; npos for an empty text, n = 0 or no occurrence.
std::size_t findInLeft(const std::string& text, const std::string& part, std::size_t n);

// Removes every character of the set from `text` and returns it.
std::string& removeChars(std::string& text, const std::string& set);
// A copy of `text` without the characters of the set.
std::string removeCharsCopy(const std::string& text, const std::string& set);
// A copy of `text` without any occurrence of the one character.
std::string removeAll(const std::string& text, char32_t codePoint);

// ---- Character classes and filters ----

bool isAsciiDigit(char32_t c);   // '0'..'9'
bool isAsciiLetter(char32_t c);  // 'A'..'Z', 'a'..'z'
bool isAsciiAlnum(char32_t c);   // either
// Only ASCII letters and digits remain; everything else, undecodable bytes
// included, is dropped.
std::string keepAsciiAlnum(const std::string& text);
// The same, also keeping Ä Ö Ü ä ö ü ß.
std::string keepGermanAlnum(const std::string& text);
// Only '0'..'9' remain.
std::string keepDigits(const std::string& text);

// ---- Case mapping (by the character table) ----

// Upper-case letters of the table become their partners; everything else,
// undecodable bytes included, is copied unchanged.
std::string toLower(const std::string& text);
// Lower-case letters of the table become their partners; U+01F0 becomes 'J'
// followed by U+030C; everything else is copied unchanged.
std::string toUpper(const std::string& text);
// Compares toLower(a) with toLower(b) byte by byte: negative, 0 or positive.
int compareIgnoreCase(const std::string& a, const std::string& b);

// ---- Checks against the character table ----

// True when every character is permitted. Default mode: every character has
// an entry, except that U+0302 may follow D, L, M, N, d, l, m or n and U+030C
// may follow J (the last base character counts, not an earlier mark).
// Latin-9 mode: every character is at most U+20AC and carries the Latin-9
// flag. An empty text is permitted.
bool isPermittedCharacters(const std::string& text, bool latin9Only = false);
// The same; `errorPos` receives the start of the first refused character,
// npos when all are permitted.
bool isPermittedCharacters(const std::string& text, bool latin9Only, std::size_t& errorPos);

// The position just after the first character that is not a Latin-9
// character (tab, line feed and carriage return pass when `allowControls`);
// npos when all pass or the text is empty.
std::size_t findFirstNonLatin9(const std::string& text, bool allowControls);

}  // namespace mirt::util::utf8str
