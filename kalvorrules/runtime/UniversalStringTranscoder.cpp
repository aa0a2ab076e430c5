#include "kalvorrules/runtime/UniversalStringTranscoder.h"

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include <algorithm>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {
constexpr XMLSize_t kBlockGroesse = 4096;
// Texts up to this many units, most values and names, are written straight
// into the target's room; longer ones are scanned first.
constexpr std::size_t kAsciiAufEinmal = 256;
}  // namespace

UniversalStringTranscoder::UniversalStringTranscoder() {
    using xercesc::XMLPlatformUtils;
    if (XMLPlatformUtils::fgTransService == nullptr) {
        throw std::runtime_error("Could not create UTF-8-std::string transcoder.");
    }
    xercesc::XMLTransService::Codes ergebnis = xercesc::XMLTransService::Ok;
    try {
        transcoder.reset(XMLPlatformUtils::fgTransService->makeNewTranscoderFor("UTF-8", ergebnis, kBlockGroesse,
                                                                                XMLPlatformUtils::fgMemoryManager));
    } catch (const xercesc::OutOfMemoryException&) {
        throw std::runtime_error("Could not create transcoder: Out of memory");
    }
    if (!transcoder || ergebnis != xercesc::XMLTransService::Ok) {
        throw std::runtime_error("Could not create UTF-8-std::string transcoder.");
    }
}

UniversalStringTranscoder::~UniversalStringTranscoder() = default;

std::string UniversalStringTranscoder::toUtf8(const XMLCh* text) const {
    std::string ergebnis;
    if (text != nullptr) {
        appendUtf8(text, xercesc::XMLString::stringLen(text), ergebnis);
    }
    return ergebnis;
}

void UniversalStringTranscoder::appendUtf8(const XMLCh* text, std::size_t anzahl, std::string& ziel) const {
    if (anzahl == 0) {
        return;
    }
    // Element names and most texts are ASCII: one byte per unit, as the
    // transcoder would write them, written in one pass over the units; the
    // room taken is given back at the first unit beyond ASCII.
    const std::size_t anfang = ziel.size();
    if (anzahl <= kAsciiAufEinmal) {
        ziel.append(anzahl, '\0');
        char* aus = &ziel[anfang];
        std::size_t i = 0;
        while (i < anzahl && text[i] < 0x80) {
            aus[i] = static_cast<char>(text[i]);
            ++i;
        }
        if (i == anzahl) {
            return;
        }
        ziel.resize(anfang);
    } else {
        std::size_t ascii = 0;
        while (ascii < anzahl && text[ascii] < 0x80) {
            ++ascii;
        }
        if (ascii == anzahl) {
            // Through a buffer on the stack: the text's room is not zeroed first.
            char puffer[256];
            for (std::size_t von = 0; von < anzahl; von += sizeof puffer) {
                const std::size_t n = std::min(sizeof puffer, anzahl - von);
                for (std::size_t j = 0; j < n; ++j) {
                    puffer[j] = static_cast<char>(text[von + j]);
                }
                ziel.append(puffer, n);
            }
            return;
        }
    }
    // Four bytes per unit always suffice: a unit takes at most three, a
    // surrogate pair four. The added room is zeroed.
    ziel.resize(anfang + 4 * anzahl + 1);
    XMLSize_t verbraucht = 0;
    const XMLSize_t erzeugt = transcoder->transcodeTo(text, anzahl, reinterpret_cast<XMLByte*>(&ziel[anfang]),
                                                      4 * anzahl + 1, verbraucht, xercesc::XMLTranscoder::UnRep_Throw);
    ziel.resize(anfang + erzeugt);
    if (verbraucht != anzahl) {
        // Only a surrogate half at the end of the text is left over.
        throw std::runtime_error("Der Text endet mit einem unvollstaendigen UTF-16-Zeichen");
    }
}

}  // namespace kalvorrules_48_0
