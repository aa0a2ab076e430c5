#include "util/xml/XmlReader.h"

#include "util/StringConversion.h"
#include "util/utf8str/Utf8Str.h"
#include "util/xml/AbstractXmlDocumentHandler.h"
#include "util/xml/XmlEncodingHandler.h"
#include "util/xml/XmlLineEnds.h"
#include "util/xml/XmlTransformation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace mirt::util::xml {

std::uint64_t SiblingCounters::count(const std::string& name) {
    Level& level = levels_[depth_ - 1];
    for (std::size_t i = 0; i < level.used; ++i) {
        if (level.few[i].first == name) return ++level.few[i].second;
    }
    if (level.used < kFew) {
        if (level.used == level.few.size()) level.few.emplace_back();
        auto& entry = level.few[level.used++];
        entry.first.assign(name);
        entry.second = 1;
        return 1;
    }
    return ++level.many[name];
}

void SiblingCounters::open() {
    if (depth_ == levels_.size()) levels_.emplace_back();
    ++depth_;
}

void SiblingCounters::close() {
    if (depth_ == 1) return;
    Level& level = levels_[--depth_];
    level.used = 0;
    if (!level.many.empty()) level.many.clear();
}

XmlParserContext::XmlParserContext() : namespaceScopes(1) {}

XmlParserContext::~XmlParserContext() {
    // The reader goes before the input source it scans.
    reader.reset();
    input.reset();
}

std::unique_ptr<XmlParserContext> newXmlParserContext() { return std::make_unique<XmlParserContext>(); }

namespace {

const char kReadError[] = "Fehler beim Einlesen der XML-Daten";
constexpr std::size_t kMaxNestingDepth = 512;
const char kNestingRefused[] = "Die XML-Daten sind tiefer als 512 Ebenen verschachtelt, das ist nicht zulaessig";

const char kDoctypeRefused[] = "Die XML-Daten enthalten eine Dokumenttypdeklaration (DOCTYPE), die nicht zulaessig ist";

// "Zeile L Spalte C" of the byte at `offset`, as the parser counts them:
// with the line ends of the document's version, the column in characters.
std::string placeOf(const char* text, std::size_t offset, bool xml11) {
    const TextPlace place = placeInText(std::string_view(text, offset), offset, xml11);
    return "Zeile " + toString(place.line) + " Spalte " + toString(place.column);
}

// "Zeile L Spalte C" of a parse error. The parser decodes UTF-8 ahead of
// its scan and names the place it decoded from, so a byte sequence that is
// no UTF-8 is placed at its own first byte.
std::string placeOfError(const char* buffer, std::size_t length, bool xml11, const xercesc::SAXParseException& e,
                         const std::string& message) {
    if (message.find("byte sequence") != std::string::npos) {
        std::size_t bad = 0;
        if (!utf8str::isValidUtf8(std::string(buffer, length), bad)) return placeOf(buffer, bad, xml11);
    }
    return "Zeile " + toString(e.getLineNumber()) + " Spalte " + toString(e.getColumnNumber());
}

// The first byte F5, F6 or F7 of the text, or npos. Such a byte would begin
// a four-byte sequence beyond U+10FFFF, which no UTF-8 text holds; the
// parser takes it without a complaint (and drops it), while it refuses every
// other byte sequence that is no UTF-8.
// Eight bytes at a time: a word none of whose bytes has its top four bits
// set (F0 or above) holds none of them, and such bytes are rare; four such
// words are tested at once until a block holds one.
std::size_t firstByteBeyondUnicode(const char* text, std::size_t length) {
    constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; length - i >= 32; i += 32) {
        std::uint64_t w[4];
        std::memcpy(w, text + i, sizeof w);
        std::uint64_t top = 0;
        for (const std::uint64_t x : w) top |= x & (x << 1) & (x << 2) & (x << 3);
        if ((top & kTopBits) != 0) break;
    }
    while (i < length) {
        if (length - i >= 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, text + i, 8);
            if ((w & (w << 1) & (w << 2) & (w << 3) & kTopBits) == 0) {
                i += 8;
                continue;
            }
        }
        for (const std::size_t end = std::min(i + 8, length); i < end; ++i)
            if (static_cast<unsigned char>(static_cast<unsigned char>(text[i]) - 0xF5) < 3) return i;
    }
    return std::string::npos;
}

bool startsWithByteOrderMark(const char* text, std::size_t length) {
    return length >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
           static_cast<unsigned char>(text[2]) == 0xBF;
}

class XmlReaderHandlerException : public std::runtime_error {
public:
    explicit XmlReaderHandlerException(const std::string& message) : std::runtime_error(message) {}
};

inline bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The raw value ranges of the attributes of the start tag at or after
// `from`, in the order they are written. The parser has checked the tag, so
// it lies complete in the buffer; the scan never leaves the buffer.
class AttributeScanner {
public:
    AttributeScanner(const char* buffer, std::size_t length, std::size_t from)
        : buffer_(buffer), length_(length), pos_(std::min(from, length)) {
        while (pos_ < length_ && buffer_[pos_] != '<') ++pos_;
        if (pos_ < length_) ++pos_;
        // The name ends at a blank or '>', or at the first attribute's '='
        // where a line end of XML 1.1 (NEL, U+2028) follows it.
        while (pos_ < length_ && !isXmlSpace(buffer_[pos_]) && buffer_[pos_] != '>' && buffer_[pos_] != '=') ++pos_;
    }

    XmlRange next() {
        while (pos_ < length_ && isXmlSpace(buffer_[pos_])) ++pos_;
        while (pos_ < length_ && !isXmlSpace(buffer_[pos_]) && buffer_[pos_] != '=') ++pos_;
        while (pos_ < length_ && buffer_[pos_] != '"' && buffer_[pos_] != '\'') ++pos_;
        if (pos_ >= length_) {
            return XmlRange(buffer_ + length_, 0);
        }
        const char quote = buffer_[pos_];
        const std::size_t begin = ++pos_;
        while (pos_ < length_ && buffer_[pos_] != quote) ++pos_;
        const XmlRange value(buffer_ + begin, pos_ - begin);
        if (pos_ < length_) ++pos_;
        return value;
    }

private:
    const char* buffer_;
    std::size_t length_;
    std::size_t pos_;
};

// An element's attributes without the namespace declarations, as a parser
// that does not report them as attributes gives them.
class AttributesWithoutDeclarations : public xercesc::Attributes {
public:
    explicit AttributesWithoutDeclarations(const xercesc::Attributes& all) : all_(all) {
        const XMLSize_t n = all.getLength();
        for (XMLSize_t i = 0; i < n; ++i) {
            if (!isDeclaration(all.getQName(i))) kept_.push_back(i);
        }
    }
    // Whether `qname` names a namespace declaration (xmlns or xmlns:*).
    static bool isDeclaration(const XMLCh* qname) {
        static constexpr XMLCh kXmlns[] = u"xmlns";
        for (std::size_t i = 0; i < 5; ++i) {
            if (qname[i] != kXmlns[i]) return false;
        }
        return qname[5] == 0 || qname[5] == u':';
    }
    bool keepsAll() const { return kept_.size() == all_.getLength(); }

    XMLSize_t getLength() const override { return kept_.size(); }
    const XMLCh* getURI(const XMLSize_t i) const override { return i < kept_.size() ? all_.getURI(kept_[i]) : nullptr; }
    const XMLCh* getLocalName(const XMLSize_t i) const override {
        return i < kept_.size() ? all_.getLocalName(kept_[i]) : nullptr;
    }
    const XMLCh* getQName(const XMLSize_t i) const override {
        return i < kept_.size() ? all_.getQName(kept_[i]) : nullptr;
    }
    const XMLCh* getType(const XMLSize_t i) const override {
        return i < kept_.size() ? all_.getType(kept_[i]) : nullptr;
    }
    const XMLCh* getValue(const XMLSize_t i) const override {
        return i < kept_.size() ? all_.getValue(kept_[i]) : nullptr;
    }
    bool getIndex(const XMLCh* const uri, const XMLCh* const localPart, XMLSize_t& index) const override {
        XMLSize_t all = 0;
        return all_.getIndex(uri, localPart, all) && kept(all, index);
    }
    int getIndex(const XMLCh* const uri, const XMLCh* const localPart) const override {
        XMLSize_t index = 0;
        return getIndex(uri, localPart, index) ? static_cast<int>(index) : -1;
    }
    bool getIndex(const XMLCh* const qName, XMLSize_t& index) const override {
        XMLSize_t all = 0;
        return all_.getIndex(qName, all) && kept(all, index);
    }
    int getIndex(const XMLCh* const qName) const override {
        XMLSize_t index = 0;
        return getIndex(qName, index) ? static_cast<int>(index) : -1;
    }
    const XMLCh* getType(const XMLCh* const uri, const XMLCh* const localPart) const override {
        const int i = getIndex(uri, localPart);
        return i < 0 ? nullptr : getType(static_cast<XMLSize_t>(i));
    }
    const XMLCh* getType(const XMLCh* const qName) const override {
        const int i = getIndex(qName);
        return i < 0 ? nullptr : getType(static_cast<XMLSize_t>(i));
    }
    const XMLCh* getValue(const XMLCh* const uri, const XMLCh* const localPart) const override {
        const int i = getIndex(uri, localPart);
        return i < 0 ? nullptr : getValue(static_cast<XMLSize_t>(i));
    }
    const XMLCh* getValue(const XMLCh* const qName) const override {
        const int i = getIndex(qName);
        return i < 0 ? nullptr : getValue(static_cast<XMLSize_t>(i));
    }

private:
    bool kept(XMLSize_t all, XMLSize_t& index) const {
        const auto it = std::find(kept_.begin(), kept_.end(), all);
        if (it == kept_.end()) return false;
        index = static_cast<XMLSize_t>(it - kept_.begin());
        return true;
    }

    const xercesc::Attributes& all_;
    std::vector<XMLSize_t> kept_;
};

class XmlReaderHandler : public xercesc::DefaultHandler, public AbstractXmlDocumentHandler {
public:
    // The document-handler overloads stay visible beside the content
    // handler's, which this class overrides.
    using AbstractXmlDocumentHandler::endElement;
    using AbstractXmlDocumentHandler::ignorableWhitespace;
    using AbstractXmlDocumentHandler::startElement;

    XmlReaderHandler(XmlParserContext& context, xercesc::SAX2XMLReader& reader, const char* buffer, std::size_t length,
                     const XPathQuery& root, TransformationTable& table, std::string* output,
                     const std::string& stopPath, const std::string& delegatePath = std::string(),
                     ContentDelegate* delegate = nullptr)
        : context_(context),
          reader_(reader),
          buffer_(buffer),
          length_(length),
          stopPath_(parseXPath(stopPath)),
          table_(table),
          output_(output),
          delegate_(delegate) {
        rootResult_.path = std::make_shared<const std::string>(root.getPath());
        compile(root, compiledRoot_);
        compiledRoot_.result = &rootResult_;
        if (!stopPath_.empty()) {
            stopMatcher_ = elementMatchers_.size();
            elementMatchers_.emplace_back(stopPath_);
        }
        if (delegate_ != nullptr) {
            delegateMatcher_ = elementMatchers_.size();
            elementMatchers_.emplace_back(parseXPath(delegatePath));
        }
        if (output_ != nullptr) {
            for (std::size_t i = 0; i < table_.size(); ++i) {
                transformMatchers_.push_back(elementMatchers_.size());
                elementMatchers_.emplace_back(parseXPath(table_.getXPath(i)));
            }
        }
        // A resumed read goes on below the elements opened before.
        const std::vector<PathStep>& opened = context_.currentPath.steps();
        for (std::size_t i = 0; i < opened.size() && frozenFrom_ == kNone; ++i) {
            for (PathMatcher& m : queryMatchers_) m.push(opened[i]);
            if (opened[i].kind == PathStepKind::Element) {
                for (PathMatcher& m : elementMatchers_) m.push(opened[i]);
            }
            if (allFrozen()) frozenFrom_ = i + 1;
        }
    }

    void setStepStart(std::uint64_t offset) { stepStart_ = offset; }
    bool stopped() const { return stopped_; }
    // Whether a read may end before the document does (limited queries).
    bool mayStopEarly() const { return earlyStopAllowed_ || stopMatcher_ != kNone; }
    // The document is read in one step (not token by token) from a buffer in
    // UTF-8: the start of a tag is found in the buffer, and the encoding
    // handler is removed at the root element, past the XML declaration.
    void readInOneStep(XmlEncodingHandler& encodingHandler) {
        inOneStep_ = true;
        encodingToRemove_ = &encodingHandler;
    }

    void startElement(const XMLCh* const uri, const XMLCh* const localName, const XMLCh* const qname,
                      const xercesc::Attributes& attributes) override {
        // Declarations nest a few dozen levels at most; far deeper input is
        // refused before the parser's own cost per level grows without bound.
        if (context_.elementRecords.size() + frozenBelow_ >= kMaxNestingDepth) {
            throw XmlReaderHandlerException(kNestingRefused);
        }
        if (delegated_ != nullptr) {
            forwardStart(uri, localName, qname, attributes);
        }
        if (encodingToRemove_ != nullptr) {
            // The root element: where a step by step read ends its first step.
            context_.encoding = encodingToRemove_->getEncoding();
            reader_.removeAdvDocHandler(encodingToRemove_);
            encodingToRemove_ = nullptr;
        }
        if (frozenFrom_ != kNone) {
            // Below every match: only the nesting is kept. The declarations
            // made down here go to the scope of the level above and leave it
            // as they end; no result reads a scope before they have.
            ++frozenBelow_;
            return;
        }
        transcodeToUtf8(localName, name_, context_.transcoder);
        const std::uint64_t count = context_.siblingCounters.count(name_);
        pushStep(PathStep{name_, static_cast<std::int64_t>(count), PathStepKind::Element});
        context_.siblingCounters.open();
        const std::uint64_t contentBegin = reader_.getSrcOffset();
        if (inOneStep_) {
            stepStart_ = tagBefore(contentBegin);
        }
        context_.elementRecords.push_back({contentBegin, stepStart_});
        if (delegate_ != nullptr && delegated_ == nullptr && elementMatchers_[delegateMatcher_].result() == 2) {
            delegated_ = delegate_->open(context_.currentPath);
            if (delegated_ != nullptr) {
                delegatedDepth_ = context_.elementRecords.size();
                forwardStart(uri, localName, qname, attributes);
            }
        }

        if (stopMatcher_ != kNone && elementMatchers_[stopMatcher_].result() == 2) {
            stopped_ = true;
            context_.namespaceScopes.emplace_back();
            return;
        }
        const XMLSize_t attributeCount = attributes.getLength();
        if (attributeCount > 0 && frozenFrom_ == kNone) {
            AttributeScanner scanner(buffer_, length_, clamp(stepStart_));
            for (XMLSize_t i = 0; i < attributeCount; ++i) {
                const XmlRange value = scanner.next();
                pushAttribute(PathStep{transcodeToUtf8(attributes.getLocalName(i), context_.transcoder),
                                       PathStep::kNoPosition, PathStepKind::Attribute});
                const bool recorded = record(compiledRoot_, value, XmlRange(buffer_, 0));
                popAttribute();
                if (recorded && earlyStopAllowed_ && complete(compiledRoot_)) {
                    stopped_ = true;
                    context_.namespaceScopes.emplace_back();
                    return;
                }
            }
        }
        context_.namespaceScopes.emplace_back();
        if (output_ != nullptr) {
            transformAtStart(contentBegin);
        }
    }

    void endElement(const XMLCh* const uri, const XMLCh* const localName, const XMLCh* const qname) override {
        if (context_.elementRecords.empty()) {
            return;
        }
        if (delegated_ != nullptr) {
            delegated_->endElement(uri, localName, qname);
            if (context_.elementRecords.size() + frozenBelow_ == delegatedDepth_) {
                delegated_ = nullptr;
                delegate_->close();
            }
        }
        if (frozenBelow_ > 0) {
            --frozenBelow_;
            return;
        }
        const XmlParserContext::ElementRecord element = context_.elementRecords.back();
        const std::uint64_t elementEnd = reader_.getSrcOffset();
        if (inOneStep_) {
            // The step of an empty-element tag began at the tag.
            stepStart_ = elementEnd == element.contentBegin ? element.elementBegin : tagBefore(elementEnd);
        }
        const std::uint64_t contentLength = stepStart_ > element.contentBegin ? stepStart_ - element.contentBegin : 0;
        if (context_.namespaceScopes.size() > 1) {
            context_.namespaceScopes.pop_back();
        }
        const bool recorded =
            frozenFrom_ == kNone &&
            record(compiledRoot_, range(element.contentBegin, contentLength),
                   range(element.elementBegin, elementEnd - std::min(elementEnd, element.elementBegin)));
        if (recorded && earlyStopAllowed_ && complete(compiledRoot_)) {
            stopped_ = true;
        }
        context_.elementRecords.pop_back();
        if (output_ != nullptr) {
            transformAtEnd(qname, elementEnd);
        }
        popStep();
        context_.siblingCounters.close();
    }

    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
        if (delegated_ != nullptr) delegated_->startPrefixMapping(prefix, uri);
        context_.namespaceScopes.back()[transcodeToUtf8(prefix, context_.transcoder)] =
            transcodeToUtf8(uri, context_.transcoder);
    }

    void endPrefixMapping(const XMLCh* const prefix) override {
        if (delegated_ != nullptr) delegated_->endPrefixMapping(prefix);
        context_.namespaceScopes.back().erase(transcodeToUtf8(prefix, context_.transcoder));
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (delegated_ != nullptr) delegated_->characters(chars, length);
    }

    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override {
        if (delegated_ != nullptr) delegated_->ignorableWhitespace(chars, length);
    }

    void processingInstruction(const XMLCh* const target, const XMLCh* const data) override {
        if (delegated_ != nullptr) delegated_->processingInstruction(target, data);
    }

    void fatalError(const xercesc::SAXParseException& e) override { throw xercesc::SAXParseException(e); }

    // No document type declaration is accepted, so no entity can be declared,
    // expanded or fetched.
    void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        throw XmlReaderHandlerException(kDoctypeRefused);
    }

    // Nothing outside the buffer is ever opened.
    xercesc::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const) override {
        static const XMLByte kEmpty[1] = {0};
        return new xercesc::MemBufInputSource(kEmpty, 0, "empty", false);
    }

    // Appends the rest of the input after the last replaced content.
    void finishOutput() {
        if (output_ != nullptr && copiedUpTo_ < length_) {
            output_->append(buffer_ + copiedUpTo_, length_ - copiedUpTo_);
        }
    }

    // The document's line ends are those of XML 1.1: its values are decoded so.
    void readsXml11(bool xml11) { xml11_ = xml11; }

    XmlResultSet resultSet(const std::string& encoding, bool encodingDeclared) const {
        static const std::vector<XmlResultNode> kNoNodes;
        XmlResultSet result(rootResult_.subResults.empty() ? kNoNodes : rootResult_.subResults.front(), encoding,
                            encodingDeclared);
        result.setXml11(xml11_);
        return result;
    }

    XmlResultSet failure(int status, const std::string& message, const std::string& encoding,
                         bool encodingDeclared) const {
        if (rootResult_.subResults.empty()) {
            return XmlResultSet(status, message, encodingDeclared);
        }
        XmlResultSet result(status, message, rootResult_.subResults.front(), encoding, encodingDeclared);
        result.setXml11(xml11_);
        return result;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void compile(const XPathQuery& query, CompiledQueryNode& node) {
        node.text = query.getPath();
        node.limit = query.getLimit();
        if (!node.path.empty() && node.limit == XPathQuery::kNoLimit) {
            earlyStopAllowed_ = false;
        }
        node.matcher = queryMatchers_.size();
        queryMatchers_.emplace_back(node.path);
        const auto& children = query.getChildren();
        node.children.resize(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            CompiledQueryNode& child = node.children[i];
            child.path = concatPaths(node.path, parseXPath(children[i].getPath()));
            child.parent = &node;
            child.index = i;
            compile(children[i], child);
        }
    }

    std::uint64_t clamp(std::uint64_t offset) const { return std::min<std::uint64_t>(offset, length_); }

    // The "<" of the tag that ends just before `end`: no tag holds another
    // "<" (an attribute value may not), and in UTF-8 that byte is always the
    // character.
    std::uint64_t tagBefore(std::uint64_t end) const {
        for (std::uint64_t i = clamp(end); i > 0; --i) {
            if (buffer_[i - 1] == '<') return i - 1;
        }
        return 0;
    }

    XmlRange range(std::uint64_t begin, std::uint64_t length) const {
        begin = clamp(begin);
        return XmlRange(buffer_ + begin, std::min<std::uint64_t>(length, length_ - begin));
    }

    bool allFrozen() const {
        const auto isFrozen = [](const PathMatcher& m) { return m.frozen(); };
        return std::all_of(queryMatchers_.begin(), queryMatchers_.end(), isFrozen) &&
               std::all_of(elementMatchers_.begin(), elementMatchers_.end(), isFrozen);
    }

    // Below the level at which every matcher froze, no step changes a result:
    // the matchers are left alone there.
    void pushStep(PathStep step) {
        if (frozenFrom_ == kNone) {
            for (PathMatcher& m : queryMatchers_) m.push(step);
            for (PathMatcher& m : elementMatchers_) m.push(step);
        }
        context_.currentPath.push(std::move(step));
        if (frozenFrom_ == kNone && allFrozen()) frozenFrom_ = context_.currentPath.size();
    }

    void popStep() {
        if (context_.currentPath.empty()) return;
        if (frozenFrom_ == kNone || frozenFrom_ == context_.currentPath.size()) {
            frozenFrom_ = kNone;
            for (PathMatcher& m : queryMatchers_) m.pop();
            for (PathMatcher& m : elementMatchers_) m.pop();
        }
        context_.currentPath.pop();
    }

    // Attribute steps matter to the queries only.
    void pushAttribute(PathStep step) {
        for (PathMatcher& m : queryMatchers_) m.push(step);
        context_.currentPath.push(std::move(step));
    }

    void popAttribute() {
        for (PathMatcher& m : queryMatchers_) m.pop();
        context_.currentPath.pop();
    }

    // Records the match of the current path below `parent`; true when
    // anything was recorded.
    bool record(CompiledQueryNode& parent, XmlRange value, XmlRange element) {
        bool recorded = false;
        for (CompiledQueryNode& child : parent.children) {
            const int r = queryMatchers_[child.matcher].result();
            if (r == 2) {
                if (child.result == nullptr) {
                    bind(child);
                }
                XmlResultNode& result = *child.result;
                if (result.values.size() >= child.limit) {
                    continue;
                }
                result.namespaces.push_back(context_.namespaceScopes.back());
                result.values.push_back(value);
                result.elementTexts.push_back(element);
                if (!child.children.empty()) {
                    if (result.subResults.size() < result.values.size()) {
                        result.subResults.emplace_back(child.children.size());
                    }
                    unbind(child);
                }
                recorded = true;
            } else if (r == 1 && !child.children.empty()) {
                recorded = record(child, value, element) || recorded;
            }
        }
        return recorded;
    }

    // Binds `node` to a result node: below the nearest bound ancestor, in its
    // last group, and in a new group of every node bound on the way down.
    void bind(CompiledQueryNode& node) {
        CompiledQueryNode& parent = *node.parent;
        const bool parentWasBound = parent.result != nullptr;
        if (!parentWasBound) {
            bind(parent);
        }
        XmlResultNode& result = *parent.result;
        std::shared_ptr<const std::string> key;
        for (const auto& path : result.childPaths) {
            if (*path == node.text) {
                key = path;
                break;
            }
        }
        if (!key) {
            key = std::make_shared<const std::string>(node.text);
            result.childPaths.push_back(key);
        }
        if (!parentWasBound || result.subResults.empty()) {
            result.subResults.emplace_back(parent.children.size());
        }
        node.result = &result.subResults.back()[node.index];
        node.result->path = key;
    }

    static void unbind(CompiledQueryNode& node) {
        node.result = nullptr;
        for (CompiledQueryNode& child : node.children) unbind(child);
    }

    static bool complete(const CompiledQueryNode& node) {
        if (!node.path.empty() && (node.result == nullptr || node.result->values.size() < node.limit)) {
            return false;
        }
        return std::all_of(node.children.begin(), node.children.end(), complete);
    }

    // ---- Transformation output ----

    bool transformationMatches(std::size_t entry) const {
        return elementMatchers_[transformMatchers_[entry]].result() == 2;
    }

    void transformAtStart(std::uint64_t contentBegin) {
        if (pendingDepth_ != kNone) {
            return;  // inside an element whose content is replaced
        }
        for (std::size_t i = 0; i < transformMatchers_.size(); ++i) {
            if (transformationMatches(i)) {
                copyInputUpTo(contentBegin);
                pendingDepth_ = context_.currentPath.size();
            }
        }
    }

    void transformAtEnd(const XMLCh* qname, std::uint64_t elementEnd) {
        if (pendingDepth_ != context_.currentPath.size()) {
            return;
        }
        pendingDepth_ = kNone;
        const std::uint64_t stepStart = clamp(stepStart_);
        for (std::size_t i = 0; i < transformMatchers_.size(); ++i) {
            if (!transformationMatches(i)) {
                continue;
            }
            const std::string old =
                copiedUpTo_ < stepStart ? std::string(buffer_ + copiedUpTo_, stepStart - copiedUpTo_) : std::string();
            const std::string replacement = table_.getFunction(i).transform(old);
            if (copiedUpTo_ <= stepStart) {
                table_.addOccurrence(i, {output_->size(), replacement.size()});
                output_->append(replacement);
                copiedUpTo_ = stepStart;
            } else if (replacement.empty()) {
                table_.addOccurrence(i, {output_->size(), 0});
            } else {
                // The element was one empty-element tag, already copied: open it.
                const std::size_t gt = output_->rfind('>');
                const std::size_t slash = gt == std::string::npos ? gt : output_->rfind('/', gt);
                if (slash != std::string::npos) {
                    output_->resize(slash);
                }
                output_->append(">");
                table_.addOccurrence(i, {output_->size(), replacement.size()});
                output_->append(replacement);
                output_->append("</" + transcodeToUtf8(qname, context_.transcoder) + ">");
                copiedUpTo_ = clamp(elementEnd);
            }
        }
    }

    void copyInputUpTo(std::uint64_t offset) {
        offset = clamp(offset);
        if (copiedUpTo_ < offset) {
            output_->append(buffer_ + copiedUpTo_, offset - copiedUpTo_);
            copiedUpTo_ = offset;
        }
    }

    void forwardStart(const XMLCh* uri, const XMLCh* localName, const XMLCh* qname,
                      const xercesc::Attributes& attributes) {
        if (attributes.getLength() == 0) {
            delegated_->startElement(uri, localName, qname, attributes);
            return;
        }
        const AttributesWithoutDeclarations plain(attributes);
        delegated_->startElement(uri, localName, qname, plain);
    }

    XmlParserContext& context_;
    xercesc::SAX2XMLReader& reader_;
    const char* buffer_;
    std::size_t length_;
    std::uint64_t stepStart_ = 0;
    std::string name_;  // the local name of the element opened last
    CompiledQueryNode compiledRoot_;
    XmlResultNode rootResult_;
    std::vector<PathMatcher> queryMatchers_;    // one per compiled node
    std::vector<PathMatcher> elementMatchers_;  // the stop path and the transformations
    XmlPath stopPath_;
    std::size_t stopMatcher_ = kNone;
    // The length of the current path at which every matcher was frozen, or
    // kNone: no match, stop or transformation can happen below it.
    std::size_t frozenFrom_ = kNone;
    // The elements open below that level: they are in no path, position or
    // record of the context (the nesting counts them), since no read can end
    // inside them but by failing.
    std::size_t frozenBelow_ = 0;
    bool stopped_ = false;
    bool earlyStopAllowed_ = true;
    TransformationTable& table_;
    std::string* output_;
    std::vector<std::size_t> transformMatchers_;
    std::uint64_t copiedUpTo_ = 0;
    std::size_t pendingDepth_ = kNone;
    // The delegate of the elements at its path, the handler of the element
    // being handed over (null when none is) and its nesting depth.
    ContentDelegate* delegate_;
    std::size_t delegateMatcher_ = kNone;
    xercesc::ContentHandler* delegated_ = nullptr;
    std::size_t delegatedDepth_ = 0;
    bool inOneStep_ = false;
    XmlEncodingHandler* encodingToRemove_ = nullptr;
    bool xml11_ = false;
};

// Detaches the read's handlers from a reader that may outlive them.
class HandlerGuard {
public:
    HandlerGuard(XmlParserContext& context, XmlReaderHandler& handler, XmlEncodingHandler& encodingHandler)
        : context_(context), encodingHandler_(encodingHandler) {
        xercesc::SAX2XMLReader& reader = *context.reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        reader.setLexicalHandler(&handler);
        reader.setEntityResolver(&handler);
        reader.installAdvDocHandler(&encodingHandler);
    }
    ~HandlerGuard() {
        xercesc::SAX2XMLReader& reader = *context_.reader;
        withoutEncodingHandler();
        reader.setContentHandler(nullptr);
        reader.setErrorHandler(nullptr);
        reader.setLexicalHandler(nullptr);
        reader.setEntityResolver(nullptr);
        if (!finished) {
            // Xerces cannot go on scanning after an exception left the scan.
            context_.moreToParse = false;
        }
    }
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;

    void withoutEncodingHandler() {
        if (encodingInstalled_) {
            context_.reader->removeAdvDocHandler(&encodingHandler_);
            encodingInstalled_ = false;
        }
    }

    bool finished = false;

private:
    XmlParserContext& context_;
    XmlEncodingHandler& encodingHandler_;
    bool encodingInstalled_ = true;
};

}  // namespace

void setReaderFeatures(xercesc::SAX2XMLReader& reader) {
    using xercesc::XMLUni;
    reader.setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
    reader.setFeature(XMLUni::fgXercesSchema, false);
    reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader.setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, true);
    reader.setFeature(XMLUni::fgXercesLoadSchema, false);
    reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
}

namespace {

XmlResultSet read(const char* buffer, std::size_t length, const XPathQuery& query, TransformationTable& table,
                  std::string* output, const std::string& stopPath, XmlParserContext* context,
                  const std::string& expectedEncoding, const std::string& delegatePath, ContentDelegate* delegate) {
    if (xercesc::XMLPlatformUtils::fgMemoryManager == nullptr) {
        return XmlResultSet(XmlResultSet::kStatusXmlError,
                            std::string(kReadError) + ". Code: 0 Nachricht: \"Xerces-C ist nicht initialisiert\"",
                            false);
    }
    std::unique_ptr<XmlParserContext> ownContext;
    if (context == nullptr) {
        ownContext = newXmlParserContext();
        context = ownContext.get();
    }
    const RawProlog prolog = scanRawProlog(buffer, length);
    if (context->input == nullptr) {
        const std::string mismatch = encodingMismatch(buffer, length, expectedEncoding);
        if (!mismatch.empty()) {
            return XmlResultSet(XmlResultSet::kStatusEncodingError, mismatch, prolog.encodingDeclared);
        }
        if (prolog.doctype != std::string::npos) {
            return XmlResultSet(
                XmlResultSet::kStatusHandlerError,
                std::string(kDoctypeRefused) + " (" +
                    placeOf(buffer + prolog.textBegin, prolog.doctype - prolog.textBegin, prolog.xml11) + ")",
                prolog.encodingDeclared);
        }
        if (output != nullptr) output->append(buffer, prolog.textBegin);
    }
    // A UTF-8 byte-order mark is no part of the text: every read of the
    // buffer starts after it, so that offsets and values are the text's
    // whatever encoding is forced on the parser.
    buffer += prolog.textBegin;
    length -= prolog.textBegin;
    if (context->input == nullptr && expectedEncoding == "UTF-8") {
        if (const std::size_t bad = firstByteBeyondUnicode(buffer, length); bad != std::string::npos)
            return XmlResultSet(
                XmlResultSet::kStatusParseError,
                std::string(kReadError) + " in " + placeOf(buffer, bad, prolog.xml11) + ". Nachricht: \"Das Byte 0x" +
                    toHexString(static_cast<unsigned char>(buffer[bad]), true) + " ist in UTF-8 nicht zulaessig\"",
                prolog.encodingDeclared);
    }
    try {
        // The first read is the one that opens the input: a read that failed
        // before it (a query that does not parse) leaves the context as new.
        const bool first = context->input == nullptr;
        if (context->reader == nullptr) {
            context->reader.reset(
                xercesc::XMLReaderFactory::createXMLReader(xercesc::XMLPlatformUtils::fgMemoryManager));
            setReaderFeatures(*context->reader);
        }
        if (output != nullptr) {
            output->reserve(length);
        }
        // On the heap: nothing of a read may stay reachable from a reader that
        // outlives it.
        const auto handlerOwner = std::make_unique<XmlReaderHandler>(*context, *context->reader, buffer, length, query,
                                                                     table, output, stopPath, delegatePath, delegate);
        const auto encodingOwner = std::make_unique<XmlEncodingHandler>(expectedEncoding, context->transcoder);
        XmlReaderHandler& handler = *handlerOwner;
        handler.readsXml11(prolog.xml11);
        XmlEncodingHandler& encodingHandler = *encodingOwner;
        HandlerGuard guard(*context, handler, encodingHandler);
        xercesc::SAX2XMLReader& reader = *context->reader;
        try {
            bool more = context->moreToParse;
            handler.setStepStart(context->stepStart);
            // A read that goes to the end of a document of its own needs no
            // step by step scan: the parser reads it in one go. Not when the
            // text starts with a second byte-order mark: the parser passes
            // over it and counts its offsets from after it.
            if (first && ownContext != nullptr && output == nullptr && expectedEncoding == "UTF-8" &&
                !handler.mayStopEarly() && !startsWithByteOrderMark(buffer, length)) {
                context->input = std::make_unique<xercesc::MemBufInputSource>(
                    reinterpret_cast<const XMLByte*>(buffer), length, "XML Document", false,
                    xercesc::XMLPlatformUtils::fgMemoryManager);
                const XmlChBuffer encoding = transcodeFromUtf8(expectedEncoding, context->transcoder);
                context->input->setEncoding(encoding.get());
                handler.readInOneStep(encodingHandler);
                reader.parse(*context->input);
                context->encoding = encodingHandler.getEncoding();
                context->moreToParse = false;
                guard.finished = true;
                return handler.resultSet(context->encoding, encodingHandler.isEncodingDeclared());
            }
            if (first) {
                context->input = std::make_unique<xercesc::MemBufInputSource>(
                    reinterpret_cast<const XMLByte*>(buffer), length, "XML Document", false,
                    xercesc::XMLPlatformUtils::fgMemoryManager);
                if (!expectedEncoding.empty()) {
                    const XmlChBuffer encoding = transcodeFromUtf8(expectedEncoding, context->transcoder);
                    context->input->setEncoding(encoding.get());
                }
                more = reader.parseFirst(*context->input, context->scanToken);
                context->encoding = encodingHandler.getEncoding();
            }
            // The XML declaration lies before the root element, which is where
            // the first step ends: past it the encoding handler has nothing to
            // see, and every element and text would still be passed to it.
            guard.withoutEncodingHandler();
            while (more) {
                context->stepStart = reader.getSrcOffset();
                handler.setStepStart(context->stepStart);
                more = reader.parseNext(context->scanToken);
                if (handler.stopped()) {
                    break;
                }
            }
            handler.finishOutput();
            context->moreToParse = more;
            guard.finished = true;
            return handler.resultSet(context->encoding, encodingHandler.isEncodingDeclared());
        } catch (const WrongEncodingException& e) {
            return XmlResultSet(XmlResultSet::kStatusEncodingError, e.what(), encodingHandler.isEncodingDeclared());
        } catch (const xercesc::SAXParseException& e) {
            const std::string message = transcodeToUtf8(e.getMessage(), context->transcoder);
            return handler.failure(XmlResultSet::kStatusParseError,
                                   std::string(kReadError) + " in " +
                                       placeOfError(buffer, length, prolog.xml11, e, message) + ". Nachricht: \"" +
                                       message + "\"",
                                   context->encoding, encodingHandler.isEncodingDeclared());
        } catch (const XmlReaderHandlerException& e) {
            return XmlResultSet(XmlResultSet::kStatusHandlerError, e.what(), encodingHandler.isEncodingDeclared());
        } catch (const xercesc::XMLException& e) {
            return XmlResultSet(XmlResultSet::kStatusXmlError,
                                std::string(kReadError) + ". Code: " + toString(static_cast<int>(e.getCode())) +
                                    " Nachricht: \"" + transcodeToUtf8(e.getMessage(), context->transcoder) + "\"",
                                encodingHandler.isEncodingDeclared());
        }
    } catch (const xercesc::OutOfMemoryException&) {
        throw std::bad_alloc();
    }
}

}  // namespace

XmlResultSet readXmlBuffer(const char* buffer, std::size_t length, const XPathQuery& query, TransformationTable& table,
                           std::string* output, const std::string& stopPath, XmlParserContext* context,
                           const std::string& expectedEncoding) {
    return read(buffer, length, query, table, output, stopPath, context, expectedEncoding, std::string(), nullptr);
}

XmlResultSet readXmlBuffer(const char* buffer, std::size_t length, const XPathQuery& query, const std::string& stopPath,
                           XmlParserContext* context, const std::string& expectedEncoding) {
    TransformationTable table;
    return readXmlBuffer(buffer, length, query, table, nullptr, stopPath, context, expectedEncoding);
}

XmlResultSet readXmlBuffer(const char* buffer, std::size_t length, const XPathQuery& query,
                           const std::string& expectedEncoding, const std::string& delegatePath,
                           ContentDelegate& delegate) {
    TransformationTable table;
    return read(buffer, length, query, table, nullptr, std::string(), nullptr, expectedEncoding, delegatePath,
                &delegate);
}

namespace {

// Reads the first value at `xpath`; `index` gets its node.
XmlResultSet readOneValue(const char* buffer, std::size_t length, const std::string& xpath, std::size_t& index) {
    XPathQuery root;
    index = root.addChild(XPathQuery(xpath, 1));
    XmlResultSet result = readXmlBuffer(buffer, length, root, std::string(), nullptr, std::string());
    if (result.hasError() && !result.hasValue(index)) {
        throw std::runtime_error("Fehler beim Lesen der XML-Daten (XPath: " + xpath + "): " + result.getMessage());
    }
    return result;
}

}  // namespace

std::string readXmlValue(const char* buffer, std::size_t length, const std::string& xpath) {
    std::size_t index = 0;
    const XmlResultSet result = readOneValue(buffer, length, xpath, index);
    try {
        return result.getValue(index);
    } catch (const XmlResultSet::ParseException& e) {
        throw std::runtime_error("Fehler beim Lesen der XML-Daten (XPath: " + xpath + "): " + e.what());
    }
}

std::string readXmlValue(const std::string& document, const std::string& xpath) {
    return readXmlValue(document.data(), document.size(), xpath);
}

std::string readRawXmlValue(const char* buffer, std::size_t length, const std::string& xpath) {
    std::size_t index = 0;
    const XmlResultSet result = readOneValue(buffer, length, xpath, index);
    const char* data = nullptr;
    std::size_t size = 0;
    return result.getRawValue(index, data, size) ? std::string(data, size) : std::string();
}

std::string readRawXmlValue(const std::string& document, const std::string& xpath) {
    return readRawXmlValue(document.data(), document.size(), xpath);
}

}  // namespace mirt::util::xml
