// The content of the elements at a delegate path, handed over while the
// reader passes over them: what the handler gets, what it does not, and
// that the read's results stay those of a read without a delegate.
#include "util/xml/XmlReader.h"

#include <gtest/gtest.h>

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <string>
#include <vector>

using namespace mirt::util::xml;

namespace {

std::string utf8(const XMLCh* text) {
    std::string s;
    for (; text != nullptr && *text != 0; ++text) s += static_cast<char>(*text);
    return s;
}

// Records each event as a line; passes over the elements whose parent's
// position is in `auslassen`.
class Aufzeichnung : public ContentDelegate, public xercesc::DefaultHandler {
public:
    explicit Aufzeichnung(std::vector<std::int64_t> auslassen = {}) : auslassen_(std::move(auslassen)) {}

    xercesc::ContentHandler* open(const XmlPath& path) override {
        zeilen.push_back("open " + formatXPath(path));
        for (std::int64_t p : auslassen_) {
            if (path[path.size() - 2].position == p) return nullptr;
        }
        return this;
    }
    void close() override { zeilen.push_back("close"); }

    void startElement(const XMLCh* const uri, const XMLCh* const, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override {
        std::string z = "<" + utf8(qname) + " {" + utf8(uri) + "}";
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
            z += " " + utf8(attrs.getQName(i)) + "=" + utf8(attrs.getValue(i));
        }
        // The lookups by name see the same attributes.
        if (attrs.getLength() > 0) {
            EXPECT_EQ(attrs.getIndex(attrs.getQName(attrs.getLength() - 1)), static_cast<int>(attrs.getLength() - 1));
        }
        EXPECT_EQ(attrs.getValue(u"xmlns"), nullptr);
        zeilen.push_back(z);
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname) override {
        zeilen.push_back("</" + utf8(qname));
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        const std::string t = utf8(std::u16string(chars, length).c_str());
        if (!zeilen.empty() && zeilen.back().rfind("text ", 0) == 0) {
            zeilen.back() += t;
        } else {
            zeilen.push_back("text " + t);
        }
    }
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
        zeilen.push_back("prefix " + utf8(prefix) + "=" + utf8(uri));
    }
    void endPrefixMapping(const XMLCh* const prefix) override { zeilen.push_back("end prefix " + utf8(prefix)); }

    std::vector<std::string> zeilen;

private:
    std::vector<std::int64_t> auslassen_;
};

const std::string kDokument =
    "<r xmlns=\"urn:r\" xmlns:o=\"urn:o\"><b><n x=\"1\" xmlns:p=\"urn:p\" p:y=\"2\">"
    "<p:c xmlns:q=\"urn:q\" q:z=\"3\">t&amp;<![CDATA[<u>]]></p:c><d/></n></b>"
    "<b><n>zwei</n><n>drei</n></b><b><o:n>vier</o:n></b></r>";

XPathQuery abfrage() {
    XPathQuery root;
    root.addChild(XPathQuery("/r/b/n", XPathQuery::kNoLimit));
    root.addChild(XPathQuery("/r/b", XPathQuery::kNoLimit));
    return root;
}

}  // namespace

TEST(XmlContentDelegate, HandsOverTheContentAtItsPath) {
    Aufzeichnung a({3});
    const XmlResultSet rs = readXmlBuffer(kDokument.data(), kDokument.size(), abfrage(), "UTF-8", "/r/b/n", a);
    ASSERT_FALSE(rs.hasError()) << rs.getMessage();
    EXPECT_EQ(a.zeilen, (std::vector<std::string>{
                            // The element's own declaration is neither an attribute nor passed on; the
                            // one inside it is; names keep their prefixes and namespaces.
                            "open /r[1]/b[1]/n[1]", "<n {urn:r} x=1 p:y=2", "prefix q=urn:q", "<p:c {urn:p} q:z=3",
                            "text t&<u>", "</p:c", "end prefix q", "<d {urn:r}", "</d", "</n", "close",
                            // Every element at the path, also a second one in its parent and one with a
                            // prefix; one the delegate passes over gives no event and no close.
                            "open /r[1]/b[2]/n[1]", "<n {urn:r}", "text zwei", "</n", "close", "open /r[1]/b[2]/n[2]",
                            "<n {urn:r}", "text drei", "</n", "close", "open /r[1]/b[3]/n[1]"}));
    // The query's results are those of a read without a delegate.
    const XmlResultSet ohne =
        readXmlBuffer(kDokument.data(), kDokument.size(), abfrage(), std::string(), nullptr, "UTF-8");
    ASSERT_EQ(rs.getValueCount(0), ohne.getValueCount(0));
    EXPECT_EQ(rs.getValueCount(0), 4u);
    for (std::size_t i = 0; i < rs.getValueCount(0); ++i) {
        EXPECT_EQ(rs.getRawValues(0)[i], ohne.getRawValues(0)[i]);
    }
    EXPECT_EQ(rs.getValueCount(1), 3u);
}

TEST(XmlContentDelegate, AFailedReadClosesNothing) {
    const std::string kaputt = "<r><b><n><c>1</c>";
    Aufzeichnung a;
    const XmlResultSet rs = readXmlBuffer(kaputt.data(), kaputt.size(), abfrage(), "UTF-8", "/r/b/n", a);
    EXPECT_TRUE(rs.hasError());
    EXPECT_EQ(a.zeilen, (std::vector<std::string>{"open /r[1]/b[1]/n[1]", "<n {}", "<c {}", "text 1", "</c"}));
}

// A read to the end of a document in UTF-8 goes in one pass; one with a
// context of the caller goes step by step. Both give the same ranges for
// contents and elements, whatever lies in and between the tags: empty-element
// tags, ">" in attribute values, blanks in end tags, comments, processing
// instructions and CDATA before an end tag, characters of several bytes, a
// byte-order mark; and the same failures.
TEST(XmlContentDelegate, AReadInOnePassFindsTheRangesOfAReadStepByStep) {
    const std::vector<std::string> dokumente = {
        "<r><b><n>eins</n><n/><n a=\"x>y\" c='>'>zwei</n ></b><b><n><!-- k --></n><n>\xC3\xA4\xE2\x82\xAC</n></b></r>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r>\n <b><n>a<?pi x?></n><n><![CDATA[</n>]]></n></b>\n</r>\n",
        "\xEF\xBB\xBF<r><b  x=\"1\"><n>v</n   ></b><b/><b><n\n/></b></r>",
        "\xEF\xBB\xBF\xEF\xBB\xBF<r><b><n>nach zwei Marken</n></b></r>",
        "<r><b><n>offen</n></b>",
        "<r><b><n>x</m></b></r>",
    };
    const std::vector<std::string> pfade = {"/r/b/n", "/r/b", "/r/b/@x"};
    for (const std::string& doc : dokumente) {
        XPathQuery root;
        for (const std::string& p : pfade) root.addChild(XPathQuery(p, XPathQuery::kNoLimit));
        Aufzeichnung a;
        const XmlResultSet einmal = readXmlBuffer(doc.data(), doc.size(), root, "UTF-8", "/r/b/n", a);
        const auto kontext = newXmlParserContext();
        const XmlResultSet schritte = readXmlBuffer(doc.data(), doc.size(), root, "", kontext.get(), "UTF-8");
        ASSERT_EQ(einmal.getStatus(), schritte.getStatus()) << doc;
        EXPECT_EQ(einmal.getMessage(), schritte.getMessage()) << doc;
        for (std::size_t i = 0; i < pfade.size(); ++i) {
            ASSERT_EQ(einmal.getRawValues(i), schritte.getRawValues(i)) << doc << " " << pfade[i];
            for (std::size_t m = 0; m < einmal.getValueCount(i); ++m) {
                const char* d1 = nullptr;
                const char* d2 = nullptr;
                std::size_t l1 = 0;
                std::size_t l2 = 0;
                ASSERT_EQ(einmal.getElementRange(i, m, d1, l1), schritte.getElementRange(i, m, d2, l2));
                if (d1 != nullptr) {
                    EXPECT_EQ(std::string(d1, l1), std::string(d2, l2)) << doc << " " << pfade[i];
                }
            }
        }
    }
    // The values themselves, where a read step by step found them.
    Aufzeichnung a;
    const std::string& erstes = dokumente[0];
    XPathQuery root;
    root.addChild(XPathQuery("/r/b/n", XPathQuery::kNoLimit));
    const XmlResultSet rs = readXmlBuffer(erstes.data(), erstes.size(), root, "UTF-8", "/r/b/n", a);
    EXPECT_EQ(rs.getValues(0), (std::vector<std::string>{"eins", "", "zwei", "", "\xC3\xA4\xE2\x82\xAC"}));
}
