/*
 * Decodes Base64 text group by group through a lookup table. The table maps each byte to its
 * six-bit value, to a padding mark or to an invalid mark, and decodeGroup turns four such values
 * into three bytes. The string functions all go through base64DecodeAppend, which works as the
 * characters arrive. base64DecodeBuffer first strips the line breaks and checks the size, then
 * writes to the caller's memory.
 */
#include "util/Base64.h"

#include <array>
#include <stdexcept>

namespace mirt::util {

namespace {

constexpr unsigned char kInvalid = 255;
// One past the largest six-bit value, so it differs from every letter's value, yet its low six
// bits are zero and it decodes as zero bits.
constexpr unsigned char kPad = 64;

constexpr std::array<unsigned char, 128> makeTable() {
    std::array<unsigned char, 128> table{};
    for (auto& entry : table) {
        entry = kInvalid;
    }
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (unsigned char i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = i;
    }
    table['='] = kPad;
    return table;
}

constexpr std::array<unsigned char, 128> kTable = makeTable();

unsigned char valueOf(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 128 ? kTable[b] : kInvalid;
}

bool isSkipped(char c) { return c == '\r' || c == '\n'; }

[[noreturn]] void throwSizeError() { throw std::runtime_error("Invalid source, size is not a multiple of 4"); }

// The three bytes of one group; the result is how many of them count.
std::size_t decodeGroup(const unsigned char v[4], unsigned char out[3]) {
    // The modulo terms drop the padding mark, and the cast drops what exceeds a byte. "TWE=" has
    // the values 19, 22, 4, 64 and gives 77, 97, 0 with a count of 2, the text "Ma".
    out[0] = static_cast<unsigned char>(v[0] * 4 + (v[1] / 16 % 4));
    out[1] = static_cast<unsigned char>(v[1] * 16 + (v[2] / 4 % 16));
    out[2] = static_cast<unsigned char>((v[2] % 4) * 64 + (v[3] % 64));
    std::size_t count = 3;
    if (v[3] == kPad) {
        --count;
        if (v[2] == kPad) {
            --count;
        }
    }
    return count;
}

}  // namespace

bool base64DecodeAppend(const char* data, std::size_t length, std::string& out) {
    if (data == nullptr) {
        return true;
    }
    const std::size_t start = out.size();
    std::size_t count = 0;
    bool valid = true;
    unsigned char group[4];
    std::size_t inGroup = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (isSkipped(data[i])) {
            continue;
        }
        group[inGroup++] = valueOf(data[i]);
        if (inGroup == 4) {
            unsigned char bytes[3];
            count += decodeGroup(group, bytes);
            out.append(reinterpret_cast<const char*>(bytes), 3);
            valid =
                valid && group[0] != kInvalid && group[1] != kInvalid && group[2] != kInvalid && group[3] != kInvalid;
            inGroup = 0;
        }
    }
    // Each group appended three bytes whatever its padding, so the surplus is cut here. This comes
    // before the size error, which therefore leaves a trimmed result behind.
    out.resize(start + count);
    if (inGroup != 0) {
        throwSizeError();
    }
    return valid;
}

bool base64DecodeInto(const std::string& text, std::string& out) {
    out.clear();
    return base64DecodeAppend(text.data(), text.size(), out);
}

std::string base64Decode(const std::string& text) {
    std::string out;
    base64DecodeAppend(text.data(), text.size(), out);
    return out;
}

std::size_t base64DecodeBuffer(unsigned char* dest, const char* src, std::size_t length) {
    if (dest == nullptr || src == nullptr) {
        throw std::runtime_error("Invalid parameter");
    }
    std::string clean;
    clean.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        if (!isSkipped(src[i])) {
            clean += src[i];
        }
    }
    // Checked before the first write, so a size error leaves `dest` untouched.
    if (clean.size() % 4 != 0) {
        throwSizeError();
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const unsigned char group[4] = {valueOf(clean[i]), valueOf(clean[i + 1]), valueOf(clean[i + 2]),
                                        valueOf(clean[i + 3])};
        count += decodeGroup(group, dest + i / 4 * 3);
    }
    return count;
}

std::size_t base64DecodedSize(std::size_t length) {
    if (length % 4 != 0) {
        throwSizeError();
    }
    return (length + 3) / 4 * 3;
}

}  // namespace mirt::util
