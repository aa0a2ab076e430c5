#pragma once
// UTF-16 (Xerces' XMLCh) to UTF-8 and back, through a shared UTF-8
// transcoder of Xerces' transcoding service. Every text that comes from
// Xerces goes through these. The Xerces platform must be initialised.

#include <cstddef>
#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XMLTranscoder;
XERCES_CPP_NAMESPACE_END

namespace mirt::util::xml {

// Shared ownership of one UTF-8 transcoder (block size 4096); empty when
// Xerces cannot make one (or the platform is not initialised).
class TranscoderHandle {
public:
    TranscoderHandle();
    xercesc::XMLTranscoder* get() const { return transcoder_.get(); }
    explicit operator bool() const { return transcoder_ != nullptr; }

private:
    std::shared_ptr<xercesc::XMLTranscoder> transcoder_;
};

// Owner of a zero-terminated UTF-16 text allocated from Xerces' memory manager.
class XmlChBuffer {
public:
    XmlChBuffer() = default;
    explicit XmlChBuffer(XMLCh* text) : text_(text) {}
    XmlChBuffer(XmlChBuffer&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
    XmlChBuffer& operator=(XmlChBuffer&& other) noexcept;
    XmlChBuffer(const XmlChBuffer&) = delete;
    XmlChBuffer& operator=(const XmlChBuffer&) = delete;
    ~XmlChBuffer();

    const XMLCh* get() const { return text_; }

private:
    XMLCh* text_ = nullptr;
};

// What transcodeToUtf8 does when Xerces cannot transcode the text.
enum class TranscodeErrorMode : int {
    // Units below 128 become that byte, every other unit '?'.
    Replace = 0,
    // std::runtime_error "Fehler beim Transkodieren von Unicode: ..."
    Throw = 1,
    // An empty string.
    Empty = 2,
};

// A null or empty text gives "".
std::string transcodeToUtf8(const XMLCh* text, const TranscoderHandle& transcoder,
                            TranscodeErrorMode mode = TranscodeErrorMode::Replace);
std::string transcodeToUtf8(const XMLCh* text, std::size_t count, const TranscoderHandle& transcoder,
                            TranscodeErrorMode mode = TranscodeErrorMode::Replace);

// The same for a zero-terminated text, into `out` (whose storage is reused).
void transcodeToUtf8(const XMLCh* text, std::string& out, const TranscoderHandle& transcoder);

// Throws Xerces' UTF-8 format exception for bytes that are not UTF-8.
XmlChBuffer transcodeFromUtf8(const std::string& text, const TranscoderHandle& transcoder);
XmlChBuffer transcodeFromUtf8(const char* text, const TranscoderHandle& transcoder);

}  // namespace mirt::util::xml
