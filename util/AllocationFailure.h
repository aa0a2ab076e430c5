#pragma once

// Memory a library did not get (zlib and PCRE2 take theirs with malloc):
// such a failure ends as a failed operator new ends, through the new
// handler (the host's may note that the run ran out of memory), then
// std::bad_alloc.

#include <new>

namespace mirt::util {

[[noreturn]] inline void allocationFailed() {
    if (const std::new_handler handler = std::get_new_handler()) handler();
    throw std::bad_alloc();
}

}  // namespace mirt::util
