#pragma once

// The single way of the plug-in frame to the host's logger.

#include "mirtapi/plugin2/Factories.h"

#include <cstdint>

namespace mirt::zok2 {

// The host logger. The host's logger factory (id 8) is looked up once per
// process and called anew on every call. Without that factory, or when it
// answers null, a process-wide logger that discards every line is returned;
// the result is never null.
mirt::plugin2::iface::IHostLogger* getLogger();

// Logs "{{ Einstieg >>" + name + "<<" at construction and
// "}} Ausstieg >>" + name + "<<" at destruction, both at the given level,
// also when an exception leaves the scope. `name` is not copied: pass a
// literal.
class TraceEinstieg {
public:
    TraceEinstieg(std::uint32_t level, const char* name);
    // Swallows whatever the logger throws.
    ~TraceEinstieg() noexcept;
    TraceEinstieg(const TraceEinstieg&) = delete;
    TraceEinstieg& operator=(const TraceEinstieg&) = delete;

private:
    mirt::plugin2::iface::IHostLogger* logger_;
    std::uint32_t level_;
    const char* name_;
};

}  // namespace mirt::zok2
