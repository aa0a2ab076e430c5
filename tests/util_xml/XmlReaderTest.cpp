/*
 * Reads small in-memory documents through query trees and compares the statuses, messages, decoded
 * values, raw byte ranges, namespaces and groups that come back. The helpers turn a list of paths
 * into root children, so a node number in a check is the place of its path in that list. Raw
 * ranges point into the document string, which therefore has to stay alive and unchanged while a
 * result is examined. Tests of resumed reading hand one context and the same buffer to successive
 * calls, whose order matters. The last test builds random documents along with their expected
 * matches and checks the reader against the path matcher. The Xerces platform is state shared by
 * the whole process, and the test that shuts it down starts it again.
 */
#include "util/xml/XmlReader.h"

#include "XmlReaderFixture.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <xercesc/util/PlatformUtils.hpp>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mirt::util::xml;
using mirt::util::xml::test::envelopeQuery;
using mirt::util::xml::test::readTestFile;

namespace {

// Reads `doc` with one unlimited root child per path.
XmlResultSet readPaths(const std::string& doc, const std::vector<std::string>& paths,
                       const std::string& encoding = std::string()) {
    XPathQuery root;
    // The children are added in the order of the paths, so result node i belongs to paths[i].
    // Having no limit on them also means that no match count can end the read early.
    for (const auto& p : paths) root.addChild(XPathQuery(p, XPathQuery::kNoLimit));
    return readXmlBuffer(doc.data(), doc.size(), root, std::string(), nullptr, encoding);
}

// A range is a pointer and a length into the middle of the document. No null byte ends it, so the
// string must be built with the length.
std::string text(const XmlRange& r) { return std::string(r.first, r.second); }

std::vector<std::string> rawValues(const XmlResultSet& rs, std::size_t node) {
    std::vector<std::string> out;
    for (const auto& r : rs.getRawValues(node)) out.push_back(text(r));
    return out;
}

std::string elementText(const XmlResultSet& rs, std::size_t node, std::size_t match) {
    const char* data = nullptr;
    std::size_t length = 0;
    // The marker tells a match without an element range from one whose range is empty, which gives
    // "" instead.
    return rs.getElementRange(node, match, data, length) ? std::string(data, length) : "<none>";
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(XmlReader, NoMatchIsNoError) {
    const std::string doc = "<a><b>1</b></a>";
    // The three paths miss in different ways: a wrong root name, a missing child, and an attribute
    // that the existing b does not carry.
    const XmlResultSet rs = readPaths(doc, {"/x", "/a/c", "/a/b/@id"});
    EXPECT_EQ(rs.getStatus(), 0);
    EXPECT_EQ(rs.getMessage(), "");
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(rs.getValueCount(i), 0u);
    EXPECT_EQ(rs.indexOf("/x"), XmlResultSet::npos);
    // The single-value functions answer a missing element with an empty string, so by their result
    // alone a caller cannot tell it from an empty element.
    EXPECT_EQ(readXmlValue(doc, "/a/c"), "");
    EXPECT_EQ(readRawXmlValue(doc, "/a/c"), "");
}

TEST(XmlReader, RawContentAndElementRanges) {
    // The children cover the forms an element can take: self-closed, mixed content, an entity, an
    // empty pair of tags, and a self-closed tag with an attribute and a space before the slash.
    const std::string doc = "<r><x/><y>a<b/>c</y><z>&amp;</z><w></w><v attr='1' /></r>";
    const XmlResultSet rs = readPaths(doc, {"/r/x", "/r/y", "/r/z", "/r/w", "/r/v", "/r"});
    ASSERT_EQ(rs.getStatus(), 0) << rs.getMessage();
    EXPECT_EQ(rawValues(rs, 0), Strings{""});
    EXPECT_EQ(elementText(rs, 0, 0), "<x/>");
    EXPECT_EQ(rawValues(rs, 1), Strings{"a<b/>c"});
    EXPECT_EQ(elementText(rs, 1, 0), "<y>a<b/>c</y>");
    // The raw value keeps the five bytes of the entity as written, while getValue decodes them to
    // one character.
    EXPECT_EQ(rawValues(rs, 2), Strings{"&amp;"});
    EXPECT_EQ(rs.getValue(2), "&");
    EXPECT_EQ(rawValues(rs, 3), Strings{""});
    EXPECT_EQ(elementText(rs, 3, 0), "<w></w>");
    EXPECT_EQ(elementText(rs, 4, 0), "<v attr='1' />");
    EXPECT_EQ(elementText(rs, 5, 0), doc);
    // The content of r starts after the 3 bytes of <r> and ends before the 4 bytes of </r>, hence
    // offset 3 and a length 7 less than the whole.
    EXPECT_EQ(rawValues(rs, 5), Strings{doc.substr(3, doc.size() - 7)});
    // Ranges point into the caller's buffer.
    EXPECT_EQ(rs.getRawValues(1).front().first, doc.data() + doc.find("a<b/>"));
    EXPECT_EQ(readXmlValue(doc, "/r/z"), "&");
    EXPECT_EQ(readRawXmlValue(doc, "/r/z"), "&amp;");
}

TEST(XmlReader, SiblingPositionsCountPerParentAndLocalName) {
    const std::string doc = "<a><b>1</b><c/><b>2</b><d><b>3</b></d></a>";
    // Only b elements of the same parent advance the count: the c between the first two is passed
    // over, so "2" is b[2], and the b inside d starts again at 1.
    const XmlResultSet rs =
        readPaths(doc, {"/a/b[2]", "/a/b", "/a/b[1]", "/a/d/b[1]", "/a/b[0]", "/a/b[-1]", "/a/b[3]"});
    ASSERT_EQ(rs.getStatus(), 0);
    EXPECT_EQ(rawValues(rs, 0), Strings{"2"});
    EXPECT_EQ(rawValues(rs, 1), (Strings{"1", "2"}));
    EXPECT_EQ(rawValues(rs, 2), Strings{"1"});
    EXPECT_EQ(rawValues(rs, 3), Strings{"3"});
    // Positions start at 1, so [0] is accepted as a path but matches nothing. The next check shows
    // that [-1] behaves like no position at all.
    EXPECT_EQ(rs.getValueCount(4), 0u);
    EXPECT_EQ(rawValues(rs, 5), (Strings{"1", "2"}));
    EXPECT_EQ(rs.getValueCount(6), 0u);
    EXPECT_EQ(readXmlValue(doc, "a/b[2]/"), "2");  // relative and with a trailing '/'
    // In <a><c/><b/></a> the b is b[1].
    EXPECT_EQ(readRawXmlValue("<a><c/><b>x</b></a>", "/a/b[1]"), "x");
    // Parents with many names, twice: the second one counts from the start.
    std::string wide = "<a>";
    // Each w holds n0 to n19 once with the text "0" or "1", then a second n3 and a second n19 with
    // an x or y in front. If the counts of the first w leaked into the second, its first n19 would
    // count as the third and "y1" would be missing from n19[2].
    for (int k = 0; k < 2; ++k) {
        const std::string nr = std::to_string(k);
        wide += "<w>";
        for (int i = 0; i < 20; ++i) {
            const std::string name = "n" + std::to_string(i);
            wide += "<" + name + ">" + nr + "</" + name + ">";
        }
        wide += "<n3>x" + nr + "</n3><n19>y" + nr + "</n19></w>";
    }
    wide += "</a>";
    const XmlResultSet many = readPaths(wide, {"/a/w/n19[2]", "/a/w[2]/n3[2]", "/a/w/n19[1]", "/a/w/n3[3]"});
    ASSERT_EQ(many.getStatus(), 0);
    EXPECT_EQ(rawValues(many, 0), (Strings{"y0", "y1"}));
    EXPECT_EQ(rawValues(many, 1), Strings{"x1"});
    EXPECT_EQ(rawValues(many, 2), (Strings{"0", "1"}));
    // Each w has just two n3 elements. A third position would appear only if the counts ran on
    // from one parent to the next.
    EXPECT_EQ(many.getValueCount(3), 0u);
    // A limit of one takes the first match.
    XPathQuery root;
    root.addChild(XPathQuery("/a/b", 1));
    const XmlResultSet limited = readXmlBuffer(doc.data(), doc.size(), root, "", nullptr, "");
    EXPECT_EQ(rawValues(limited, 0), Strings{"1"});
}

TEST(XmlReader, NamespacesPlayNoPartInMatchingAndAreRecordedPerMatch) {
    const std::string doc = "<p:Kalvor xmlns:p='u' xmlns='d'><p:x xmlns:q='v' q:id='7'>1</p:x><y/></p:Kalvor>";
    const XmlResultSet rs = readPaths(doc, {"/Kalvor", "/Kalvor/x", "/Kalvor/y", "/Kalvor/x/@id"});
    ASSERT_EQ(rs.getStatus(), 0);
    EXPECT_EQ(rs.getValueCount(0), 1u);
    // The map goes from prefix to URI, and the default namespace is stored under the empty prefix.
    EXPECT_EQ(rs.getNamespaces(0), (std::vector<NamespaceMap>{{{"p", "u"}, {"", "d"}}}));
    EXPECT_EQ(rs.getNamespaces(1), (std::vector<NamespaceMap>{{{"q", "v"}}}));
    // A declaration made by an ancestor is not recorded for a descendant.
    EXPECT_EQ(rs.getNamespaces(2), (std::vector<NamespaceMap>{{}}));
    EXPECT_EQ(rawValues(rs, 3), Strings{"7"});
    // An attribute match gets the declarations of the tag it stands in, here the q declared on x.
    EXPECT_EQ(rs.getNamespaces(3), (std::vector<NamespaceMap>{{{"q", "v"}}}));
    EXPECT_EQ(elementText(rs, 3, 0), "");  // attribute: an empty range
}

TEST(XmlReader, DescendantSteps) {
    const std::string doc = "<a><c>1</c><b><c>2</c><e><c>3</c></e></b></a>";
    const XmlResultSet rs = readPaths(doc, {"/a//c", "a//", "//e/c", "//a", "/a/b//"});
    ASSERT_EQ(rs.getStatus(), 0);
    EXPECT_EQ(rawValues(rs, 0), (Strings{"1", "2", "3"}));
    // a// matches the descendants of a (in the order they end), not a itself.
    EXPECT_EQ(rs.getValueCount(1), 5u);
    EXPECT_EQ(rawValues(rs, 2), Strings{"3"});
    EXPECT_EQ(rs.getValueCount(3), 1u);
    // The inner c ends before the e around it, so "3" comes ahead of "<c>3</c>". The order is that
    // of the end tags, not of the start tags.
    EXPECT_EQ(rawValues(rs, 4), (Strings{"2", "3", "<c>3</c>"}));
}

TEST(XmlReader, APositionThatIsNoNumberFailsBeforeParsing) {
    // The tags do not match, so a parser run over this text would report a fault of its own.
    // Getting the cast exception instead shows that the path is converted first.
    const std::string notXml = "<a><b></a>";
    EXPECT_THROW(readPaths(notXml, {"/a/b[x]"}), boost::bad_lexical_cast);
    EXPECT_THROW(readXmlValue(notXml, "/a/b[x]"), boost::bad_lexical_cast);
}

TEST(XmlReader, AContextWhoseFirstReadFailedBeforeParsingStartsAfresh) {
    const std::string doc = "<r><a>1</a></r>";
    auto context = newXmlParserContext();
    EXPECT_THROW(readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot("/r/a[x]"), "", context.get(), ""),
                 boost::bad_lexical_cast);
    // The same context is used again after the exception. The read has to begin at the start of
    // the document and find the value, with nothing left over from the failed call.
    const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot("/r/a"), "", context.get(), "");
    ASSERT_EQ(rs.getStatus(), 0) << rs.getMessage();
    EXPECT_EQ(rs.getValues(0), Strings{"1"});
}

TEST(XmlReader, RawAttributeRanges) {
    // The start tag mixes tabs, a CRLF, blanks around the equals sign and both kinds of quotes.
    // The value of y contains a double quote and a >, so neither may be taken for the end of the
    // value or of the tag.
    const std::string doc =
        "<a\n\tx=\"1\"\r\n\ty\t=\t'2\"3>'  z=\"&amp;&#65;\" xmlns:p=\"u\" p:w='a&apos;b'><b c=''/></a>";
    const XmlResultSet rs = readPaths(doc, {"/a/@x", "/a/@y", "/a/@z", "/a/@w", "/a/b/@c", "//@*"});
    ASSERT_EQ(rs.getStatus(), 0) << rs.getMessage();
    EXPECT_EQ(rawValues(rs, 0), Strings{"1"});
    EXPECT_EQ(rawValues(rs, 1), Strings{"2\"3>"});
    EXPECT_EQ(rawValues(rs, 2), Strings{"&amp;&#65;"});
    EXPECT_EQ(rs.getValue(2), "&A");
    // The attribute is written p:w but is found as @w, since prefixes are left out of the match
    // for attributes too.
    EXPECT_EQ(rs.getValue(3), "a'b");
    EXPECT_EQ(rawValues(rs, 4), Strings{""});
    EXPECT_EQ(rs.getValueCount(5), 0u);  // no wildcards
}

TEST(XmlReader, DocumentCutAfterAndBeforeTheValue) {
    // b is closed before the text breaks off, while c is opened and never closed. An element is
    // recorded at its end tag, so b keeps its value despite the error status and c has none.
    const std::string doc = "<a><b>wanted</b><c>";
    const XmlResultSet rs = readPaths(doc, {"/a/b", "/a/c"});
    EXPECT_EQ(rs.getStatus(), XmlResultSet::kStatusParseError);
    // Searching backwards from position 0 can only succeed at position 0, so this checks for a
    // prefix. The column and the parser's own wording after it are left open.
    EXPECT_EQ(rs.getMessage().rfind("Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte ", 0), 0u) << rs.getMessage();
    EXPECT_NE(rs.getMessage().find(". Nachricht: \""), std::string::npos);
    EXPECT_EQ(rawValues(rs, 0), Strings{"wanted"});
    EXPECT_EQ(rs.getValueCount(1), 0u);
    // The convenience function returns the value because it stops at the first match and never
    // gets to the cut. For /a/c it has to read on, meets the error and throws.
    EXPECT_EQ(readXmlValue(doc, "/a/b"), "wanted");
    try {
        readXmlValue(doc, "/a/c");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("Fehler beim Lesen der XML-Daten (XPath: /a/c): "
                             "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte ",
                             0),
                  0u)
            << what;
    }
    // Line and column of the error as the parser counts them.
    const XmlResultSet lines = readPaths("<a>\n<b>\n</a>", {"/a"});
    EXPECT_EQ(lines.getMessage().rfind("Fehler beim Einlesen der XML-Daten in Zeile 3 Spalte ", 0), 0u)
        << lines.getMessage();
    EXPECT_EQ(lines.getValueCount(0), 0u);
    // A byte that is no UTF-8 at its own place, the column in characters,
    // though the parser decodes ahead of where it scans.
    const std::string longHead = "<a>" + std::string(40000, ' ') + "\n<b>\n\xC3\xBCx\xFF</b></a>";
    // On the third line the two bytes C3 BC are one character in column 1 and x is in column 2, so
    // the bad byte is in column 3. Counted in bytes it would be column 4.
    const XmlResultSet notUtf8 = readPaths(longHead, {"/a"});
    EXPECT_EQ(notUtf8.getStatus(), XmlResultSet::kStatusParseError);
    EXPECT_EQ(notUtf8.getMessage().rfind("Fehler beim Einlesen der XML-Daten in Zeile 3 Spalte 3. Nachricht: \"", 0),
              0u)
        << notUtf8.getMessage();
}

TEST(XmlReader, DeclaredAndExpectedEncoding) {
    const std::string latin = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>M\xFC</a>";
    const XmlResultSet wrong = readPaths(latin, {"/a"}, "UTF-8");
    EXPECT_EQ(wrong.getStatus(), XmlResultSet::kStatusEncodingError);
    // The message quotes the encoding name in the spelling of the document, here in lower case.
    EXPECT_EQ(wrong.getMessage(), "Falsches Encoding der XML-Daten: \"iso-8859-1\". Erwartetes Encoding ist \"UTF-8\"");
    EXPECT_EQ(wrong.getValueCount(0), 0u);
    // Without an expected encoding it is parsed as declared; values stay in its bytes.
    const XmlResultSet parsed = readPaths(latin, {"/a"});
    ASSERT_EQ(parsed.getStatus(), 0) << parsed.getMessage();
    EXPECT_TRUE(parsed.isEncodingDeclared());
    EXPECT_EQ(parsed.getValue(0), "M\xFC");
}

TEST(XmlReader, UnknownForcedEncodingAndMissingPlatform) {
    const std::string doc = "<a>1</a>";
    // The document declares no encoding, so there is no mismatch to report. The forced name itself
    // cannot be used, which gives the general XML error and not the encoding error.
    const XmlResultSet rs = readPaths(doc, {"/a"}, "NO-SUCH-ENCODING");
    EXPECT_EQ(rs.getStatus(), XmlResultSet::kStatusXmlError) << rs.getMessage();
    EXPECT_EQ(rs.getMessage().rfind("Fehler beim Einlesen der XML-Daten. Code: ", 0), 0u) << rs.getMessage();
    EXPECT_NE(rs.getMessage().find(" Nachricht: \""), std::string::npos);
    EXPECT_EQ(rs.getValueCount(0), 0u);

    // Xerces counts Initialize and Terminate calls, so this read finds the platform down only if a
    // single Initialize is outstanding. The Initialize after it restores the count for the tests
    // that follow, and the checks wait until then.
    xercesc::XMLPlatformUtils::Terminate();
    const XmlResultSet none = readPaths(doc, {"/a"});
    xercesc::XMLPlatformUtils::Initialize();
    EXPECT_EQ(none.getStatus(), XmlResultSet::kStatusXmlError);
    EXPECT_EQ(none.getMessage(),
              "Fehler beim Einlesen der XML-Daten. Code: 0 Nachricht: \"Xerces-C ist nicht "
              "initialisiert\"");
}

TEST(XmlReader, EnvelopeQueryTreeWithTwoDataBlocks) {
    const std::string doc = readTestFile("envelope.xml");
    const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), envelopeQuery(), "", nullptr, "UTF-8");
    ASSERT_EQ(rs.getStatus(), 0) << rs.getMessage();
    EXPECT_EQ(rs.getValueCount(0), 2u);
    const char* data = nullptr;
    std::size_t length = 0;
    ASSERT_TRUE(rs.getRawValue(1, data, length));
    // The raw value keeps the three characters in front of the first block, so it is not trimmed.
    EXPECT_EQ(std::string(data, length).find("<Nutzdatenblock>"), 3u);
    const std::vector<XmlResultSet> blocks = rs.getSubResultSets(0);
    ASSERT_EQ(blocks.size(), 2u);

    // Values of a group are addressed by the path text of the child query, relative to the block.
    // The positions are part of that text and must be written exactly as in the query.
    const XmlResultSet h1 = blocks[0].getSubResultSet(0);
    EXPECT_EQ(h1.getStatus(), 0);
    EXPECT_EQ(h1.getValue("@version"), "11");
    EXPECT_EQ(h1.getValue("NutzdatenTicket[1]"), "4711");
    EXPECT_EQ(h1.getValue("Empfaenger[1]"), "9198");
    EXPECT_EQ(h1.getValue("Empfaenger[1]/@id"), "F");
    EXPECT_EQ(h1.getValue("Hersteller[1]/ProduktName[1]"), "Steuer & Co");
    EXPECT_EQ(h1.getValue("Hersteller[1]/ProduktVersion[1]"), "1.0");
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // without the break, the e would become part of the escape before it.
    EXPECT_EQ(h1.getValue("DatenLieferant[1]"),
              "M\xC3\xBCller, Bahnhofstra\xC3\x9F"
              "e 1");
    EXPECT_EQ(h1.getValues("Zusatz/Info"), (Strings{"eins", "zwei <2>"}));
    EXPECT_EQ(blocks[0].getValueCount(1), 1u);
    ASSERT_TRUE(blocks[0].getRawValue(1, data, length));
    EXPECT_NE(std::string(data, length).find("<E6000017>Beispiel GmbH</E6000017>"), std::string::npos);

    const XmlResultSet h2 = blocks[1].getSubResultSet(0);
    EXPECT_EQ(h2.getValue("NutzdatenTicket[1]"), "4712");
    EXPECT_EQ(h2.getValue("Empfaenger[1]/@id"), "L");
    // getValue gives an empty string where there is nothing to return, while getValues in the next
    // check gives an empty list.
    EXPECT_EQ(h2.getValue("Hersteller[1]/ProduktName[1]"), "");
    EXPECT_TRUE(h2.getValues("Zusatz/Info").empty());
    ASSERT_TRUE(blocks[1].getRawValue(1, data, length));
    EXPECT_EQ(std::string(data, length), "<UBAR xmlns=\"urn:mirt:kalvor:q35:2022\" version=\"2022\"/>");
    // Both groups share one path text per child query.
    EXPECT_EQ(h1.getValueCount("@version"), 1u);
    EXPECT_EQ(blocks[0].indexOf("Nutzdaten"), 1u);
}

TEST(XmlReader, LimitedNodeWithChildren) {
    const std::string doc = "<r><g><v>1</v></g><g><v>2</v><v>3</v></g><g/><g><v>4</v></g></r>";
    // The limit applies to g alone. Its child is unlimited, so the read must go on after the first
    // g to collect the remaining v elements.
    XPathQuery group("/r/g", 1);
    group.addChild(XPathQuery("v", XPathQuery::kNoLimit));
    const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot(group), "", nullptr, "");
    ASSERT_EQ(rs.getStatus(), 0);
    EXPECT_EQ(rs.getValueCount(0), 1u);
    const std::vector<XmlResultSet> groups = rs.getSubResultSets(0);
    // One recorded value but two groups: with a limit on the parent, group numbers no longer
    // correspond to value numbers.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].getValues(0), Strings{"1"});
    // The later matches record nothing for the group, the child goes on in one further group.
    EXPECT_EQ(groups[1].getValues(0), (Strings{"2", "3", "4"}));
}

TEST(XmlReader, GroupsLineUpWithTheMatches) {
    const std::string doc = "<r><g><v>1</v></g><g/><g><v>2</v></g></r>";
    XPathQuery group("/r/g", XPathQuery::kNoLimit);
    group.addChild(XPathQuery("v", XPathQuery::kNoLimit));
    const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot(group), "", nullptr, "");
    const std::vector<XmlResultSet> groups = rs.getSubResultSets(0);
    // The empty g still gets a group of its own. Without it the value "2" would move to index 1
    // and no longer belong to the third match.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].getValues(0), Strings{"1"});
    EXPECT_EQ(groups[1].getValueCount(0), 0u);
    EXPECT_EQ(groups[2].getValues(0), Strings{"2"});
}

TEST(XmlReader, ResumedContextWithStopPath) {
    const std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<r><h><id>7</id></h><p xmlns:q='u'><x>1</x><x>2</x></p><t>end</t></r>";
    auto context = newXmlParserContext();
    XPathQuery first;
    first.addChild(XPathQuery("/r/h/id", XPathQuery::kNoLimit));
    first.addChild(XPathQuery("/r/p/x", XPathQuery::kNoLimit));
    // The stop path ends the read when p is opened, before its children. The context keeps the
    // parser's place, so the next call must get the same buffer.
    const XmlResultSet a = readXmlBuffer(doc.data(), doc.size(), first, "/r/p", context.get(), "UTF-8");
    ASSERT_EQ(a.getStatus(), 0) << a.getMessage();
    EXPECT_TRUE(a.isEncodingDeclared());
    EXPECT_EQ(a.getValues(0), Strings{"7"});
    EXPECT_EQ(a.getValueCount(1), 0u);  // stopped when p was opened
    EXPECT_TRUE(context->moreToParse);

    XPathQuery second;
    second.addChild(XPathQuery("/r/p/x", XPathQuery::kNoLimit));
    second.addChild(XPathQuery("/r/p", XPathQuery::kNoLimit));
    second.addChild(XPathQuery("/r/t", XPathQuery::kNoLimit));
    second.addChild(XPathQuery("/r/h/id", XPathQuery::kNoLimit));
    const XmlResultSet b = readXmlBuffer(doc.data(), doc.size(), second, "", context.get(), "");
    ASSERT_EQ(b.getStatus(), 0) << b.getMessage();
    // The XML declaration was consumed by the first read, so the second result reports none. The
    // flag describes one read and not the document.
    EXPECT_FALSE(b.isEncodingDeclared());
    EXPECT_EQ(b.getValues(0), (Strings{"1", "2"}));
    // The element opened in the first read gets its full ranges.
    EXPECT_EQ(rawValues(b, 1), Strings{"<x>1</x><x>2</x>"});
    EXPECT_EQ(elementText(b, 1, 0), "<p xmlns:q='u'><x>1</x><x>2</x></p>");
    EXPECT_EQ(b.getNamespaces(1), (std::vector<NamespaceMap>{{{"q", "u"}}}));
    EXPECT_EQ(b.getValues(2), Strings{"end"});
    // The h element lies before the place where the second read resumes, and a resumed read does
    // not go back.
    EXPECT_EQ(b.getValueCount(3), 0u);
    EXPECT_FALSE(context->moreToParse);

    // Reading on with a finished context is no error: the status is 0 and nothing matches.
    const XmlResultSet c = readXmlBuffer(doc.data(), doc.size(), second, "", context.get(), "");
    EXPECT_EQ(c.getStatus(), 0);
    EXPECT_EQ(c.getValueCount(0), 0u);
}

TEST(XmlReader, EarlyStopAtAnAttributeKeepsScopesBalanced) {
    const std::string doc = "<r><a id='1'><b>x</b></a><a id='2'/><c>y</c></r>";
    auto context = newXmlParserContext();
    XPathQuery first;
    // The limit is reached inside the start tag of the first a, so the read stops while that
    // element is still open.
    first.addChild(XPathQuery("/r/a/@id", 1));
    const XmlResultSet a = readXmlBuffer(doc.data(), doc.size(), first, "", context.get(), "");
    EXPECT_EQ(a.getValues(0), Strings{"1"});
    XPathQuery second;
    second.addChild(XPathQuery("/r/a", XPathQuery::kNoLimit));
    second.addChild(XPathQuery("/r/c", XPathQuery::kNoLimit));
    second.addChild(XPathQuery("/r/a/@id", XPathQuery::kNoLimit));
    const XmlResultSet b = readXmlBuffer(doc.data(), doc.size(), second, "", context.get(), "");
    ASSERT_EQ(b.getStatus(), 0) << b.getMessage();
    // The first a was opened in the earlier read and still yields its full content here. Its id
    // does not come again, which is why the last query finds only "2".
    EXPECT_EQ(rawValues(b, 0), (Strings{"<b>x</b>", ""}));
    EXPECT_EQ(b.getValues(1), Strings{"y"});
    EXPECT_EQ(b.getValues(2), Strings{"2"});
    // After the end of the document one base scope remains and the path is empty. An element
    // opened before the stop but not closed in the second read, or closed twice, would upset these
    // sizes.
    EXPECT_EQ(context->namespaceScopes.size(), 1u);
    EXPECT_EQ(context->currentPath.size(), 0u);
}

TEST(XmlReader, ReadXmlValueStopsAtTheFirstMatch) {
    // The rest of the document is never scanned, so its fault goes unnoticed.
    const std::string doc = "<a><b>1</b><b>2</b><c></a>";
    EXPECT_EQ(readXmlValue(doc, "/a/b"), "1");
    EXPECT_EQ(readXmlValue(doc, "/a/b[2]"), "2");
    // No d exists, so this search runs on to the mismatched end tag that the two calls above never
    // reached.
    EXPECT_THROW(readXmlValue(doc, "/a/d"), std::runtime_error);
    // A CDATA section is text as it stands: nothing in it is decoded.
    EXPECT_EQ(readXmlValue("<a><![CDATA[&#;]]></a>", "/a"), "&#;");
}

namespace {

// A random document with the path and raw value of every element and
// attribute, in the order the reader meets them: an attribute at its start
// tag, an element at its end tag.
struct RandomDocument {
    struct Event {
        XmlPath path;
        std::string value;
        bool attribute;
    };

    explicit RandomDocument(std::mt19937& random) : random_(random) {
        // The root is counted through a map of its own, like any child, and so gets position 1.
        std::map<std::string, std::int64_t> siblings;
        element(0, siblings);
    }

    std::string text;
    std::vector<Event> events;

private:
    // The map belongs to the parent and is shared by all its children, while each element passes a
    // new one down. This gives the same numbering per parent and name that the reader must
    // produce.
    void element(int depth, std::map<std::string, std::int64_t>& siblings) {
        // One name too long for a short string.
        static const char* const kNames[] = {"a", "b", "c", "NutzdatenblockLang"};
        const std::string name = kNames[random_() % 4];
        // A name not yet in the map starts at 0, so the increment before use makes the first
        // position 1.
        path_.push(name, ++siblings[name], PathStepKind::Element);
        text += "<" + name;
        if (random_() % 3 == 0) {
            const std::string value = std::to_string(random_() % 100);
            text += " id='" + value + "'";
            path_.push("id", PathStep::kNoPosition, PathStepKind::Attribute);
            // The event takes its own copy of the path, because the attribute step is removed
            // again right after.
            events.push_back({path_, value, true});
            path_.pop();
        }
        // The root has depth 0 and elements of depth 7 get no children, so a document has at most
        // eight levels and the recursion ends.
        const unsigned children = depth < 7 ? random_() % 4 : 0;
        // An element without children is written as <a/> or as <a></a>, about half of the time
        // each. Both have an empty raw value.
        if (children == 0 && random_() % 2 == 0) {
            text += "/>";
            events.push_back({path_, "", false});
        } else {
            text += ">";
            // The content starts right after the >. In <a>t<b/></a> this is offset 3, and the
            // event below takes "t<b/>", since the end tag has not yet been added.
            const std::size_t begin = text.size();
            std::map<std::string, std::int64_t> own;
            for (unsigned i = 0; i < children; ++i) {
                if (random_() % 2 == 0) text += "t";
                element(depth + 1, own);
            }
            // This follows the loop over the children, so their events come first, as the reader
            // reports elements when they end.
            events.push_back({path_, text.substr(begin), false});
            text += "</" + name + ">";
        }
        path_.pop();
    }

    std::mt19937& random_;
    XmlPath path_;
};

// A path of one to four steps; `descendants` allows descendant steps.
std::string randomQuery(std::mt19937& random, bool descendants) {
    static const char* const kNames[] = {"a", "b", "c", "NutzdatenblockLang"};
    std::string query;
    const unsigned steps = 1 + random() % 4;
    for (unsigned i = 0; i < steps; ++i) {
        query += "/";
        // Leaving out the name keeps only the slash, so the next step's slash makes a double one:
        // an omitted step followed by b gives //b. With descendants off, no number is drawn here.
        if (descendants && random() % 4 == 0) continue;
        query += kNames[random() % 4];
        // Positions are 1 or 2, low enough that queries with a position often find something in
        // these small documents.
        if (random() % 3 == 0) query += "[" + std::to_string(1 + random() % 2) + "]";
    }
    if (random() % 3 == 0) query += "/@id";
    return query;
}

}  // namespace

// The reader's matches against matchPath over the document's tree, in one
// read and in two reads parted by a stop path (the stop element's
// attributes are then read by neither).
TEST(XmlReader, RandomDocumentsAgreeWithMatchPath) {
    // The seed is fixed and the numbers are used without a library distribution, so each run goes
    // through the same documents and queries.
    std::mt19937 random(20221);
    for (int round = 0; round < 400; ++round) {
        const RandomDocument doc(random);
        const bool descendants = random() % 2 == 0;
        std::vector<std::string> queries;
        XPathQuery root;
        for (int i = 0; i < 6; ++i) {
            queries.push_back(randomQuery(random, descendants));
            root.addChild(XPathQuery(queries.back(), XPathQuery::kNoLimit));
        }
        // The pointers stay valid because doc is constant and its event list no longer grows. The
        // list has at least the root, so the modulo below never divides by zero.
        std::vector<const RandomDocument::Event*> elements;
        for (const auto& e : doc.events) {
            if (!e.attribute) elements.push_back(&e);
        }
        const XmlPath& stop = elements[random() % elements.size()]->path;

        const XmlResultSet one = readXmlBuffer(doc.text.data(), doc.text.size(), root, "", nullptr, "");
        ASSERT_EQ(one.getStatus(), 0) << one.getMessage() << "\n" << doc.text;
        auto context = newXmlParserContext();
        const XmlResultSet first =
            readXmlBuffer(doc.text.data(), doc.text.size(), root, formatXPath(stop), context.get(), "");
        const XmlResultSet second = readXmlBuffer(doc.text.data(), doc.text.size(), root, "", context.get(), "");
        ASSERT_EQ(second.getStatus(), 0) << second.getMessage();
        for (std::size_t q = 0; q < queries.size(); ++q) {
            const XmlPath pattern = parseXPath(queries[q]);
            // all holds what one uninterrupted read must find, parted what the two partial reads
            // must find together.
            Strings all;
            Strings parted;
            for (const auto& e : doc.events) {
                if (!matchesFully(pattern, e.path)) continue;
                all.push_back(e.value);
                XmlPath owner = e.path;
                if (e.attribute) owner.pop();
                // Attributes of the stop element are left out. With <a><b id='6'/></a>, the query
                // /a/b/@id and a stop at b, all holds "6" and parted is empty. The element itself
                // is still expected, as it ends in the second read.
                if (!(e.attribute && formatXPath(owner) == formatXPath(stop))) parted.push_back(e.value);
            }
            const std::string where = doc.text + "\n" + queries[q] + " stop " + formatXPath(stop);
            EXPECT_EQ(rawValues(one, q), all) << where;
            Strings both = rawValues(first, q);
            // Joining the two lists in reading order shows that no match is lost, doubled or moved
            // at the cut.
            for (const std::string& v : rawValues(second, q)) both.push_back(v);
            EXPECT_EQ(both, parted) << where;
        }
    }
}
