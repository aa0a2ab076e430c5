/*
 * Converts between Xerces' UTF-16 texts and UTF-8 strings. Towards UTF-8, pure ASCII is copied
 * directly and only other texts reach the transcoder, with failures settled by the error mode.
 * Towards UTF-16, the result is a buffer from Xerces' memory manager, owned by XmlChBuffer. Both
 * the handle and the buffers rely on the static services of the initialised platform.
 */
#include "util/xml/XmlTranscode.h"

#include "util/StringConversion.h"

#include <cstring>
#include <stdexcept>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

namespace mirt::util::xml {

// Leaves the handle empty if the service is missing, reports an error code or runs out of memory.
// Users therefore test the handle before calling get().
TranscoderHandle::TranscoderHandle() {
    if (xercesc::XMLPlatformUtils::fgTransService == nullptr) {
        return;
    }
    try {
        xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
        xercesc::XMLTranscoder* made = xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
            "UTF-8", code, 4096, xercesc::XMLPlatformUtils::fgMemoryManager);
        if (code == xercesc::XMLTransService::Ok) {
            transcoder_.reset(made);
        } else {
            delete made;
        }
    } catch (const xercesc::OutOfMemoryException&) {
    }
}

XmlChBuffer& XmlChBuffer::operator=(XmlChBuffer&& other) noexcept {
    // Without this check a self-move would release the very text it is meant to keep.
    if (this != &other) {
        xercesc::XMLString::release(&text_, xercesc::XMLPlatformUtils::fgMemoryManager);
        text_ = other.text_;
        other.text_ = nullptr;
    }
    return *this;
}

// Memory goes back to the manager it came from, so buffers must be destroyed before the platform
// is terminated. A moved-from buffer holds null and releases nothing.
XmlChBuffer::~XmlChBuffer() {
    if (text_ != nullptr) {
        xercesc::XMLString::release(&text_, xercesc::XMLPlatformUtils::fgMemoryManager);
    }
}

namespace {

std::string replaced(const XMLCh* text, std::size_t count) {
    std::string out(count, '?');
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < 128) out[i] = static_cast<char>(text[i]);
    }
    return out;
}

// The message and the code matter only in Throw mode; the other modes drop them.
std::string failed(const XMLCh* text, std::size_t count, TranscodeErrorMode mode, const std::string& message,
                   int code) {
    switch (mode) {
        case TranscodeErrorMode::Replace:
            return replaced(text, count);
        case TranscodeErrorMode::Throw:
            throw std::runtime_error("Fehler beim Transkodieren von Unicode: \"" + message +
                                     "\" Fehlercode: " + toString(code));
        case TranscodeErrorMode::Empty:
            break;
    }
    return std::string();
}

}  // namespace

std::string transcodeToUtf8(const XMLCh* text, const TranscoderHandle& transcoder, TranscodeErrorMode mode) {
    if (text == nullptr) {
        return std::string();
    }
    // The length ends at the first zero unit, whereas the overload with a count also converts zero
    // units inside the text.
    return transcodeToUtf8(text, xercesc::XMLString::stringLen(text), transcoder, mode);
}

std::string transcodeToUtf8(const XMLCh* text, std::size_t count, const TranscoderHandle& transcoder,
                            TranscodeErrorMode mode) {
    if (text == nullptr || count == 0) {
        return std::string();
    }
    // ASCII (the usual names) is its own UTF-8.
    std::size_t i = 0;
    while (i < count && text[i] < 128) ++i;
    // This path needs no transcoder, so an empty handle affects only texts with a unit of 128 or
    // more.
    if (i == count) {
        std::string out(count, '\0');
        for (std::size_t k = 0; k < count; ++k) out[k] = static_cast<char>(text[k]);
        return out;
    }
    if (!transcoder) {
        return failed(text, count, mode, "kein Transcoder", 0);
    }
    try {
        xercesc::TranscodeToStr result(text, count, transcoder.get(), xercesc::XMLPlatformUtils::fgMemoryManager);
        // The bytes belong to result and are copied before it is destroyed.
        return std::string(reinterpret_cast<const char*>(result.str()), result.length());
    } catch (const xercesc::OutOfMemoryException&) {
        // Running out of memory gives an empty string in every mode, Throw included.
        return std::string();
    } catch (const xercesc::XMLException& e) {
        // The exception's own message is UTF-16 and needs transcoding as well. Empty mode ends the
        // recursion there: if that fails too, the message is just blank.
        return failed(text, count, mode,
                      mode == TranscodeErrorMode::Throw
                          ? transcodeToUtf8(e.getMessage(), transcoder, TranscodeErrorMode::Empty)
                          : std::string(),
                      static_cast<int>(e.getCode()));
    }
}

void transcodeToUtf8(const XMLCh* text, std::string& out, const TranscoderHandle& transcoder) {
    std::size_t length = 0;
    if (text != nullptr) {
        for (; text[length] != 0; ++length) {
            if (text[length] >= 128) {
                // The first unit beyond ASCII hands over the whole text, from its start, in the
                // default Replace mode.
                out = transcodeToUtf8(text, transcoder);
                return;
            }
        }
    }
    // A null text arrives here with length 0 and clears out.
    out.resize(length);
    for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<char>(text[i]);
}

XmlChBuffer transcodeFromUtf8(const std::string& text, const TranscoderHandle& transcoder) {
    xercesc::MemoryManager* memory = xercesc::XMLPlatformUtils::fgMemoryManager;
    const std::size_t length = text.size();
    // UTF-8 never needs more UTF-16 units than it has bytes (four bytes give at most two units),
    // so length + 1 leaves room for the terminator. A two-byte character gets three units, fills
    // one, and the zero goes to index 1.
    XMLCh* units = static_cast<XMLCh*>(memory->allocate((length + 1) * sizeof(XMLCh)));
    // Takes ownership before anything below can throw, so the units are released on failure.
    XmlChBuffer buffer(units);
    std::size_t produced = 0;
    // An empty text or an empty handle skips the conversion and yields a zero-length text, not a
    // null buffer.
    if (length > 0 && transcoder) {
        // Work area in which transcodeFrom notes the byte count of each unit. It has no owner,
        // hence the deallocation on both paths.
        unsigned char* sizes = static_cast<unsigned char*>(memory->allocate(length + 2));
        try {
            XMLSize_t eaten = 0;
            produced = transcoder.get()->transcodeFrom(reinterpret_cast<const XMLByte*>(text.data()), length, units,
                                                       length + 1, eaten, sizes);
        } catch (...) {
            memory->deallocate(sizes);
            throw;
        }
        memory->deallocate(sizes);
    }
    units[produced] = 0;
    return buffer;
}

// Null is treated like "".
XmlChBuffer transcodeFromUtf8(const char* text, const TranscoderHandle& transcoder) {
    return transcodeFromUtf8(std::string(text != nullptr ? text : ""), transcoder);
}

}  // namespace mirt::util::xml
