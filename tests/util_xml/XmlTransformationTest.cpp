/*
 * Runs small XML texts through the reader and compares the written copy, in which the contents of
 * elements at given paths are replaced, byte for byte with the expected text. transformXml takes
 * one path and one fixed text, while readXmlBuffer takes a TransformationTable whose entries are
 * fixed texts or function objects. The table also holds the place of the new contents in the
 * output, so it is asked after the read. The last test carries one parser context from a read that
 * throws into further parses, where the state left behind decides the outcome.
 */
#include "util/xml/XmlTransformation.h"

#include "util/xml/XPathQuery.h"
#include "util/xml/XmlReader.h"

#include "XmlReaderFixture.h"

#include <gtest/gtest.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include <stdexcept>
#include <string>
#include <vector>

using namespace mirt::util::xml;

namespace {

// Keeps each old content in brackets, so one string shows the number, order and arguments of the
// calls. The new content is itself markup, which has to reach the output unescaped.
class Upper : public ITransformationFunction {
public:
    std::string transform(const std::string& old) override {
        seen += "[" + old + "]";
        return "<u>" + old + "</u>";
    }
    std::string seen;
};

class Failing : public ITransformationFunction {
public:
    std::string transform(const std::string&) override { throw std::logic_error("kaputt"); }
};

}  // namespace

TEST(XmlTransformation, ReplacesTheContentsAtThePath) {
    // Beyond plain replacement, the rows fix the finer rules. An empty-element tag is opened up by
    // dropping its slash, so a blank before the slash stays, but it is left as it is if the new
    // text is empty. The end tag added takes the prefixed name, although the path names the
    // element without a prefix. A path to an attribute changes nothing.
    const struct {
        const char* doc;
        const char* path;
        const char* text;
        const char* expected;
    } cases[] = {
        {"<a><b>1</b><b>2</b></a>", "/a/b", "X", "<a><b>X</b><b>X</b></a>"},
        {"<a><b>1</b><b>2</b></a>", "/a/b[2]", "X", "<a><b>1</b><b>X</b></a>"},
        {"<a><b/></a>", "/a/b", "X", "<a><b>X</b></a>"},
        {"<a><b /></a>", "/a/b", "X", "<a><b >X</b></a>"},
        {"<a><b/></a>", "/a/b", "", "<a><b/></a>"},
        {"<a><b></b></a>", "/a/b", "X", "<a><b>X</b></a>"},
        {"<a><b>1</b></a>", "/a/b", "", "<a><b></b></a>"},
        {"<a xmlns:p='u'><p:b/></a>", "/a/b", "X", "<a xmlns:p='u'><p:b>X</p:b></a>"},
        {"<a id='1'><b>1</b></a>", "/a/@id", "X", "<a id='1'><b>1</b></a>"},
        {"<a><b><c>1</c></b></a>", "/a/b", "<d/>", "<a><b><d/></b></a>"},
        // The outermost matching element is replaced; the inner match is ignored.
        {"<a><b>1<b>2</b>3</b><b>4</b></a>", "//b", "X", "<a><b>X</b><b>X</b></a>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(transformXml(c.doc, c.path, c.text), c.expected) << c.doc << " " << c.path;
    }
}

TEST(XmlTransformation, IdentityWhenNothingMatches) {
    const std::string envelope = mirt::util::xml::test::readTestFile("envelope.xml");
    ASSERT_FALSE(envelope.empty());
    EXPECT_EQ(transformXml(envelope, "/Kalvor/Nichts", "X"), envelope);
    // Mixes CRLF and LF with a comment and a processing instruction. A copy rebuilt from parser
    // events would lose the CRLF, since XML parsers normalise line ends to LF.
    const std::string prolog = "<?xml version=\"1.0\"?>\r\n<!-- c -->\n<a>\r\n<?pi x?></a>\n<!--e-->";
    EXPECT_EQ(transformXml(prolog, "/b", "X"), prolog);
}

TEST(XmlTransformation, OccurrencesPointAtTheNewContents) {
    const std::string doc = "<a><b>1</b><c/><b>22</b><c>x</c></a>";
    Upper upper;
    TransformationTable table;
    // The returned number is the entry's index, counted from 0 in the order of adding, and is what
    // getOccurrences takes below.
    EXPECT_EQ(table.addFunction("/a/b", &upper), 0u);
    EXPECT_EQ(table.addStaticText("/a/c", "C"), 1u);
    std::string out;
    const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), XPathQuery(), table, &out, "", nullptr, "");
    ASSERT_EQ(rs.getStatus(), 0);
    EXPECT_EQ(out, "<a><b><u>1</u></b><c>C</c><b><u>22</u></b><c>C</c></a>");
    // The function runs once per match, in document order, and gets the old contents without the
    // tags.
    EXPECT_EQ(upper.seen, "[1][22]");
    const std::vector<std::vector<std::string>> expected = {{"<u>1</u>", "<u>22</u>"}, {"C", "C"}};
    for (std::size_t entry = 0; entry < 2; ++entry) {
        const auto occurrences = table.getOccurrences(entry);
        ASSERT_EQ(occurrences.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            // Offsets count in the output, not in the input. The second b has its contents at 18
            // in doc but at 29 in out, because the earlier replacements made the text longer.
            const auto [offset, length] = occurrences[k];
            EXPECT_EQ(out.substr(offset, length), expected[entry][k]);
            // The end tag must follow directly, so a range that is too short fails even if its
            // text looks plausible.
            EXPECT_EQ(out.compare(offset + length, 2, "</"), 0);
        }
    }
    EXPECT_EQ(table.getOccurrences("/a/b"), table.getOccurrences(0u));
    EXPECT_TRUE(table.getOccurrences("/a/x").empty());
    // An index past the last entry gives an empty list, just as an unknown path does.
    EXPECT_TRUE(table.getOccurrences(7).empty());
    // An empty new content for an empty-element tag is recorded with length 0.
    TransformationTable empty;
    empty.addStaticText("/a/c", "");
    std::string out2;
    readXmlBuffer(doc.data(), doc.size(), XPathQuery(), empty, &out2, "", nullptr, "");
    EXPECT_EQ(out2, "<a><b>1</b><c/><b>22</b><c></c></a>");
    ASSERT_EQ(empty.getOccurrences(0u).size(), 2u);
    // The tag c starts at 11 and is 4 bytes long, so the empty range lies at 15, just behind the
    // unopened tag.
    EXPECT_EQ(empty.getOccurrences(0u)[0], (TransformationTable::Occurrence{15, 0}));
}

TEST(XmlTransformation, FailuresAndExceptionsPassOut) {
    try {
        transformXml("<a><b>1</b>", "/a/b", "X");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // rfind with start position 0 can match at the beginning alone, which makes this a test
        // for the prefix. The column number and the parser's own text after it are left open.
        EXPECT_EQ(std::string(e.what()).rfind("Fehler beim Transformieren der XML-Daten (XPath: /a/b): Fehler beim "
                                              "Einlesen der XML-Daten in Zeile 1 Spalte ",
                                              0),
                  0u)
            << e.what();
    }
    // An exception of a function passes out of the read, which leaves no
    // handler of its own installed in the context's reader: a new parse with
    // that reader touches none of them.
    const std::string doc = "<a><b>1</b><c>2</c><d/></a>";
    Failing failing;
    TransformationTable table;
    table.addFunction("/a/b", &failing);
    std::string out;
    auto context = newXmlParserContext();
    // std::logic_error is not a std::runtime_error, so this also shows that the exception arrives
    // with its own type and not wrapped in the read's error text.
    EXPECT_THROW(readXmlBuffer(doc.data(), doc.size(), XPathQuery(), table, &out, "", context.get(), "UTF-8"),
                 std::logic_error);
    EXPECT_FALSE(context->moreToParse);
    // The false means that the input source does not take over the buffer. The bytes stay with
    // doc, which has to outlive the parse.
    const xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "again", false);
    xercesc::XMLPScanToken token;
    bool more = context->reader->parseFirst(input, token);
    while (more) more = context->reader->parseNext(token);
    // A later read with that context returns at once.
    const XmlResultSet again =
        readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot("/a/c"), "", context.get(), "");
    EXPECT_EQ(again.getStatus(), 0);
    // The document does have a value at /a/c, so a count of 0 shows that nothing was parsed:
    // moreToParse was left false by the read that threw.
    EXPECT_EQ(again.getValueCount(0), 0u);
}
