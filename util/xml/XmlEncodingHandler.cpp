/*
 * Compares the encoding an XML text claims with the one the caller expects, in two ways.
 * encodingMismatch works on raw bytes: wideEncoding looks for signs of UTF-16 and UTF-32, then
 * scanRawProlog reads the declaration, and a message or an empty string comes back. XMLDecl
 * compares when a parser reports the declaration, and throws with the same wording. scanRawProlog
 * also records where the text begins, whether it counts as XML 1.1 and where a DOCTYPE stands.
 */
#include "util/xml/XmlEncodingHandler.h"

#include "util/StringUtils.h"
#include "util/utf8str/Utf8Str.h"
#include "util/xml/XmlLineEnds.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace mirt::util::xml {

namespace {
std::string normalised(const std::string& encoding) { return trim(utf8str::toLower(encoding), kTrimSet); }
bool isPrologSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The quoted value after the first `name` of an XML declaration.
bool quotedValue(const std::string_view declaration, const char* name, std::string_view& value) {
    const std::size_t at = declaration.find(name);
    // A missing name makes the search start at the end, so open and then close become npos and
    // false is returned with value untouched. The closing quote must be the same character as the
    // opening one.
    const std::size_t open = declaration.find_first_of("\"'", at == declaration.npos ? declaration.size() : at);
    const std::size_t close = open == declaration.npos ? open : declaration.find(declaration[open], open + 1);
    if (close == declaration.npos) return false;
    value = declaration.substr(open + 1, close - open - 1);
    return true;
}

// The position just after `end` found from `from` on, or npos.
std::size_t after(const std::string_view text, const char* end, std::size_t from) {
    const std::size_t at = text.find(end, from);
    return at == std::string_view::npos ? at : at + std::char_traits<char>::length(end);
}
}  // namespace

RawProlog scanRawProlog(const char* buffer, std::size_t length) {
    const std::string_view text(buffer, length);
    RawProlog prolog;
    std::size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    prolog.textBegin = pos;
    // The white space test keeps a processing instruction whose name merely starts with xml, such
    // as xml-stylesheet, from being taken for the declaration.
    if (text.substr(pos, 5) == "<?xml" && pos + 5 < length && isPrologSpace(text[pos + 5])) {
        const std::size_t end = text.find("?>", pos);
        if (end == std::string_view::npos) return prolog;
        const std::string_view declaration = text.substr(pos, end - pos);
        std::string_view value;
        if (quotedValue(declaration, "encoding", value)) {
            prolog.encoding.assign(value);
            prolog.encodingDeclared = !prolog.encoding.empty();
        }
        // Must follow the encoding step, whose result it uses. Version 1.1 with a declared
        // ISO-8859-1 gives false, with UTF-8 or no encoding true; blankAt is given the outcome
        // below.
        prolog.xml11 = quotedValue(declaration, "version", value) && value == "1.1" &&
                       (!prolog.encodingDeclared || normalised(prolog.encoding) == "utf-8");
        pos = end + 2;
    }
    while (pos < length) {
        if (const std::size_t blank = blankAt(text, pos, prolog.xml11)) {
            pos += blank;
            continue;
        }
        // The search for the end begins behind the opening, so the opening's own characters cannot
        // close it. next == pos means other content, which ends the prolog.
        const std::size_t next = text.substr(pos, 4) == "<!--" ? after(text, "-->", pos + 4)
                                 : text.substr(pos, 2) == "<?" ? after(text, "?>", pos + 2)
                                                               : pos;
        if (next == pos) {
            if (text.substr(pos, 9) == "<!DOCTYPE") prolog.doctype = pos;
            break;
        }
        if (next == std::string_view::npos) break;
        pos = next;
    }
    return prolog;
}

const char* wideEncoding(const char* buffer, std::size_t length) {
    const std::string_view start(buffer, std::min<std::size_t>(length, 4));
    using namespace std::string_view_literals;
    // Order matters: the UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark FF FE, so the
    // longer marks come first. The sv suffix keeps the zero bytes in the length.
    static const std::pair<std::string_view, const char*> kMarks[] = {
        {"\0\0\xFE\xFF"sv, "UTF-32BE"}, {"\xFF\xFE\0\0"sv, "UTF-32LE"}, {"\0\0\0<"sv, "UTF-32BE"},
        {"<\0\0\0"sv, "UTF-32LE"},      {"\xFE\xFF"sv, "UTF-16BE"},     {"\xFF\xFE"sv, "UTF-16LE"},
        {"\0<"sv, "UTF-16BE"},          {"<\0"sv, "UTF-16LE"}};
    for (const auto& [mark, name] : kMarks) {
        if (start.substr(0, mark.size()) == mark) return name;
    }
    return nullptr;
}

std::string wrongEncodingMessage(const std::string& declared, const std::string& expected) {
    return "Falsches Encoding der XML-Daten: \"" + declared + "\". Erwartetes Encoding ist \"" + expected + "\"";
}

std::string encodingMismatch(const char* buffer, std::size_t length, const std::string& expectedEncoding) {
    if (normalised(expectedEncoding) != "utf-8") return std::string();
    // Tested first because the zero bytes between the characters of UTF-16 or UTF-32 would hide
    // the declaration from scanRawProlog.
    if (const char* wide = wideEncoding(buffer, length)) return wrongEncodingMessage(wide, expectedEncoding);
    const RawProlog prolog = scanRawProlog(buffer, length);
    if (prolog.encodingDeclared && normalised(prolog.encoding) != "utf-8") {
        return wrongEncodingMessage(prolog.encoding, expectedEncoding);
    }
    return std::string();
}

XmlEncodingHandler::XmlEncodingHandler(const std::string& expectedEncoding, const TranscoderHandle& transcoder)
    : transcoder_(transcoder), expectedEncoding_(expectedEncoding) {}

void XmlEncodingHandler::XMLDecl(const XMLCh* const, const XMLCh* const encoding, const XMLCh* const,
                                 const XMLCh* const) {
    if (encoding == nullptr || *encoding == 0) {
        return;
    }
    // Set even when no encoding is expected; encoding_ is not filled in that case.
    encodingDeclared_ = true;
    if (expectedEncoding_.empty()) {
        return;
    }
    encoding_ = transcodeToUtf8(encoding, transcoder_);
    if (normalised(encoding_) != normalised(expectedEncoding_)) {
        throw WrongEncodingException(wrongEncodingMessage(encoding_, expectedEncoding_));
    }
}

}  // namespace mirt::util::xml
