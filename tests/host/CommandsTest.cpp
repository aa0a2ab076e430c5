/*
 * Runs the host's commands in process against a scripted test plug-in, and the built binary as a
 * child process, and checks exit status, printed text and the state left in the process-wide
 * Environment. Many cases go through check(), which resets the Environment, puts the input in a
 * temporary file, calls runCheck and hands back the status with both streams. The words ERROR,
 * HINT, BADXML and THROW in an input choose what the plug-in does. Cases that need other options,
 * or the file itself, repeat the same steps by hand. The envelope cases compare two ways of
 * finding the same places in an input, and the inflate case works on memory alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "mirthost/Commands.h"
#include "mirthost/Environment.h"
#include "mirthost/Plugin.h"
#include "mirthost/Request.h"
#include "mirthost/Rueckschrieb.h"
#include "mirthost/SchemaValidation.h"
#include "tests/support/Befehl.h"

namespace {

using mirthost::Environment;

// mkstemp creates the file and writes its unique name into tmpl. The stream then opens the file by
// that name, and as a temporary it is flushed and closed at the end of its statement, so the
// content is on disk before the path is returned. The caller has to remove the file.
std::string writeTemp(const std::string& content) {
    char tmpl[] = "/tmp/mirthost-check-XXXXXX";
    int fd = mkstemp(tmpl);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns a string.
    EXPECT_GE(fd, 0);
    close(fd);
    std::ofstream(tmpl, std::ios::binary) << content;
    return tmpl;
}

// rc is what runCheck returned, not the status of a process; out and err hold the whole text of
// the two streams passed to it.
struct CheckRun {
    int rc;
    std::string out, err;
};

// The reset comes first so that nothing an earlier run left in the Environment counts here. There
// is none afterwards, so a caller can still look at what the run recorded, up to the next reset.
// Both texts are copied out of the streams, and the input file is gone by the time the caller sees
// them.
CheckRun check(const std::string& content, bool json, const std::string& plugin = TESTPLUGIN_PATH,
               std::vector<std::string> settings = {}) {
    Environment::instance().reset();
    mirthost::CheckOptions o;
    o.pluginPath = plugin;
    o.file = writeTemp(content);
    o.json = json;
    o.settings = std::move(settings);
    std::ostringstream out, err;
    int rc = mirthost::runCheck(o, out, err);
    std::remove(o.file.c_str());
    return {rc, out.str(), err.str()};
}

// Serves as a check as well: parse throws on a line that is not JSON, an empty one included, and
// the test then fails. A newline at the end of the text adds no further line.
std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// 610001003, the code of a run with hints only, still counts as success. 610001002 gives 1, and
// the two other nonzero codes tried here give 3. Status 2 does not come from a result code: the
// cases below get it for usage errors.
TEST(ExitCodeTest, MapsResultCodes) {
    EXPECT_EQ(mirthost::exitCodeFor(0), 0);
    EXPECT_EQ(mirthost::exitCodeFor(610001003), 0);
    EXPECT_EQ(mirthost::exitCodeFor(610001002), 1);
    EXPECT_EQ(mirthost::exitCodeFor(610301006), 3);
    EXPECT_EQ(mirthost::exitCodeFor(-1), 3);
}

// The marker ERROR makes the plug-in report one error and one code, so three lines are due: the
// error, the code and the closing result. The values of the entry stay strings, as in "index":"2",
// while code, errors and hints are numbers.
TEST(CheckCommandTest, JsonCarriesEveryFieldOfTheEntryThenCodesThenResult) {
    CheckRun r = check("<Kalvor>ERROR</Kalvor>", true);
    ASSERT_EQ(r.rc, 1) << r.err;
    auto lines = jsonLines(r.out);
    // Has to stop the case on failure, since the lines are indexed from here on.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    const auto& f = lines[0];
    EXPECT_EQ(f["kind"], "error");
    EXPECT_EQ(f["ticket"], "T1");
    EXPECT_EQ(f["field"], "E6000017");
    EXPECT_EQ(f["index"], "2");
    EXPECT_EQ(f["firstIndex"], "1");
    EXPECT_EQ(f["line"], "5");
    EXPECT_EQ(f["indexFields"], nlohmann::json::parse(R"([["Beteiligter","3"]])"));
    EXPECT_EQ(f["usb"], "0");
    EXPECT_EQ(f["privateId"], "P7");
    EXPECT_EQ(f["rule"], "100001");
    EXPECT_EQ(f["errorId"], "100001");
    EXPECT_EQ(f["text"], "Bitte \"prüfen\"");
    // Parsed objects compare equal whatever the order of their keys, so this shows only the
    // content; the order is checked on the raw text further down.
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"kind":"code","ticket":"T1","code":10150})"));
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"kind":"result","code":610001002,"errors":1,"hints":0})"));
    // The keys stand in a fixed order, "kind" first, so a line can be read
    // (or grepped) without a JSON parser.
    std::istringstream in(r.out);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    std::getline(in, third);
    // rfind with position 0 can match only at the very start, so this is a "begins with" test. The
    // rest of the line was checked by value above.
    EXPECT_EQ(first.rfind(R"({"kind":"error","ticket":"T1","field":"E6000017","index":"2","firstIndex":"1",)", 0), 0u)
        << first;
    EXPECT_EQ(second, R"({"kind":"code","ticket":"T1","code":10150})");
    EXPECT_EQ(third, R"({"kind":"result","code":610001002,"errors":1,"hints":0})");
}

// A plain input and one with only a hint both end with 0, although the second prints 610001003 as
// its result. With BADXML the status is 3, and the last JSON line still carries the result code,
// so a reader finds it there after a failed run too.
TEST(CheckCommandTest, ExitStatusFollowsTheResultCode) {
    EXPECT_EQ(check("<Kalvor/>", false).rc, 0);
    CheckRun hints = check("<Kalvor>HINT</Kalvor>", false);
    EXPECT_EQ(hints.rc, 0);
    EXPECT_NE(hints.out.find("Hinweis  200002"), std::string::npos) << hints.out;
    EXPECT_NE(hints.out.find("Ergebnis: 610001003"), std::string::npos) << hints.out;
    CheckRun bad = check("BADXML", true);
    EXPECT_EQ(bad.rc, 3);
    EXPECT_EQ(jsonLines(bad.out).back()["code"], 610301006);
}

// A file older than the check is let go of after the reading; the test
// plug-in's processing asks for the text again and finds its marker.
TEST(CheckCommandTest, TheProcessingReadsTheTextOfAnOlderFileAgain) {
    // The steps of check() are written out here because the file has to age between being written
    // and being checked.
    Environment::instance().reset();
    mirthost::CheckOptions o;
    o.pluginPath = TESTPLUGIN_PATH;
    o.file = writeTemp("<Kalvor>HINT</Kalvor>");
    struct stat st;
    // The loop below waits until the clock in whole seconds has passed the file's change time: for
    // a change at 100.7 s it ends once time() gives 101. Without it the file could be as new as
    // the run and would not count as older.
    ASSERT_EQ(::stat(o.file.c_str(), &st), 0);
    while (::time(nullptr) <= st.st_ctim.tv_sec) ::usleep(50000);
    std::ostringstream out, err;
    EXPECT_EQ(mirthost::runCheck(o, out, err), 0) << err.str();
    std::remove(o.file.c_str());
    EXPECT_NE(out.str().find("Hinweis  200002"), std::string::npos) << out.str();
    // Reading the text a second time must not leave a message either.
    EXPECT_EQ(err.str(), "");
}

// The bare word is enough to trigger the plug-in; no markup is needed around it.
TEST(CheckCommandTest, HumanLinesNameKindRuleFieldAndText) {
    CheckRun r = check("ERROR", false);
    // The form line and the participant key, not the instance numbers.
    EXPECT_NE(r.out.find("Fehler  100001  E6000017 (Zeile 5, Beteiligter 3, USB 0)  Bitte \"prüfen\""),
              std::string::npos)
        << r.out;
    // The line for people adds the text that belongs to code 10150, which the JSON line for the
    // same code does not have.
    EXPECT_NE(r.out.find("Code  10150  (Ticket T1)  Die Art der Rückübermittlung ist nicht \"INTERNET\""),
              std::string::npos)
        << r.out;
}

// The exception has to end inside runCheck: its message goes to the err stream and the status
// becomes 3. If it came through, the case would fail before the first expectation.
TEST(CheckCommandTest, PluginExceptionIsReportedNotFatal) {
    CheckRun r = check("THROW", false);
    EXPECT_EQ(r.rc, 3);
    EXPECT_NE(r.err.find("scripted failure"), std::string::npos) << r.err;
}

// The plug-in's level-2 line is shown as --log-level 2 asks, but not kept:
// check reports only lines of levels 3 and 4; after the run the host keeps
// every line again, as before it.
TEST(CheckCommandTest, SettingsAndProgressReachThePlugin) {
    Environment::instance().reset();
    mirthost::CheckOptions o;
    o.pluginPath = TESTPLUGIN_PATH;
    o.file = writeTemp("<x/>");
    // One "name=value" string per setting; the plug-in answers this one by logging "echo hallo" at
    // level 2.
    o.settings = {"testplugin.echo=hallo"};
    o.logEcho = 2;
    std::ostringstream out, err;
    // The echoed log lines go to the stderr of the process and not to the err stream passed to
    // runCheck, so the capture has to be open before the run.
    testing::internal::CaptureStderr();
    const int rc = mirthost::runCheck(o, out, err);
    const std::string gezeigt = testing::internal::GetCapturedStderr();
    std::remove(o.file.c_str());
    // Asserted only after the capture is closed and the file removed, so that a failed run leaves
    // neither behind.
    ASSERT_EQ(rc, 0) << err.str();
    EXPECT_NE(gezeigt.find("[log 2] echo hallo\n"), std::string::npos) << gezeigt;
    // Also holds when no line was kept at all; the rule is only that nothing below level 3 is
    // found.
    for (const auto& l : Environment::instance().logger().lines()) EXPECT_GE(l.level, 3) << l.text;
    EXPECT_EQ(Environment::instance().logger().keepFrom(), 0);
    ASSERT_EQ(Environment::instance().progress().size(), 1u);
    // Both live counts must be back at 0: a progress object or handle still held after the run
    // would show here.
    EXPECT_EQ(Environment::instance().live().fortschritt, 0);
    EXPECT_EQ(mirthost::HostHandle::live(), 0) << "every service deleted its handle";
}

TEST(CheckCommandTest, WritesTheWrittenBackDelivery) {
    Environment::instance().reset();
    mirthost::CheckOptions o;
    o.pluginPath = TESTPLUGIN_PATH;
    o.file = writeTemp("<x/>");
    // Built from the unique input name, so the output path is as good as unique too; runCheck
    // creates the file.
    o.output = o.file + ".out";
    o.name = "UBAR";
    std::ostringstream out, err;
    ASSERT_EQ(mirthost::runCheck(o, out, err), 0) << err.str();
    std::ifstream in(o.output);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of reading the file.
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "<written>UBAR</written>");
    std::remove(o.file.c_str());
    std::remove(o.output.c_str());
}

// --output: the input's envelope around the written-back blocks, from the
// start of the first Nutzdatenblock of the root's first DatenTeil to the end
// of the last one there, as a parse finds them (any prefix); the name in a
// comment, a CDATA section or an instruction, or deeper down, does not
// count. Without such a block the written-back blocks stand alone; an input
// that does not parse is not written.
TEST(CheckCommandTest, TheWrittenBackBlocksReplaceThoseOfTheInput) {
    const std::string w = "<written>UBAR</written>";
    // Pairs of input and expected output; an empty expectation means that the run must fail and
    // write nothing. The input with root K has a DatenTeil with a block in it and still yields
    // only the written text, so the name of the root counts as well. In the case with the byte
    // order mark its three bytes must come out again in front.
    const std::pair<std::string, std::string> faelle[] = {
        {"<Kalvor><T/><DatenTeil><Nutzdatenblock>a</Nutzdatenblock><Nutzdatenblock>b</Nutzdatenblock ></DatenTeil>"
         "</Kalvor>",
         "<Kalvor><T/><DatenTeil>" + w + "</DatenTeil></Kalvor>"},
        {"<k:Kalvor xmlns:k='urn:k'><k:DatenTeil><k:Nutzdatenblock "
         "x='1'>a</k:Nutzdatenblock\n></k:DatenTeil></k:Kalvor>",
         "<k:Kalvor xmlns:k='urn:k'><k:DatenTeil>" + w + "</k:DatenTeil></k:Kalvor>"},
        {"<Kalvor><T><!-- <Nutzdatenblock> --><![CDATA[<Nutzdatenblock>]]><?p <Nutzdatenblock>?></T><DatenTeil>\n"
         "<Nutzdatenblock/>\n</DatenTeil></Kalvor><!-- </Nutzdatenblock> -->",
         "<Kalvor><T><!-- <Nutzdatenblock> --><![CDATA[<Nutzdatenblock>]]><?p <Nutzdatenblock>?></T><DatenTeil>\n" + w +
             "\n</DatenTeil></Kalvor><!-- </Nutzdatenblock> -->"},
        {"<Kalvor><DatenTeil><X><Nutzdatenblock/></X><Nutzdatenblock/></DatenTeil><DatenTeil><Nutzdatenblock/>"
         "</DatenTeil></Kalvor>",
         "<Kalvor><DatenTeil><X><Nutzdatenblock/></X>" + w +
             "</DatenTeil><DatenTeil><Nutzdatenblock/></DatenTeil>"
             "</Kalvor>"},
        {"\xEF\xBB\xBF<Kalvor><DatenTeil><Nutzdatenblock/></DatenTeil></Kalvor>",
         "\xEF\xBB\xBF<Kalvor><DatenTeil>" + w + "</DatenTeil></Kalvor>"},
        {"<K><DatenTeil><Nutzdatenblock/></DatenTeil></K>", w},
        {"<Kalvor>Nutzdatenblock</Kalvor>", w},
        {"<K></Nutzdatenblock><Nutzdatenblock/></K>", ""},
    };
    for (const auto& [eingabe, erwartet] : faelle) {
        // Each input is a run of its own, so the Environment starts afresh for each.
        Environment::instance().reset();
        mirthost::CheckOptions o;
        o.pluginPath = TESTPLUGIN_PATH;
        o.file = writeTemp(eingabe);
        o.output = o.file + ".out";
        o.name = "UBAR";
        std::ostringstream out, err;
        EXPECT_EQ(mirthost::runCheck(o, out, err), erwartet.empty() ? 3 : 0) << err.str();
        std::ifstream in(o.output);
        // If runCheck wrote no file, the stream does not open and the string stays empty, which is
        // just what the failing case expects.
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(written, erwartet) << eingabe;
        if (erwartet.empty()) {
            EXPECT_NE(err.str().find("not written"), std::string::npos) << err.str();
        }
        std::remove(o.file.c_str());
        // For the input that is not written there is no such file; remove then merely returns an
        // error, which is ignored.
        std::remove(o.output.c_str());
    }
}

// The envelope from the places the schema validation's parse records is the
// one the envelope's own parse finds, whatever the markup around the blocks
// and whether the schemas accept the input.
TEST(EnvelopeTest, ThePlacesOfTheValidationGiveTheEnvelopeOfItsOwnParse) {
    // Declared before the validator and so destroyed after it, which keeps the platform up for all
    // parsing in this test.
    mirthost::XmlPlatform platform;
    // Accepts a root Kalvor without a namespace and any elements below it, whose content is
    // skipped. The inputs with urn:k, with root K or with bare text in the root do not fit it, so
    // the loop covers accepted and rejected inputs alike.
    const std::string schema =
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='Kalvor'><xs:complexType>"
        "<xs:sequence><xs:any processContents='skip' minOccurs='0' maxOccurs='unbounded'/></xs:sequence>"
        "</xs:complexType></xs:element></xs:schema>";
    mirthost::SchemaValidator validator({{"s.xsd", schema}}, "s.xsd");
    std::string fehler;
    // Prepared once; the same validator then serves all inputs, so places left from one input
    // would show up as a difference in the next.
    ASSERT_TRUE(validator.prepare(fehler)) << fehler;
    const std::string faelle[] = {
        "<Kalvor><T/><DatenTeil><Nutzdatenblock>a</Nutzdatenblock><Nutzdatenblock>b</Nutzdatenblock ></DatenTeil>"
        "</Kalvor>",
        "<k:Kalvor xmlns:k='urn:k'><k:DatenTeil><k:Nutzdatenblock x='1>2'>a</k:Nutzdatenblock\n></k:DatenTeil>"
        "</k:Kalvor>",
        "<k:Kalvor xmlns:k='urn:k' xmlns='urn:d'><k:DatenTeil><Nutzdatenblock xmlns='urn:k'/></k:DatenTeil></k:Kalvor>",
        "<Kalvor xmlns='urn:k'><DatenTeil xmlns='urn:d'><Nutzdatenblock xmlns='urn:k'><a xmlns='urn:x'/>"
        "</Nutzdatenblock></DatenTeil></Kalvor>",
        "<Kalvor><T><!-- <Nutzdatenblock> --><![CDATA[<Nutzdatenblock>]]><?p <Nutzdatenblock>?></T><DatenTeil>\n"
        "<Nutzdatenblock/>\n</DatenTeil></Kalvor><!-- </Nutzdatenblock> -->",
        "<Kalvor><DatenTeil><X><Nutzdatenblock/></X><Nutzdatenblock/></DatenTeil><DatenTeil><Nutzdatenblock/>"
        "</DatenTeil></Kalvor>",
        "<?xml version='1.0'?>\n<Kalvor>\n  <DatenTeil>\n    <Nutzdatenblock a='&lt;'>&lt;x&gt;</Nutzdatenblock>\n"
        "  </DatenTeil>\n</Kalvor>\n",
        "<K><DatenTeil><Nutzdatenblock/></DatenTeil></K>",
        "<Kalvor>Nutzdatenblock</Kalvor>",
    };
    for (const std::string& eingabe : faelle) {
        // erwartet comes from the envelope's own parse and is the measure; aus is built from the
        // places the validation recorded.
        mirthost::Envelope erwartet, aus;
        std::string warum;
        ASSERT_TRUE(mirthost::envelopeOfInitialised(eingabe, erwartet, warum)) << warum;
        mirthost::Blockorte orte;
        // The verdict of the validation is not looked at, because the places have to be right for
        // rejected inputs too.
        validator.validate(eingabe, "", &orte);
        ASSERT_TRUE(mirthost::envelopeFromPlaces(eingabe, 0, orte, aus)) << eingabe;
        // Compared as well because two of the inputs, the one with root K and the one with bare
        // text, have no block that counts.
        EXPECT_EQ(aus.blocksFound, erwartet.blocksFound) << eingabe;
        EXPECT_EQ(aus.before, erwartet.before) << eingabe;
        EXPECT_EQ(aus.after, erwartet.after) << eingabe;
        EXPECT_EQ(aus.declaration, erwartet.declaration) << eingabe;
    }
    // Places that name no block's tags are refused, for the envelope's own parse.
    mirthost::Blockorte falsch;
    // Counted from 0, offset 1 is the K of the root's tag and offset 10 the first "a" of
    // DatenTeil. Both lie inside a tag, and neither belongs to a block, so the function must say
    // no even though found is set.
    falsch.found = true;
    falsch.from = 1;
    falsch.to = 10;
    mirthost::Envelope aus;
    EXPECT_FALSE(mirthost::envelopeFromPlaces("<Kalvor><DatenTeil/></Kalvor>", 0, falsch, aus));
}

// Two stages of loading are tried: a path that cannot be opened, and a library that opens but
// lacks the function naming its types. Both end with status 2, and the message names the path or
// the entry point.
TEST(LoadingTest, MissingLibraryOrEntryPointIsAUsageError) {
    CheckRun missing = check("<x/>", false, "/nonexistent/libnothing.so");
    EXPECT_EQ(missing.rc, 2);
    EXPECT_NE(missing.err.find("cannot load plug-in /nonexistent/libnothing.so"), std::string::npos) << missing.err;
    // Counts the newlines, so that a loader message of several lines would be noticed.
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << "one line";

    CheckRun noTypes = check("<x/>", false, TESTPLUGIN_NOTYPES_PATH);
    EXPECT_EQ(noTypes.rc, 2);
    EXPECT_NE(noTypes.err.find("entry point 'mirt_plugin_get_types' missing"), std::string::npos) << noTypes.err;
}

// The command lists what the plug-in registers even if a getter cannot be found: type 1 is marked
// "getter not exported" and the status stays 0.
TEST(InfoCommandTest, ShowsVersionsRegistrationsAndProperties) {
    mirthost::CommonOptions o;
    o.pluginPath = TESTPLUGIN_PATH;
    std::ostringstream out, err;
    ASSERT_EQ(mirthost::runInfo(o, out, err), 0) << err.str();
    const std::string s = out.str();
    // Each text is searched in the whole output, so their order is not checked. The entry for type
    // 4 spans a line break, which ties the property to the line directly after its registration.
    // The search minds case, so "Datenart" and "datenArt" are two separate findings.
    for (const char* expected :
         {"Product version: 1, 0, 0, 0", "File version: 2023, 1, 0, 0", "Interface version: 39.2.0.0",
          "Plug-in types: 2", "Service type 4: getter testplugin_get_info, plug-in TESTPLUGIN\n  Datenart = TEST",
          "Service type 1: getter testplugin_get_missing, plug-in TESTPLUGIN (getter not exported)",
          "  datenArt = TEST", "  allowPrinting = true"})
        EXPECT_NE(s.find(expected), std::string::npos) << expected << "\n" << s;
}

// The getter that info merely marks as not exported is needed here, so the same plug-in now leads
// to status 2.
TEST(SelectListCommandTest, UnexportedGetterIsAUsageError) {
    mirthost::CommonOptions o;
    o.pluginPath = TESTPLUGIN_PATH;
    std::ostringstream out, err;
    EXPECT_EQ(mirthost::runSelectList(o, "", out, err), 2);
    EXPECT_NE(err.str().find("entry point 'testplugin_get_missing' missing"), std::string::npos) << err.str();
}

// Differs from the case above in that nothing is registered for the type at all, and the message
// names the type instead of a getter.
TEST(SchemaCommandTest, MissingServiceIsAUsageError) {
    mirthost::CommonOptions o;
    o.pluginPath = TESTPLUGIN_PATH;
    std::ostringstream out, err;
    EXPECT_EQ(mirthost::runSchema(o, "", out, err), 2);
    EXPECT_NE(err.str().find("registered no service of type 7"), std::string::npos) << err.str();
}

// Both sizes have to be right to the byte: a stream that ends early, goes on too long or gives
// another length is refused.
TEST(InflateTest, RequiresTheExactSize) {
    std::string text;
    // No data is refused even when the expected size is 0.
    EXPECT_FALSE(mirthost::inflateKnownSize(nullptr, 0, 0, text));
    const unsigned char notZlib[] = {1, 2, 3};
    EXPECT_FALSE(mirthost::inflateKnownSize(notZlib, 3, 10, text));

    std::string schema = "<xs:schema>";
    for (int i = 0; i < 200; ++i) schema += "<xs:element name=\"E" + std::to_string(i) + "\"/>";
    schema += "</xs:schema>";
    // compressBound gives the largest size the packed text can have. compress2 takes that as the
    // room available and puts the real length into size, which the calls below rely on.
    uLongf size = compressBound(schema.size());
    // One byte more than the bound, so that there is room for the extra byte below even if the
    // stream filled it completely.
    std::vector<unsigned char> packed(size + 1);
    ASSERT_EQ(compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(schema.data()), schema.size(), 9), Z_OK);
    packed[size] = 0;  // one byte beyond the stream
    ASSERT_TRUE(mirthost::inflateKnownSize(packed.data(), size, schema.size(), text));
    EXPECT_EQ(text, schema);
    // The exact sizes with one of the two off by one in either direction. Only the first element
    // names the pair type, and the others take theirs from it.
    for (const auto& [compressed, decompressed] :
         {std::pair<unsigned long long, unsigned long long>{size, schema.size() + 1},
          {size, schema.size() - 1},
          {size - 1, schema.size()},
          {size + 1, schema.size()}}) {
        EXPECT_FALSE(mirthost::inflateKnownSize(packed.data(), compressed, decompressed, text))
            << compressed << " " << decompressed;
        // text still held the schema from the call that worked, so this shows that a failed call
        // empties it and leaves no partial result.
        EXPECT_EQ(text, "");
    }
}

// Standard error is folded into the output, so messages and normal text come back in one string.
// args is appended as it stands and may hold several words.
std::string runBinary(const std::string& args, int& status) {
    mirt_test::Befehlslauf lauf = mirt_test::fuehreAus(std::string(MIRTHOST_PATH) + " " + args + " 2>&1");
    status = lauf.status;
    // The move is needed because ausgabe is a member of a local object: a plain return would copy
    // it.
    return std::move(lauf.ausgabe);
}

TEST(MirthostBinaryTest, HelpAndUsageErrors) {
    // Starts at a value that no expectation below accepts, so a status that was never set cannot
    // pass as success.
    int status = -1;
    std::string help = runBinary("--help", status);
    EXPECT_EQ(status, 0);
    for (const char* word : {"check", "info", "schema", "select-list", "Exit status"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    std::string checkHelp = runBinary("check --help", status);
    EXPECT_EQ(status, 0);
    for (const char* word : {"--hints", "--json", "--test-case", "--setting", "--print", "--plugin"})
        EXPECT_NE(checkHelp.find(word), std::string::npos) << word;
    // Without a command, and with check but no options, the binary answers 2, the same status the
    // commands return in process for usage errors.
    runBinary("", status);
    EXPECT_EQ(status, 2);
    runBinary("check", status);
    EXPECT_EQ(status, 2);
    std::string missing = runBinary("info --plugin /nonexistent.so", status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(missing.find("cannot load plug-in"), std::string::npos) << missing;
    // The built binary has to load the test plug-in itself here, in a process that shares nothing
    // with the Environment of the tests.
    std::string info = runBinary(std::string("info --plugin ") + TESTPLUGIN_PATH, status);
    EXPECT_EQ(status, 0) << info;
    EXPECT_NE(info.find("Service type 2: getter testplugin_get_dp"), std::string::npos) << info;
}

}  // namespace
