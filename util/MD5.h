#pragma once
// The MD5 message digest of RFC 1321.
//
// Finishing does not reset the context: a later update continues from the
// state, bit count and buffer position that finishing left behind, and a
// later digest() finishes again from there. A fresh object fed by update
// calls and finished once gives the RFC 1321 digest.

#include <cstddef>
#include <cstdint>

namespace mirt::digest {

class MD5 {
public:
    static constexpr std::size_t kDigestSize = 16;

    MD5();
    virtual ~MD5();
    MD5(const MD5&) = default;
    MD5& operator=(const MD5&) = default;

    // Feeds `length` bytes starting at `data` + `offset`.
    void update(const void* data, std::size_t offset, unsigned length);
    // Finishes and returns the 16 digest bytes held in the object.
    const unsigned char* digest();
    // update, then digest().
    const unsigned char* digest(const void* data, std::size_t offset, unsigned length);

private:
    void transform(const unsigned char block[64]);

    uint32_t count_[2];  // bits fed so far: low word, high word
    uint32_t state_[4];
    unsigned char buffer_[64];
    unsigned char digest_[kDigestSize];
};

}  // namespace mirt::digest
