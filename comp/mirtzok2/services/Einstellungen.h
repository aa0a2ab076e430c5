#pragma once

// The host's settings as the frame reads them: the settings object of a host
// handle and the names of the settings the library knows. The names are kept
// unreadable in the library and restored on first use.

#include "mirtapi/plugin2/Factories.h"

#include <string>

namespace mirt::zok2 {

// The settings object the host's settings factory (id 1) makes for the
// handle; null when the host has no such factory or it answers null. The
// factory is looked up once per process; the object is never released.
mirt::plugin2::iface::IEinstellungen* getEinstellungen(mirt::plugin2::iface::IHostHandle* handle);

// "zok.trace": a flag, the rules engine's rule trace.
const std::string& traceEinstellung();
// "test.datum": a text, the date (YYYYMMDD) or date and time
// (YYYYMMDDHHMMSS) that replaces the clock in test cases.
const std::string& testDatumEinstellung();
// "UBAR_Q35_Druckvorlage": a text, an external print template given as its
// XML text or as the path of a file holding it.
const std::string& druckvorlageEinstellung();

}  // namespace mirt::zok2
