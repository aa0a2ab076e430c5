#pragma once

// Result codes the plug-in frame answers the host with.

namespace mirt::zok2 {

// The engine failed while it read a payload.
constexpr int kLesefehlerNutzdaten = 610001001;
// The print run failed in the plug-in.
constexpr int kDruckFehler = 610001001;
// Data not in the expected form.
constexpr int kUnerwartetesDatenformat = 610001017;
// No engine reader for the payload.
constexpr int kKeinNutzdatenLeser = 610301001;
// The delivery or a payload cannot be read.
constexpr int kXmlNichtLesbar = 610301006;
// More than one Nutzdaten element in a data block.
constexpr int kMehrereNutzdaten = 610301109;
// No DatenTeil in the delivery.
constexpr int kKeinDatenTeil = 610301252;

// No select-list information for the request.
constexpr int kKeineAuswahllisten = 610001008;
// Internal failure: an exception reached the plug-in boundary, or the meta
// model lacks what an answer needs.
constexpr int kInternerFehler = 610001032;

}  // namespace mirt::zok2
