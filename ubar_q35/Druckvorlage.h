#pragma once

// The form's built-in print template as the build embeds it: one complete
// zlib stream (RFC 1950) of the UTF-8 XML text, with both sizes. The build
// tool mirt_druckvorlage_build writes it from ubar_q35/druckvorlage/.

#include <cstddef>

namespace mirt::ubar_q35 {

extern const unsigned char kDruckvorlage[];
// Bytes of the stream and of the unpacked template.
extern const std::size_t kDruckvorlageGepackt;
extern const std::size_t kDruckvorlageEntpackt;

}  // namespace mirt::ubar_q35
