#include "util/xml/XmlEncodingHandler.h"

#include "util/StringUtils.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::util::xml {

namespace {
std::string normalised(const std::string& encoding) {
  return trim(utf8str::toLower(encoding), kTrimSet);
}
}  // namespace

XmlEncodingHandler::XmlEncodingHandler(const std::string& expectedEncoding,
                                       const TranscoderHandle& transcoder)
    : transcoder_(transcoder), expectedEncoding_(expectedEncoding) {}

void XmlEncodingHandler::XMLDecl(const XMLCh* const, const XMLCh* const encoding,
                                 const XMLCh* const, const XMLCh* const) {
  if (encoding == nullptr || *encoding == 0) {
    return;
  }
  encodingDeclared_ = true;
  if (expectedEncoding_.empty()) {
    return;
  }
  encoding_ = transcodeToUtf8(encoding, transcoder_);
  if (normalised(encoding_) != normalised(expectedEncoding_)) {
    throw WrongEncodingException("Falsches Encoding der XML-Daten: \"" + encoding_ +
                                 "\". Erwartetes Encoding ist \"" + expectedEncoding_ + "\"");
  }
}

}  // namespace mirt::util::xml
