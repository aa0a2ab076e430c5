/*
 * Checks that a schema validator fed from a prepared byte block judges deliveries as one that
 * parsed the schema texts does, and that it goes back to parsing when the block does not fit. Both
 * tests let a first validator parse the built schemas and write its grammars into a string. That
 * string is then registered through the static usePrepared, which is shared state, so whether a
 * validator is prepared before or after that call matters. fromPrepared tells which way each one
 * went.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "mirthost/Plugin.h"
#include "mirthost/SchemaValidation.h"

namespace {

std::string lies(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> gebauteSchemas() {
    std::map<std::string, std::string> s;
    // Keys are bare file names, the form in which kRoot and the tests look schemas up.
    for (const auto& e : std::filesystem::directory_iterator(MIRT_BINARY_DIR "/schemas"))
        if (e.path().extension() == ".xsd") s.emplace(e.path().filename().string(), lies(e.path()));
    return s;
}

const char* const kRoot = "kalvor11_Q35_2022_extern.xsd";

std::string ersetze(std::string text, const std::string& alt, const std::string& neu) {
    const std::size_t p = text.find(alt);
    // ASSERT_NE needs a void function, so a text that is not found marks the test as failed and
    // comes back unchanged. Only the first occurrence is replaced.
    EXPECT_NE(p, std::string::npos) << alt;
    if (p != std::string::npos) text.replace(p, alt.size(), neu);
    return text;
}

std::vector<std::string> texte(const std::vector<mirthost::SchemaError>& fehler) {
    std::vector<std::string> t;
    // Position and message go into one string, so comparing two lists also compares where each
    // error was found and in which order.
    for (const auto& f : fehler) t.push_back(std::to_string(f.line) + ":" + std::to_string(f.column) + " " + f.message);
    return t;
}

// Grammars taken from prepared bytes judge a delivery as the loaded ones do,
// and bytes written from other texts are never taken.
class PreparedGrammarTest : public ::testing::Test {
protected:
    // Clears the shared registration, because the first validator of a test must parse.
    void TearDown() override { mirthost::SchemaValidator::usePrepared(nullptr, 0); }
    // As a fixture member it is built before the test body and destroyed after it, so it outlives
    // the validators.
    mirthost::XmlPlatform platform_;
};

TEST_F(PreparedGrammarTest, PreparedPoolFindsWhatTheLoadedOneFinds) {
    const auto schemas = gebauteSchemas();
    std::string vorbereitet, error;
    {
        mirthost::SchemaValidator v(schemas, kRoot);
        ASSERT_TRUE(v.prepare(error)) << error;
        EXPECT_FALSE(v.fromPrepared());
        ASSERT_TRUE(v.writePrepared(vorbereitet));
    }
    const std::string gut = lies(MIRT_SOURCE_DIR "/examples/ubar_2022_weingut.xml");
    // Entry 0 is the unchanged example; each other entry carries one fault, the last being cut off
    // halfway.
    const std::vector<std::string> lieferungen = {
        gut,
        ersetze(gut, "<E6000024>67146</E6000024>", "<E6000024>671460</E6000024>"),
        ersetze(gut, "<E6000024>67146</E6000024>", "<E6000024>67146</E6000024><E6000024>1</E6000024>"),
        ersetze(gut, "<E6000024>67146</E6000024>", "<Unbekannt/>"),
        ersetze(gut, "<E6000016>", "<E6000016 art=\"x\">"),
        ersetze(gut, "urn:mirt:kalvor:q35:2022", "urn:anders"),
        gut.substr(0, gut.size() / 2),
    };
    // Prepared before usePrepared is called, so it parses the texts and serves as the reference.
    mirthost::SchemaValidator geladen(schemas, kRoot);
    ASSERT_TRUE(geladen.prepare(error)) << error;
    mirthost::SchemaValidator::usePrepared(reinterpret_cast<const unsigned char*>(vorbereitet.data()),
                                           vorbereitet.size());
    mirthost::SchemaValidator genommen(schemas, kRoot);
    ASSERT_TRUE(genommen.prepare(error)) << error;
    EXPECT_TRUE(genommen.fromPrepared());
    EXPECT_EQ(texte(genommen.validate(lieferungen[1], "UBAR")), texte(geladen.validate(lieferungen[1], "UBAR")));
    // Loading again replaces the grammars taken first and the memory they lie in.
    ASSERT_TRUE(genommen.prepare(error)) << error;
    EXPECT_TRUE(genommen.fromPrepared());
    for (std::size_t i = 0; i < lieferungen.size(); ++i) {
        const auto erwartet = texte(geladen.validate(lieferungen[i], "UBAR"));
        // Only entry 0 may be free of errors; otherwise two validators that find nothing would
        // count as agreeing.
        EXPECT_EQ(erwartet.empty(), i == 0) << i;
        EXPECT_EQ(texte(genommen.validate(lieferungen[i], "UBAR")), erwartet) << i;
    }
}

TEST_F(PreparedGrammarTest, OtherTextsOrDamagedBytesLoadTheSchemas) {
    const auto schemas = gebauteSchemas();
    std::string vorbereitet, error;
    {
        mirthost::SchemaValidator v(schemas, kRoot);
        ASSERT_TRUE(v.prepare(error)) << error;
        ASSERT_TRUE(v.writePrepared(vorbereitet));
    }
    mirthost::SchemaValidator::usePrepared(reinterpret_cast<const unsigned char*>(vorbereitet.data()),
                                           vorbereitet.size());
    // A changed data schema: its own rule holds, not the prepared one.
    auto anders = schemas;
    // With the type changed to xs:boolean, 67146 is invalid and "true" is valid, so the two
    // validations below show which grammar is in force.
    anders["Q35-2022.xsd"] = ersetze(anders["Q35-2022.xsd"], "<xs:element name=\"E6000024\" type=\"Feld5\"",
                                     "<xs:element name=\"E6000024\" type=\"xs:boolean\"");
    mirthost::SchemaValidator v(anders, kRoot);
    ASSERT_TRUE(v.prepare(error)) << error;
    EXPECT_FALSE(v.fromPrepared());
    const std::string gut = lies(MIRT_SOURCE_DIR "/examples/ubar_2022_weingut.xml");
    EXPECT_FALSE(v.validate(gut, "UBAR").empty());
    EXPECT_TRUE(v.validate(ersetze(gut, "<E6000024>67146</E6000024>", "<E6000024>true</E6000024>"), "UBAR").empty());

    // Another root, or a schema more or less than the prepared ones.
    auto mehr = schemas;
    // An empty but valid schema: parsing still succeeds, and only the set of texts differs.
    mehr["extra.xsd"] = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>";
    mirthost::SchemaValidator mitExtra(mehr, kRoot);
    ASSERT_TRUE(mitExtra.prepare(error)) << error;
    EXPECT_FALSE(mitExtra.fromPrepared());
    auto weniger = schemas;
    weniger.erase("Q35-2022.xsd");
    mirthost::SchemaValidator ohne(weniger, kRoot);
    // The registered bytes cover this schema, yet prepare has to fail, since the texts handed in
    // decide.
    EXPECT_FALSE(ohne.prepare(error));
    EXPECT_NE(error.find("Q35-2022.xsd is not served"), std::string::npos) << error;

    // Grammar bytes of another kind behind matching texts (the header of
    // the serialised pool overwritten).
    std::size_t texteEnde = 8 + 8 + std::string(kRoot).size() + 8;
    for (const auto& [name, text] : schemas) texteEnde += 8 + name.size() + 8 + text.size();
    // Keeps the overwriting loop inside the string.
    ASSERT_LT(texteEnde + 16, vorbereitet.size());
    std::string kaputt = vorbereitet;
    for (std::size_t i = texteEnde; i < texteEnde + 16; ++i) kaputt[i] = '\x5a';
    mirthost::SchemaValidator::usePrepared(reinterpret_cast<const unsigned char*>(kaputt.data()), kaputt.size());
    mirthost::SchemaValidator w(schemas, kRoot);
    ASSERT_TRUE(w.prepare(error)) << error;
    EXPECT_FALSE(w.fromPrepared());
    // The fallback must leave a working validator, not just report success.
    EXPECT_TRUE(w.validate(gut, "UBAR").empty());
}

}  // namespace
