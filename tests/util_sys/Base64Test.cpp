// Base64 decoding.

#include "util/Base64.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirt::util {
namespace {

const char kSizeError[] = "Invalid source, size is not a multiple of 4";

// Passes only when f throws a std::runtime_error with exactly this text. An exception of another
// type is not caught here and leaves the helper.
void expectRuntimeError(const std::function<void()>& f, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// The decoded bytes of all three decoders, which must agree; `valid` gets
// the answer of base64DecodeInto.
std::string decodeAll(const std::string& text, bool& valid) {
    // The old content must be gone afterwards, otherwise the comparison with base64Decode fails.
    std::string into = "old";
    valid = base64DecodeInto(text, into);
    EXPECT_EQ(base64Decode(text), into);
    // Three bytes per full group, plus three so that data() is not null for an empty text; the
    // buffer decoder refuses a null target. Line breaks in the text only make the buffer larger
    // than needed.
    std::vector<unsigned char> buffer(text.size() / 4 * 3 + 3);
    const std::size_t n = base64DecodeBuffer(buffer.data(), text.data(), text.size());
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n)), into);
    return into;
}

TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
    };
    for (const auto& [encoded, decoded] : vectors) {
        bool valid = false;
        EXPECT_EQ(decodeAll(encoded, valid), decoded) << encoded;
        EXPECT_TRUE(valid) << encoded;
    }
    bool valid = false;
    // The length is passed because the expected bytes contain zeros, at which a plain literal
    // would end.
    EXPECT_EQ(decodeAll("AP8A/w==", valid), std::string("\0\xff\0\xff", 4));
    EXPECT_EQ(decodeAll("+/+/", valid), "\xfb\xff\xbf");
}

// A break is put at every position, even between two '=' and behind the last one. "QUI=" with "\n"
// has five bytes, so the multiple of four can only be judged on what remains after skipping.
TEST(Base64, LineBreaksAreSkippedAnywhere) {
    const std::pair<std::string, std::string> vectors[] = {{"QUJD", "ABC"}, {"QUI=", "AB"}, {"QQ==", "A"}};
    for (const auto& [encoded, decoded] : vectors) {
        for (std::size_t pos = 0; pos <= encoded.size(); ++pos) {
            for (const char* breakText : {"\r\n", "\n", "\r", "\r\n\r\n"}) {
                std::string text = encoded;
                text.insert(pos, breakText);
                SCOPED_TRACE(text);
                bool valid = false;
                EXPECT_EQ(decodeAll(text, valid), decoded);
                EXPECT_TRUE(valid);
            }
        }
    }
}

TEST(Base64, InputEndingInsideAGroupRaises) {
    for (const char* text : {"QUJ", "QUJDRA", "Q", "QUJDQUJDQ\r\n"}) {
        SCOPED_TRACE(text);
        const std::string s = text;
        std::string out;
        expectRuntimeError([&] { base64Decode(s); }, kSizeError);
        expectRuntimeError([&] { base64DecodeInto(s, out); }, kSizeError);
        unsigned char buffer[16];
        expectRuntimeError([&] { base64DecodeBuffer(buffer, s.data(), s.size()); }, kSizeError);
    }
    // What the complete groups gave stays appended.
    std::string out = "x";
    // "QUJD" is decoded and appended before the lone "QQ" raises the error, so a caller that
    // catches it finds partial output in the string.
    expectRuntimeError([&] { base64DecodeAppend("QUJDQQ", 6, out); }, kSizeError);
    EXPECT_EQ(out, "xABC");
    out = "x";
    expectRuntimeError([&] { base64DecodeAppend("QQ==Q", 5, out); }, kSizeError);
    EXPECT_EQ(out, "xA");
}

TEST(Base64, CharactersOutsideTheAlphabetAreDecodedButReported) {
    const std::string group = "QUJD";
    for (const char bad : {' ', '-', '\xc3', '\x80', '\t', '\0'}) {
        for (std::size_t pos = 0; pos < group.size(); ++pos) {
            std::string text = group;
            text[pos] = bad;
            SCOPED_TRACE(::testing::Message()
                         << "byte " << static_cast<int>(static_cast<unsigned char>(bad)) << " at " << pos);
            std::string out = "ab";
            EXPECT_FALSE(base64DecodeAppend(text.data(), text.size(), out));
            // A group with a bad character still yields its three bytes: 2 + 3 = 5.
            EXPECT_EQ(out.size(), 5u);
            EXPECT_EQ(out.substr(0, 2), "ab");
            EXPECT_EQ(base64Decode(text), out.substr(2));
            // The other bytes of the group keep their values.
            if (pos == 0) {
                // The third byte is made from the third and fourth characters, so a bad first one
                // cannot alter it.
                EXPECT_EQ(out[4], 'C');
            }
            if (pos == 3) {
                // Likewise the first byte needs only the first two characters.
                EXPECT_EQ(out[2], 'A');
            }
        }
    }
    // One bad group makes the whole text invalid; the others still decode.
    std::string out;
    // The groups are "QUJD", " QUJ" and "QUJD". Only the middle one is bad, and its bytes 3 to 5
    // are left unchecked.
    EXPECT_FALSE(base64DecodeInto("QUJD QUJQUJD", out));
    EXPECT_EQ(out.size(), 9u);
    EXPECT_EQ(out.substr(0, 3), "ABC");
    EXPECT_EQ(out.substr(6), "ABC");
}

TEST(Base64, PaddingShortensByCountWhereverItStands) {
    bool valid = false;
    // The groups give A, 0, 0 and A, B, C. The two '=' take two bytes off the end of the whole
    // output, not off their own group, which leaves A, 0, 0, A.
    EXPECT_EQ(decodeAll("QQ==QUJD", valid), std::string("A\0\0A", 4));
    EXPECT_TRUE(valid);
    // '=' only in the third place does not shorten the group.
    EXPECT_EQ(decodeAll("QU=D", valid).size(), 3u);
}

TEST(Base64, AppendAndInto) {
    std::string out = "keep";
    // A null source appends nothing and counts as valid whatever length is given, whereas
    // base64DecodeBuffer raises an error for it.
    EXPECT_TRUE(base64DecodeAppend(nullptr, 8, out));
    EXPECT_EQ(out, "keep");
    EXPECT_TRUE(base64DecodeAppend("QUJD", 4, out));
    EXPECT_EQ(out, "keepABC");
    // Into replaces what was there.
    EXPECT_TRUE(base64DecodeInto("QUI=", out));
    EXPECT_EQ(out, "AB");
}

TEST(Base64, DecodedSizeAndBufferArguments) {
    EXPECT_EQ(base64DecodedSize(0), 0u);
    // Computed from the length alone, so padding is not deducted and the result is an upper limit.
    EXPECT_EQ(base64DecodedSize(8), 6u);
    expectRuntimeError([] { base64DecodedSize(10); }, kSizeError);
    unsigned char buffer[8];
    expectRuntimeError([&] { base64DecodeBuffer(nullptr, "QUJD", 4); }, "Invalid parameter");
    expectRuntimeError([&] { base64DecodeBuffer(buffer, nullptr, 4); }, "Invalid parameter");
    // Null is refused even with a size of 0, so an empty source still needs a real pointer.
    expectRuntimeError([&] { base64DecodeBuffer(buffer, nullptr, 0); }, "Invalid parameter");
    // Every byte of the last group is written, the count is shortened.
    EXPECT_EQ(base64DecodeBuffer(buffer, "QQ==", 4), 1u);
    EXPECT_EQ(buffer[0], 'A');
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(buffer[2], 0);
}

}  // namespace
}  // namespace mirt::util
