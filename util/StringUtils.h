#pragma once
// Byte-level text operations: affixes, trimming, cutting at separators,
// splitting and joining, replacing, printf-style formatting, URL
// percent-encoding, byte-order marks and the reversible scrambling of short
// texts. Texts are std::string values holding UTF-8 or ASCII; positions are
// byte offsets, std::string::npos meaning none. The operations that work on
// character sets (the right trim, split, splitLast) decode UTF-8 with
// util/utf8str/Utf8Str.h.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace mirt::util {

// The trim set every caller passes: blank, tab, carriage return, line feed.
inline constexpr const char kTrimSet[] = " \t\r\n";

// ---- Affixes and search ----

// True when `text` starts (ends) with `prefix` (`suffix`); an empty affix always matches.
bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
// `text` unchanged when it already has the affix, else with it added.
std::string ensurePrefix(const std::string& text, const std::string& prefix);
std::string ensureSuffix(const std::string& text, const std::string& suffix);
// True when `part` occurs in `text` (an empty part always occurs).
bool contains(const std::string& text, const std::string& part);
// Position of the last occurrence, npos when absent (text.size() for an empty part).
std::size_t findLast(const std::string& text, const std::string& part);
// Number of bytes equal to `c`.
std::size_t countChar(const std::string& text, char c);
// True when the last of the non-overlapping occurrences of `part`, collected
// from the left, ends at the end of `text`; false when `part` is not shorter
// than `text`. An empty part: true for a non-empty text.
bool endsWithOccurrence(const std::string& text, const std::string& part);

// ---- Trimming (the set's characters removed at one or both ends) ----
// The left trim compares bytes. The right trim compares bytes as well when
// the set holds only ASCII characters; otherwise it removes whole UTF-8
// characters of the set (an undecodable byte is never one). An empty set
// removes nothing.

std::string trim(const std::string& text, const std::string& set);
std::string trimLeft(const std::string& text, const std::string& set);
std::string trimRight(const std::string& text, const std::string& set);
void trimInPlace(std::string& text, const std::string& set);
void trimLeftInPlace(std::string& text, const std::string& set);
void trimRightInPlace(std::string& text, const std::string& set);

// ---- Cutting at a separator ----

// The text before the first `sep`; the whole text when absent.
std::string beforeFirst(const std::string& text, const std::string& sep);
// The text from the first `sep` on, `sep` included; the whole text when absent.
std::string fromFirst(const std::string& text, const std::string& sep);
// The text before the last `sep`; the whole text when absent.
std::string beforeLast(const std::string& text, const std::string& sep);
// The text after the last `sep`; the whole text when absent or when `text`
// or `sep` is empty.
std::string afterLast(const std::string& text, const std::string& sep);
// `before` = text up to the first `sep`, `after` = text behind it; when
// absent, `before` = the whole text and `after` = "".
void splitAtFirst(const std::string& sep, const std::string& text, std::string& before, std::string& after);
// Returns the text before the first `sep` and leaves in `text` what follows
// once the separator's first character (only that one) is removed; when
// absent, returns the whole text and leaves "".
std::string splitFirst(std::string& text, std::string sep);
// Returns the text after the last character of the set `sepChars` and
// leaves in `text` the text before it; when there is none, returns the whole
// text and leaves "".
std::string splitLast(std::string& text, const std::string& sepChars);
// The pieces between the characters of the set `sepChars`: adjacent
// separators give empty pieces, an empty text one empty piece, an empty set
// the whole text.
std::vector<std::string> split(const std::string& text, const std::string& sepChars);

// ---- Joining ----

// "{ leer! }" for no elements, else "a", "a oder b", "a, b oder c", ...
std::string joinAlternatives(const std::vector<std::string>& list);
// Every element followed by `sep`, the last one too: "a,b," for {a, b} and ",".
std::string joinWithSeparator(const std::set<std::string>& elements, const std::string& sep);

// ---- Replacing and removing ----

// Every occurrence of `search` replaced, scanning from the left and going on
// behind each inserted replacement; an empty `search` changes nothing.
std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);
// `part` removed again and again at its first occurrence until it no longer
// occurs ("aabb" without "ab" is ""); an empty part changes nothing.
std::string removeAllSubstrings(const std::string& text, const std::string& part);

// ---- Formatting ----

// printf-style formatting (current C locale) into a text of at most
// `maxLength` bytes; a longer result is cut. A null format, an empty result
// or an encoding error give "".
std::string format(std::size_t maxLength, const char* formatText, ...) __attribute__((format(printf, 2, 3)));

// ---- URL encoding ----

// Printable ASCII bytes (0x20..0x7F) outside the reserve set
// "$&+,/:;=?@ #%" are copied; every other byte becomes '%' and two
// upper-case hex digits.
std::string urlEncode(const std::string& text);
// Copies bytes; at each '%' the next (up to) two characters are read as a
// base-16 number with std::stoi's rules, its low byte appended, and both
// characters skipped whether or not both were digits. Throws
// std::invalid_argument("invalid stoi argument") when no number begins there
// and std::out_of_range("stoi argument out of range").
std::string urlDecode(const std::string& text);

// ---- Byte-order marks ----

// True when the zero-terminated text starts with the mark of UTF-8,
// UTF-16 (either order), UTF-1, UTF-7 or UTF-EBCDIC; false for null.
bool hasByteOrderMark(const char* text);

// ---- Scrambling ----

// Reversibly turns n bytes into 2n bytes (setting names are stored this way).
std::string scramble(const std::string& text);
// The inverse of scramble; "" for an empty text or one of odd length.
std::string unscramble(const std::string& text);

}  // namespace mirt::util
