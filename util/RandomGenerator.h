#pragma once
// A pseudo-random generator (32-bit Mersenne Twister) seeded once from an
// MD5 digest of the current time, the process id and the processor clock,
// with integers and short codes drawn from it. Two generators made within
// the same millisecond of one process share their seed.

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>

namespace mirt::util {

class RandomGenerator {
public:
    // The 34 symbols of a code: the digits 1 to 9 and the capital letters
    // without 'O'.
    static constexpr const char kCodeAlphabet[] = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";
    static constexpr std::size_t kCodeAlphabetSize = sizeof(kCodeAlphabet) - 1;
    // Attempts of generateCode before it gives up (an attempt ends each time
    // the code reaches its length).
    static constexpr int kMaxCodeAttempts = 10000;

    RandomGenerator();

    // Uniform in [min, max - 1]; std::range_error when min is not below max.
    int nextInt(int min, int max);
    // One draw divided by 2: uniform in [0, 2^31 - 1].
    unsigned next();
    // A code of `length` symbols drawn one by one. Whenever the code reaches
    // its length, every occurrence of each excluded text is removed (in the
    // set's order) and drawing goes on until nothing was removed. Raises
    // std::runtime_error when every symbol is excluded or no code was found
    // within kMaxCodeAttempts attempts.
    std::string generateCode(std::size_t length, const std::set<std::string>& exclusions);
    std::string generateCode(std::size_t length);

    // The first 8 bytes (little-endian) of an MD5 over the current local
    // millisecond value, the process id and the processor clock.
    static uint64_t computeSeed();

private:
    std::mt19937 engine_;
};

}  // namespace mirt::util
