#pragma once

// The written-back delivery: the input's envelope with its data blocks
// replaced by the plug-in's written-back form of them.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace mirthost {

// What of the input goes around the written-back blocks.
struct Envelope {
    // The input has a Nutzdatenblock in the root's first DatenTeil.
    bool blocksFound = false;
    // The input from its start to the '<' of the first such block, and from
    // just after the end of the last one.
    std::string before, after;
    // The namespace declaration each block's start tag gets where the
    // default namespace in scope at the blocks is not theirs (the plug-in
    // writes them unprefixed and without one: a prefixed envelope, or an
    // unprefixed block that declares its own); else empty.
    std::string declaration;
};

// The envelope of `input`. The places are those a parse of the input
// reports, so that markup elsewhere (a comment, a CDATA section or a
// processing instruction that holds the element's name) never moves them.
// False with the reason when the input does not parse. Initialises the XML
// platform for its own parse.
bool envelopeOf(const std::string& input, Envelope& envelope, std::string& error);

// The places of the data blocks at /Kalvor/DatenTeil[1]/Nutzdatenblock
// (local names, any prefix), as the plug-in reads them, from the events of
// any namespace-aware SAX parse of the input: the envelope's own parse, or
// the schema validation's, so that --output needs no parse of its own.
// Offsets count bytes from the first byte the parse reads.
class Blockorte {
public:
    // A namespace declaration; it comes before the start of its element.
    void prefixMapping(const char16_t* prefix, const char16_t* uri);
    // An element starts; `tagStart` is the offset of its '<' (see
    // startTagBefore). Only the first three levels are looked at.
    void startElement(const char16_t* uri, const char16_t* localname, std::size_t tagStart);
    // The element ends; `afterTag` is the offset just after its end tag.
    void endElement(std::size_t afterTag);

    // The '<' of the start tag that ends just before `afterTag` in `input`
    // (from `base`): no '<' stands inside a tag, not even in its values.
    static std::size_t startTagBefore(const std::string& input, std::size_t base, std::size_t afterTag);

    bool found = false;
    std::size_t from = 0, to = 0;
    // The first block's namespace, and the default namespace in scope where
    // it stands (the plug-in writes the blocks unprefixed, without a
    // declaration: they take that one).
    std::u16string blockNamespace;
    std::u16string defaultAtBlock;

private:
    int depth_ = 0;
    // The default namespace in scope at the root and at the DatenTeil, when
    // one of them declares one.
    std::optional<std::u16string> rootDefault_, datenTeilDefault_;
    std::optional<std::u16string> newDefault_;
    bool inKalvor_ = false, inDatenTeil_ = false, datenTeilSeen_ = false, inBlock_ = false;
};

// The envelope of `input` from the block places a parse of it recorded,
// `base` the offset of the parse's first byte in `input`; false when the
// places do not name a block's start and end tags there (the caller then
// takes envelopeOf). The parse met no error.
bool envelopeFromPlaces(const std::string& input, std::size_t base, const Blockorte& places, Envelope& envelope);

// envelopeOf on a thread where the XML platform is already initialised.
bool envelopeOfInitialised(const std::string& input, Envelope& envelope, std::string& error);

// Writes the envelope's start, `blocks`, then its end; `blocks` alone for
// an input without blocks.
void writeDelivery(std::ostream& out, const Envelope& envelope, const std::string& blocks);

}  // namespace mirthost
