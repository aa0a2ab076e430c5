#include "util/RandomGenerator.h"

#include <unistd.h>

#include <ctime>
#include <stdexcept>

#include "util/MD5.h"
#include "util/MirtDate.h"
#include "util/StringUtils.h"

namespace mirt::util {

namespace {

// The low `n` bytes of `value`, little-endian.
template <std::size_t n>
void digestLittleEndian(digest::MD5& md5, uint64_t value) {
    unsigned char bytes[n];
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    md5.digest(bytes, 0, n);
}

}  // namespace

RandomGenerator::RandomGenerator() : engine_(static_cast<uint32_t>(computeSeed())) {}

uint64_t RandomGenerator::computeSeed() {
    digest::MD5 md5;
    digestLittleEndian<8>(md5, static_cast<uint64_t>(MirtDate().toMilliseconds()));
    digestLittleEndian<4>(md5, static_cast<uint64_t>(::getpid()));
    digestLittleEndian<4>(md5, static_cast<uint64_t>(std::clock()));
    const unsigned char* d = md5.digest();
    uint64_t seed = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        seed |= static_cast<uint64_t>(d[i]) << (8 * i);
    }
    return seed;
}

int RandomGenerator::nextInt(int min, int max) {
    if (min >= max) {
        throw std::range_error("Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
    }
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

unsigned RandomGenerator::next() { return static_cast<unsigned>(engine_() >> 1); }

std::string RandomGenerator::generateCode(std::size_t length) { return generateCode(length, {}); }

std::string RandomGenerator::generateCode(std::size_t length, const std::set<std::string>& exclusions) {
    if (length == 0) {
        return std::string();
    }
    static const char kNoCode[] = "Es konnte kein Code ohne ausgeschlossene Texte erzeugt werden";
    std::size_t excludedSymbols = 0;
    for (std::size_t i = 0; i < kCodeAlphabetSize; ++i) {
        excludedSymbols += exclusions.count(std::string(1, kCodeAlphabet[i]));
    }
    if (excludedSymbols == kCodeAlphabetSize) {
        throw std::runtime_error(kNoCode);
    }
    std::uniform_int_distribution<std::size_t> symbol(0, kCodeAlphabetSize - 1);
    std::string code;
    code.reserve(length);
    for (int attempt = 0; attempt < kMaxCodeAttempts; ++attempt) {
        while (code.size() < length) {
            code += kCodeAlphabet[symbol(engine_)];
        }
        for (const std::string& excluded : exclusions) {
            if (!excluded.empty() && code.find(excluded) != std::string::npos) {
                code = removeAllSubstrings(code, excluded);
            }
        }
        if (code.size() == length) {
            return code;
        }
    }
    throw std::runtime_error(kNoCode);
}

}  // namespace mirt::util
