#pragma once
// Line ends as the parser reads them, for the scans of a document's raw
// text that go beside the parser (places, values decoded from their raw
// bytes, the blanks around an element): LF, CR LF and a lone CR; in a
// document that declares XML 1.1 also NEL (U+0085), CR NEL and the line
// separator U+2028, as UTF-8 bytes. Each reads as one LF; XML 1.0 takes NEL
// and U+2028 for characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace mirt::util::xml {

// The number of bytes of the line end that begins at text[i] (0: none).
std::size_t lineEndAt(std::string_view text, std::size_t i, bool xml11);
// The number of bytes of the blank (a blank, TAB or line end) that begins
// at text[i], and of the one that ends just before text[end] (0: none).
std::size_t blankAt(std::string_view text, std::size_t i, bool xml11);
std::size_t blankBefore(std::string_view text, std::size_t end, bool xml11);

// Appends `text` with each line end read as LF. An attribute's value reads
// every TAB and line end as a blank (no document type declares it otherwise).
void appendReadText(std::string& out, std::string_view text, bool xml11, bool attribute);
// Whether appendReadText changes something of `text`.
bool changesOnReading(std::string_view text, bool xml11, bool attribute);

// The line and column (in characters, both from 1) of the byte at `offset`.
struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};
TextPlace placeInText(std::string_view text, std::size_t offset, bool xml11);

}  // namespace mirt::util::xml
