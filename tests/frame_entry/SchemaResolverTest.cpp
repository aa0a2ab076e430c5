// The schema resolver of the real plug-in: names, sizes, the embedded zlib
// streams, and the inflated schemas checked with xmllint.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "FrameTestSupport.h"
#include "comp/mirtzok2/services/BaseResolverService.h"
#include "mirthost/Plugin.h"
#include "mirthost/Request.h"

namespace {

namespace iface = mirt::plugin2::iface;

// The first name is the root schema, the one the validation below starts from.
const char* const kNames[] = {"kalvor11_Q35_2022_extern.xsd", "Q35-2022.xsd", "Q35-2022-Nutzdaten.xsd"};

class SchemaResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto getter = plugin_.getter<iface::SchemaResolverServiceGetter>(iface::kServiceSchemaResolution);
        // The service is handed a new handle and is itself held by service_. When the assertion
        // after this fails, gtest does not run the test body, so the tests can use service_
        // without checking it.
        service_.reset(getter(new mirthost::HostHandle));
        ASSERT_NE(service_, nullptr);
    }

    // Inflates the named schema; the stream must be consumed exactly and
    // give exactly the reported size.
    std::string inflated(const std::string& name) {
        const unsigned char* bytes = nullptr;
        std::uint64_t decompressed = 0, compressed = 0;
        EXPECT_TRUE(service_->resolveSchema(name, bytes, decompressed, compressed)) << name;
        // EXPECT_TRUE above records a failure but goes on, so this return keeps a null stream away
        // from zlib. Callers see the failure as an empty text.
        if (bytes == nullptr || decompressed == 0) return "";
        // The spare byte lets a stream that is one byte longer than reported inflate completely.
        // With 100 reported and 101 produced, uncompress2 still succeeds and the size comparison
        // below shows the difference.
        std::string text(decompressed + 1, '\0');
        uLongf size = static_cast<uLongf>(text.size());
        // uncompress2 uses both lengths in two directions: they go in as buffer capacity and
        // available input, and come back as bytes produced and bytes consumed. A consumed count
        // below compressed would mean that bytes follow the end of the stream.
        uLong consumed = static_cast<uLong>(compressed);
        EXPECT_EQ(uncompress2(reinterpret_cast<Bytef*>(text.data()), &size, bytes, &consumed), Z_OK) << name;
        EXPECT_EQ(consumed, compressed) << name << ": the compressed size is the stream's length";
        EXPECT_EQ(size, decompressed) << name;
        // Cuts off the spare byte, which would otherwise end up as a NUL in the schema file and in
        // the comparison with mirthost's output.
        text.resize(size);
        return text;
    }

    // Must stay declared before service_. Members are destroyed in reverse order, so the service,
    // whose code lies in the plug-in, goes first while plugin_ still exists.
    mirthost::LoadedPlugin plugin_{PLUGIN_PATH};
    std::unique_ptr<iface::ISchemaResolverService> service_;
};

TEST_F(SchemaResolverTest, NamesVersionAndDescription) {
    std::string name = "unchanged";
    EXPECT_TRUE(service_->getRootSchemaName(name));
    EXPECT_EQ(name, "kalvor11_Q35_2022_extern.xsd");
    // Set again so that the refused call can be seen to leave the text alone, not just to return
    // false.
    name = "unchanged";
    EXPECT_FALSE(service_->getSecondSchemaName(name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(service_->getSchemaVersion(), "Q35 (8.0-39.2-0)");
    EXPECT_EQ(service_->getSchemaDescription(), "");
}

TEST_F(SchemaResolverTest, UnknownNamesLeaveTheOutputs) {
    // These differ from served names only by letter case, a directory, a leading slash or a
    // trailing blank, next to the empty name. A name has to match exactly.
    for (const char* name : {"q35-2022.xsd", "KALVOR11_Q35_2022_EXTERN.XSD", "schemas/Q35-2022.xsd",
                             "/Q35-2022-Nutzdaten.xsd", "Q35-2022.xsd ", ""}) {
        SCOPED_TRACE(name);
        const unsigned char marker = 0;
        // A non-null address to start from, so that a pointer reset to null would be noticed as
        // well as one set to a stream.
        const unsigned char* bytes = &marker;
        std::uint64_t decompressed = 7, compressed = 9;
        EXPECT_FALSE(service_->resolveSchema(name, bytes, decompressed, compressed));
        EXPECT_EQ(bytes, &marker);
        // The decompressed size is the exception among the outputs: it goes from 7 to 0, while the
        // pointer and the compressed size keep what the caller put in. Callers have to go by the
        // return value, not by the pointer.
        EXPECT_EQ(decompressed, 0u);
        EXPECT_EQ(compressed, 9u);
    }
}

TEST_F(SchemaResolverTest, SchemasAreWellFormedAndValidateTheExamples) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/frame-schemas-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    for (const char* name : kNames) {
        const std::string text = inflated(name);
        ASSERT_FALSE(text.empty()) << name;
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before xmllint reads it. This first run checks well-formedness only; by the
        // time --schema is used, all three schemas lie side by side under their own names.
        std::ofstream(std::string(dir) + "/" + name, std::ios::binary) << text;
        frame_test::CommandRun lint = frame_test::runCommand(std::string("xmllint --noout ") + dir + "/" + name);
        EXPECT_EQ(lint.status, 0) << name << ": " << lint.output;
    }
    const std::string schema = std::string(dir) + "/kalvor11_Q35_2022_extern.xsd";
    for (const char* example : {"ubar_2022_einzelunternehmen.xml", "ubar_2022_mitunternehmer.xml"}) {
        frame_test::CommandRun lint = frame_test::runCommand("xmllint --noout --schema " + schema + " " +
                                                             MIRT_SOURCE_DIR + "/examples/" + example);
        EXPECT_EQ(lint.status, 0) << example << ": " << lint.output;
        // The delivery the host writes back (the input's envelope around the
        // blocks the plug-in writes back: the engine's payload, the enriched
        // header) is valid too.
        const std::string zurueck = std::string(dir) + "/zurueck.xml";
        frame_test::CommandRun check = frame_test::runCommand(std::string(MIRTHOST_PATH) + " check --output " +
                                                              zurueck + " " + MIRT_SOURCE_DIR + "/examples/" + example);
        // Fatal, because the checks below read the file that this command is expected to have
        // written.
        ASSERT_EQ(check.status, 0) << example << ": " << check.output;
        std::ifstream geschrieben(zurueck, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string lieferung((std::istreambuf_iterator<char>(geschrieben)), std::istreambuf_iterator<char>());
        ASSERT_NE(lieferung.find("<Nutzdaten><Q35 "), std::string::npos) << lieferung;
        // rfind with position 0 is a starts-with test: nothing, not even a blank, may come before
        // the XML declaration.
        ASSERT_EQ(lieferung.rfind("<?xml", 0), 0u) << lieferung;
        lint = frame_test::runCommand("xmllint --noout --schema " + schema + " " + zurueck);
        EXPECT_EQ(lint.status, 0) << example << " written back: " << lint.output;
    }
    // The schemas refuse a text longer than the field's format allows, a field
    // out of place, a payload without version and a header without ticket.
    std::ifstream in(std::string(MIRT_SOURCE_DIR) + "/examples/ubar_2022_einzelunternehmen.xml");
    const std::string example((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Bad {
        const char* from;
        const char* to;
    };
    // A pair changes one place of an example that validated above, so a refusal can be put down to
    // that change. The first one, for instance, makes a text of five characters into one of six.
    for (const Bad& bad :
         {Bad{"<E6000024>80331</E6000024>", "<E6000024>803310</E6000024>"},
          Bad{"<E6000603>2</E6000603>", "<E6000603>2</E6000603><E6000016>x</E6000016>"},
          Bad{"<Q35 xmlns=\"urn:mirt:kalvor:q35:2022\" version=\"2022\">", "<Q35 xmlns=\"urn:mirt:kalvor:q35:2022\">"},
          Bad{"<NutzdatenTicket>UBAR-2022-0001</NutzdatenTicket>", ""}}) {
        std::string text = example;
        // Fails with the searched text when the example file has changed. Without it, replace
        // would get npos as its position and throw std::out_of_range.
        ASSERT_NE(text.find(bad.from), std::string::npos) << bad.from;
        text.replace(text.find(bad.from), std::string(bad.from).size(), bad.to);
        const std::string path = std::string(dir) + "/bad.xml";
        std::ofstream(path, std::ios::binary) << text;
        frame_test::CommandRun lint = frame_test::runCommand("xmllint --noout --schema " + schema + " " + path);
        // A non-zero status would also come from an xmllint that cannot run at all; the runs above
        // that demand status 0 rule that out.
        EXPECT_NE(lint.status, 0) << bad.from << " -> " << bad.to;
    }
    frame_test::runCommand(std::string("rm -rf ") + dir);
}

TEST_F(SchemaResolverTest, MirthostListsAndInflatesEverySchema) {
    frame_test::CommandRun list = frame_test::runCommand(std::string(MIRTHOST_PATH) + " schema");
    EXPECT_EQ(list.status, 0) << list.output;
    for (const char* name : kNames) {
        EXPECT_NE(list.output.find(std::string("  ") + name + ": "), std::string::npos) << list.output;
        frame_test::CommandRun one = frame_test::runCommand(std::string(MIRTHOST_PATH) + " schema " + name);
        EXPECT_EQ(one.status, 0) << name;
        // The command has to print the inflated schema byte for byte, without adding a line end of
        // its own.
        EXPECT_EQ(one.output, inflated(name));
    }
    frame_test::CommandRun missing = frame_test::runCommand(std::string(MIRTHOST_PATH) + " schema nix.xsd");
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.output, "mirthost: schema nix.xsd: not served\n");
}

// The two streams differ in address and length, so the tests below can tell from the pointer and
// the size which entry answered. They are never inflated and need not be valid zlib data.
const unsigned char kEins[] = {1};
const unsigned char kZwei[] = {2, 2};

const unsigned char* erzeuge(std::uint64_t& decompressed, std::uint64_t& compressed) {
    // Differs from the 1 under which the same name is registered below, so the reported size also
    // shows who answered.
    decompressed = 10;
    compressed = sizeof kZwei;
    return kZwei;
}

TEST(BaseResolverServiceTest, ProducerTableAndRegistration) {
    const mirt::zok2::SchemaProducer producers[] = {{"a.xsd", &erzeuge}};
    mirt::zok2::BaseResolverService service(new mirthost::HostHandle, producers, 1);
    // The same name is now known twice, from the producer table and from this registration. An
    // answer from the registration would be kEins with sizes 1 and 1; expected are kZwei, 10 and
    // 2.
    service.addSchema("a.xsd", {kEins, 1, 1});
    const unsigned char* bytes = nullptr;
    std::uint64_t decompressed = 0, compressed = 0;
    EXPECT_TRUE(service.resolveSchema("a.xsd", bytes, decompressed, compressed));
    EXPECT_EQ(bytes, kZwei) << "the producer table comes first";
    EXPECT_EQ(decompressed, 10u);
    EXPECT_EQ(compressed, 2u);
    std::string name = "x";
    // The base service names no root schema and leaves the text alone; its version is the fixed
    // text "NN".
    EXPECT_FALSE(service.getRootSchemaName(name));
    EXPECT_EQ(name, "x");
    EXPECT_EQ(service.getSchemaVersion(), "NN");

    // Four parallel arrays: one index describes one schema, and the last entry is null or zero in
    // all of them. The name b.xsd stands for kEins with sizes 1 and 5 and again for kZwei with 2
    // and 6.
    const unsigned char* const streams[] = {kEins, kZwei, nullptr};
    const char* const names[] = {"b.xsd", "b.xsd", nullptr};
    const std::uint32_t compressedSizes[] = {1, 2, 0};
    const std::uint32_t decompressedSizes[] = {5, 6, 0};
    mirt::zok2::registerSchemas(service, streams, names, compressedSizes, decompressedSizes);
    // The producer table has no b.xsd, so this answer comes from the registered entries.
    EXPECT_TRUE(service.resolveSchema("b.xsd", bytes, decompressed, compressed));
    EXPECT_EQ(bytes, kEins) << "a repeated name keeps the first";
    EXPECT_EQ(decompressed, 5u);
    EXPECT_EQ(compressed, 1u);
}

}  // namespace
