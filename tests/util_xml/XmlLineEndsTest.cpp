// Line ends of XML 1.0 and 1.1: the values the reader decodes from their raw
// bytes against what the parser itself reads, and the places it names.
#include "util/xml/XmlReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLString.hpp>

using namespace mirt::util::xml;

namespace {

std::string utf8(const XMLCh* text, XMLSize_t length) {
    const TranscoderHandle transcoder;
    return transcodeToUtf8(text, length, transcoder);
}

// What the parser itself reads of the document: the text of the element
// <b> and the attribute x of the root.
struct Gelesen {
    std::string b, x;
};

struct Leser : xercesc::DefaultHandler {
    std::string b, x;
    bool inB = false;
    void startElement(const XMLCh* const, const XMLCh* const localName, const XMLCh* const,
                      const xercesc::Attributes& attributes) override {
        inB = xercesc::XMLString::equals(localName, u"b");
        if (const XMLCh* v = attributes.getValue(u"x")) x = utf8(v, xercesc::XMLString::stringLen(v));
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { inB = false; }
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (inB) b += utf8(chars, length);
    }
    void fatalError(const xercesc::SAXParseException& e) override { throw e; }
};

Gelesen parserLiest(const std::string& doc) {
    Leser leser;
    const std::unique_ptr<xercesc::SAX2XMLReader> parser(xercesc::XMLReaderFactory::createXMLReader());
    parser->setContentHandler(&leser);
    parser->setErrorHandler(&leser);
    const xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "doc");
    parser->parse(quelle);
    return {leser.b, leser.x};
}

const char* const kZeilenenden[] = {"\n", "\r\n", "\r", "\xC2\x85", "\r\xC2\x85", "\xE2\x80\xA8", "\r\xE2\x80\xA8"};

}  // namespace

// Every line end in a text, a CDATA section and an attribute value, and TABs
// and references beside them: the reader's values are the parser's, in XML
// 1.0 (where NEL and U+2028 are characters) and in XML 1.1 (where they are
// line ends, also between the attributes of a tag).
TEST(XmlLineEnds, ValuesReadAsTheParserReadsThem) {
    for (const char* version : {"1.0", "1.1"}) {
        const bool xml11 = std::string(version) == "1.1";
        for (const std::string e : kZeilenenden) {
            // Between the markup only where the version reads a line end.
            const bool weit = e.find('\xC2') != std::string::npos || e.find('\xE2') != std::string::npos;
            const std::string s = xml11 || !weit ? e : std::string("\n");
            const std::string doc = std::string("<?xml version=\"") + version + "\" encoding=\"UTF-8\"?>" + s + "<a" +
                                    s + "x=\"1" + e + "2\t3&#10;4\"" + s + "y=\"z\">" + s + "<b>p" + e + "q&#13;" + e +
                                    "<![CDATA[r" + e + "s]]>\tt</b>" + s + "</a>" + s;
            const Gelesen erwartet = parserLiest(doc);
            XPathQuery root;
            root.addChild(XPathQuery("/a[1]/b[1]", 1));
            root.addChild(XPathQuery("/a[1]/@x", 1));
            root.addChild(XPathQuery("/a[1]/@y", 1));
            const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), root, "", nullptr, "UTF-8");
            ASSERT_FALSE(rs.hasError()) << rs.getMessage() << " " << doc;
            EXPECT_EQ(rs.isXml11(), xml11);
            EXPECT_EQ(rs.getValue(0), erwartet.b) << doc;
            EXPECT_EQ(rs.getValue(1), erwartet.x) << doc;
            EXPECT_EQ(rs.getValue(2), "z") << doc;
        }
    }
}

// Places count the line ends of the document's version: a DOCTYPE after
// them, found by the scan before the parse, and a byte no UTF-8 holds. An
// encoding other than UTF-8 keeps the line ends of XML 1.0 in the scans.
TEST(XmlLineEnds, PlacesCountTheLineEndsOfTheVersion) {
    const std::string nel = "\xC2\x85";
    const std::pair<std::string, std::string> doctypes[] = {
        {"<?xml version=\"1.1\"?>" + nel + "\r" + nel + "\xE2\x80\xA8<!DOCTYPE a><a><b>x</b></a>", "Zeile 4 Spalte 1"},
        {"<?xml version='1.1' encoding='utf-8'?>\r\n <!-- " + nel + " -->" + nel + "  <!DOCTYPE a><a/>",
         "Zeile 4 Spalte 3"},
    };
    for (const auto& [doc, place] : doctypes) {
        const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot("/a/b"), "", nullptr, "");
        EXPECT_EQ(rs.getStatus(), XmlResultSet::kStatusHandlerError) << doc;
        EXPECT_NE(rs.getMessage().find("(" + place + ")"), std::string::npos) << rs.getMessage();
    }
    for (const char* version : {"1.0", "1.1"}) {
        const std::string doc = std::string("<?xml version=\"") + version + "\"?>\n<a>\n<b>" + nel + "x" + nel + "\r" +
                                nel + "\xF5\x80\x80\x80</b></a>";
        const XmlResultSet rs =
            readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot("/a/b"), "", nullptr, "UTF-8");
        EXPECT_EQ(rs.getStatus(), XmlResultSet::kStatusParseError);
        EXPECT_NE(rs.getMessage().find(std::string(version) == "1.1" ? "in Zeile 6 Spalte 1." : "in Zeile 4 Spalte 2."),
                  std::string::npos)
            << rs.getMessage();
    }
    const std::string latin1 = "<?xml version=\"1.1\" encoding=\"ISO-8859-1\"?><a><b>x</b></a>";
    EXPECT_FALSE(readXmlBuffer(latin1.data(), latin1.size(), XPathQuery::makeRoot("/a/b"), "", nullptr, "").isXml11());
}
