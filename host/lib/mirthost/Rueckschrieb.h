#pragma once

// The written-back delivery: the input's envelope with its data blocks
// replaced by the plug-in's written-back form of them.

#include <ostream>
#include <string>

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

// Writes the envelope's start, `blocks`, then its end; `blocks` alone for
// an input without blocks.
void writeDelivery(std::ostream& out, const Envelope& envelope, const std::string& blocks);

}  // namespace mirthost
