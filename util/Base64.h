#pragma once
// Base64 decoding (RFC 4648 alphabet).
//
// The input is read in groups of four characters; carriage returns and line
// feeds are skipped wherever they stand, every other character takes part.
// '=' adds zero bits; each group shortens the result by one byte when its
// fourth character is '=' and by one more when its third is '=' as well,
// wherever the group stands. A character outside the alphabet (bytes from
// 128 on included) is decoded as the value 255; only base64DecodeAppend and
// base64DecodeInto report it, by answering false.
//
// Errors are std::runtime_error: "Invalid parameter" and "Invalid source,
// size is not a multiple of 4" (the input ends inside a group).

#include <cstddef>
#include <string>

namespace mirt::util {

// The decoded bytes; characters outside the alphabet are not reported.
std::string base64Decode(const std::string& text);
// `out` is replaced by the decoded bytes; false when a group held a
// character outside the alphabet.
bool base64DecodeInto(const std::string& text, std::string& out);
// Appends the decoded bytes to `out` (those of every group, valid or not);
// false when a group held a character outside the alphabet. A null `data`
// appends nothing and answers true. When the input ends inside a group, the
// bytes of the groups before stay appended and the size error is raised.
bool base64DecodeAppend(const char* data, std::size_t length, std::string& out);
// Decodes into `dest`, which must hold base64DecodedSize(length) bytes, and
// returns the number of bytes decoded; all three bytes of every group are
// written. Null `dest` or `src` raise "Invalid parameter".
std::size_t base64DecodeBuffer(unsigned char* dest, const char* src, std::size_t length);
// length / 4 * 3 for a multiple of 4; the size error otherwise.
std::size_t base64DecodedSize(std::size_t length);

}  // namespace mirt::util
