#pragma once
// The XML reader: one SAX2 pass of Xerces-C over a document held in memory,
// answering a tree of path queries (XPathQuery) with byte ranges into the
// caller's buffer (XmlResultSet). Values are never copied while reading;
// decoding is the result set's, on request.
//
// The reader loads no external DTD or entity and refuses any document with
// a document type declaration (status 4, with its line and column). A UTF-8
// byte-order mark is read past; with UTF-8 expected, a document in UTF-16 or
// UTF-32 or declaring another encoding is refused before a byte is decoded
// (status 1). A failed read is reported by the status and message of the
// result set, not by an exception (status 1 encoding, 2 Xerces, 3 parse
// error with line and column, 4 handler, e.g. a DOCTYPE). The Xerces
// platform must have been initialised by the caller, and result sets (they
// hold a transcoder) destroyed before it is terminated. The buffer must
// outlive the result set and stay unchanged.
//
// A read that may end early or go on later (a stop path, a query whose
// every path has a limit, a transformation, a context of the caller) scans
// token by token; any other read that expects UTF-8 is one parse of the
// whole text, with the same results, statuses and messages.
//
// Cost per element: no allocation once the levels in use were seen
// (SiblingCounters, one reused name buffer). Below the element at which
// every path matcher froze (no step can change a result), an element costs
// only its nesting: it gets no path step, position or record in the context.

#include "util/xml/XPathQuery.h"
#include "util/xml/XmlPath.h"
#include "util/xml/XmlResultSet.h"
#include "util/xml/XmlTranscode.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <xercesc/framework/XMLPScanToken.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class SAX2XMLReader;
class MemBufInputSource;
class ContentHandler;
XERCES_CPP_NAMESPACE_END

namespace mirt::util::xml {

class TransformationTable;

// The reader's form of one query node, built for one read.
struct CompiledQueryNode {
    XmlPath path;      // absolute: the parent's path, then the node's own steps
    std::string text;  // the query node's path text
    std::uint64_t limit = XPathQuery::kNoLimit;
    std::vector<CompiledQueryNode> children;
    XmlResultNode* result = nullptr;  // null while unbound
    CompiledQueryNode* parent = nullptr;
    std::size_t index = 0;    // among the parent's children
    std::size_t matcher = 0;  // the reader's matcher of `path`
};

// Per open element, and one for the document level: the number of child
// elements of each local name seen so far. A level keeps its storage when it
// is left, so that reading allocates nothing per element once the levels in
// use have been seen.
class SiblingCounters {
public:
    SiblingCounters() : levels_(1) {}

    // One more child named `name` in the innermost level: its position there.
    std::uint64_t count(const std::string& name);
    void open();
    // Leaves the innermost level; the document level stays.
    void close();

private:
    // The first names of a level are searched in order (a level mostly holds
    // a few names), those after them in a hash table (wide levels).
    static constexpr std::size_t kFew = 16;
    struct Level {
        std::vector<std::pair<std::string, std::uint64_t>> few;
        std::size_t used = 0;
        std::unordered_map<std::string, std::uint64_t> many;
    };
    std::vector<Level> levels_;
    std::size_t depth_ = 1;
};

// The parse state. A read makes its own unless the caller passes one; a
// caller-owned context lets a read stop at an element (the stop path) and a
// later read with the same buffer go on where the last one stopped.
struct XmlParserContext {
    struct ElementRecord {
        std::uint64_t contentBegin;  // just after the start tag
        std::uint64_t elementBegin;  // at its "<"
    };

    XmlParserContext();
    ~XmlParserContext();
    XmlParserContext(const XmlParserContext&) = delete;
    XmlParserContext& operator=(const XmlParserContext&) = delete;

    TranscoderHandle transcoder;
    // The input of the first read; the scan goes on in it.
    std::unique_ptr<xercesc::MemBufInputSource> input;
    std::unique_ptr<xercesc::SAX2XMLReader> reader;  // null until the first read
    xercesc::XMLPScanToken scanToken;
    std::uint64_t stepStart = 0;
    SiblingCounters siblingCounters;
    std::deque<ElementRecord> elementRecords;
    XmlPath currentPath;
    std::string encoding = "UTF-8";
    bool moreToParse = true;
    // Prefix to URI of the declarations in force, one map per level.
    std::deque<NamespaceMap> namespaceScopes;
};

std::unique_ptr<XmlParserContext> newXmlParserContext();

// The features the reader scans with: source offsets, namespaces with their
// prefixes, no validation, no schema, no external DTD and no default entity
// resolution. For a bare scan that is to be compared with the reader.
void setReaderFeatures(xercesc::SAX2XMLReader& reader);

// Takes the content of the elements at one path while a read passes over
// them, so that the content needs no parse of its own. The handler that
// open answers gets the element's start, its content and its end as a
// parser over that content alone would report them with namespaces on and
// namespace declarations not reported as attributes: every attribute named
// xmlns or xmlns:* is left out, the prefix mappings inside the element are
// passed on, those in force around it are not. The element's own prefix
// mappings come before open and are not passed on. No locator, error or
// document event is passed on. The handler must not throw.
class ContentDelegate {
public:
    virtual ~ContentDelegate() = default;
    // An element at the path opens; `path` is its path in the document (the
    // positions of its steps). The handler for it, or null to pass it over.
    virtual xercesc::ContentHandler* open(const XmlPath& path) = 0;
    // The element opened last ended; not called when the read failed inside it.
    virtual void close() = 0;
};

// Reads `buffer` (not zero-terminated; it must stay alive and unchanged
// while the result is used) for the queries below `query`: the values of
// the root's child i are those of result node i. With `output`, the copy of
// the document rewritten by `table` is written there. A non-empty
// `stopPath` ends the read once the element it names has been opened; a
// non-empty `expectedEncoding` is forced on the parser and checked against
// the XML declaration.
XmlResultSet readXmlBuffer(const char* buffer, std::size_t length, const XPathQuery& query, TransformationTable& table,
                           std::string* output, const std::string& stopPath, XmlParserContext* context,
                           const std::string& expectedEncoding);
XmlResultSet readXmlBuffer(const char* buffer, std::size_t length, const XPathQuery& query, const std::string& stopPath,
                           XmlParserContext* context, const std::string& expectedEncoding);
// The same without a stop path, transformation or context, with the elements
// at `delegatePath` (an absolute path like a query's) handed to `delegate`
// as they are read.
XmlResultSet readXmlBuffer(const char* buffer, std::size_t length, const XPathQuery& query,
                           const std::string& expectedEncoding, const std::string& delegatePath,
                           ContentDelegate& delegate);

// The first value at `xpath`, decoded ("" when there is none); throws
// std::runtime_error "Fehler beim Lesen der XML-Daten (XPath: ..." when the
// read failed before the value, or the value cannot be decoded.
std::string readXmlValue(const char* buffer, std::size_t length, const std::string& xpath);
std::string readXmlValue(const std::string& document, const std::string& xpath);
// The same, as the raw bytes of the document.
std::string readRawXmlValue(const char* buffer, std::size_t length, const std::string& xpath);
std::string readRawXmlValue(const std::string& document, const std::string& xpath);

}  // namespace mirt::util::xml
