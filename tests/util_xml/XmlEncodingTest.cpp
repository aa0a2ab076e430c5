/*
 * Checks how the encoding a document declares is compared with the one the caller expects, and how
 * text is converted between UTF-8 and the parser's UTF-16 units. The first test runs whole reads
 * and looks at status, message, values and the encoding left in the parser context. The second
 * calls XMLDecl on the handler directly, which allows declared texts with odd blanks and case. The
 * last takes one string through both directions of the conversion.
 */
#include "util/xml/XmlEncodingHandler.h"
#include "util/xml/XmlReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace mirt::util::xml;

namespace {

// The query has the single path /a, so its value is at result index 0. No context is passed; cases
// that need the recorded encoding call readXmlBuffer themselves.
XmlResultSet readA(const std::string& doc, const std::string& expected) {
    return readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot("/a"), "", nullptr, expected);
}

}  // namespace

TEST(XmlEncoding, TheFourCases) {
    // Expected UTF-8, declared utf-8: accepted, and values decode with the declared text.
    const std::string lower = "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>1</a>";
    const XmlResultSet ok = readA(lower, "UTF-8");
    EXPECT_EQ(ok.getStatus(), 0) << ok.getMessage();
    EXPECT_TRUE(ok.isEncodingDeclared());
    EXPECT_EQ(ok.getValue(0), "1");
    auto context = newXmlParserContext();
    readXmlBuffer(lower.data(), lower.size(), XPathQuery::makeRoot("/a"), "", context.get(), "UTF-8");
    // The context holds the text as declared, "utf-8", and not the expected spelling "UTF-8".
    EXPECT_EQ(context->encoding, "utf-8");

    // Expected UTF-8, declared ISO-8859-15.
    const XmlResultSet wrong = readA("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>1</a>", "UTF-8");
    EXPECT_EQ(wrong.getStatus(), XmlResultSet::kStatusEncodingError);
    EXPECT_EQ(wrong.getMessage(),
              "Falsches Encoding der XML-Daten: \"ISO-8859-15\". Erwartetes Encoding ist \"UTF-8\"");
    // A mismatch yields a result with an error status and no values, although the flag for a
    // declared encoding is still set.
    EXPECT_EQ(wrong.getValueCount(0), 0u);
    EXPECT_TRUE(wrong.isEncodingDeclared());

    // Expected UTF-8, no declaration or one without an encoding: no check.
    for (const std::string doc : {"<a>\xC3\xA4</a>", "<?xml version=\"1.0\"?><a>\xC3\xA4</a>"}) {
        const XmlResultSet rs = readA(doc, "UTF-8");
        EXPECT_EQ(rs.getStatus(), 0) << rs.getMessage();
        EXPECT_FALSE(rs.isEncodingDeclared());
        EXPECT_EQ(rs.getValue(0), "\xC3\xA4");
    }

    // No expected encoding, declared ISO-8859-15: declared, decoded as UTF-8.
    const std::string latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>1</a>";
    auto latinContext = newXmlParserContext();
    const XmlResultSet unchecked =
        readXmlBuffer(latin.data(), latin.size(), XPathQuery::makeRoot("/a"), "", latinContext.get(), "");
    EXPECT_EQ(unchecked.getStatus(), 0);
    EXPECT_TRUE(unchecked.isEncodingDeclared());
    // Without an expected encoding the foreign declaration is noted but not adopted: the context
    // says UTF-8, unlike the first case, where it took over the declared text.
    EXPECT_EQ(latinContext->encoding, "UTF-8");
}

TEST(XmlEncoding, ComparisonIgnoresCaseAndSurroundingBlanks) {
    const TranscoderHandle transcoder;
    // The parser hands over zero-terminated UTF-16, so the text is spelled out unit by unit, with
    // a blank in front and a tab behind.
    const XMLCh declared[] = {' ', 'U', 't', 'F', '-', '8', '\t', 0};
    XmlEncodingHandler handler(" utf-8\r\n", transcoder);
    EXPECT_NO_THROW(handler.XMLDecl(nullptr, declared, nullptr, nullptr));
    // Blanks and case are ignored for the comparison only; the stored text keeps both, and so does
    // the message below.
    EXPECT_EQ(handler.getEncoding(), " UtF-8\t");
    EXPECT_TRUE(handler.isEncodingDeclared());
    XmlEncodingHandler other("UTF-16", transcoder);
    try {
        other.XMLDecl(nullptr, declared, nullptr, nullptr);
        FAIL() << "no exception";
    } catch (const WrongEncodingException& e) {
        EXPECT_STREQ(e.what(), "Falsches Encoding der XML-Daten: \" UtF-8\t\". Erwartetes Encoding ist \"UTF-16\"");
    }
    // An empty declared text counts as no declaration: nothing is compared, and getEncoding falls
    // back to the expected "UTF-8".
    const XMLCh empty[] = {0};
    XmlEncodingHandler none("UTF-8", transcoder);
    none.XMLDecl(nullptr, empty, nullptr, nullptr);
    EXPECT_FALSE(none.isEncodingDeclared());
    EXPECT_EQ(none.getEncoding(), "UTF-8");
}

TEST(XmlTranscode, ConversionsAndErrorModes) {
    const TranscoderHandle transcoder;
    ASSERT_TRUE(transcoder);
    const XmlChBuffer units = transcodeFromUtf8("A\xC3\xA4\xF0\x9F\x98\x80", transcoder);
    const XMLCh* u = units.get();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u[0], 'A');
    EXPECT_EQ(u[1], 0xE4);
    // The last character takes four bytes in UTF-8 and a surrogate pair here: 0x1F600 - 0x10000 =
    // 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
    EXPECT_EQ(u[2], 0xD83D);
    EXPECT_EQ(u[3], 0xDE00);
    EXPECT_EQ(u[4], 0);
    EXPECT_EQ(transcodeToUtf8(u, transcoder), "A\xC3\xA4\xF0\x9F\x98\x80");
    // The length counts UTF-16 units, not bytes: two units become three bytes.
    EXPECT_EQ(transcodeToUtf8(u, 2, transcoder), "A\xC3\xA4");
    EXPECT_EQ(transcodeToUtf8(nullptr, transcoder), "");
    // Empty input still gives a buffer with its terminator, so reading element 0 is valid.
    EXPECT_EQ(transcodeFromUtf8("", transcoder).get()[0], 0);
}
