#pragma once

// The print operation of the form's data-processing service: the page
// description from the built-in or an external template, the sixteen print
// classes registered with a new object factory, and one PDF per data block.

#include <cstddef>

#include "mirtapi/plugin2/Host.h"
#include "mirtapi/plugin2/Request.h"
#include "mirtapi/print2/PrintEngine.h"

namespace kalvorrules_48_0 {
class IKRValidator;
}

namespace mirt::ubar_q35 {

// Registers the print classes under their template names, in table order,
// each with an allocator of its class that the factory owns.
void registriereDruckklassen(mirt::print2::ObjectFactory& factory);

// Prints the request's data blocks from the template stream (`gepackt`
// bytes, `entpackt` unpacked). 0, 610001001 or the engine's code; never
// throws: an exception on the way is logged and gives 610001001, as does a
// built-in template that does not unpack.
int drucke(mirt::plugin2::iface::IHostHandle* handle, mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag,
           mirt::plugin2::iface::IVerarbeitungsOptionen* optionen, mirt::print2::IPrintEngine* engine,
           const mirt::print2::PropertyList& properties, const kalvorrules_48_0::IKRValidator* validator,
           const unsigned char* vorlage, std::size_t gepackt, std::size_t entpackt) noexcept;

}  // namespace mirt::ubar_q35
