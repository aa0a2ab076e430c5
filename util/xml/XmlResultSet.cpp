/*
 * Turns the raw byte ranges gathered by an XML read into text, and answers queries on the matches
 * by index or by path text. Path overloads go through indexOf to the index form, and an unknown
 * path arrives there as npos, which node() turns into null and the callers into an empty answer.
 * Decoding happens anew on each getValue or getValues call: decoded() picks the reading rules for
 * the match, and decodeValue splits the text at markup and at references. The nodes are copied
 * into each set, but their ranges still point into the document's buffer. Nested sets share the
 * transcoder of the set they come from and take over its XML version.
 */
#include "util/xml/XmlResultSet.h"

#include "util/StringConversion.h"
#include "util/utf8str/Utf8Str.h"
#include "util/xml/XmlLineEnds.h"

#include <cstring>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

namespace mirt::util::xml {

namespace {

const char kEntityError[] = "Fehler beim Aufloesen einer XML-Entitaet: ";
// Ends in a blank because the path of the value is not known here; a catcher can append it. An
// unknown entity gives, for example, "Fehler beim Aufloesen einer XML-Entitaet: &foo; nicht
// zulaessig bei ".
const char kNotAllowedAt[] = " nicht zulaessig bei ";
constexpr std::size_t kMaxReferenceText = 32;
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

// The failure of the reference that starts with the '&' at `amp`: the text
// from there up to and including the next ';' (or to the end of the value),
// at most 32 bytes.
[[noreturn]] void failReference(const char* data, std::size_t length, std::size_t amp) {
    const void* semicolon = std::memchr(data + amp, ';', length - amp);
    std::size_t end =
        semicolon != nullptr ? static_cast<std::size_t>(static_cast<const char*>(semicolon) - data) + 1 : length;
    // Without a ';' the range would run to the end of the value, so the cap keeps a stray '&' in a
    // long text from filling the message. For "&foo;bar" with amp 0 the ';' is at 4, end becomes 5
    // and "&foo;" is quoted.
    end = std::min(end, amp + kMaxReferenceText);
    throw XmlResultSet::ParseException(kEntityError + std::string(data + amp, end - amp) + kNotAllowedAt);
}

// Folds ASCII letters only and independently of the locale, so bytes of multi-byte characters pass
// unchanged.
inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

struct Entity {
    const char* name;  // with the closing ';'
    char text;
};
// Names must be in lower case: only the input is folded before the comparison, so an entry with a
// capital would never match.
const Entity kEntities[] = {{"amp;", '&'}, {"apos;", '\''}, {"gt;", '>'}, {"lt;", '<'}, {"quot;", '"'}};

// Resolves the entity reference whose name starts at `pos`; moves `pos` behind it.
void resolveEntity(const char* data, std::size_t length, std::size_t amp, std::size_t& pos, std::string& out) {
    // `pos` moves and `out` grows only on a full match. Since the ';' is part of the compared
    // name, "&AMP;" gives '&' while "&ampx;" matches nothing and fails.
    for (const Entity& e : kEntities) {
        const std::size_t n = std::strlen(e.name);
        // The text is not zero-terminated, so the remaining length must be checked before the name
        // is compared. With '&' as the last byte nothing remains, every entry is skipped and the
        // reference fails.
        if (length - pos < n) {
            continue;
        }
        std::size_t k = 0;
        while (k < n && lowerAscii(data[pos + k]) == e.name[k]) {
            ++k;
        }
        if (k == n) {
            out += e.text;
            pos += n;
            return;
        }
    }
    failReference(data, length, amp);
}

// Gives the digit's value, -2 for a hexadecimal letter in a decimal number, and -1 for any other
// character, which ends the number. The caller fails at once on -2 and checks for the ';' on -1.
int digitValue(char c, unsigned base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return base == 16 ? c - 'a' + 10 : -2;
    if (c >= 'A' && c <= 'F') return base == 16 ? c - 'A' + 10 : -2;
    return -1;
}

// Resolves the character reference whose number starts at `pos` (after "&#").
void resolveCharacter(const char* data, std::size_t length, std::size_t amp, std::size_t& pos, std::string& out) {
    unsigned base = 10;
    // Only a lower-case 'x' switches the base. In "&#X41;" the 'X' ends the number before its
    // first digit and, not being ';', makes the reference fail.
    if (pos < length && data[pos] == 'x') {
        base = 16;
        ++pos;
    }
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (;; ++pos) {
        // Reaching the end of the text here means that the closing ';' is missing.
        if (pos >= length) {
            failReference(data, length, amp);
        }
        const int d = digitValue(data[pos], base);
        if (d == -1) {
            break;
        }
        if (d < 0) {
            failReference(data, length, amp);
        }
        // For "&#x41;" the value goes from 4 to 4 * 16 + 1 = 65, which is 'A'.
        value = value * base + static_cast<std::uint32_t>(d);
        ++digits;
        // Checked after every digit, not once at the end: the value stays at or below 0x10FFFF
        // before the next multiplication, so 32 bits cannot overflow however many digits follow.
        if (value > kMaxCodePoint) {
            failReference(data, length, amp);
        }
    }
    if (data[pos] != ';') {
        failReference(data, length, amp);
    }
    // "&#;" and "&#x;" come here with value 0 and get a message naming "#0"; "&#0;" has a digit
    // and is refused below with its own text quoted.
    if (digits == 0) {
        throw XmlResultSet::ParseException(std::string(kEntityError) + "Zeichen #" + toString(value) + kNotAllowedAt);
    }
    // Surrogates are halves of UTF-16 pairs, not characters, and have no valid UTF-8 form; XML
    // does not allow the zero character either.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) {
        failReference(data, length, amp);
    }
    utf8str::appendCodePoint(out, value);
    // The loop stopped on the ';', so this step puts `pos` behind the whole reference.
    ++pos;
}

// The answer of getSubResultSet when there is no group; it is returned by copy.
const XmlResultSet kNoResults(XmlResultSet::kStatusNoResults, "No results", false);

}  // namespace

namespace {

// How the raw text of a value reads: its line ends (and in an attribute
// its TABs) as a parser reads them.
struct Reading {
    bool xml11;
    bool attribute;
    void append(std::string& out, const char* data, std::size_t from, std::size_t to) const {
        appendReadText(out, std::string_view(data + from, to - from), xml11, attribute);
    }
};

// Decodes the references of the text in [pos, end) and appends it.
void decodeText(const char* data, std::size_t pos, std::size_t end, const Reading& reading, std::string& out) {
    // One pass from left to right: resolved text goes straight to `out` and is not scanned again,
    // so "&amp;lt;" becomes "&lt;" and not "<".
    const void* found = std::memchr(data + pos, '&', end - pos);
    while (found != nullptr) {
        const std::size_t amp = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        // Line ends are converted only in the raw stretches between references. A character
        // written as "&#13;" therefore stays a carriage return, as XML requires.
        reading.append(out, data, pos, amp);
        pos = amp + 1;
        if (pos < end && data[pos] == '#') {
            ++pos;
            resolveCharacter(data, end, amp, pos, out);
        } else {
            resolveEntity(data, end, amp, pos, out);
        }
        found = std::memchr(data + pos, '&', end - pos);
    }
    reading.append(out, data, pos, end);
}

bool startsAt(const char* data, std::size_t pos, std::size_t length, const char* text) {
    // Needs `pos` not beyond `length`, or the unsigned difference would wrap and the comparison
    // would read outside the text.
    const std::size_t n = std::strlen(text);
    return length - pos >= n && std::memcmp(data + pos, text, n) == 0;
}

// The position of `terminator` at or after `pos`, or `length` when it is missing.
std::size_t findText(const char* data, std::size_t pos, std::size_t length, const char* terminator) {
    const std::size_t n = std::strlen(terminator);
    for (std::size_t i = pos; i + n <= length; ++i) {
        if (std::memcmp(data + i, terminator, n) == 0) return i;
    }
    return length;
}

// The position behind `terminator` at or after `pos`, or `length` when it is missing.
std::size_t behind(const char* data, std::size_t pos, std::size_t length, const char* terminator) {
    const std::size_t at = findText(data, pos, length, terminator);
    // A real match starts before `length`, since the terminator is not empty; `length` can thus
    // stand for "missing".
    return at == length ? length : at + std::strlen(terminator);
}

}  // namespace

std::string XmlResultSet::decodeValue(const char* data, std::size_t length, bool xml11, bool attribute) {
    if (length == 0) {
        return std::string();
    }
    const Reading reading{xml11, attribute};
    const bool hasMarkup = std::memchr(data, '<', length) != nullptr;
    // Shortcut for plain text: with no markup, no reference and nothing that line-end reading
    // would change, the bytes are the value.
    if (!hasMarkup && std::memchr(data, '&', length) == nullptr &&
        !changesOnReading(std::string_view(data, length), xml11, attribute)) {
        return std::string(data, length);
    }
    std::string out;
    out.reserve(length);
    if (!hasMarkup) {
        decodeText(data, 0, length, reading, out);
        return out;
    }
    // Text content may hold CDATA sections (copied as they are), comments and
    // processing instructions (left out); other markup stays as it stands.
    std::size_t pos = 0;
    while (pos < length) {
        const void* lt = std::memchr(data + pos, '<', length - pos);
        const std::size_t textEnd =
            lt == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(lt) - data);
        // Bounded by the next '<', so a reference cannot take its ';' from beyond the markup:
        // "&amp<b>;" fails.
        decodeText(data, pos, textEnd, reading, out);
        pos = textEnd;
        if (pos >= length) break;
        if (startsAt(data, pos, length, "<![CDATA[")) {
            const std::size_t begin = pos + 9;
            const std::size_t end = findText(data, begin, length, "]]>");
            // Only line ends are read here, references are not: "<![CDATA[a&amp;b]]>" gives
            // "a&amp;b".
            reading.append(out, data, begin, end);
            pos = end == length ? length : end + 3;
        } else if (startsAt(data, pos, length, "<!--")) {
            // The search starts behind the opening "<!--", so that its dashes cannot count as part
            // of the closing "-->".
            pos = behind(data, pos + 4, length, "-->");
        } else if (startsAt(data, pos, length, "<?")) {
            pos = behind(data, pos + 2, length, "?>");
        } else {
            out += '<';
            // Moves on by the '<' alone; the rest of the tag is then handled as text, and the loop
            // always advances.
            ++pos;
        }
    }
    return out;
}

// ---- Construction ----

XmlResultSet::XmlResultSet() = default;

XmlResultSet::XmlResultSet(const std::vector<XmlResultNode>& nodes, const std::string& encoding, bool encodingDeclared)
    : nodes_(nodes), encodingDeclared_(encodingDeclared) {
    // If this fails, the nodes are kept and stay readable although the status is 1.
    makeTranscoder(encoding, true);
}

XmlResultSet::XmlResultSet(const std::vector<XmlResultNode>& nodes, SharedTranscoder transcoder, bool encodingDeclared)
    : nodes_(nodes), transcoder_(std::move(transcoder)), encodingDeclared_(encodingDeclared) {}

XmlResultSet::XmlResultSet(int status, const std::string& message, const std::vector<XmlResultNode>& nodes,
                           const std::string& encoding, bool encodingDeclared)
    : nodes_(nodes), message_(message), status_(status), encodingDeclared_(encodingDeclared) {
    // The failure is not reported, so that the status and message of the read itself are not
    // overwritten.
    makeTranscoder(encoding, false);
}

XmlResultSet::XmlResultSet(int status, const std::string& message, bool encodingDeclared)
    : message_(message), status_(status), encodingDeclared_(encodingDeclared) {}

void XmlResultSet::makeTranscoder(const std::string& encoding, bool reportFailure) {
    xercesc::XMLTranscoder* made = nullptr;
    // The service is null while the Xerces platform is not initialised; that counts as a failed
    // creation.
    if (xercesc::XMLPlatformUtils::fgTransService != nullptr) {
        xercesc::XMLTransService::Codes code;
        made = xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
            encoding.c_str(), code, 128, xercesc::XMLPlatformUtils::fgMemoryManager);
    }
    if (made != nullptr) {
        transcoder_.reset(made);
    } else if (reportFailure) {
        status_ = kStatusEncodingError;
        message_ = "Konnte Transcoder fuer \"" + encoding + "\" nicht initialisieren";
    }
}

// ---- Access ----

const XmlResultNode* XmlResultSet::node(std::size_t index) const {
    return index < nodes_.size() ? &nodes_[index] : nullptr;
}

std::size_t XmlResultSet::indexOf(const std::string& path) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        // A node without a match has a null path and is skipped, so its path text gives npos just
        // like one that was never queried.
        if (nodes_[i].path && *nodes_[i].path == path) {
            return i;
        }
    }
    return npos;
}

std::size_t XmlResultSet::getValueCount(std::size_t index) const {
    const XmlResultNode* n = node(index);
    return n != nullptr ? n->values.size() : 0;
}

std::size_t XmlResultSet::getValueCount(const std::string& path) const { return getValueCount(indexOf(path)); }

bool XmlResultSet::hasValue(std::size_t index) const { return getValueCount(index) > 0; }

bool XmlResultSet::hasValue(const std::string& path) const { return hasValue(indexOf(path)); }

bool XmlResultSet::getRawValue(std::size_t index, const char*& data, std::size_t& length) const {
    const XmlResultNode* n = node(index);
    if (n == nullptr || n->values.empty()) {
        return false;
    }
    data = n->values.front().first;
    length = n->values.front().second;
    return true;
}

bool XmlResultSet::getRawValue(const std::string& path, const char*& data, std::size_t& length) const {
    return getRawValue(indexOf(path), data, length);
}

std::vector<XmlRange> XmlResultSet::getRawValues(std::size_t index) const {
    const XmlResultNode* n = node(index);
    return n != nullptr ? n->values : std::vector<XmlRange>();
}

std::vector<XmlRange> XmlResultSet::getRawValues(const std::string& path) const { return getRawValues(indexOf(path)); }

std::string XmlResultSet::getValue(const XmlResultNode* n, const std::string& path) const {
    if (n == nullptr || n->values.empty()) {
        return std::string();
    }
    try {
        return decoded(*n, 0);
    } catch (ParseException& e) {
        // Caught by reference and rethrown with a bare throw, so the caller receives this same
        // object with the path set.
        e.setXPath(path);
        throw;
    }
}

std::string XmlResultSet::decoded(const XmlResultNode& n, std::size_t match) const {
    // An attribute's match has an empty element range.
    const bool attribute = match < n.elementTexts.size() && n.elementTexts[match].second == 0;
    // `match` must be a valid index into the values; it is not checked here. The attribute flag
    // matters for a raw line end or TAB, which becomes a blank in an attribute.
    return decodeValue(n.values[match].first, n.values[match].second, xml11_, attribute);
}

std::string XmlResultSet::getValue(std::size_t index) const {
    const XmlResultNode* n = node(index);
    return getValue(n, n != nullptr && n->path ? *n->path : std::string());
}

std::string XmlResultSet::getValue(const std::string& path) const { return getValue(node(indexOf(path)), path); }

std::vector<std::string> XmlResultSet::getValues(std::size_t index) const {
    std::vector<std::string> out;
    if (const XmlResultNode* n = node(index)) {
        out.reserve(n->values.size());
        for (std::size_t i = 0; i < n->values.size(); ++i) {
            // The first value that cannot be decoded ends the call with its exception, and the
            // values decoded before it are lost.
            out.push_back(decoded(*n, i));
        }
    }
    return out;
}

std::vector<std::string> XmlResultSet::getValues(const std::string& path) const { return getValues(indexOf(path)); }

std::vector<NamespaceMap> XmlResultSet::getNamespaces(std::size_t index) const {
    const XmlResultNode* n = node(index);
    return n != nullptr ? n->namespaces : std::vector<NamespaceMap>();
}

std::vector<NamespaceMap> XmlResultSet::getNamespaces(const std::string& path) const {
    return getNamespaces(indexOf(path));
}

bool XmlResultSet::getElementRange(std::size_t index, std::size_t match, const char*& data, std::size_t& length) const {
    const XmlResultNode* n = node(index);
    if (n == nullptr || match >= n->elementTexts.size()) {
        return false;
    }
    data = n->elementTexts[match].first;
    // For an attribute's match this is 0 although the call returns true, so success alone does not
    // mean that there is element text.
    length = n->elementTexts[match].second;
    return true;
}

XmlResultSet XmlResultSet::getSubResultSet(std::size_t index) const {
    const XmlResultNode* n = node(index);
    if (n == nullptr || n->subResults.empty()) {
        return kNoResults;
    }
    XmlResultSet nested(n->subResults.front(), transcoder_, encodingDeclared_);
    // The constructor does not take the XML version. Without this line nested values would be
    // decoded with the line ends of XML 1.0.
    nested.xml11_ = xml11_;
    return nested;
}

XmlResultSet XmlResultSet::getSubResultSet(const std::string& path) const { return getSubResultSet(indexOf(path)); }

std::vector<XmlResultSet> XmlResultSet::getSubResultSets(std::size_t index) const {
    std::vector<XmlResultSet> out;
    if (const XmlResultNode* n = node(index)) {
        out.reserve(n->subResults.size());
        for (const auto& group : n->subResults) {
            out.emplace_back(group, transcoder_, encodingDeclared_).xml11_ = xml11_;
        }
    }
    return out;
}

std::vector<XmlResultSet> XmlResultSet::getSubResultSets(const std::string& path) const {
    return getSubResultSets(indexOf(path));
}

}  // namespace mirt::util::xml
