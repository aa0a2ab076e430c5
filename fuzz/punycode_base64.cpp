// Punycode of domain names and Base64 decoding: no input throws out of the
// conversions but the documented exceptions, the ASCII form of a domain (of
// an address: its part after the last '@') is ASCII, and a decoded text has at most three bytes per four characters.
#include "util/Base64.h"
#include "util/utf8str/Punycode.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    namespace u = mirt::util::utf8str;
    std::string ascii, unicode;
    if (u::domainToAscii(text, ascii)) {
        // The domain part (after the last '@') is ASCII; the rest is copied.
        const std::size_t at = ascii.rfind('@');
        for (std::size_t i = at == std::string::npos ? 0 : at + 1; i < ascii.size(); ++i)
            if (static_cast<unsigned char>(ascii[i]) >= 0x80) std::abort();
        (void)u::domainToUnicode(ascii, unicode);
    }
    (void)u::domainToUnicode(text, unicode);
    try {
        (void)u::labelToUnicode(text);
    } catch (const u::PunycodeException&) {
    }
    std::string decoded;
    try {
        (void)mirt::util::base64DecodeInto(text, decoded);
        if (decoded.size() > text.size() / 4 * 3) std::abort();
    } catch (const std::runtime_error& e) {
        const std::string was = e.what();
        if (was != "Invalid source, size is not a multiple of 4" && was != "Invalid parameter") std::abort();
    }
    return 0;
}
