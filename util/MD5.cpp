/*
 * Computes MD5 over input that may arrive in pieces of any size. update counts the bits, collects
 * bytes in buffer_ and passes each full 64-byte block to transform, which folds it into state_.
 * digest pads through the same update, processes the final block with the saved bit count and
 * writes state_ out as bytes. The write position in buffer_ is not stored but derived from the bit
 * count, so the two must stay in step.
 */
#include "util/MD5.h"

#include <cstring>

namespace mirt::digest {

namespace {

// A single one bit followed by zeros; the elements not listed are zero. digest takes between 1 and
// 64 bytes of it.
constexpr unsigned char kPadding[64] = {0x80};

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr uint32_t kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                                 14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                                 4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

uint32_t rotateLeft(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

// Lowest byte first on every platform: 0x67452301 is written as 01 23 45 67.
void putWord(unsigned char* out, uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(word >> (8 * i));
    }
}

}  // namespace

MD5::MD5() : count_{0, 0}, state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, buffer_{}, digest_{} {}

MD5::~MD5() = default;

void MD5::transform(const unsigned char block[64]) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = static_cast<uint32_t>(block[4 * i]) | (static_cast<uint32_t>(block[4 * i + 1]) << 8) |
               (static_cast<uint32_t>(block[4 * i + 2]) << 16) | (static_cast<uint32_t>(block[4 * i + 3]) << 24);
    }
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The sums wrap modulo 2^32, as the algorithm requires; uint32_t makes that well defined.
        const uint32_t rotated = rotateLeft(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void MD5::update(const void* data, std::size_t offset, unsigned length) {
    if (length == 0) {
        return;
    }
    const unsigned char* input = static_cast<const unsigned char*>(data) + offset;
    // Bits to bytes, then modulo 64: after 100 bytes the count is 800 and the position 36.
    std::size_t index = (count_[0] >> 3) & 0x3F;
    const uint32_t bits = static_cast<uint32_t>(length) << 3;
    count_[0] += bits;
    // An unsigned sum smaller than one of its terms has wrapped, so a carry goes to the high word.
    if (count_[0] < bits) {
        ++count_[1];
    }
    // The shift by 3 above loses the top three bits of the length; they belong in the high word.
    count_[1] += static_cast<uint32_t>(length) >> 29;

    const std::size_t room = 64 - index;
    std::size_t i = 0;
    if (length >= room) {
        std::memcpy(buffer_ + index, input, room);
        transform(buffer_);
        // Whole blocks are read straight from the input. With 60 bytes waiting and 100 new ones, 4
        // complete the buffer, one block runs from offset 4, and the last 32 bytes are stored.
        for (i = room; i + 63 < length; i += 64) {
            transform(input + i);
        }
        index = 0;
    }
    std::memcpy(buffer_ + index, input + i, length - i);
}

const unsigned char* MD5::digest() {
    unsigned char bits[8];
    // Taken before the padding, because update adds the padding to count_ while the block must
    // hold the message's own length.
    putWord(bits, count_[0]);
    putWord(bits + 4, count_[1]);
    const std::size_t index = (count_[0] >> 3) & 0x3F;
    // Fills up to byte 56 of a block, leaving 8 for the length. Position 3 needs 53 bytes;
    // position 56 already has no room for the mark, so it takes 64 and runs into the next block.
    const unsigned padLength = static_cast<unsigned>(index < 56 ? 56 - index : 120 - index);
    update(kPadding, 0, padLength);
    // The buffer now holds 56 bytes; the saved count completes the block, but
    // neither the count nor the buffer position moves on.
    unsigned char block[64];
    std::memcpy(block, buffer_, 56);
    std::memcpy(block + 56, bits, 8);
    transform(block);
    for (int i = 0; i < 4; ++i) {
        putWord(digest_ + 4 * i, state_[i]);
    }
    return digest_;
}

const unsigned char* MD5::digest(const void* data, std::size_t offset, unsigned length) {
    update(data, offset, length);
    return digest();
}

}  // namespace mirt::digest
