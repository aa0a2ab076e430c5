#pragma once
// Forward-only XML writer into a caller-owned string.
//
// The writer keeps the stack of open elements and decides when an open start
// tag is closed with ">" or "/>": a start or empty-element tag stays open for
// attributes until the next content, element or end operation. It escapes
// character data (& < >) and attribute values (also the double quote),
// declares the default namespace once in the first tag it opens, resolves
// namespace URIs to prefixes and, with indentation on, lays the output out
// with CR LF and one tab per open element. Texts are written byte for byte
// (no transcoding); names, raw text and DTD texts are not checked.

#include <cstddef>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mirt::util::xml {

// A character a value is written with as a character reference where a
// plain XML 1.0 writer would copy it: the control characters XML 1.1 admits
// only as references (U+0001 to U+001F but TAB, LF and CR, and U+007F to
// U+009F) and U+2028, which XML 1.1 reads as a line end. Written so, a value
// reads back as it was whichever version the delivery declares (XML 1.0
// admits no C0 control character at all, so no 1.0 delivery holds one).
// Whether a byte may begin such a character.
inline bool mayBeginReferencedCharacter(unsigned char b) { return b < 0x20 || b == 0x7F || b == 0xC2 || b == 0xE2; }
// The number of bytes of such a character at text[i] (0 for none) and its
// code point.
std::size_t referencedCharacterAt(std::string_view text, std::size_t i, unsigned& codePoint);
// Appends the character reference "&#xN;" of a code point.
void appendCharacterReference(unsigned codePoint, std::string& out);

class XmlStreamWriterException : public std::runtime_error {
public:
    explicit XmlStreamWriterException(const std::string& message) : std::runtime_error(message) {}
};

class XmlStreamWriter {
public:
    // `output` must outlive the writer; the writer only appends to it.
    XmlStreamWriter(std::string& output, const std::string& encoding, bool indent);
    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    // ---- Configuration (writes nothing) ----
    void setDefaultNamespace(const std::string& uri);
    // true suppresses the automatic declaration of the default namespace.
    void setDefaultNamespaceWritten(bool written);
    void setPrefix(const std::string& prefix, const std::string& uri);
    // "" for the default namespace URI (and for "" when no default namespace
    // is set); throws "Namensraum nicht gefunden" for an unregistered URI.
    std::string getPrefix(const std::string& uri) const;

    // ---- Document and elements ----
    void writeStartDocument();
    void writeStartDocument(const std::string& version);
    void writeStartDocument(const std::string& encoding, const std::string& version);
    void writeStartElement(const std::string& localName);
    void writePrefixedStartElement(const std::string& uri, const std::string& localName);
    void writeStartElement(const std::string& prefix, const std::string& localName, const std::string& uri);
    void writeEmptyElement(const std::string& localName);
    void writePrefixedEmptyElement(const std::string& uri, const std::string& localName);
    void writeEmptyElement(const std::string& prefix, const std::string& uri, const std::string& localName);
    // An empty text gives the empty-element tag.
    void writeElement(const std::string& localName, const std::string& text);
    void writePrefixedElement(const std::string& uri, const std::string& localName, const std::string& text);
    void writeElementIfNotEmpty(const std::string& localName, const std::string& text);
    void writePrefixedElementIfNotEmpty(const std::string& uri, const std::string& localName, const std::string& text);
    void writeEndElement();
    void writeEndDocument();

    // ---- Attributes (into the open tag) ----
    void writeAttribute(const std::string& localName, const std::string& value);
    void writePrefixedAttribute(const std::string& uri, const std::string& localName, const std::string& value);
    void writeAttribute(const std::string& prefix, const std::string& uri, const std::string& localName,
                        const std::string& value);
    void writeDefaultNamespace(const std::string& uri);
    void writeNamespace(const std::string& prefix, const std::string& uri);

    // ---- Content ----
    void writeCharacters(const std::string& text);
    void writeCharacters(const char* text, std::size_t length);
    void writeRaw(const std::string& text);
    void writeRaw(const char* text, std::size_t length);
    void writeCData(const std::string& text);
    void writeComment(const std::string& text);
    void writeProcessingInstruction(const std::string& target);
    void writeProcessingInstruction(const std::string& target, const std::string& data);
    void writeDTD(const std::string& text);

private:
    enum : int { kNoTag = 0, kEmptyTag = 1, kStartTag = 2 };

    void append(const char* text, std::size_t length);
    void append(const std::string& text) { append(text.data(), text.size()); }
    void closeStartTag();
    void writeNewLine();
    void writeIndentation();
    void declareDefaultNamespaceOnce();
    const std::string* findPrefix(const std::string& uri) const;
    void openElement(const std::string* prefix, const std::string& localName, int tagState);
    void writeAttributeText(const std::string* prefix, const std::string& localName, const std::string& value);
    // Throws the attribute error when no start or empty-element tag is open.
    void requireOpenTag() const;

    std::string encoding_;
    std::string& output_;
    std::deque<std::string> openElements_;
    std::map<std::string, std::string> prefixes_;
    std::string defaultNamespace_;
    bool defaultNamespaceWritten_ = false;
    int openTag_ = kNoTag;
    bool indent_;
    bool hasOutput_ = false;
    bool endTagOnNewLine_ = false;
};

}  // namespace mirt::util::xml
