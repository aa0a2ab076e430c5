#pragma once

// Heap allocations of a benchmark program: a program that links the object
// library mirt_bench_allokationen (bench/support/Allokationen.cpp) has its
// operator new replaced by one that counts every call.

#include <cstdint>

namespace mirt_bench {

// The allocations of the program so far.
std::uint64_t allokationen();

}  // namespace mirt_bench
