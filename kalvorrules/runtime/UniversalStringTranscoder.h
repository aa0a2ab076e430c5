#pragma once

// UTF-16 texts of the XML parser to UTF-8, through one UTF-8 transcoder of
// the parser's transcoding service. Text never goes through the local code
// page. The parser's platform must be initialised.

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class XMLTranscoder;
XERCES_CPP_NAMESPACE_END

namespace kalvorrules_48_0 {

class UniversalStringTranscoder {
public:
    // std::runtime_error "Could not create UTF-8-std::string transcoder." when
    // the platform makes none, "Could not create transcoder: Out of memory"
    // when it runs out of memory.
    UniversalStringTranscoder();
    ~UniversalStringTranscoder();
    UniversalStringTranscoder(const UniversalStringTranscoder&) = delete;
    UniversalStringTranscoder& operator=(const UniversalStringTranscoder&) = delete;

    // A null-terminated text; null gives "". A character UTF-8 cannot
    // represent raises the transcoder's exception.
    std::string toUtf8(const XMLCh* text) const;
    // Appends the UTF-8 form of `anzahl` units to `ziel`.
    void appendUtf8(const XMLCh* text, std::size_t anzahl, std::string& ziel) const;

private:
    std::unique_ptr<xercesc::XMLTranscoder> transcoder;
};

}  // namespace kalvorrules_48_0
