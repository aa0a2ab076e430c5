// The select-list service over the fixture meta model, collectMetaFelder,
// and the select lists of the real plug-in.
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FrameTestSupport.h"
#include "comp/mirtzok2/adapters/CollectMetaFelder.h"
#include "comp/mirtzok2/services/SelectListService.h"
#include "mirthost/Commands.h"
#include "mirthost/Request.h"
#include "tests/support/FixtureMetaModell.h"

namespace {

using mirt_test::ContainerZeile;
using mirt_test::Eigenschaften;
using mirt_test::FeldZeile;
using mirt_test::FixtureMetaModell;
using mirt_test::FixtureValidator;
using Werte = std::vector<std::string>;
using Zeilen = std::vector<std::pair<int, std::string>>;

// The element type of the values matters: the meta model hands them out as boost::any, and reading
// them as another type than the stored one throws boost::bad_any_cast.
FeldZeile offen(const std::string& pfad, Werte werte) {
    return {pfad, {{"Feldtyp", std::string("NichtAbgeschlosseneEnumeration")}, {"EnumerationWerte", werte}}, {}};
}
// Differs from offen only in the Feldtyp. It has values too, so a test that gets no list for it
// shows that the type decides and not the presence of values.
FeldZeile geschlossen(const std::string& pfad, Werte werte) {
    return {pfad, {{"Feldtyp", std::string("Enumeration")}, {"EnumerationWerte", werte}}, {}};
}
FeldZeile text(const std::string& pfad) { return {pfad, {{"Feldtyp", std::string("String")}}, {}}; }

const std::vector<ContainerZeile> kContainer = {{"/A", {}, {}}, {"/A/Sub", {}, {}}, {"/B", {}, {}}};

// Entry and exit are logged at level 2, the same level as the message that there is no select list
// data, so ohneTrace has to tell them apart by their text.
const std::pair<int, std::string> kEinstieg = {2, "{{ Einstieg >>mirt::zok2::SelectListService::getSelectList<<"};
const std::pair<int, std::string> kAusstieg = {2, "}} Ausstieg >>mirt::zok2::SelectListService::getSelectList<<"};

// The log lines without the trace lines of getSelectList, which must come
// first and (but for a line of the boundary guard) last.
Zeilen ohneTrace(const std::vector<mirthost::LogLine>& lines) {
    Zeilen zeilen;
    for (const auto& l : lines) zeilen.emplace_back(l.level, l.text);
    EXPECT_GE(zeilen.size(), 2u);
    // The expectation above does not stop the function, and the code below needs a first and a
    // last line to look at.
    if (zeilen.size() < 2) return zeilen;
    EXPECT_EQ(zeilen.front(), kEinstieg);
    zeilen.erase(zeilen.begin());
    // When an exception leaves getSelectList, the exit line is written first and the guard's error
    // line after it. Entry, message, exit leaves the message; entry, exit, error leaves the error.
    auto ausstieg = zeilen.back() == kAusstieg ? zeilen.end() - 1 : zeilen.end() - 2;
    EXPECT_EQ(*ausstieg, kAusstieg);
    zeilen.erase(ausstieg);
    return zeilen;
}

struct Antwort {
    int code;
    std::string text;
    Zeilen zeilen;
};

// Runs getSelectList over a fixture model.
Antwort frage(FixtureMetaModell& meta, const std::string& feldkennung) {
    // Declared before the service, which keeps working with it, so that it is destroyed after the
    // service.
    FixtureValidator validator(&meta, {});
    mirt::zok2::SelectListService service(&validator, new mirthost::HostHandle);
    // Comes after the construction, so the lines compared are those of the call alone.
    frame_test::resetLog();
    Antwort antwort{0, "", {}};
    antwort.code = service.getSelectList(feldkennung, &antwort.text);
    antwort.zeilen = ohneTrace(frame_test::logLines());
    return antwort;
}

// Puts the values in unescaped. A caller whose values contain markup characters passes them
// already escaped, such as "&lt;x&gt;".
std::string liste(const std::string& feld, const Werte& werte) {
    std::string s = "\t<AuswahlListe>\r\n\t\t<Feldkennung>" + feld + "</Feldkennung>\r\n";
    for (const std::string& w : werte) s += "\t\t<ListenElement>" + w + "</ListenElement>\r\n";
    return s + "\t</AuswahlListe>\r\n";
}

std::string dokument(const std::string& listen) {
    // Lines end in CR LF, except that nothing follows the closing root tag. The comparisons are
    // exact, so a line end added there fails the tests.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<MirtGetAuswahlListen xmlns=\"urn:mirt:plugin2:auswahllisten\">\r\n" +
           listen + "</MirtGetAuswahlListen>";
}

// Returns void because the ASSERT macros need that.
void pruefeMitXmllint(const std::string& text) {
    char pfad[] = "/tmp/auswahllisten-XXXXXX";
    int fd = mkstemp(pfad);
    ASSERT_GE(fd, 0);
    // mkstemp is used only to reserve a unique name; the text is then written through a stream of
    // its own.
    close(fd);
    std::ofstream(pfad, std::ios::binary) << text;
    frame_test::CommandRun lint = frame_test::runCommand(std::string("xmllint --noout --schema ") + MIRT_SOURCE_DIR +
                                                         "/tests/frame_entry/data/auswahllisten.xsd " + pfad);
    EXPECT_EQ(lint.status, 0) << lint.output;
    std::remove(pfad);
}

TEST(SelectListServiceTest, OneOpenEnumerationGolden) {
    FixtureMetaModell meta({{"A12DV", true}}, kContainer, {offen("/A/OFFEN", {"A", "B"}), text("/A/T")});
    Antwort a = frage(meta, "OFFEN");
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.text, dokument(liste("OFFEN", {"A", "B"})));
    EXPECT_TRUE(a.zeilen.empty());
    pruefeMitXmllint(a.text);
    // The Feldkennung in the answer repeats the question, so the same field comes back as OFFEN or
    // as /A/OFFEN, even though the form's A12DV is true in both cases.
    EXPECT_EQ(frage(meta, "/A/OFFEN").text, dokument(liste("/A/OFFEN", {"A", "B"}))) << "by path, keyed as asked";
}

TEST(SelectListServiceTest, NothingToAnswerForOneField) {
    FixtureMetaModell meta({{"A12DV", true}}, kContainer,
                           {geschlossen("/A/ZU", {"1", "2"}), text("/A/T"), {"/B/OHNE", {}, {}}});
    const Zeilen keineDaten = {{2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."}};
    // Three ways to have no list: a closed enumeration that does have values, a text field, and a
    // field without any Feldtyp.
    for (const char* feld : {"ZU", "T", "OHNE"}) {
        SCOPED_TRACE(feld);
        Antwort a = frage(meta, feld);
        EXPECT_EQ(a.code, 610001008);
        EXPECT_EQ(a.text, "");
        EXPECT_EQ(a.zeilen, keineDaten);
    }
    // The caller gets the same code as for a known field without a list; only the log tells the
    // two apart, by its text and by level 1 instead of 2.
    Antwort unbekannt = frage(meta, "E9999999");
    EXPECT_EQ(unbekannt.code, 610001008);
    EXPECT_EQ(unbekannt.text, "");
    EXPECT_EQ(unbekannt.zeilen, (Zeilen{{1, "Keine Informationen zu Feld E9999999 gefunden."}}));
}

TEST(SelectListServiceTest, AllFieldsInByteOrderFirstListWins) {
    // Names repeat on purpose: "a" occurs in /A and /A/Sub, "Z" in /A/Sub and /B. Keyed by path
    // these stay apart, keyed by name they collide.
    const std::vector<FeldZeile> felder = {offen("/A/a", {"a1"}),
                                           geschlossen("/A/ZU", {"1"}),
                                           offen("/A/Sub/Z", {"z1", "z2"}),
                                           offen("/A/Sub/a", {"zweites"}),
                                           offen("/B/\xC3\x84nd", {"\xC3\xA4"}),
                                           offen("/B/Z", {"<x> & y"}),
                                           text("/B/T")};
    FixtureMetaModell pfade({{"A12DV", true}}, kContainer, felder);
    Antwort a = frage(pfade, "");
    EXPECT_EQ(a.code, 0);
    // With A12DV true the keys are full paths in byte order: /A/Sub comes before /A/a because "S"
    // is 0x53 and "a" is 0x61, and the umlaut, starting with 0xC3, sorts after "Z". Markup
    // characters in a value come out escaped.
    EXPECT_EQ(a.text,
              dokument(liste("/A/Sub/Z", {"z1", "z2"}) + liste("/A/Sub/a", {"zweites"}) + liste("/A/a", {"a1"}) +
                       liste("/B/Z", {"&lt;x&gt; &amp; y"}) + liste("/B/\xC3\x84nd", {"\xC3\xA4"})));
    pruefeMitXmllint(a.text);

    // A missing A12DV works like false. Five open lists shrink to three: "a" keeps a1, since the
    // fields of /A itself are collected before those of /A/Sub, and "Z" keeps z1 and z2, since /A
    // is walked before /B.
    for (const Eigenschaften& form : {Eigenschaften{{"A12DV", false}}, Eigenschaften{}}) {
        FixtureMetaModell namen(form, kContainer, felder);
        Antwort n = frage(namen, "");
        EXPECT_EQ(n.code, 0);
        EXPECT_EQ(n.text, dokument(liste("Z", {"z1", "z2"}) + liste("a", {"a1"}) + liste("\xC3\x84nd", {"\xC3\xA4"})))
            << "by name: the first list of a name stays (depth first, own fields before children)";
    }
}

TEST(SelectListServiceTest, FieldWithoutNameStopsAfterTheListsFound) {
    // Keyed by name, the walk gets as far as /A/Sub/x, whose Name is an empty any. The list of "a"
    // has been found by then and is still written, together with the error code; "b" is not
    // reached. A caller can thus receive text along with a non-zero code.
    FixtureMetaModell meta({{"A12DV", false}}, kContainer,
                           {offen("/A/a", {"1"}), {"/A/Sub/x", {{"Name", boost::any()}}, {}}, offen("/B/b", {"2"})});
    Antwort a = frage(meta, "");
    EXPECT_EQ(a.code, 610001032);
    EXPECT_EQ(a.text, dokument(liste("a", {"1"})));
    EXPECT_EQ(a.zeilen, (Zeilen{{4, "Keine Informationen zu Feld Feldkennung gefunden."}}));
}

TEST(SelectListServiceTest, WrongTypesInTheMetaModelBecomeAResultCode) {
    struct Fall {
        const char* name;
        Eigenschaften form;
        std::vector<FeldZeile> felder;
        const char* feld;
        // What is expected in the output text although the call fails.
        std::string geschrieben;
    };
    // An empty field name asks for all fields, so in the last case the list of /A/x is found
    // before /B/y fails on its number 8, and it is written. In the third case the unreadable A12DV
    // ends the call before any list is written, though /A/x has a usable one.
    const std::vector<Fall> faelle = {
        {"Feldtyp not a text", {{"A12DV", true}}, {{"/A/x", {{"Feldtyp", 8}}, {}}}, "x", ""},
        {"open enumeration without values",
         {{"A12DV", true}},
         {{"/A/x", {{"Feldtyp", std::string("NichtAbgeschlosseneEnumeration")}}, {}}},
         "x",
         ""},
        {"A12DV not a bool", {{"A12DV", std::string("ja")}}, {offen("/A/x", {"1"})}, "", ""},
        {"what was found is written",
         {{"A12DV", true}},
         {offen("/A/x", {"1"}), {"/B/y", {{"Feldtyp", 8}}, {}}},
         "",
         dokument(liste("/A/x", {"1"}))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        FixtureMetaModell meta(f.form, kContainer, f.felder);
        Antwort a = frage(meta, f.feld);
        EXPECT_EQ(a.code, 610001032);
        EXPECT_EQ(a.text, f.geschrieben);
        ASSERT_EQ(a.zeilen.size(), 1u);
        EXPECT_EQ(a.zeilen[0].first, 4);
        // Only the beginning is compared, up to the exception's type; the wording after it is left
        // open.
        EXPECT_EQ(a.zeilen[0].second.rfind(
                      "Unerwarteter Fehler in mirt::zok2::SelectListService::getSelectList: boost::bad_any_cast", 0),
                  0u)
            << a.zeilen[0].second;
    }
}

TEST(SelectListServiceTest, NullOutputAndMissingMetaModel) {
    FixtureMetaModell meta({{"A12DV", true}}, kContainer, {offen("/A/x", {"1"})});
    FixtureValidator validator(&meta, {});
    mirt::zok2::SelectListService service(&validator, new mirthost::HostHandle);
    frame_test::resetLog();
    // A null output is answered with the code for unexpected errors and one line at level 4; no
    // exception reaches the caller.
    EXPECT_EQ(service.getSelectList("x", nullptr), 610001032);
    const Zeilen zeilen = ohneTrace(frame_test::logLines());
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].first, 4);

    int deleted = 0;
    FixtureValidator ohneMeta(nullptr, {});
    // The handle changes hands even when the constructor throws, so a caller must not delete it
    // after a failure.
    EXPECT_THROW(mirt::zok2::SelectListService(&ohneMeta, new frame_test::CountingHandle(deleted)), std::runtime_error);
    EXPECT_EQ(deleted, 1) << "a service that fails to construct still deletes its handle";
    { mirt::zok2::SelectListService deleting(&validator, new frame_test::CountingHandle(deleted)); }
    EXPECT_EQ(deleted, 2);
}

TEST(CollectMetaFelderTest, DepthFirstOwnFieldsFirst) {
    // /A/a2 stands last in the rows but belongs to /A itself, so it has to come out right after a1
    // and before the fields of the child containers.
    FixtureMetaModell meta(
        {}, {{"/A", {}, {}}, {"/A/B", {}, {}}, {"/A/B/C", {}, {}}, {"/A/D", {}, {}}, {"/E", {}, {}}},
        {text("/A/a1"), text("/A/B/b1"), text("/A/B/b2"), text("/A/B/C/c1"), text("/A/D/d1"), text("/A/a2")});
    // Starts with one entry to show that collecting appends: a1 is in the final order twice, once
    // from here and once from the walk over /A.
    std::vector<const kalvorrules_48_0::IMetaFeld*> felder{meta.feld("/A/a1")};
    mirt::zok2::collectMetaFelder(meta.container("/E"), felder);
    EXPECT_EQ(felder.size(), 1u) << "a container without fields and children adds nothing";
    mirt::zok2::collectMetaFelder(meta.container("/A"), felder);
    std::vector<std::string> pfade;
    for (const auto* f : felder) pfade.push_back(boost::any_cast<std::string>(f->getWert("PfadName")));
    EXPECT_EQ(pfade,
              (std::vector<std::string>{"/A/a1", "/A/a1", "/A/a2", "/A/B/b1", "/A/B/b2", "/A/B/C/c1", "/A/D/d1"}));

    // Without its FelderListe, /A/D raises an exception when the walk reaches it as the last child
    // of /A. Until then a1, a2, b1, b2 and c1 were appended, which makes the five entries expected
    // below.
    meta.container("/A/D")->setWert("FelderListe", boost::any());
    felder.clear();
    EXPECT_THROW(mirt::zok2::collectMetaFelder(meta.container("/A"), felder), boost::bad_any_cast);
    EXPECT_EQ(felder.size(), 5u) << "what was appended before stays";
}

TEST(SelectListRealPluginTest, TheFormHasNoOpenEnumeration) {
    struct Fall {
        const char* feld;
        Zeilen zeilen;
    };
    // The printed result and the return value 3 are the same for all questions, including the
    // unknown X1. Only the log line shows whether the field exists.
    for (const Fall& f :
         {Fall{"", {{2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."}}},
          Fall{"E6000017", {{2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."}}},
          Fall{"E6000602", {{2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."}}},
          Fall{"/UBAR/Allg/E6000017",
               {{2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."}}},
          Fall{"X1", {{1, "Keine Informationen zu Feld X1 gefunden."}}}}) {
        SCOPED_TRACE(f.feld);
        mirthost::CommonOptions o;
        o.pluginPath = PLUGIN_PATH;
        std::ostringstream out, err;
        frame_test::resetLog();
        EXPECT_EQ(mirthost::runSelectList(o, f.feld, out, err), 3) << err.str();
        EXPECT_EQ(out.str(), "Ergebniscode: 610001008 - Keine Auswahllisten-Information für die Anfrage.\n");
        EXPECT_EQ(ohneTrace(frame_test::logLines()), f.zeilen);
    }
    // The loop calls the command's function within this process; this run goes through the
    // mirthost program and its argument handling as well.
    frame_test::CommandRun run = frame_test::runCommand(std::string(MIRTHOST_PATH) + " select-list E6000017");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.output, "Ergebniscode: 610001008 - Keine Auswahllisten-Information für die Anfrage.\n");
}

}  // namespace
