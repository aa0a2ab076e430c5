// The reader's decoded values against xmllint's XPath string values.
#include "util/xml/XmlReader.h"

#include "XmlReaderFixture.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mirt::util::xml;

namespace {

// Every leaf element and every attribute of the fixture.
const std::vector<std::string> kLeafPaths = {
    "/Kalvor[1]/@version",
    "/Kalvor[1]/@art",
    "/Kalvor[1]/Kopf[1]/Name[1]",
    "/Kalvor[1]/Kopf[1]/Ort[1]",
    "/Kalvor[1]/Kopf[1]/Ort[1]/@plz",
    "/Kalvor[1]/Kopf[1]/Leer[1]",
    "/Kalvor[1]/Kopf[1]/Auch[1]",
    "/Kalvor[1]/Kopf[1]/Roh[1]",
    "/Kalvor[1]/Liste[1]/Wert[1]",
    "/Kalvor[1]/Liste[1]/Wert[1]/@nr",
    "/Kalvor[1]/Liste[1]/Wert[2]",
    "/Kalvor[1]/Liste[1]/Wert[2]/@nr",
    "/Kalvor[1]/Liste[1]/Anders[1]",
    "/Kalvor[1]/Liste[1]/Wert[3]",
    "/Kalvor[1]/Liste[1]/Wert[3]/@nr",
    "/Kalvor[1]/Liste[1]/Gruppe[1]/Wert[1]",
    "/Kalvor[1]/Liste[1]/Gruppe[1]/Wert[2]",
    "/Kalvor[1]/Schluss[1]",
    "/Kalvor[1]/Schluss[1]/@text",
};

// The expression and the file name go to the shell in single quotes, so neither may contain one. A
// failing xmllint is recorded as a test failure, but the output is still returned and compared.
std::string xmllint(const std::string& file, const std::string& expression) {
    int status = 0;
    std::string out = test::runCommand("xmllint --xpath '" + expression + "' '" + file + "'", status);
    EXPECT_EQ(status, 0) << expression;
    // Just one newline is removed, the one that ends the printed result; a value that itself ends
    // in a newline keeps its own.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace

TEST(XmlCrossCheck, LeafValuesEqualXmllintStrings) {
    const std::string doc = test::readTestFile("crosscheck.xml");
    ASSERT_FALSE(doc.empty());
    // xmllint needs a file, so it gets the same bytes that the reader takes from memory.
    const test::TempFile file(doc);
    // The table holds every leaf element and attribute.
    EXPECT_EQ(xmllint(file.path(), "count(//*[not(*)]) + count(//@*)"), std::to_string(kLeafPaths.size()));

    XPathQuery root;
    // Children are added in table order, so result index i belongs to kLeafPaths[i].
    for (const auto& path : kLeafPaths) root.addChild(XPathQuery(path, XPathQuery::kNoLimit));
    const XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), root, "", nullptr, "UTF-8");
    ASSERT_EQ(rs.getStatus(), 0) << rs.getMessage();
    for (std::size_t i = 0; i < kLeafPaths.size(); ++i) {
        // XPath's string() of a path that selects nothing is the empty string. Only the count
        // therefore tells an empty leaf from one the reader missed.
        EXPECT_EQ(rs.getValueCount(i), 1u) << kLeafPaths[i];
        EXPECT_EQ(rs.getValue(i), xmllint(file.path(), "string(" + kLeafPaths[i] + ")")) << kLeafPaths[i];
    }
}
