/*
 * Pins down how a result set decodes raw XML text, answers lookups and reports failures, and how
 * the query tree that drives a read is built and copied. Some tests assemble result nodes by hand
 * around local strings, so that status, path and pointer behaviour can be checked without a
 * parser. Others run a query through readXmlBuffer and inspect what comes back. Hand-built nodes
 * hold pointers into those strings, so the strings have to outlive each result set that refers to
 * them.
 */
#include "util/xml/XmlResultSet.h"

#include "util/xml/XPathQuery.h"
#include "util/xml/XmlReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mirt::util::xml;

namespace {

// Goes through the static decoder, so no result set and no path are involved; a failure here
// therefore has an empty getXPath().
std::string decode(const std::string& value) { return XmlResultSet::decodeValue(value.data(), value.size()); }

// A result node with the given path text and values (ranges into `texts`).
XmlResultNode node(const std::string& path, const std::vector<const std::string*>& texts) {
    XmlResultNode n;
    n.path = std::make_shared<const std::string>(path);
    for (const std::string* t : texts) {
        // Stores address and length only, so passing a pointer to a temporary string would leave
        // the node dangling. The three vectors grow together to keep one namespace and one element
        // range per value index.
        n.values.emplace_back(t->data(), t->size());
        n.namespaces.emplace_back();
        n.elementTexts.emplace_back(t->data(), t->size());
    }
    return n;
}

}  // namespace

TEST(XmlResultSet, DecodingTable) {
    // Named references match in any letter case. Numeric ones become UTF-8 of one to four bytes:
    // U+007F stays one byte, U+0080 takes two, U+0800 three, and U+1F600 four, whether written in
    // hex or as 128512. The expected "\xC2\xAB" is split from "A" because a hex escape would
    // otherwise swallow the A as a further digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"plain \xC3\xA4 text", "plain \xC3\xA4 text"},
        {"a&amp;b", "a&b"},
        {"&LT;&Gt;&QuOt;&Apos;&aMp;", "<>\"'&"},
        {"&#65;&#x41;", "AA"},
        {"&#xE4;", "\xC3\xA4"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"&#128512;", "\xF0\x9F\x98\x80"},
        {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        {"&#xFFFD;&#x7F;&#x80;&#x800;", "\xEF\xBF\xBD\x7F\xC2\x80\xE0\xA0\x80"},
        {"&#xaB;&#00065;",
         "\xC2\xAB"
         "A"},
        {"x&lt;y&gt;z&amp;", "x<y>z&"},
        // CDATA sections are text as they stand; comments and processing
        // instructions are no part of it.
        {"<![CDATA[a&b<c>]]>", "a&b<c>"},
        {"x&amp;<![CDATA[&amp;]]>y", "x&&amp;y"},
        {"a<!-- note & more -->b", "ab"},
        {"a<?pi data?>b", "ab"},
        {"<![CDATA[open", "open"},
        {"a<b", "a<b"},
    };
    for (const auto& [raw, decoded] : cases) {
        EXPECT_EQ(decode(raw), decoded) << raw;
    }
}

TEST(XmlResultSet, FailedReferencesRaiseParseException) {
    // The second member is the piece the message must quote: from the ampersand through the next
    // semicolon, or to the end of the input if there is none. The rows cover an upper-case X,
    // surrogates, zero, values beyond U+10FFFF, digits that do not fit the base, and unknown or
    // unterminated names.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&#X41;", "&#X41;"},
        {"a&#x110000;b", "&#x110000;"},
        {"&#xD800;", "&#xD800;"},
        {"&#xDFFF;", "&#xDFFF;"},
        {"&#0;", "&#0;"},
        {"&#123456789012;", "&#123456789012;"},
        {"&#4294967361;", "&#4294967361;"},  // 2^32 + 65 must not wrap to 'A'
        {"&nbsp;", "&nbsp;"},
        {"&amp", "&amp"},
        {"&amp x;", "&amp x;"},
        {"&", "&"},
        {"&#", "&#"},
        {"&#65", "&#65"},
        {"&#1a;", "&#1a;"},
        {"&#x4g;", "&#x4g;"},
        {"&#X;", "&#X;"},
        {"ok &unknownentitywithaverylongname;", "&unknownentitywithaverylongname;"},
        {"&amp;&verylongreferencethatisnotterminated", "&verylongreferencethatisnotterminated"},
    };
    for (const auto& [raw, reference] : cases) {
        try {
            decode(raw);
            // ADD_FAILURE lets the loop go on to the remaining rows, where FAIL would leave the
            // test at once.
            ADD_FAILURE() << raw << " decoded";
        } catch (const XmlResultSet::ParseException& e) {
            // The quoted reference is cut at 32 characters. The unknown entity name is exactly 32
            // long with its ampersand and semicolon and stays whole; the unterminated one has 37
            // and loses its last five.
            const std::string expected = reference.size() > 32 ? reference.substr(0, 32) : reference;
            EXPECT_EQ(std::string(e.what()),
                      "Fehler beim Aufloesen einer XML-Entitaet: " + expected + " nicht zulaessig bei ")
                << raw;
            EXPECT_EQ(e.getXPath(), "");
        }
    }
    // A terminated reference without digits has its own message, which names character 0 instead
    // of quoting the text.
    for (const char* raw : {"&#;", "x&#x;"}) {
        try {
            decode(raw);
            ADD_FAILURE() << raw << " decoded";
        } catch (const XmlResultSet::ParseException& e) {
            EXPECT_STREQ(e.what(), "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #0 nicht zulaessig bei ");
        }
    }
}

TEST(XmlResultSet, ParseExceptionCarriesThePathOfGetValue) {
    const std::string bad = "x&#;", nbsp = "&nbsp;";
    const XmlResultSet rs({node("Zusatz/Info", {&bad}), node("b", {&nbsp})}, SharedTranscoder(), false);
    // Both rounds use the same node, once by text and once by index; the path must be attached in
    // either case.
    for (const auto& [path, byIndex] : {std::pair<std::string, bool>{"Zusatz/Info", false}, {"Zusatz/Info", true}}) {
        try {
            byIndex ? rs.getValue(0) : rs.getValue(path);
            FAIL() << "no exception";
        } catch (const XmlResultSet::ParseException& e) {
            // The last 21 characters are exactly this ending, so the path is not appended to the
            // message and is available through getXPath() alone.
            EXPECT_EQ(std::string(e.what()).substr(std::string(e.what()).size() - 21), " nicht zulaessig bei ");
            EXPECT_EQ(e.getXPath(), path);
        }
    }
    try {
        rs.getValues("b");
        FAIL() << "no exception";
    } catch (const XmlResultSet::ParseException& e) {
        // Unlike getValue, getValues lets the decoding error through without a path.
        EXPECT_EQ(e.getXPath(), "");
    }
}

TEST(XmlResultSet, AccessOutOfRangeAndByPathText) {
    const std::string v1 = "1", v2 = "2", v3 = "3";
    XmlResultNode unbound;  // never matched: no path text
    // Index 0 is the unbound node, 1 and 2 share the text "a", and 3 has a path but no values.
    const XmlResultSet rs({unbound, node("a", {&v1, &v2}), node("a", {&v3}), node("e", {})}, SharedTranscoder(), true);
    EXPECT_FALSE(rs.hasError());
    EXPECT_TRUE(rs.isEncodingDeclared());
    EXPECT_EQ(rs.indexOf("a"), 1u);  // the first equal node wins
    // Path texts are compared literally and not evaluated, so a positional predicate finds
    // nothing.
    EXPECT_EQ(rs.indexOf("a[1]"), XmlResultSet::npos);
    // The empty text must not match the unbound node at index 0.
    EXPECT_EQ(rs.indexOf(""), XmlResultSet::npos);
    EXPECT_EQ(rs.getValues("a"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rs.getValue(2), "3");
    EXPECT_TRUE(rs.hasValue("a"));
    EXPECT_FALSE(rs.hasValue("e"));
    EXPECT_FALSE(rs.hasValue(0));

    // Marker values that are compared but never dereferenced; they show that a failed call leaves
    // its output arguments untouched.
    const char* data = reinterpret_cast<const char*>(0x1);
    std::size_t length = 99;
    // Two nodes without values, the first index past the end, and npos must all give the same
    // empty answers.
    for (std::size_t i : {std::size_t{0}, std::size_t{3}, std::size_t{4}, XmlResultSet::npos}) {
        EXPECT_EQ(rs.getValueCount(i), 0u);
        EXPECT_EQ(rs.getValue(i), "");
        EXPECT_TRUE(rs.getValues(i).empty());
        EXPECT_TRUE(rs.getRawValues(i).empty());
        EXPECT_TRUE(rs.getNamespaces(i).empty());
        EXPECT_FALSE(rs.getRawValue(i, data, length));
        EXPECT_FALSE(rs.getElementRange(i, 0, data, length));
        EXPECT_TRUE(rs.getSubResultSets(i).empty());
    }
    EXPECT_EQ(data, reinterpret_cast<const char*>(0x1));
    EXPECT_EQ(length, 99u);
    EXPECT_FALSE(rs.getRawValue("x", data, length));
    EXPECT_EQ(rs.getValue("x"), "");
    // Node 1 has two values, so value index 2 is the first one out of range.
    EXPECT_FALSE(rs.getElementRange(1, 2, data, length));
    ASSERT_TRUE(rs.getElementRange(1, 1, data, length));
    // Comparing addresses rather than text proves that the range points into the caller's buffer
    // and is no copy.
    EXPECT_EQ(data, v2.data());
    ASSERT_TRUE(rs.getRawValue("a", data, length));
    EXPECT_EQ(data, v1.data());

    // Node "a" exists but has no sub-results, which is reported as a status and not as an
    // exception.
    const XmlResultSet none = rs.getSubResultSet("a");
    EXPECT_EQ(none.getStatus(), XmlResultSet::kStatusNoResults);
    EXPECT_EQ(none.getMessage(), "No results");
    EXPECT_EQ(none.getValueCount(0), 0u);
}

TEST(XmlResultSet, SubResultSetsShareTheTranscoderAndFlag) {
    const std::string doc = "<r><g><v>1</v></g><g><v>2</v></g></r>";
    XPathQuery group("/r/g", XPathQuery::kNoLimit);
    group.addChild(XPathQuery("v", XPathQuery::kNoLimit));
    const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot(group), "", nullptr, "");
    // Without this check the later comparisons would also pass if both transcoders were empty.
    ASSERT_TRUE(rs.getTranscoder());
    const XmlResultSet first = rs.getSubResultSet(0);
    EXPECT_EQ(first.getStatus(), 0);
    // Inside a sub-result set the indexes start again at the group's children, so 0 is the query
    // "v".
    EXPECT_EQ(first.getValues(0), std::vector<std::string>{"1"});
    EXPECT_EQ(first.getTranscoder(), rs.getTranscoder());
    const std::vector<XmlResultSet> all = rs.getSubResultSets("/r/g");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].getValues("v"), std::vector<std::string>{"2"});
    EXPECT_EQ(all[1].getTranscoder(), rs.getTranscoder());
    // Copies are independent of the original.
    XmlResultSet copy = first;
    copy = all[1];
    EXPECT_EQ(copy.getValue(0), "2");
    EXPECT_EQ(first.getValue(0), "1");
}

TEST(XmlResultSet, ConstructionAndTheTranscoder) {
    const std::string v = "x";
    // The encoding failure shows in status and message only; the values stay readable.
    const XmlResultSet unknown({node("a", {&v})}, "NO-SUCH-ENCODING", true);
    EXPECT_EQ(unknown.getStatus(), XmlResultSet::kStatusEncodingError);
    EXPECT_EQ(unknown.getMessage(), "Konnte Transcoder fuer \"NO-SUCH-ENCODING\" nicht initialisieren");
    EXPECT_EQ(unknown.getValue("a"), "x");  // still answered
    EXPECT_FALSE(unknown.getTranscoder());

    const XmlResultSet known({node("a", {&v})}, "ISO-8859-15", false);
    EXPECT_EQ(known.getStatus(), 0);
    EXPECT_TRUE(known.getTranscoder());

    // A status passed in by the caller takes precedence over the encoding error that the unknown
    // name would otherwise set.
    const XmlResultSet errorKept(3, "kaputt", {node("a", {&v})}, "NO-SUCH-ENCODING", false);
    EXPECT_EQ(errorKept.getStatus(), 3);
    EXPECT_EQ(errorKept.getMessage(), "kaputt");
    EXPECT_EQ(errorKept.getValue(0), "x");

    const XmlResultSet error(4, "m", true);
    EXPECT_TRUE(error.hasError());
    EXPECT_TRUE(error.isEncodingDeclared());
    EXPECT_EQ(error.getValueCount(0), 0u);

    const XmlResultSet empty;
    EXPECT_FALSE(empty.hasError());
    EXPECT_EQ(empty.getMessage(), "");
    EXPECT_FALSE(empty.isEncodingDeclared());
}

TEST(XmlResultSet, TwoChildrenWithOnePathText) {
    const std::string doc = "<a><b>1</b><b>2</b></a>";
    XPathQuery root;
    EXPECT_EQ(root.addChild(XPathQuery("/a/b", XPathQuery::kNoLimit)), 0u);
    // Each child keeps its own limit although the path is the same: the first collects both b
    // elements, the second stops after one.
    EXPECT_EQ(root.addChild(XPathQuery("/a/b", 1)), 1u);
    const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), root, "", nullptr, "");
    EXPECT_EQ(rs.getValueCount(0), 2u);
    EXPECT_EQ(rs.getValueCount(1), 1u);
    EXPECT_EQ(rs.getValueCount("/a/b"), 2u);  // lookups by text find the first
}

TEST(XPathQuery, TreeOperations) {
    const XPathQuery root;
    EXPECT_EQ(root.getPath(), "/");
    EXPECT_EQ(root.getLimit(), XPathQuery::kNoLimit);
    EXPECT_TRUE(root.getChildren().empty());
    // A default query is the root without a limit, whereas a blank one has no path and a limit of
    // 0.
    const XPathQuery blank = XPathQuery::blank();
    EXPECT_EQ(blank.getPath(), "");
    EXPECT_EQ(blank.getLimit(), 0u);

    XPathQuery child("a", 3);
    child.addChild(XPathQuery("b", 1));
    XPathQuery made = XPathQuery::makeRoot(child);
    child.addChild(XPathQuery("c", 1));  // the copy in `made` is deep
    ASSERT_EQ(made.getChildren().size(), 1u);
    EXPECT_EQ(made.getPath(), "/");
    EXPECT_EQ(made.getChildren()[0].getLimit(), 3u);
    // Still 1, because "c" was added to the source only after makeRoot had copied it.
    EXPECT_EQ(made.getChildren()[0].getChildren().size(), 1u);
    const XPathQuery byText = XPathQuery::makeRoot("x/y");
    ASSERT_EQ(byText.getChildren().size(), 1u);
    EXPECT_EQ(byText.getChildren()[0].getPath(), "x/y");
    EXPECT_EQ(byText.getChildren()[0].getLimit(), XPathQuery::kNoLimit);
}
