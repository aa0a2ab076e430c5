#pragma once
// Internationalised domain names between UTF-8 and their ASCII form with
// Punycode labels (RFC 3492), marked by the prefix "xn--". An e-mail address
// is converted in its domain part only.
//
// Code points are read with nextCodePoint (an undecodable byte is U+FFFF)
// and written as UTF-8 of one to four bytes. Punycode itself works on 32-bit
// unsigned arithmetic with the parameters of RFC 3492; digits are written in
// lower case and read in either case.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirt::util::utf8str {

// The prefix of a Punycode label.
inline constexpr char kPunycodePrefix[] = "xn--";

// "Punycode decoding: Non-basic code points in source string",
// "Punycode decoding: Invalid source string", "Punycode decoding: Overflow",
// "Punycode encoding: Overflow".
class PunycodeException : public std::runtime_error {
public:
    explicit PunycodeException(const std::string& message) : std::runtime_error(message) {}
};

// `out` = mapDomain(in, labelToUnicode) and true when that is valid UTF-8;
// otherwise, or when a label cannot be decoded, `out` = `in` and false.
bool domainToUnicode(const std::string& in, std::string& out);
// `out` = mapDomain(in, labelToAscii) and true; for input that is not valid
// UTF-8 or a label that cannot be encoded, `out` is emptied and false.
bool domainToAscii(const std::string& in, std::string& out);

// A label beginning with exactly "xn--" (lower case) has the rest decoded;
// any other comes back unchanged.
std::string labelToUnicode(const std::string& label);
// A label with a code point of 128 or more is lower-cased (toLower), encoded
// and prefixed; any other comes back unchanged, its case included.
std::string labelToAscii(const std::string& label);

using LabelFunction = std::string (*)(const std::string&);
// Everything up to and including the last '@' is copied; the rest is split
// at every '.' and each label (empty ones included) converted by `f`.
std::string mapDomain(const std::string& text, LabelFunction f);

// RFC 3492 decoding: the basic code points before the last '-' (each below
// 128), the digits after it (from the start when there is none). A result
// that is a surrogate or above U+10FFFF is an invalid source.
std::string punycodeDecode(const std::string& encoded);
// RFC 3492 encoding of the code points of a UTF-8 text.
std::string punycodeEncode(const std::string& utf8);

// Whether any code point read is 128 or more (U+FFFF of a bad byte counts).
bool hasNonBasic(const std::string& utf8);
// The code points of the text, in order.
std::vector<uint32_t> toCodePoints(const std::string& utf8);

}  // namespace mirt::util::utf8str
