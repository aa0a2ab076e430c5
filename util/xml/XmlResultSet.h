#pragma once
// The result of an XML read: for every child of the query node whose
// results the set holds, the raw ranges of its matches in the caller's
// document (decoded only when asked for), the namespace declarations at each
// match and, for query nodes with children, one group of nested results per
// match; with the status of the read.
//
// Ranges point into the document text that was read: the text must outlive
// the result set and every copy of it, unchanged.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XMLTranscoder;
XERCES_CPP_NAMESPACE_END

namespace mirt::util::xml {

// A range of the document text: pointer and length in bytes.
using XmlRange = std::pair<const char*, std::size_t>;
using NamespaceMap = std::map<std::string, std::string>;
using SharedTranscoder = std::shared_ptr<xercesc::XMLTranscoder>;

// The results of one query node within one match context.
struct XmlResultNode {
    // The query node's path text, shared by all result nodes of that query
    // node under one parent; null for a node that never matched.
    std::shared_ptr<const std::string> path;
    // One entry each per match: the raw content (references unresolved), the
    // prefix map declared at the match, the range of the whole element (an
    // empty range for an attribute).
    std::vector<XmlRange> values;
    std::vector<NamespaceMap> namespaces;
    std::vector<XmlRange> elementTexts;
    // Pool of the child query nodes' path texts.
    std::vector<std::shared_ptr<const std::string>> childPaths;
    // For a query node with children: one group per match, holding one node
    // per child query in child order.
    std::vector<std::vector<XmlResultNode>> subResults;
};

class XmlResultSet {
public:
    static constexpr int kStatusOk = 0;
    static constexpr int kStatusEncodingError = 1;
    static constexpr int kStatusXmlError = 2;
    static constexpr int kStatusParseError = 3;
    static constexpr int kStatusHandlerError = 4;
    static constexpr int kStatusNoResults = 5;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // A reference in a value that cannot be resolved. The message ends in a
    // blank; getValue stores the path text of the value before rethrowing.
    class ParseException : public std::runtime_error {
    public:
        explicit ParseException(const std::string& message) : std::runtime_error(message) {}
        const std::string& getXPath() const { return xpath_; }
        void setXPath(const std::string& xpath) { xpath_ = xpath; }

    private:
        std::string xpath_;
    };

    // Empty: no nodes, status 0, no transcoder.
    XmlResultSet();
    // With results: status 0, or 1 when no transcoder can be made for the encoding.
    XmlResultSet(const std::vector<XmlResultNode>& nodes, const std::string& encoding, bool encodingDeclared);
    // Nested: the transcoder shared.
    XmlResultSet(const std::vector<XmlResultNode>& nodes, SharedTranscoder transcoder, bool encodingDeclared);
    // Error with results: status and message kept whether or not the
    // transcoder can be made.
    XmlResultSet(int status, const std::string& message, const std::vector<XmlResultNode>& nodes,
                 const std::string& encoding, bool encodingDeclared);
    // Error: no nodes, no transcoder.
    XmlResultSet(int status, const std::string& message, bool encodingDeclared);

    bool hasError() const { return status_ != kStatusOk; }
    int getStatus() const { return status_; }
    std::string getMessage() const { return message_; }
    bool isEncodingDeclared() const { return encodingDeclared_; }
    // The document declares XML 1.1: its values are decoded with the line
    // ends of that version (XmlLineEnds.h). Nested result sets take it over.
    bool isXml11() const { return xml11_; }
    void setXml11(bool xml11) { xml11_ = xml11; }
    const SharedTranscoder& getTranscoder() const { return transcoder_; }

    // Index of the first node whose path text equals `path` byte for byte; npos when none.
    std::size_t indexOf(const std::string& path) const;

    // Out-of-range indexes and unknown path texts give 0, false, "" or an empty list.
    std::size_t getValueCount(std::size_t node) const;
    std::size_t getValueCount(const std::string& path) const;
    bool hasValue(std::size_t node) const;
    bool hasValue(const std::string& path) const;
    // The range of the first value; the outputs are left alone when there is none.
    bool getRawValue(std::size_t node, const char*& data, std::size_t& length) const;
    bool getRawValue(const std::string& path, const char*& data, std::size_t& length) const;
    std::vector<XmlRange> getRawValues(std::size_t node) const;
    std::vector<XmlRange> getRawValues(const std::string& path) const;
    // The first value decoded; a ParseException gets the path text.
    std::string getValue(std::size_t node) const;
    std::string getValue(const std::string& path) const;
    // Every value decoded; a ParseException passes with an empty path text.
    std::vector<std::string> getValues(std::size_t node) const;
    std::vector<std::string> getValues(const std::string& path) const;
    std::vector<NamespaceMap> getNamespaces(std::size_t node) const;
    std::vector<NamespaceMap> getNamespaces(const std::string& path) const;
    bool getElementRange(std::size_t node, std::size_t match, const char*& data, std::size_t& length) const;
    // The nested results of the node's first group; status 5 "No results" when none.
    XmlResultSet getSubResultSet(std::size_t node) const;
    XmlResultSet getSubResultSet(const std::string& path) const;
    // One nested result set per group, in match order.
    std::vector<XmlResultSet> getSubResultSets(std::size_t node) const;
    std::vector<XmlResultSet> getSubResultSets(const std::string& path) const;

    // Resolves the five predefined entities (ignoring case) and decimal and
    // lower-case-'x' hexadecimal character references, and reads each line
    // end of the raw text as LF (those of XML 1.1 with `xml11`), in an
    // attribute's value every line end and TAB as a blank, as a parser does;
    // a text without '&' and without such a character is returned unchanged.
    // Every reference that cannot be resolved throws ParseException.
    static std::string decodeValue(const char* data, std::size_t length, bool xml11 = false, bool attribute = false);

private:
    const XmlResultNode* node(std::size_t index) const;
    std::string getValue(const XmlResultNode* node, const std::string& path) const;
    std::string decoded(const XmlResultNode& node, std::size_t match) const;
    void makeTranscoder(const std::string& encoding, bool reportFailure);

    std::vector<XmlResultNode> nodes_;
    std::string message_;
    int status_ = kStatusOk;
    SharedTranscoder transcoder_;
    bool encodingDeclared_ = false;
    bool xml11_ = false;
};

}  // namespace mirt::util::xml
