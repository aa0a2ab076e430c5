#pragma once

// Result codes the plug-in frame answers the host with.

namespace mirt::zok2 {

// No select-list information for the request.
constexpr int kKeineAuswahllisten = 610001008;
// Internal failure: an exception reached the plug-in boundary, or the meta
// model lacks what an answer needs.
constexpr int kInternerFehler = 610001032;

}  // namespace mirt::zok2
