#pragma once
// The check of the encoding named in a document's XML declaration against
// the encoding the caller of the reader expects. Installed by the reader as
// an advanced document handler for one read.

#include "util/xml/AbstractXmlDocumentHandler.h"
#include "util/xml/XmlTranscode.h"

#include <stdexcept>
#include <string>

namespace mirt::util::xml {

class WrongEncodingException : public std::runtime_error {
 public:
  explicit WrongEncodingException(const std::string& message) : std::runtime_error(message) {}
};

class XmlEncodingHandler : public AbstractXmlDocumentHandler {
 public:
  // An empty expected encoding switches the check off.
  XmlEncodingHandler(const std::string& expectedEncoding, const TranscoderHandle& transcoder);
  ~XmlEncodingHandler() override = default;

  // Throws WrongEncodingException when an encoding is expected and the
  // declared one differs from it (ignoring case and surrounding blanks).
  void XMLDecl(const XMLCh* const version, const XMLCh* const encoding,
               const XMLCh* const standalone, const XMLCh* const autoEncoding) override;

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
