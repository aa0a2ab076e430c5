/*
 * Checks the text KXMLWriter produces against exact expected strings, with data from KxmlFakes.h
 * and the small forms from KxmlFormular.h. A test puts values into AufzeichnendeDaten by path and
 * index list, lets schreibe() run a writer over them and compares the whole result;
 * schreibFehler() does the same for input that has to be refused and compares the message. A
 * complete index list has one number per path element, so {2, 1, 1} on /SE/Bet/E6300001 means the
 * second SE, its first Bet and the first value there. The last test adds KXMLReader: reading,
 * writing and reading again must give the same data.
 */
#include "kalvorrules/runtime/KXMLReader.h"
#include "kalvorrules/runtime/KXMLWriter.h"
#include "tests/kalvorrules_kxml/KxmlFakes.h"
#include "tests/kalvorrules_kxml/KxmlFormular.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Start tag of the root as expected for formularQ35(), and for formularWobi() as long as no WOBI
// ids are given. formularWurzelgruppe() is expected to write its root without a namespace, so its
// tests spell the tag out.
const std::string kWurzel = std::string("<Q35 xmlns=\"") + kQ35Namespace + "\" version=\"2022\">";

// Builds a new writer for each call, so no writer state carries over from one expected text to the
// next. The second argument of write() is zusatzDaten, which has to be empty or null.
std::string schreibe(const IMetaDatenartVZApp& form, AufzeichnendeDaten& daten, IWobiDaten* wobi = nullptr,
                     bool maskieren = true) {
    const KXMLWriter writer(form);
    return writer.write(&daten, nullptr, wobi, XMLWriterModus("", maskieren), nullptr);
}

// Catches std::invalid_argument and nothing else: another exception type leaves the function and
// fails the test. A write that succeeds gives a fixed text that matches none of the expected
// messages, so the comparison shows that the refusal did not happen.
std::string schreibFehler(const IMetaDatenartVZApp& form, AufzeichnendeDaten& daten) {
    try {
        schreibe(form, daten);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

// --- Order ----------------------------------------------------------------------

TEST(KXMLWriter, GruppenUndFelderInDerOrdnungDesMetamodells) {
    // Values go in with the groups mixed and E6000017 ahead of E6000016, so output in insertion
    // order would fail. Expected is the order of the form's field table: UBAR before SE, Allg
    // before Abw_Zeitraum, and the field Beteiligter before the group Bet beside it.
    AufzeichnendeDaten d;
    d.add("/SE/Bet/E6300001", {1, 1, 1}, "Name");
    d.add("/UBAR/Abw_Zeitraum/E6000302", {1, 1, 1}, "x");
    d.add("/SE/Beteiligter", {1, 1}, "1");
    d.add("/UBAR/Allg/E6000017", {1, 1, 1}, "2");
    d.add("/UBAR/Allg/E6000016", {1, 1, 1}, "1");
    const std::string text = schreibe(formularQ35(), d);
    EXPECT_EQ(text, kWurzel +
                        "<UBAR><Allg><E6000016>1</E6000016><E6000017>2</E6000017></Allg>"
                        "<Abw_Zeitraum><E6000302>x</E6000302></Abw_Zeitraum></UBAR>"
                        "<SE><Beteiligter>1</Beteiligter><Bet><E6300001>Name</E6300001></Bet></SE></Q35>");
    erwarteWohlgeformt(text);
}

TEST(KXMLWriter, InstanzenNachIndexOhneLuecken) {
    // The first index counts SE, so {2, 1, 1} and {1, 1, 1} give two SE elements, with A first
    // although B was added first.
    AufzeichnendeDaten zwei;
    zwei.add("/SE/Bet/E6300001", {2, 1, 1}, "B");
    zwei.add("/SE/Bet/E6300001", {1, 1, 1}, "A");
    EXPECT_EQ(schreibe(formularQ35(), zwei),
              kWurzel + "<SE><Bet><E6300001>A</E6300001></Bet></SE><SE><Bet><E6300001>B</E6300001></Bet></SE></Q35>");

    AufzeichnendeDaten zeilen;
    // Rows arrive as 3, 1, 2, and in each row the second field comes ahead of the first. Both
    // orders have to be put right: rows by the middle index, fields within a row by the form.
    for (const int z : {3, 1, 2}) {
        zeilen.add("/SE/Liste/E6300011", {1, z, 1}, "b" + std::to_string(z));
        zeilen.add("/SE/Liste/E6300010", {1, z, 1}, "a" + std::to_string(z));
    }
    EXPECT_EQ(schreibe(formularQ35(), zeilen),
              kWurzel +
                  "<SE><Liste><E6300010>a1</E6300010><E6300011>b1</E6300011></Liste>"
                  "<Liste><E6300010>a2</E6300010><E6300011>b2</E6300011></Liste>"
                  "<Liste><E6300010>a3</E6300010><E6300011>b3</E6300011></Liste></SE></Q35>");

    // Many rows, delivered field by field: each value of the second field
    // finds its row again (that search once took quadratic time).
    constexpr int kViele = 20000;
    // All 20000 values of E6300010 are added before the first one of E6300011, so the second field
    // starts again at row 1 after row 20000.
    AufzeichnendeDaten viele;
    for (const char* feld : {"/SE/Liste/E6300010", "/SE/Liste/E6300011"}) {
        for (int z = 1; z <= kViele; ++z) {
            viele.add(feld, {1, z, 1}, std::to_string(z));
        }
    }
    std::string erwartet = kWurzel + "<SE>";
    for (int z = 1; z <= kViele; ++z) {
        const std::string w = std::to_string(z);
        erwartet += "<Liste><E6300010>" + w + "</E6300010><E6300011>" + w + "</E6300011></Liste>";
    }
    EXPECT_EQ(schreibe(formularQ35(), viele), erwartet + "</SE></Q35>");

    // Input values and the path that the message has to name as the place of the gap.
    struct Fall {
        std::vector<std::pair<const char*, std::vector<int>>> werte;
        const char* luecke;
    };
    // Indices must start at 1 and run without a hole within each parent. Case by case: SE 2 is
    // absent between 1 and 3; SE starts at 2; Liste 2 is absent between 1 and 3; the second SE
    // starts its Liste at 2, and Liste 1 of the first SE does not count for it; the field's own
    // last index starts at 2.
    const Fall faelle[] = {
        {{{"/SE/Bet/E6300001", {1, 1, 1}}, {"/SE/Bet/E6300001", {3, 1, 1}}}, "/SE"},
        {{{"/SE/Bet/E6300001", {2, 1, 1}}}, "/SE"},
        {{{"/SE/Liste/E6300010", {1, 1, 1}}, {"/SE/Liste/E6300010", {1, 3, 1}}}, "/SE/Liste"},
        {{{"/SE/Liste/E6300010", {1, 1, 1}}, {"/SE/Liste/E6300010", {2, 2, 1}}}, "/SE/Liste"},
        {{{"/UBAR/Allg/E6000016", {1, 1, 2}}}, "/UBAR/Allg/E6000016"},
    };
    for (const Fall& f : faelle) {
        AufzeichnendeDaten d;
        for (const auto& [name, indizes] : f.werte) {
            d.add(name, indizes, "x");
        }
        EXPECT_EQ(schreibFehler(formularQ35(), d), std::string("The given data contains gaps (see ") + f.luecke + ").");
    }
}

TEST(KXMLWriter, WasDasMetamodellNichtAlsFeldKennt) {
    // The form knows the transient field E6000018 and the container /UBAR/Allg, but neither is a
    // field to be written, so both values are left out without an error.
    AufzeichnendeDaten d;
    d.add("/UBAR/Allg/E6000018", {1, 1, 1}, "transient");
    d.add("/UBAR/Allg", {1, 1}, "Container");
    d.add("/UBAR/Allg/E6000016", {1, 1, 1}, "v");
    EXPECT_EQ(schreibe(formularQ35(), d), kWurzel + "<UBAR><Allg><E6000016>v</E6000016></Allg></UBAR></Q35>");

    // A path unknown to the form stops the whole write with an exception, even though the other
    // value could be written.
    AufzeichnendeDaten unbekannt;
    unbekannt.add("/UBAR/Allg/E6000016", {1, 1, 1}, "v");
    unbekannt.add("/UBAR/Allg/E9999999", {1, 1, 1}, "v");
    EXPECT_EQ(schreibFehler(formularQ35(), unbekannt),
              "The field identifier '/UBAR/Allg/E9999999' is not modelled in the meta data.");

    // An empty index list does not say which instance the value belongs to, so it is refused and
    // not taken as instance 1.
    AufzeichnendeDaten ohneIndex;
    ohneIndex.add("/UBAR/Allg/E6000016", {}, "v");
    EXPECT_EQ(schreibFehler(formularQ35(), ohneIndex), "The field identifier '/UBAR/Allg/E6000016' has no index.");
}

TEST(KXMLWriter, KeineDaten) {
    // With no values the root element is still written, as a start and an end tag with no group
    // between them.
    AufzeichnendeDaten leer;
    EXPECT_EQ(schreibe(formularQ35(), leer), kWurzel + "</Q35>");
    EXPECT_EQ(schreibe(formularWurzelgruppe(), leer), "<Q35 version=\"2022\"></Q35>");
}

// --- Values and attributes ---------------------------------------------------------

TEST(KXMLWriter, WerteMaskieren) {
    // The same data is written twice: masked, then with maskieren false, where the value comes out
    // unchanged. That second text is not well-formed XML, so it is compared as a string and not
    // given to xmllint.
    AufzeichnendeDaten d;
    d.add("/UBAR/Allg/E6000016", {1, 1, 1}, "a<b & \"c\"");
    EXPECT_EQ(schreibe(formularQ35(), d),
              kWurzel + "<UBAR><Allg><E6000016>a&lt;b &amp; &quot;c&quot;</E6000016></Allg></UBAR></Q35>");
    EXPECT_EQ(schreibe(formularQ35(), d, nullptr, false),
              kWurzel + "<UBAR><Allg><E6000016>a<b & \"c\"</E6000016></Allg></UBAR></Q35>");
    // Characters beyond ASCII stay as their UTF-8 bytes, here a u umlaut and the euro sign; both
    // kinds of quotes and the closing angle bracket are replaced.
    EXPECT_EQ(xmlMaskieren("'>' M\xC3\xBCnchen \xE2\x82\xAC"), "&apos;&gt;&apos; M\xC3\xBCnchen \xE2\x82\xAC");
    EXPECT_EQ(xmlMaskieren(""), "");
    // A CR would read back as LF.
    EXPECT_EQ(xmlMaskieren("a\r\nb\tc"), "a&#13;\nb\tc");
    // The explicit length 3 keeps the NUL and the b behind it, since a string built from the bare
    // literal would end at the NUL. The literal further down is split after \x01 because a hex
    // escape takes in all hex digits that follow, and b is one.
    EXPECT_EQ(xmlMaskieren(std::string("a\0b", 3)), std::string("a\0b", 3));
    // What XML 1.1 admits only as a reference, or reads as a line end.
    EXPECT_EQ(xmlMaskieren("a\x01"
                           "b\x7F\xC2\x85\xE2\x80\xA8\xC2\xA0&"),
              "a&#x1;b&#x7F;&#x85;&#x2028;\xC2\xA0&amp;");
}

TEST(KXMLWriter, WobiAttributeNurMitAnnotation) {
    AufzeichnendeDaten d;
    d.add("/UBAR/Allg/E6000016", {1, 1, 1}, "v");
    d.add("/UBAR/Allg/E6000017", {1, 1, 1}, "w");
    // The ids contain quotes, angle brackets and an ampersand, which would end the attribute or
    // break the tag if they were written unmasked.
    TestWobiDaten wobi;
    wobi.wobiId = "W\"<1>";
    wobi.verifikationsId = "V&1";
    // Same path, indices and -2 as add() uses for the value of E6000016, so the reference belongs
    // to that field and E6000017 has to stay without one.
    wobi.setReferenzId(RtExternalIdentifier("/UBAR/Allg/E6000016", {1, 1, 1}, -2), "R\"><x a='1'");

    // formularQ35() carries no annotations, so even filled WOBI data must leave no trace in the
    // text.
    const std::string ohne = schreibe(formularQ35(), d, &wobi);
    EXPECT_THAT(ohne, Not(HasSubstr("wobiId")));
    EXPECT_THAT(ohne, Not(HasSubstr("verifikationsId")));
    EXPECT_THAT(ohne, Not(HasSubstr("referenzId")));

    const std::string mit = schreibe(formularWobi(), d, &wobi);
    // Cuts the closing bracket off kWurzel so that the two attributes can be appended inside the
    // start tag.
    EXPECT_EQ(mit, kWurzel.substr(0, kWurzel.size() - 1) +
                       " wobiId=\"W&quot;&lt;1&gt;\" verifikationsId=\"V&amp;1\"><UBAR><Allg>"
                       "<E6000016 referenzId=\"R&quot;&gt;&lt;x a=&apos;1&apos;\">v</E6000016>"
                       "<E6000017>w</E6000017></Allg></UBAR></Q35>");
    erwarteWohlgeformt(mit);

    // Without WOBI data, or with empty ids, no attribute.
    EXPECT_EQ(schreibe(formularWobi(), d), schreibe(formularQ35(), d));
    TestWobiDaten leer;
    EXPECT_EQ(schreibe(formularWobi(), d, &leer), schreibe(formularQ35(), d));
}

TEST(KXMLWriter, Anhaenge) {
    // The attachments follow the closing root tag as a second top-level element. Dokument is
    // ordered by its index: {1, 2, 1} is added first but written second.
    AufzeichnendeDaten d;
    d.add("/Anhaenge/Dokument/Name", {1, 2, 1}, "b");
    d.add("/Anhaenge/Dokument/Name", {1, 1, 1}, "a");
    d.add("/UBAR/Allg/E6000016", {1, 1, 1}, "v");
    EXPECT_EQ(schreibe(formularQ35(), d),
              kWurzel + "<UBAR><Allg><E6000016>v</E6000016></Allg></UBAR></Q35><Anhaenge xmlns=\"" + kQ35Namespace +
                  "\" version=\"1\"><Dokument><Name>a</Name></Dokument><Dokument><Name>b</Name></Dokument>"
                  "</Anhaenge>");

    // With a specification version other than 1.8 only the inner attachment
    // element is written, in its own namespace.
    AufzeichnendeDaten tief;
    // This path has four elements and therefore four indices. The value "nicht" lies directly
    // under the outer Anhaenge and is dropped without an error.
    tief.add("/Anhaenge/Anhaenge/Dokument/Name", {1, 1, 1, 1}, "a");
    tief.add("/Anhaenge/Dokument/Name", {1, 1, 1}, "nicht");
    const std::string text = schreibe(formularWobi(), tief);
    EXPECT_EQ(text, kWurzel + "</Q35><Anhaenge xmlns=\"" + kTestAnhaengeNamespace +
                        "\" version=\"2\"><Dokument><Name>a</Name></Dokument></Anhaenge>");
    erwarteWohlgeformt(text);
}

TEST(KXMLWriter, WurzelgruppeAlsWurzel) {
    // With the root group as root, UBAR gets no element of its own: Allg stands directly below
    // Q35.
    AufzeichnendeDaten d;
    d.add("/UBAR/Allg/E6000016", {1, 1, 1}, "v");
    d.add("/Anhaenge/Dokument/Name", {1, 1, 1}, "a");
    EXPECT_EQ(schreibe(formularWurzelgruppe(), d),
              "<Q35 version=\"2022\"><Allg><E6000016>v</E6000016></Allg></Q35>"
              "<Anhaenge version=\"1\"><Dokument><Name>a</Name></Dokument></Anhaenge>");
}

// --- Parameters --------------------------------------------------------------------------

TEST(KXMLWriter, ParameterWerdenGeprueft) {
    AufzeichnendeDaten d;
    const KXMLWriter writer(formularQ35());
    const std::map<std::string, std::string> zusatz = {{"a", "b"}};
    const std::map<std::string, std::string> leer;
    // FAIL() returns from the test function and throws nothing by default, so the steps below run
    // only when the expected exception came.
    try {
        writer.write(&d, &zusatz, nullptr, XMLWriterModus(), nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The parameter 'zusatzDaten' must be empty or null.");
    }
    try {
        writer.write(&d, nullptr, nullptr, XMLWriterModus("V", true), nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The parameter 'vorsatz' inside the parameter 'parameter' must be empty.");
    }
    // An empty map is accepted just like null; only a map with entries is refused.
    EXPECT_EQ(writer.write(&d, &leer, nullptr, XMLWriterModus(), nullptr), kWurzel + "</Q35>");
    EXPECT_THROW(writer.write(nullptr, nullptr, nullptr, XMLWriterModus(), nullptr), std::invalid_argument);
    EXPECT_TRUE(XMLWriterModus().werteMaskieren);
    // The constructor itself refuses the form, so no call of write() is needed to get the
    // exception.
    try {
        const KXMLWriter h(formularOhneA12DV());
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The given IMetaDatenartVZApp must not correspond to an H model.");
    }
}

// --- Round trip ----------------------------------------------------------------------------

std::vector<std::string> sortiert(std::vector<std::string> v) {
    // v is a copy, so the caller's list keeps its order. The payload and the written text order
    // their fields differently, so the two readings are compared without regard to order.
    std::sort(v.begin(), v.end());
    return v;
}

TEST(KXMLWriter, RundreiseLesenSchreibenLesen) {
    // One reader serves both readings of a case, so the written text has to be readable with the
    // same settings as the payload.
    struct Fall {
        const IMetaDatenartVZApp* form;
        KXMLReader reader;
        std::string payload;
    };
    // Holds what a round trip could lose: an empty element, spaces around 12, a line feed at the
    // end of a value, masked characters, characters of three and four UTF-8 bytes, and repeated
    // groups with different fields filled. Abw_Zeitraum precedes Allg and E6000017 precedes
    // E6000016, so the writer has to reorder them.
    const std::string inhalt =
        "<UBAR><Abw_Zeitraum><E6000302/></Abw_Zeitraum><Allg><E6000017> 12 </E6000017><E6000016>a&lt;b &amp; "
        "&quot;c&quot; &apos;\xE2\x82\xAC\xF0\x9F\x98\x80\n</E6000016><E6000018>weg</E6000018></Allg>"
        "<Liste><Einz><E6000100>1</E6000100></Einz><Einz><E6000101>2</E6000101></Einz><Einz><E6000100>3</E6000100>"
        "</Einz></Liste></UBAR>"
        "<SE><Bet><E6300001>A</E6300001></Bet><Beteiligter>1</Beteiligter><Liste><E6300010>x</E6300010></Liste>"
        "<Liste><E6300011>y</E6300011></Liste></SE><SE><Beteiligter>2</Beteiligter></SE>"
        "<AVSE><Sammelposten_VZ><Einz><E6507386>a</E6507386></Einz></Sammelposten_VZ></AVSE>"
        "<AVSE><Sammelposten_VZ><Einz><E6507386>b</E6507386></Einz><Einz><E6507386>c</E6507386></Einz>"
        "<Einz><E6507386>d</E6507386></Einz></Sammelposten_VZ></AVSE>";
    // The fifth reader argument is true in the two cases with attachments, the sixth in the one
    // case with WOBI ids. A new case has to set them to suit its payload.
    const Fall faelle[] = {
        {&formularQ35(), KXMLReader("Q35", "", false, "", false, false), kWurzel + inhalt + "</Q35>"},
        {&formularQ35(), KXMLReader("Q35", "", false, "", true, false),
         kWurzel + inhalt +
             "</Q35><Anhaenge version=\"1\"><Dokument><Name>n1</Name></Dokument>"
             "<Dokument><Name>n2</Name></Dokument></Anhaenge>"},
        {&formularWobi(), KXMLReader("Q35", "", false, "", true, true),
         "<Q35 version=\"2022\" wobiId=\"W\" verifikationsId=\"V\"><UBAR><Allg><E6000016 referenzId=\"R&quot;\">v"
         "</E6000016></Allg></UBAR></Q35><Anhaenge version=\"2\"><Dokument><Name referenzId=\"R2\">n</Name>"
         "</Dokument></Anhaenge>"},
    };
    for (const Fall& f : faelle) {
        Lesung erste;
        erste.lies(f.reader, f.payload, nullptr);
        // A failed ASSERT ends the whole test, so the remaining cases do not run; the payload in
        // the message shows which case it was.
        ASSERT_TRUE(erste.fehler.empty()) << f.payload;
        const std::string text = schreibe(*f.form, erste.daten, &erste.wobi);
        erwarteWohlgeformt(text);

        Lesung zweite;
        zweite.lies(f.reader, text, nullptr);
        std::vector<std::string> ohneTransient;
        for (const std::string& t : erste.daten.texte()) {
            // rfind with start 0 tests for a prefix, here the field name that begins each entry of
            // texte(). The writer drops the transient E6000018, so its value "weg" has to be taken
            // out of the first reading before the two are compared.
            if (t.rfind("/UBAR/Allg/E6000018", 0) != 0) {
                ohneTransient.push_back(t);
            }
        }
        EXPECT_EQ(sortiert(zweite.daten.texte()), sortiert(ohneTransient)) << text;
        EXPECT_EQ(zweite.wobi.wobiId, erste.wobi.wobiId);
        EXPECT_EQ(zweite.wobi.verifikationsId, erste.wobi.verifikationsId);
        EXPECT_EQ(zweite.wobi.referenzen, erste.wobi.referenzen);
        EXPECT_EQ(zweite.steuerung.version, "2022");
        // Written once more, the text is the same.
        EXPECT_EQ(schreibe(*f.form, zweite.daten, &zweite.wobi), text);
    }
}

}  // namespace
}  // namespace kalvorrules_48_0::test
