// Hostile and damaged input: a clear status, never a crash, a hang or a
// read of anything outside the buffer.
#include "util/xml/XmlReader.h"

#include "XmlReaderFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <random>
#include <set>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mirt::util::xml;
using mirt::util::xml::test::envelopeQuery;
using mirt::util::xml::test::readTestFile;

namespace {

const std::string kDoctypeRefused =
    "Die XML-Daten enthalten eine Dokumenttypdeklaration (DOCTYPE), die nicht zulaessig ist";

XmlResultSet readPath(const std::string& doc, const std::string& path) {
    return readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot(path), "", nullptr, "");
}

// A FIFO holding a secret for whoever opens it. A reader that opens it
// blocks until a writer comes, so the read runs on its own thread, and a
// writer that finds no reader waiting (ENXIO) proves nobody opened it.
class SecretFifo {
public:
    SecretFifo() {
        char dir[] = "/tmp/mirt_util_xml_fifo_XXXXXX";
        if (mkdtemp(dir) != nullptr) {
            dir_ = dir;
            path_ = dir_ + "/leak.xml";
            mkfifo(path_.c_str(), 0600);
        }
    }
    ~SecretFifo() {
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    const std::string& path() const { return path_; }

    // True when a reader has the FIFO open; it then gets the secret.
    bool feedWaitingReader() const {
        const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) return false;
        const char secret[] = "<b>LEAK</b>";
        [[maybe_unused]] const ssize_t n = write(fd, secret, sizeof secret - 1);
        close(fd);
        return true;
    }

private:
    std::string dir_;
    std::string path_;
};

void expectRefusedWithoutOpening(const std::string& doc, const SecretFifo& fifo) {
    auto read = std::async(std::launch::async, [&doc] { return readPath(doc, "/a/b"); });
    const bool finished = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    const bool opened = fifo.feedWaitingReader();
    EXPECT_TRUE(finished) << "the read hangs";
    EXPECT_FALSE(opened) << "the read opened the external file";
    const XmlResultSet rs = read.get();
    EXPECT_EQ(rs.getStatus(), XmlResultSet::kStatusHandlerError);
    EXPECT_EQ(rs.getMessage().rfind(kDoctypeRefused, 0), 0u) << rs.getMessage();
    EXPECT_EQ(rs.getValueCount(0), 0u);
}

}  // namespace

// Every DOCTYPE, with or without a subset, is refused at its place; the scan
// that finds it passes over the declaration, comments and instructions.
TEST(XmlReaderHardening, EveryDoctypeIsRefusedAtItsPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"<!DOCTYPE a><a><b>x</b></a>", " (Zeile 1 Spalte 1)"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <a> -->\r\n<?pi ?>\r  <!DOCTYPE a>\n<a><b>x</b></a>",
         " (Zeile 4 Spalte 3)"},
        {"<?xml version=\"1.0\"?><!--\u00e4\n--><!DOCTYPE a SYSTEM \"x\"><a><b>x</b></a>", " (Zeile 2 Spalte 4)"},
    };
    for (const auto& [doc, place] : cases) {
        const XmlResultSet rs = readPath(doc, "/a/b");
        EXPECT_EQ(rs.getStatus(), XmlResultSet::kStatusHandlerError) << doc;
        EXPECT_EQ(rs.getMessage(), kDoctypeRefused + place) << doc;
        EXPECT_EQ(rs.getValueCount(0), 0u);
    }
}

// A UTF-8 byte-order mark is read past, with the encoding forced or not: the
// values and their raw ranges are those of the text after it.
TEST(XmlReaderHardening, ByteOrderMarkIsReadPast) {
    const std::string doc = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>x&lt;y</b></a>";
    for (const char* expected : {"", "UTF-8"}) {
        const XmlResultSet rs =
            readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot("/a/b"), "", nullptr, expected);
        ASSERT_FALSE(rs.hasError()) << rs.getMessage();
        EXPECT_EQ(rs.getValue(0), "x<y");
        const char* raw = nullptr;
        std::size_t size = 0;
        ASSERT_TRUE(rs.getRawValue(0, raw, size));
        EXPECT_EQ(std::string(raw, size), "x&lt;y");
    }
}

// With UTF-8 expected, another encoding is named before any byte is
// decoded: declared (a Latin-1 byte would fail the decoding first), or
// shown by UTF-16 or UTF-32 bytes.
TEST(XmlReaderHardening, AnotherEncodingIsNamed) {
    const std::string latin1 = "<?xml version=\"1.0\" encoding='ISO-8859-1'?><a><b>M\xFCnchen</b></a>";
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("<a><b>x</b></a>")) utf16 += std::string{c, '\0'};
    const std::string utf16be = std::string("\0<\0a\0>\0<\0/\0a\0>", 14);
    const std::pair<std::string, std::string> cases[] = {
        {latin1, "ISO-8859-1"}, {utf16, "UTF-16LE"}, {utf16be, "UTF-16BE"}};
    for (const auto& [doc, name] : cases) {
        const XmlResultSet rs =
            readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot("/a/b"), "", nullptr, "UTF-8");
        EXPECT_EQ(rs.getStatus(), XmlResultSet::kStatusEncodingError) << name;
        EXPECT_EQ(rs.getMessage(),
                  "Falsches Encoding der XML-Daten: \"" + name + "\". Erwartetes Encoding ist \"UTF-8\"");
    }
}

// With UTF-8 expected, a lead byte F5 to F7 (no character: it would begin
// one beyond U+10FFFF) is refused at its place wherever it stands: at every
// offset of the eight-byte words the reader scans, behind ASCII, umlauts
// and valid four-byte characters (lead bytes F0 and F4, which the scan looks
// at closer). Those valid characters alone are read.
TEST(XmlReaderHardening, LeadByteBeyondUnicodeIsRefusedAtItsPlace) {
    const std::string stuecke[] = {"b", "\xC3\xA4", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"};
    for (const std::string& stueck : stuecke) {
        for (std::size_t n = 0; n < 20; ++n) {
            std::string text;
            for (std::size_t i = 0; i < n; ++i) text += stueck;
            const std::string gut = "<a><b>" + text + "x</b></a>";
            const XmlResultSet ok =
                readXmlBuffer(gut.data(), gut.size(), XPathQuery::makeRoot("/a/b"), "", nullptr, "UTF-8");
            ASSERT_FALSE(ok.hasError()) << ok.getMessage();
            EXPECT_EQ(ok.getValue(0), text + "x");
            for (const char* lead : {"\xF5", "\xF6", "\xF7"}) {
                const std::string doc = "<a><b>" + text + lead + "\x80\x80\x80x</b></a>" + text;
                const XmlResultSet rs =
                    readXmlBuffer(doc.data(), doc.size(), XPathQuery::makeRoot("/a/b"), "", nullptr, "UTF-8");
                EXPECT_EQ(rs.getStatus(), XmlResultSet::kStatusParseError) << n;
                const std::string hex = lead[0] == '\xF5' ? "F5" : lead[0] == '\xF6' ? "F6" : "F7";
                EXPECT_EQ(rs.getMessage(), "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte " +
                                               std::to_string(7 + n) + ". Nachricht: \"Das Byte 0x" + hex +
                                               " ist in UTF-8 nicht zulaessig\"")
                    << n << " " << stueck.size();
            }
        }
    }
}

TEST(XmlReaderHardening, ExternalGeneralEntityIsNeverOpened) {
    const SecretFifo fifo;
    ASSERT_FALSE(fifo.path().empty());
    expectRefusedWithoutOpening(
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + fifo.path() + "\">]><a>&x;</a>", fifo);
    expectRefusedWithoutOpening("<!DOCTYPE a SYSTEM \"" + fifo.path() + "\"><a><b>no</b></a>", fifo);
}

TEST(XmlReaderHardening, ExternalParameterEntityIsNeverOpened) {
    const SecretFifo fifo;
    ASSERT_FALSE(fifo.path().empty());
    expectRefusedWithoutOpening("<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + fifo.path() + "\"> %p;]><a><b>no</b></a>",
                                fifo);
}

TEST(XmlReaderHardening, EntityExpansionIsRefusedAtOnce) {
    std::string doc = "<!DOCTYPE a [<!ENTITY e0 \"lol\">";
    for (int i = 1; i <= 10; ++i) {
        doc += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) doc += "&e" + std::to_string(i - 1) + ";";
        doc += "\">";
    }
    doc += "]><a><b>&e10;</b></a>";
    const auto start = std::chrono::steady_clock::now();
    const XmlResultSet rs = readPath(doc, "/a/b");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(rs.getStatus(), XmlResultSet::kStatusHandlerError);
    EXPECT_EQ(rs.getMessage(), std::string(kDoctypeRefused) + " (Zeile 1 Spalte 1)");
    EXPECT_EQ(rs.getValueCount(0), 0u);
}

TEST(XmlReaderHardening, ManyPredefinedEntitiesReadNormally) {
    std::string doc = "<a><b>";
    for (int i = 0; i < 100000; ++i) doc += "&amp;";
    doc += "</b></a>";
    const XmlResultSet rs = readPath(doc, "/a/b");
    ASSERT_EQ(rs.getStatus(), 0) << rs.getMessage();
    EXPECT_EQ(rs.getValue(0), std::string(100000, '&'));
}

std::string nested(int depth) {
    std::string doc;
    doc.reserve(depth * 7 + 16);
    for (int i = 0; i < depth; ++i) doc += "<a>";
    doc += "<c>x</c>";
    for (int i = 0; i < depth; ++i) doc += "</a>";
    return doc;
}

TEST(XmlReaderHardening, DeepNestingWithDescendantQueries) {
    const std::string doc = nested(500);  // 501 levels with <c>
    XPathQuery root;
    root.addChild(XPathQuery("//c", XPathQuery::kNoLimit));
    root.addChild(XPathQuery("/a/a//a/c", XPathQuery::kNoLimit));
    root.addChild(XPathQuery("//b", XPathQuery::kNoLimit));
    const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), root, "", nullptr, "");
    ASSERT_EQ(rs.getStatus(), 0) << rs.getMessage();
    EXPECT_EQ(rs.getValues(0), std::vector<std::string>{"x"});
    EXPECT_EQ(rs.getValues(1), std::vector<std::string>{"x"});
    EXPECT_EQ(rs.getValueCount(2), 0u);
}

// Far deeper input is refused at once instead of costing the parser time
// that grows with the square of the depth; also below the levels a query
// without descendant steps can reach.
TEST(XmlReaderHardening, ExcessiveNestingIsRefusedQuickly) {
    for (const char* query : {"//c", "/a/a/c"}) {
        for (int depth : {512, 1000000}) {
            const std::string doc = nested(depth);
            XPathQuery root;
            root.addChild(XPathQuery(query, XPathQuery::kNoLimit));
            const auto start = std::chrono::steady_clock::now();
            const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), root, "", nullptr, "");
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << depth;
            EXPECT_EQ(rs.getStatus(), XmlResultSet::kStatusHandlerError) << query << " " << depth;
            EXPECT_EQ(rs.getMessage(),
                      "Die XML-Daten sind tiefer als 512 Ebenen verschachtelt, das ist nicht zulaessig");
            EXPECT_EQ(rs.getValueCount(0), 0u);
        }
    }
}

// The envelope cut at every byte offset and with random byte changes: only
// statuses of the table, and what is recorded lies inside the buffer.
TEST(XmlReaderHardening, DamagedEnvelopes) {
    const std::string envelope = readTestFile("envelope.xml");
    ASSERT_FALSE(envelope.empty());
    const XPathQuery query = envelopeQuery();
    const std::set<int> statuses = {0, 1, 2, 3, 4};
    const auto check = [&](const std::string& doc) {
        const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), query, "", nullptr, "UTF-8");
        EXPECT_TRUE(statuses.count(rs.getStatus())) << rs.getStatus();
        for (const XmlResultSet& block : rs.getSubResultSets(0)) {
            for (const XmlRange& r : block.getRawValues(1)) {
                EXPECT_TRUE(r.first >= doc.data() && r.first + r.second <= doc.data() + doc.size());
            }
            const XmlResultSet header = block.getSubResultSet(0);
            for (std::size_t i = 0; i < 8; ++i) {
                try {
                    header.getValues(i);
                } catch (const XmlResultSet::ParseException&) {
                }
            }
        }
    };
    for (std::size_t cut = 0; cut <= envelope.size(); ++cut) {
        check(envelope.substr(0, cut));
    }
    std::mt19937 rng(4711);
    const char bytes[] = {'<', '>', '/', '&', '#', ';', '"', '\'', '=', ' ', 'x', '\0', '\xC3', '!'};
    for (int round = 0; round < 3000; ++round) {
        std::string doc = envelope;
        const int changes = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < changes; ++k) {
            const std::size_t pos = rng() % doc.size();
            doc[pos] = (rng() % 2) ? bytes[rng() % sizeof bytes] : static_cast<char>(rng() % 256);
        }
        check(doc);
    }
}
