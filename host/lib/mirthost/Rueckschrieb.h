#pragma once

// The written-back delivery: the input's envelope with its data blocks
// replaced by the plug-in's written-back form of them.

#include <string>

namespace mirthost {

// The input from its start to the '<' of the first Nutzdatenblock of the
// root's first DatenTeil, then `blocks`, then the input from just after the
// end of the last Nutzdatenblock there. The places are those a parse of the
// input reports, so that markup elsewhere (a comment, a CDATA section or a
// processing instruction that holds the element's name) never moves them.
// An input without such a block gives `blocks` alone. False with the
// reason when the input does not parse. Initialises the XML platform for
// its own parse.
bool wholeDelivery(const std::string& input, const std::string& blocks, std::string& out, std::string& error);

}  // namespace mirthost
