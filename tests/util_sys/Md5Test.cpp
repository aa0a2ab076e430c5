// The MD5 digest.

#include "util/MD5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt::digest {
namespace {

#include "OracleVectors.inc"

// Turns kDigestSize bytes into twice as many lower-case hex digits, high half first: 0xd4 gives 13
// and 4, hence "d4".
std::string hex(const unsigned char* digest) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < MD5::kDigestSize; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

TEST(MD5, Rfc1321TestSuite) {
    const std::pair<std::string, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) {
        MD5 md5;
        // The arguments are the data, the offset of the first byte and the number of bytes.
        md5.update(text.data(), 0, static_cast<unsigned>(text.size()));
        EXPECT_EQ(hex(md5.digest()), digest) << text;
        // The one-call form must agree with update and digest. `hex` copies the digits into a
        // string before the temporary MD5 ends with the full expression.
        EXPECT_EQ(hex(MD5().digest(text.data(), 0, static_cast<unsigned>(text.size()))), digest) << text;
    }
    // The offset selects where the bytes start.
    EXPECT_EQ(hex(MD5().digest("--abc--", 2, 3)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5, ChunkedInputGivesTheSameDigest) {
    std::vector<unsigned char> message(1000);
    for (std::size_t i = 0; i < message.size(); ++i) {
        // The pattern 3, 10, 17 and so on runs through all 256 byte values, including those above
        // 127.
        message[i] = static_cast<unsigned char>((i * 7 + 3) % 256);
    }
    // MD5 works on blocks of 64 bytes, so these sizes lie below, on and above one block and two
    // blocks.
    for (unsigned chunk = 1; chunk <= 130; ++chunk) {
        MD5 md5;
        for (std::size_t pos = 0; pos < message.size(); pos += chunk) {
            // The last piece may be shorter: with chunks of 130 bytes, seven take 910 and 90
            // remain.
            const unsigned n = static_cast<unsigned>(std::min<std::size_t>(chunk, message.size() - pos));
            md5.update(message.data(), pos, n);
        }
        EXPECT_EQ(hex(md5.digest()), kMd5Of1000Bytes) << "chunk " << chunk;
    }
}

TEST(MD5, FinishingDoesNotReset) {
    MD5 md5;
    // One object runs through all steps, and digest() is called between the updates. The expected
    // values belong to that sequence, so the order of the table matters.
    for (const ContinuedMd5Step& step : kContinuedMd5) {
        const std::string text = step.text;
        md5.update(text.data(), 0, static_cast<unsigned>(text.size()));
        EXPECT_EQ(hex(md5.digest()), step.digest) << "after " << text;
    }
}

}  // namespace
}  // namespace mirt::digest
