/*
 * Appends XML to a string piece by piece, remembering only the tag that is still open and the
 * names of the elements not yet ended. Element calls meet in openElement and attribute calls in
 * writeAttributeText; calls that take just a URI get their prefix from findPrefix. Content and
 * element calls first run closeStartTag, while attribute calls need the tag still open. Prefixes
 * and the default namespace therefore have to be set before the first tag that uses them.
 * writeEndDocument comes last, as it completes a pending tag and ends what is open.
 */
#include "util/xml/XmlStreamWriter.h"

#include "util/StringUtils.h"

#include <cstdio>
#include <cstring>

namespace mirt::util::xml {

namespace {

const char kCrLf[] = "\r\n";

// The entity text of a byte that needs escaping, or null. The double quote
// is escaped only in attribute values. Characters a reader would normalise
// are written as character references, so every value reads back byte for
// byte: CR always (a raw CR reads as LF), TAB and LF in attribute values
// (which a reader turns into blanks).
inline const char* escapeOf(unsigned char c, bool attribute) {
    switch (c) {
        case '\r':
            return "&#13;";
        case '\t':
            return attribute ? "&#9;" : nullptr;
        case '\n':
            return attribute ? "&#10;" : nullptr;
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        // Escaped in text as well, so the sequence "]]>", which XML forbids in character data,
        // cannot appear there.
        case '>':
            return "&gt;";
        case '"':
            return attribute ? "&quot;" : nullptr;
        default:
            return nullptr;
    }
}

// Appends the text escaped; runs of bytes that need no escaping are
// appended in one piece, and a text without such bytes costs one scan.
void appendEscaped(std::string& out, const char* text, std::size_t length, bool attribute) {
    // The look-ahead for multi-byte characters needs the whole text, not just the current byte.
    const std::string_view whole(text, length);
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const char* entity = escapeOf(b, attribute);
        if (entity != nullptr) {
            out.append(text + runStart, i - runStart);
            out.append(entity);
            runStart = i + 1;
        } else if (unsigned codePoint = 0; mayBeginReferencedCharacter(b)) {
            if (const std::size_t n = referencedCharacterAt(whole, i, codePoint)) {
                out.append(text + runStart, i - runStart);
                appendCharacterReference(codePoint, out);
                // Skips the rest of the character; the loop adds the last step. For "a", E2 80 A8,
                // "b" the match is at i = 1 with n = 3, so i becomes 3, the next run starts at 4
                // and the result is "a&#x2028;b".
                i += n - 1;
                runStart = i + 1;
            }
        }
    }
    out.append(text + runStart, length - runStart);
}

}  // namespace

std::size_t referencedCharacterAt(std::string_view text, std::size_t i, unsigned& codePoint) {
    // Reads past the end give 0, which matches no continuation byte, so a sequence cut off at the
    // end of the text is not taken for a character.
    const auto byte = [&text](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned b = byte(i);
    if ((b > 0 && b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) {
        codePoint = b;
        return 1;
    }
    // For C2 80 to C2 9F the second byte equals the code point: C2 85 is U+0085 and is written as
    // "&#x85;".
    if (b == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) {
        codePoint = byte(i + 1);
        return 2;
    }
    if (b == 0xE2 && byte(i + 1) == 0x80 && byte(i + 2) == 0xA8) {
        codePoint = 0x2028;
        return 3;
    }
    return 0;
}

void appendCharacterReference(unsigned codePoint, std::string& out) {
    // Large enough for a 32-bit value: "&#xFFFFFFFF;" has 12 characters plus the terminator.
    char reference[16];
    const int n = std::snprintf(reference, sizeof reference, "&#x%X;", codePoint);
    out.append(reference, static_cast<std::size_t>(n));
}

// hasOutput_ starts false whatever the string already holds, so the first tag appended to existing
// text gets no line break before it.
XmlStreamWriter::XmlStreamWriter(std::string& output, const std::string& encoding, bool indent)
    : encoding_(encoding), output_(output), indent_(indent) {}

// ---- Configuration ----

void XmlStreamWriter::setDefaultNamespace(const std::string& uri) { defaultNamespace_ = uri; }

// Passing false again makes the next opened tag repeat the declaration.
void XmlStreamWriter::setDefaultNamespaceWritten(bool written) { defaultNamespaceWritten_ = written; }

// Keyed by URI: a second call for the same URI replaces its prefix. An empty prefix counts as
// unregistered in findPrefix.
void XmlStreamWriter::setPrefix(const std::string& prefix, const std::string& uri) { prefixes_[uri] = prefix; }

// Null means "write no prefix". The default namespace is compared first, so it wins even if the
// same URI also has a registered prefix. The pointer refers into prefixes_.
const std::string* XmlStreamWriter::findPrefix(const std::string& uri) const {
    if (uri == defaultNamespace_) {
        return nullptr;
    }
    const auto it = prefixes_.find(uri);
    if (it == prefixes_.end() || it->second.empty()) {
        throw XmlStreamWriterException("Namensraum nicht gefunden");
    }
    return &it->second;
}

std::string XmlStreamWriter::getPrefix(const std::string& uri) const {
    const std::string* prefix = findPrefix(uri);
    return prefix != nullptr ? *prefix : std::string();
}

// ---- Output and layout ----

void XmlStreamWriter::append(const char* text, std::size_t length) {
    output_.append(text, length);
    hasOutput_ = true;
}

// Does nothing when no tag is open, so callers may run it freely. Only kStartTag has an entry in
// openElements_; an empty-element tag is finished here and takes no writeEndElement.
void XmlStreamWriter::closeStartTag() {
    if (openTag_ == kStartTag) {
        append(">", 1);
    } else if (openTag_ == kEmptyTag) {
        append("/>", 2);
    }
    openTag_ = kNoTag;
}

// The break goes before an item, not after it, so the output neither starts nor ends with one of
// these breaks.
void XmlStreamWriter::writeNewLine() {
    if (indent_ && hasOutput_) {
        append(kCrLf, 2);
    }
}

// The depth is the current stack size. openElement therefore calls this before pushing and
// writeEndElement after popping, which puts both tags of an element at the same depth.
void XmlStreamWriter::writeIndentation() {
    if (indent_ && hasOutput_ && !openElements_.empty()) {
        output_.append(openElements_.size(), '\t');
    }
}

// The flag is set even if no default namespace is known yet, so one set after the first tag is not
// declared automatically.
void XmlStreamWriter::declareDefaultNamespaceOnce() {
    if (defaultNamespaceWritten_) {
        return;
    }
    if (!defaultNamespace_.empty()) {
        const int saved = openTag_;
        openTag_ = kStartTag;
        writeAttribute("xmlns", defaultNamespace_);
        // Restoring the state matters for an empty-element tag: left at kStartTag it would be
        // closed with ">" and never ended.
        openTag_ = saved;
    }
    defaultNamespaceWritten_ = true;
}

// ---- Document and elements ----

void XmlStreamWriter::writeStartDocument() { writeStartDocument(encoding_, "1.0"); }

void XmlStreamWriter::writeStartDocument(const std::string& version) { writeStartDocument(encoding_, version); }

// Has to be the first write: XML admits the declaration only at the very start, and with
// indentation on, earlier output would put a line break before it. The encoding is only named here
// and does not change how texts are written.
void XmlStreamWriter::writeStartDocument(const std::string& encoding, const std::string& version) {
    writeProcessingInstruction("xml", "version=\"" + version + "\" encoding=\"" + encoding + "\"");
}

// The steps depend on their order: the previous tag is closed before the line break, and the
// indentation is written before this element joins the stack.
void XmlStreamWriter::openElement(const std::string* prefix, const std::string& localName, int tagState) {
    closeStartTag();
    writeNewLine();
    writeIndentation();
    append("<", 1);
    const std::size_t nameStart = output_.size();
    if (prefix != nullptr && !prefix->empty()) {
        append(*prefix);
        append(":", 1);
    }
    append(localName);
    openTag_ = tagState;
    if (tagState == kStartTag) {
        // Copies the qualified name back from the output, for the end tag. With prefix "p" and
        // name "a" it stores "p:a". This must precede the namespace declaration, which would
        // otherwise become part of the name.
        openElements_.emplace_back(output_, nameStart, output_.size() - nameStart);
    }
    declareDefaultNamespaceOnce();
    // An element holding just text keeps its end tag on the same line, as a break would add to its
    // content. After an empty-element tag the parent's end tag gets its own line.
    endTagOnNewLine_ = tagState == kEmptyTag;
}

void XmlStreamWriter::writeStartElement(const std::string& localName) { openElement(nullptr, localName, kStartTag); }

void XmlStreamWriter::writePrefixedStartElement(const std::string& uri, const std::string& localName) {
    // The lookup runs before openElement, so an unregistered URI throws with the output unchanged.
    openElement(findPrefix(uri), localName, kStartTag);
}

// The URI is ignored: it is neither checked, registered nor declared.
void XmlStreamWriter::writeStartElement(const std::string& prefix, const std::string& localName,
                                        const std::string& /*uri*/) {
    openElement(&prefix, localName, kStartTag);
}

void XmlStreamWriter::writeEmptyElement(const std::string& localName) { openElement(nullptr, localName, kEmptyTag); }

void XmlStreamWriter::writePrefixedEmptyElement(const std::string& uri, const std::string& localName) {
    // Unlike the prefixed start element, the open tag is closed even when the
    // URI turns out to be unregistered.
    closeStartTag();
    openElement(findPrefix(uri), localName, kEmptyTag);
}

// The local name comes last here but second in the matching writeStartElement. All three are
// strings, so the compiler does not notice a swap.
void XmlStreamWriter::writeEmptyElement(const std::string& prefix, const std::string& /*uri*/,
                                        const std::string& localName) {
    openElement(&prefix, localName, kEmptyTag);
}

// With an empty text the tag stays open and still accepts attributes; otherwise the element is
// complete on return.
void XmlStreamWriter::writeElement(const std::string& localName, const std::string& text) {
    if (text.empty()) {
        writeEmptyElement(localName);
        return;
    }
    writeStartElement(localName);
    writeCharacters(text);
    writeEndElement();
}

void XmlStreamWriter::writePrefixedElement(const std::string& uri, const std::string& localName,
                                           const std::string& text) {
    if (text.empty()) {
        writePrefixedEmptyElement(uri, localName);
        return;
    }
    writePrefixedStartElement(uri, localName);
    writeCharacters(text);
    writeEndElement();
}

void XmlStreamWriter::writeElementIfNotEmpty(const std::string& localName, const std::string& text) {
    if (!text.empty()) {
        writeElement(localName, text);
    }
}

// An empty text skips the prefix lookup too, so an unregistered URI raises no error then.
void XmlStreamWriter::writePrefixedElementIfNotEmpty(const std::string& uri, const std::string& localName,
                                                     const std::string& text) {
    if (!text.empty()) {
        writePrefixedElement(uri, localName, text);
    }
}

// An element without content comes out as "<a></a>", because its pending start tag is closed with
// ">" first. A pending empty-element child is likewise completed before its parent ends.
void XmlStreamWriter::writeEndElement() {
    closeStartTag();
    if (openElements_.empty()) {
        throw XmlStreamWriterException("Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.");
    }
    std::string name = std::move(openElements_.back());
    openElements_.pop_back();
    if (endTagOnNewLine_) {
        writeNewLine();
        writeIndentation();
    }
    append("</", 2);
    append(name);
    append(">", 1);
    // The parent now has a child element, so its end tag goes on a new line: "<a>", then a tabbed
    // "<b>x</b>", then "</a>".
    endTagOnNewLine_ = true;
}

void XmlStreamWriter::writeEndDocument() {
    // Needed besides the loop: when the root is an empty-element tag the stack is empty, and
    // nothing else would write its "/>".
    closeStartTag();
    while (!openElements_.empty()) {
        writeEndElement();
    }
}

// ---- Attributes ----

void XmlStreamWriter::writeAttributeText(const std::string* prefix, const std::string& localName,
                                         const std::string& value) {
    append(" ", 1);
    if (prefix != nullptr && !prefix->empty()) {
        append(*prefix);
        append(":", 1);
    }
    append(localName);
    append("=\"", 2);
    appendEscaped(output_, value.data(), value.size(), true);
    append("\"", 1);
}

// Without this check an attribute written after content would end up in the text of the element.
void XmlStreamWriter::requireOpenTag() const {
    if (openTag_ == kNoTag) {
        throw XmlStreamWriterException("Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist");
    }
}

void XmlStreamWriter::writeAttribute(const std::string& localName, const std::string& value) {
    requireOpenTag();
    writeAttributeText(nullptr, localName, value);
}

void XmlStreamWriter::writePrefixedAttribute(const std::string& uri, const std::string& localName,
                                             const std::string& value) {
    requireOpenTag();
    writeAttributeText(findPrefix(uri), localName, value);
}

void XmlStreamWriter::writeAttribute(const std::string& prefix, const std::string& /*uri*/,
                                     const std::string& localName, const std::string& value) {
    requireOpenTag();
    writeAttributeText(&prefix, localName, value);
}

// Does not set defaultNamespaceWritten_. A caller who declares the default namespace by hand in
// the first tag suppresses the automatic one with setDefaultNamespaceWritten(true), or xmlns
// appears twice.
void XmlStreamWriter::writeDefaultNamespace(const std::string& uri) { writeAttribute("xmlns", uri); }

// Only writes the declaration. For lookups by URI the prefix must also be registered with
// setPrefix.
void XmlStreamWriter::writeNamespace(const std::string& prefix, const std::string& uri) {
    writeAttribute("xmlns:" + prefix, uri);
}

// ---- Content ----

void XmlStreamWriter::writeCharacters(const std::string& text) { writeCharacters(text.data(), text.size()); }

void XmlStreamWriter::writeCharacters(const char* text, std::size_t length) {
    // Happens for an empty text too, so afterwards the element takes no more attributes.
    closeStartTag();
    appendEscaped(output_, text, length, false);
    // appendEscaped writes to output_ directly, bypassing append, so the flag is set here.
    hasOutput_ = true;
}

void XmlStreamWriter::writeRaw(const std::string& text) { writeRaw(text.data(), text.size()); }

// Tags inside the raw text are not tracked: they add no indentation level and get no end tag from
// writeEndDocument.
void XmlStreamWriter::writeRaw(const char* text, std::size_t length) {
    closeStartTag();
    append(text, length);
}

void XmlStreamWriter::writeCData(const std::string& text) {
    closeStartTag();
    append("<![CDATA[", 9);
    std::size_t pos = 0;
    // "a]]>b" has its match at p = 1: "a]]" is written, the section is closed and reopened, and
    // pos = 3 leaves ">b", giving "<![CDATA[a]]]]><![CDATA[>b]]>".
    for (std::size_t p = text.find("]]>", pos); p != std::string::npos; p = text.find("]]>", pos)) {
        // The section ends after the two brackets; the '>' opens the next one.
        append(text.data() + pos, p + 2 - pos);
        append("]]><![CDATA[", 12);
        pos = p + 2;
    }
    append(text.data() + pos, text.size() - pos);
    append("]]>", 3);
}

void XmlStreamWriter::writeComment(const std::string& text) {
    closeStartTag();
    append("<!--", 4);
    append(replaceAll(text, "-->", "--&gt;"));
    append("-->", 3);
}

void XmlStreamWriter::writeProcessingInstruction(const std::string& target) {
    closeStartTag();
    writeNewLine();
    writeIndentation();
    append("<?", 2);
    append(target);
    append("?>", 2);
}

void XmlStreamWriter::writeProcessingInstruction(const std::string& target, const std::string& data) {
    closeStartTag();
    writeNewLine();
    writeIndentation();
    append("<?", 2);
    append(target);
    append(" ", 1);
    // A "?>" in the data would end the instruction early. Readers expand no references here, so
    // they see the replacement literally.
    append(replaceAll(data, "?>", "?&gt;"));
    append("?>", 2);
}

// The text is everything after the keyword: "note" gives "<!DOCTYPE note>". No line break is
// added.
void XmlStreamWriter::writeDTD(const std::string& text) {
    closeStartTag();
    append("<!DOCTYPE ", 10);
    append(text);
    append(">", 1);
}

}  // namespace mirt::util::xml
