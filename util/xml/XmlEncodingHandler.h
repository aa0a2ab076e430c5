#pragma once
// The check of the encoding named in a document's XML declaration against
// the encoding the caller of the reader expects. Installed by the reader as
// an advanced document handler for one read.

#include "util/xml/AbstractXmlDocumentHandler.h"
#include "util/xml/XmlTranscode.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace mirt::util::xml {

class WrongEncodingException : public std::runtime_error {
public:
    explicit WrongEncodingException(const std::string& message) : std::runtime_error(message) {}
};

// What a scan of the raw bytes before the root element finds, for the
// checks the parser cannot make in time: it decodes ahead with the expected
// encoding, and a bare DOCTYPE (no internal or external subset) reaches no
// handler. The scan passes over a UTF-8 byte-order mark, the XML
// declaration, blanks (with the line ends of the declared version), comments
// and processing instructions; what it cannot read is left to the parser.
struct RawProlog {
    std::string encoding;  // as the declaration names it; empty when none
    bool encodingDeclared = false;
    std::size_t doctype = std::string::npos;  // where a DOCTYPE begins
    std::size_t textBegin = 0;                // after the byte-order mark
    // The declaration names version 1.1 and no encoding but UTF-8: the
    // document's line ends are those of XML 1.1 (XmlLineEnds.h).
    bool xml11 = false;
};
RawProlog scanRawProlog(const char* buffer, std::size_t length);

// The encoding a document's first bytes show when it is UTF-16 or UTF-32
// (a byte-order mark, or "<" in that encoding); null otherwise.
const char* wideEncoding(const char* buffer, std::size_t length);

// The message of the check below for a declared (or shown) encoding.
std::string wrongEncodingMessage(const std::string& declared, const std::string& expected);

// With UTF-8 expected: the message of a document that is UTF-16 or UTF-32,
// or whose declaration names another encoding, found from its raw bytes
// before a parse ("" when neither). Another expected encoding: "".
std::string encodingMismatch(const char* buffer, std::size_t length, const std::string& expectedEncoding);

class XmlEncodingHandler : public AbstractXmlDocumentHandler {
public:
    // An empty expected encoding switches the check off.
    XmlEncodingHandler(const std::string& expectedEncoding, const TranscoderHandle& transcoder);
    ~XmlEncodingHandler() override = default;

    // Throws WrongEncodingException when an encoding is expected and the
    // declared one differs from it (ignoring case and surrounding blanks).
    void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
                 const XMLCh* const autoEncoding) override;

    // The declared encoding when one is expected, else "UTF-8".
    std::string getEncoding() const { return encoding_; }
    bool isEncodingDeclared() const { return encodingDeclared_; }

private:
    TranscoderHandle transcoder_;
    std::string expectedEncoding_;
    std::string encoding_ = "UTF-8";
    bool encodingDeclared_ = false;
};

}  // namespace mirt::util::xml
