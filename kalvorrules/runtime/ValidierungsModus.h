#pragma once

// The mode of one validation run, built and filled by the caller and copied
// into the command: what runs after the formal check, which rules, with which
// display settings and tax-number definition data, and at which reference
// time.

#include "kalvorrules/runtime/DisplayInfoMap.h"

#include <boost/date_time/posix_time/ptime.hpp>

#include <cstdint>

namespace kalvorrules_48_0 {

class IDefdatenSteuernummer;

class ValidierungsModus {
public:
    // Mode 2, rule kind 3, no tax-number data, no display settings, the
    // current UTC time of the engine's clock source (GermanClock::utcNow).
    ValidierungsModus();
    ValidierungsModus(const ValidierungsModus&) = default;
    ValidierungsModus& operator=(const ValidierungsModus&) = default;
    virtual ~ValidierungsModus();

    // Handed to the format conversions; not owned, may be null.
    const IDefdatenSteuernummer* defdatenSteuernummer = nullptr;
    // The caller's display settings; the command builds its display
    // information from them.
    DisplayInfoMap darstellungsEinstellungen;
    // 0 formal check only; 1 rules only when the formal check left no error
    // beyond the tolerated ones; any other value rules always.
    std::uint32_t modus = 2;
    // 0 error rules, 1 hint rules, 2 information rules, 3 all.
    std::uint32_t regelart = 3;
    // The reference time of the run.
    boost::posix_time::ptime zeitpunkt;
};

}  // namespace kalvorrules_48_0
