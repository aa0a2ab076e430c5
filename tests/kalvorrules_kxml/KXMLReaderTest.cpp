/*
 * Feeds XML payloads to KXMLReader and compares what reaches recording fakes: values with path and
 * indices, aliases, reference ids, control information, deviations and trace lines. Lesung bundles
 * the fakes and lies runs one reading; werte and parseFehler wrap it where only the values or the
 * failure text matter. Deviations are collected in the fehler list while the reading goes on,
 * whereas a payload that cannot be parsed raises XMLException. formReader is one const reader
 * shared by the tests, so a test that needs other options builds its own. The last test drives the
 * input source without a reader.
 */
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/KXMLNutzdatenHandler.h"
#include "kalvorrules/runtime/KXMLReader.h"
#include "kalvorrules/runtime/MemBufSequenceInputSource.h"
#include "tests/kalvorrules_kxml/KxmlFakes.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kalvorrules_48_0::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// This form's options.
const KXMLReader& formReader() {
    // As the tests below show, the third argument makes the root a path level, the fourth renames
    // that level, the fifth wraps the payload so that it may have several top-level elements, and
    // the sixth turns on the WOBI data.
    static const KXMLReader reader("Q35", "", false, "", false, false);
    return reader;
}

// Returns one text per value in the form /path(indices)=value. Deviations found on the way are
// dropped with the local Lesung, so a test that checks them must keep a Lesung of its own.
std::vector<std::string> werte(const std::string& payload, const KXMLReader& reader = formReader()) {
    Lesung l;
    l.lies(reader, payload, nullptr);
    return l.daten.texte();
}

// Catches XMLException alone; another exception leaves the function and fails the test. The text
// returned without a failure matches no expected message, so an accepted payload shows up in the
// comparison.
std::string parseFehler(const std::string& payload, const KXMLReader& reader = formReader()) {
    Lesung l;
    try {
        l.lies(reader, payload, nullptr);
    } catch (const XMLException& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

const char kRoot[] = "<Q35 xmlns=\"urn:mirt:kalvor:q35:2022\" version=\"2022\">";

// The content goes in unescaped, which lets tests pass broken markup as well. The root already has
// a version, so no missing version is reported.
std::string q35(const std::string& inhalt) { return kRoot + inhalt + "</Q35>"; }

// --- Paths, indices and values --------------------------------------------

struct WerteFall {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::string payload;
    std::vector<std::string> erwartet;
};

class ReaderWerte : public ::testing::TestWithParam<WerteFall> {};

TEST_P(ReaderWerte, LiestPfadeIndizesUndWerte) { EXPECT_EQ(werte(GetParam().payload), GetParam().erwartet); }

const std::string kZweiSe =
    "<SE><Liste><E6300010>1</E6300010></Liste><Liste><E6300010>2</E6300010></Liste></SE>"
    "<SE><Liste><E6300010>3</E6300010></Liste><Liste><E6300010>4</E6300010></Liste></SE>";
// There is one index for each path level, and the root is not a level. (2,1,1) is the second SE,
// its first Liste and the first field in that; the count of Liste starts again at 1 in the second
// SE.
const std::vector<std::string> kZweiSeWerte = {"/SE/Liste/E6300010(1,1,1)=1", "/SE/Liste/E6300010(1,2,1)=2",
                                               "/SE/Liste/E6300010(2,1,1)=3", "/SE/Liste/E6300010(2,2,1)=4"};

// A Nutzdaten element adds no level and does not restart a count: the Liste inside it is number 1
// and the one after it number 2 of the same SE. Text cut up by a comment, a character reference or
// a CDATA section arrives as one value, with &#x20AC; as the three bytes E2 82 AC. An empty field
// gives an empty value, but an empty root gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Format, ReaderWerte,
    ::testing::Values(
        WerteFall{"ZweiSeGruppen", q35(kZweiSe), kZweiSeWerte},
        WerteFall{"UmNutzdatenGleich", "<Nutzdaten>" + q35(kZweiSe) + "</Nutzdaten>", kZweiSeWerte},
        WerteFall{"MitXmlDeklaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + q35(kZweiSe), kZweiSeWerte},
        WerteFall{"NutzdatenInnenTransparent",
                  q35("<SE><Nutzdaten><Liste><E6300010>1</E6300010></Liste></Nutzdaten>"
                      "<Liste><E6300010>2</E6300010></Liste></SE>"),
                  {"/SE/Liste/E6300010(1,1,1)=1", "/SE/Liste/E6300010(1,2,1)=2"}},
        WerteFall{"AvseDritteZeileDesZweitenAvse",
                  q35("<AVSE><Sammelposten_VZ><Einz><E6507386>a</E6507386></Einz></Sammelposten_VZ></AVSE>"
                      "<AVSE><Sammelposten_VZ><Einz><E6507386>b</E6507386></Einz><Einz><E6507386>c</E6507386>"
                      "</Einz><Einz><E6507386>d</E6507386></Einz></Sammelposten_VZ></AVSE>"),
                  {"/AVSE/Sammelposten_VZ/Einz/E6507386(1,1,1,1)=a", "/AVSE/Sammelposten_VZ/Einz/E6507386(2,1,1,1)=b",
                   "/AVSE/Sammelposten_VZ/Einz/E6507386(2,1,2,1)=c", "/AVSE/Sammelposten_VZ/Einz/E6507386(2,1,3,1)=d"}},
        WerteFall{"LeeresElement",
                  q35("<UBAR><Abw_Zeitraum><E6000302/></Abw_Zeitraum></UBAR>"),
                  {"/UBAR/Abw_Zeitraum/E6000302(1,1,1)="}},
        WerteFall{"LeerzeichenBleiben",
                  q35("<UBAR><Allg><E6000016> 12 </E6000016></Allg></UBAR>"),
                  {"/UBAR/Allg/E6000016(1,1,1)= 12 "}},
        WerteFall{"KommentarTeiltText",
                  q35("<UBAR><Allg><E6000016>ab<!-- x -->cd</E6000016></Allg></UBAR>"),
                  {"/UBAR/Allg/E6000016(1,1,1)=abcd"}},
        WerteFall{"ZeichenreferenzenUndCdata",
                  q35("<UBAR><Allg><E6000016>a&lt;b&amp;&#x20AC;<![CDATA[<x>]]></E6000016></Allg></UBAR>"),
                  {"/UBAR/Allg/E6000016(1,1,1)=a<b&\xE2\x82\xAC<x>"}},
        WerteFall{"ZeilenumbruchUndTab",
                  q35("<UBAR><Allg><E6000016>a\n\tb</E6000016></Allg></UBAR>"),
                  {"/UBAR/Allg/E6000016(1,1,1)=a\n\tb"}},
        WerteFall{"NamensraumPraefixeZaehlenNicht",
                  "<k:Q35 xmlns:k=\"urn:mirt:kalvor:q35:2022\" version=\"2022\"><k:UBAR><k:Allg>"
                  "<k:E6000016>x</k:E6000016></k:Allg></k:UBAR></k:Q35>",
                  {"/UBAR/Allg/E6000016(1,1,1)=x"}},
        WerteFall{"WurzelOhneKinder", kRoot + std::string("</Q35>"), {}},
        WerteFall{"LeereWurzel", "<Q35 version=\"2022\"/>", {}},
        WerteFall{"FeldDirektUnterWurzel", q35("<Beteiligter>3</Beteiligter>"), {"/Beteiligter(1)=3"}}),
    [](const ::testing::TestParamInfo<WerteFall>& info) { return info.param.name; });

// --- Instances past the form's bound ----------------------------------------

// Two rows admitted per list, none bounded elsewhere.
struct ZweiZeilen : IInstanzGrenzen {
    // The bound is asked for by the path of the group, without indices; 0 means that there is no
    // bound, not that no instance is admitted.
    std::uint32_t hoechsteInstanz(const std::string& pfad) const override { return pfad == "/SE/Liste" ? 2 : 0; }
};

// A reading under the two-row bound, counting what it leaves out.
struct BegrenzteLesung {
    Lesung l;
    std::size_t ausgelassen = 0;
    // Calls read directly because lies takes no context to change. The context holds plain
    // pointers to members of this object, which is fine here since the reading ends within the
    // constructor and the context goes with it.
    explicit BegrenzteLesung(const std::string& payload) {
        static const ZweiZeilen grenzen;
        KXMLLeseKontext k = l.kontext();
        k.grenzen = &grenzen;
        k.ausgelassen = &ausgelassen;
        formReader().read(payload, &k, nullptr, &l.fehler);
    }
};

// A few instances past the bound are read whole: the formal check reports
// each of them.
TEST(KXMLReader, LiestWenigeInstanzenUeberDerGrenzeGanz) {
    const std::string se =
        "<SE><Liste><E6300010>1</E6300010></Liste><Liste><E6300010>2</E6300010></Liste>"
        "<Liste><E6300010>3</E6300010></Liste><Liste><E6300010>4</E6300010></Liste></SE>";
    // Rows 3 and 4 are past the bound of 2, but their two values still fit into the share that the
    // handler allows, so the result equals an unbounded reading and the counter stays at 0.
    const BegrenzteLesung b(q35(se));
    EXPECT_EQ(b.l.daten.texte(), werte(q35(se)));
    EXPECT_EQ(b.l.daten.texte().size(), 4u);
    EXPECT_EQ(b.ausgelassen, 0u);
}

// Once the instances past a bound have brought their share of values, every
// further one is left out with all it holds, but the first past its bound,
// which keeps the fault seen; the reading goes on after them.
TEST(KXMLReader, LaesstInstanzenUeberDerGrenzeAusWennIhrAnteilVerbrauchtIst) {
    // Taken from the handler so that the payload and the expectations follow when the constant
    // changes.
    const std::size_t anteil = KXMLNutzdatenHandler::kUeberzaehligeWerte;
    auto zeile = [](std::size_t n) { return "<Liste><E6300010>" + std::to_string(n) + "</E6300010></Liste>"; };
    // The first SE: two rows admitted, `anteil` rows past them, then one
    // more plain row and one with a nested group and an alias, both left out.
    std::string se1 = "<SE>";
    // Each row holds one value, so the rows from 3 to 2 + anteil use up the share exactly and the
    // next row is the first to be left out.
    for (std::size_t n = 1; n <= 2 + anteil; ++n) se1 += zeile(n);
    se1 += zeile(3 + anteil);
    se1 +=
        "<Liste><G><E6300011 alias=\"a\">4</E6300011></G><E6300010>4</E6300010></Liste><Sum><E6300012>9</E6300012>"
        "</Sum></SE>";
    // The next SE counts from 1 again: its first row past the bound is kept,
    // the one after it left out.
    const std::string se2 = "<SE>" + zeile(1) + zeile(2) + zeile(3) + zeile(4) + "</SE>";
    const BegrenzteLesung b(q35(se1 + se2));
    std::vector<std::string> erwartet;
    for (std::size_t n = 1; n <= 2 + anteil; ++n) {
        erwartet.push_back("/SE/Liste/E6300010(1," + std::to_string(n) + ",1)=" + std::to_string(n));
    }
    // Sum comes after the rows left out and must still be read, with its own count starting at 1.
    erwartet.push_back("/SE/Sum/E6300012(1,1,1)=9");
    // The share belongs to the whole reading and is not renewed by the second SE. Row 3 is kept
    // there only as the first one past its bound.
    for (const char* n : {"1", "2", "3"}) {
        erwartet.push_back(std::string("/SE/Liste/E6300010(2,") + n + ",1)=" + n);
    }
    EXPECT_EQ(b.l.daten.texte(), erwartet);
    // The one alias in the payload sits inside a row that is left out, so it must not be handed on
    // either.
    EXPECT_THAT(b.l.alias.texte(), IsEmpty());
    EXPECT_THAT(b.l.fehler, IsEmpty());
    // Counts groups, not values: row 3 + anteil and the nested row of the first SE, which holds
    // two values, and row 4 of the second SE.
    EXPECT_EQ(b.ausgelassen, 3u);
    // Without a bound everything is read.
    EXPECT_EQ(werte(q35(se1 + se2)).size(), 2 + anteil + 1 + 2 + 1 + 4);
}

TEST(KXMLReader, AndereKodierungWirdNachUtf8Gewandelt) {
    // The byte FC is the u with two dots in ISO-8859-1 and no valid UTF-8 by itself, so the reader
    // has to follow the declaration. The value comes out as the two bytes C3 BC.
    const std::string payload =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Q35 version=\"2022\"><UBAR><Allg><E6000016>M\xFC"
        "nchen</E6000016></Allg></UBAR></Q35>";
    EXPECT_THAT(werte(payload), ElementsAre("/UBAR/Allg/E6000016(1,1,1)=M\xC3\xBCnchen"));
}

TEST(KXMLReader, ZeichenAusserhalbDerBasisebeneInLangemText) {
    // Far longer than the parser's character chunks, so surrogate pairs meet
    // chunk borders.
    std::string text;
    // Each symbol is four bytes in UTF-8 and a surrogate pair in UTF-16. The extra "a" after every
    // seventh one moves the following pairs by one unit; without it all pairs would start at even
    // offsets and an even chunk border could never split one.
    for (int i = 0; i < 20000; ++i) {
        text += "\xF0\x9F\x98\x80";
        if (i % 7 == 0) {
            text += "a";
        }
    }
    const std::string payload = q35("<UBAR><Allg><E6000016>" + text + "</E6000016></Allg></UBAR>");
    EXPECT_THAT(werte(payload), ElementsAre("/UBAR/Allg/E6000016(1,1,1)=" + text));
}

// --- Control information, attributes and deviations -------------------------

TEST(KXMLReader, VersionUndDatenartDerWurzel) {
    Lesung l;
    l.lies(formReader(), q35("<UBAR><Allg><E6000016>x</E6000016></Allg></UBAR>"), nullptr);
    EXPECT_EQ(l.steuerung.datenart, "Q35");
    EXPECT_EQ(l.steuerung.version, "2022");
    EXPECT_THAT(l.fehler, IsEmpty());
}

TEST(KXMLReader, WurzelOhneVersionMeldetUndLiestWeiter) {
    // A missing and an empty version are treated alike: one deviation, while the kind is still
    // set, exactly once, and the values are still read.
    for (const char* wurzel : {"<Q35>", "<Q35 version=\"\">"}) {
        Lesung l;
        l.lies(formReader(), std::string(wurzel) + "<UBAR><Allg><E6000016>x</E6000016></Allg></UBAR></Q35>", nullptr);
        ASSERT_EQ(l.fehler.size(), 1U) << wurzel;
        EXPECT_EQ(l.fehler[0].code, "versionNichtGesetzt");
        EXPECT_EQ(l.fehler[0].text, "Es wurde keine Versioninformation f\xC3\xBCr die Datenart gesetzt.");
        EXPECT_EQ(l.steuerung.datenart, "Q35");
        EXPECT_EQ(l.steuerung.setDatenartAufrufe, 1);
        EXPECT_THAT(l.daten.texte(), ElementsAre("/UBAR/Allg/E6000016(1,1,1)=x"));
    }
}

TEST(KXMLReader, DatenartAusArtKonfigurationOderWurzelname) {
    struct Fall {
        KXMLReader reader;
        const char* wurzel;
        const char* datenart;
    };
    // The art attribute comes first, even when a name is configured. Without it the configured
    // first argument is used if the second argument is filled or the root is a path level;
    // otherwise the root's own name is used. The fifth row shows that an empty configured name
    // also falls back to the root's name.
    const Fall faelle[] = {
        {KXMLReader("Q35", "", false, "", false, false), "<Foo version=\"1\" art=\"ART\">", "ART"},
        {KXMLReader("Q35", "Z", false, "", false, false), "<Foo version=\"1\" art=\"ART\">", "ART"},
        {KXMLReader("Q35", "Z", false, "", false, false), "<Foo version=\"1\">", "Q35"},
        {KXMLReader("Q35", "", false, "", false, false), "<Foo version=\"1\">", "Foo"},
        {KXMLReader("", "Z", false, "", false, false), "<Foo version=\"1\">", "Foo"},
        {KXMLReader("Q35", "", true, "", false, false), "<Foo version=\"1\">", "Q35"},
    };
    for (const Fall& f : faelle) {
        Lesung l;
        l.lies(f.reader, std::string(f.wurzel) + "</Foo>", nullptr);
        EXPECT_EQ(l.steuerung.datenart, f.datenart) << f.wurzel;
        EXPECT_THAT(l.fehler, IsEmpty());
    }
}

TEST(KXMLReader, ErlaubteUndUeberzaehligeAttributeDerWurzel) {
    // Starts with the bracket that closes the root tag, because erlaubt leaves the tag open for
    // further attributes. wobiId and verifikationsId are permitted even though this reader has the
    // WOBI option off.
    const std::string rest = "><UBAR><Allg><E6000016>x</E6000016></Allg></UBAR></Q35>";
    const std::string erlaubt =
        "<Q35 xmlns=\"urn:mirt:kalvor:q35:2022\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "version=\"2022\" art=\"Q35\" xsi:schemaLocation=\"urn:mirt:kalvor:q35:2022 Q35.xsd\" wobiId=\"w\" "
        "verifikationsId=\"v\"";
    Lesung ok;
    ok.lies(formReader(), erlaubt + rest, nullptr);
    EXPECT_THAT(ok.fehler, IsEmpty());
    EXPECT_THAT(ok.daten.texte(), ElementsAre("/UBAR/Allg/E6000016(1,1,1)=x"));

    // The report is made once for the element however many attributes are surplus. Prefixed
    // attributes are not excused by their namespace, as the second text shows.
    for (const char* zuviel : {" extra=\"1\"", " xsi:nil=\"true\" a:version=\"x\" xmlns:a=\"urn:a\""}) {
        Lesung l;
        l.lies(formReader(), erlaubt + zuviel + rest, nullptr);
        ASSERT_EQ(l.fehler.size(), 1U) << zuviel;
        EXPECT_EQ(l.fehler[0].code, "ungueltigeAttributeVorhanden");
        EXPECT_EQ(l.fehler[0].text, "Es existieren XML-Elemente mit zus\xC3\xA4tzlichen ung\xC3\xBCltigen Attributen.");
        EXPECT_THAT(l.daten.texte(), ElementsAre("/UBAR/Allg/E6000016(1,1,1)=x"));
    }
}

TEST(KXMLReader, AttributeUnterhalbDerWurzel) {
    Lesung l;
    // The alias on the group UBAR is ignored but is no deviation: only x on Allg and y and z on
    // E6000019 are reported, the latter two together as one.
    l.lies(formReader(),
           q35("<UBAR alias=\"g\"><Allg referenzId=\"r\" x=\"1\"><E6000016 alias=\"A1\">v</E6000016>"
               "<E6000017 alias=\"\">5</E6000017><E6000018 alias=\"A3\" referenzId=\"r3\"/>"
               "<E6000019 y=\"1\" z=\"2\">7</E6000019></Allg></UBAR>"),
           nullptr);
    EXPECT_THAT(l.daten.texte(), ElementsAre("/UBAR/Allg/E6000016(1,1,1)=v", "/UBAR/Allg/E6000017(1,1,1)=5",
                                             "/UBAR/Allg/E6000018(1,1,1)=", "/UBAR/Allg/E6000019(1,1,1)=7"));
    // A group's alias and an empty alias give nothing; an empty value still
    // carries its alias.
    EXPECT_THAT(l.alias.texte(), ElementsAre("/UBAR/Allg/E6000016(1,1,1)=A1", "/UBAR/Allg/E6000018(1,1,1)=A3"));
    // Once per element in document order: Allg, E6000019.
    EXPECT_THAT(l.fehlerCodes(), ElementsAre("ungueltigeAttributeVorhanden", "ungueltigeAttributeVorhanden"));
    // Reference ids only with the WOBI option.
    EXPECT_THAT(l.wobi.referenzen, IsEmpty());
}

TEST(KXMLReader, AnhaengeVersion) {
    struct Fall {
        const char* element;
        std::vector<std::string> codes;
        const char* version;
    };
    // The version is taken only if no surplus attribute stands beside it; otherwise the attribute
    // is reported and the recorded version stays empty. When the version is missing, that alone is
    // reported: a lone alias gives one code and not two. In all cases the values below are still
    // read.
    const Fall faelle[] = {
        {"<Anhaenge version=\"1\">", {}, "1"},
        {"<Anhaenge version=\"1\" alias=\"a\">", {"ungueltigeAttributeVorhanden"}, ""},
        {"<Anhaenge>", {"anhaengeVersionNichtGesetzt"}, ""},
        {"<Anhaenge version=\"\">", {"anhaengeVersionNichtGesetzt"}, ""},
        {"<Anhaenge alias=\"a\">", {"anhaengeVersionNichtGesetzt"}, ""},
    };
    for (const Fall& f : faelle) {
        Lesung l;
        l.lies(formReader(), q35(std::string(f.element) + "<A><F>x</F></A></Anhaenge>"), nullptr);
        EXPECT_EQ(l.fehlerCodes(), f.codes) << f.element;
        EXPECT_EQ(l.steuerung.anhaengeVersion, f.version) << f.element;
        EXPECT_THAT(l.daten.texte(), ElementsAre("/Anhaenge/A/F(1,1,1)=x"));
        if (f.codes == std::vector<std::string>{"anhaengeVersionNichtGesetzt"}) {
            EXPECT_EQ(l.fehler[0].text, "Es wurde keine Version f\xC3\xBCr den Vordruck Anhaenge gesetzt.");
        }
    }
}

TEST(KXMLReader, AnhaengeVersionZweiVerschachteltEineEbeneTiefer) {
    AufzeichnenderLogger logger;
    Lesung l;
    // Version 2 doubles the Anhaenge level in the path. The extra level ends with the element, so
    // the UBAR after it has its usual path. The trace line lists four indices where the stored
    // value has five.
    l.lies(formReader(), q35("<Anhaenge version=\"2\"><A><B><F>x</F></B></A></Anhaenge><UBAR><G><F>y</F></G></UBAR>"),
           &logger);
    EXPECT_THAT(l.daten.texte(), ElementsAre("/Anhaenge/Anhaenge/A/B/F(1,1,1,1,1)=x", "/UBAR/G/F(1,1,1)=y"));
    EXPECT_EQ(logger.zeilen.at(0).second,
              "Fuege Element '/Anhaenge/Anhaenge/A/B/F' mit Indices [1,1,1,1] und Wert hinzu.");

    // Repeated groups are counted at their own level: the second A raises the third index, while
    // both Anhaenge levels stay at 1.
    Lesung vier;
    vier.lies(formReader(), q35("<Anhaenge version=\"2\"><A><F>1</F></A><A><F>2</F></A></Anhaenge>"), nullptr);
    EXPECT_THAT(vier.daten.texte(),
                ElementsAre("/Anhaenge/Anhaenge/A/F(1,1,1,1)=1", "/Anhaenge/Anhaenge/A/F(1,1,2,1)=2"));
}

// --- Options ------------------------------------------------------------------

TEST(KXMLReader, UmhuellenLiestGeschwister) {
    const std::string payload =
        q35("<UBAR><Allg><E6000016>x</E6000016></Allg></UBAR>") + "<Anhaenge version=\"1\"><A><F>y</F></A></Anhaenge>";
    // The wrapper makes several top-level elements legal, which plain XML forbids, so the same
    // payload fails with formReader. The first element still acts as the root and adds no level,
    // while the later Anhaenge does appear in the path.
    const KXMLReader umhuellend("Q35", "", false, "", true, false);
    EXPECT_THAT(werte(payload, umhuellend), ElementsAre("/UBAR/Allg/E6000016(1,1,1)=x", "/Anhaenge/A/F(1,1,1)=y"));
    EXPECT_THAT(parseFehler(payload), StartsWith("Fehler beim Parsen des kXMLs: "));
    // Element content: an XML declaration is not allowed inside the wrapper.
    EXPECT_THAT(parseFehler("<?xml version=\"1.0\"?>" + payload, umhuellend),
                StartsWith("Fehler beim Parsen des kXMLs: "));
}

TEST(KXMLReader, WobiNurMitOption) {
    const std::string payload =
        "<Q35 version=\"2022\" wobiId=\"W1\" verifikationsId=\"V1\"><UBAR><Allg>"
        "<E6000016 referenzId=\"R1\">x</E6000016><E6000017 referenzId=\"\">y</E6000017></Allg></UBAR></Q35>";
    Lesung mit;
    mit.lies(KXMLReader("Q35", "", false, "", false, true), payload, nullptr);
    EXPECT_EQ(mit.wobi.wobiId, "W1");
    EXPECT_EQ(mit.wobi.verifikationsId, "V1");
    // Only one reference is stored for the two fields, since the empty referenzId of E6000017
    // gives none.
    ASSERT_EQ(mit.wobi.referenzen.size(), 1U);
    EXPECT_EQ(mit.wobi.getReferenzId(&mit.daten.eintraege.at(0).id), "R1");
    EXPECT_THAT(mit.fehler, IsEmpty());

    Lesung ohne;
    ohne.lies(formReader(), payload, nullptr);
    EXPECT_EQ(ohne.wobi.wobiId, "");
    EXPECT_EQ(ohne.wobi.verifikationsId, "");
    EXPECT_THAT(ohne.wobi.referenzen, IsEmpty());
    EXPECT_THAT(ohne.fehler, IsEmpty());
    // The option decides only whether the ids are handed on; the values are the same, and the
    // attributes are no deviation either way.
    EXPECT_EQ(ohne.daten.texte(), mit.daten.texte());

    // Without a WOBI object nothing is handed on, and nothing fails.
    Lesung keinObjekt;
    KXMLLeseKontext k = keinObjekt.kontext();
    // The two targets cleared here are optional, unlike daten, whose absence read refuses.
    k.wobiDaten = nullptr;
    k.aliasDaten = nullptr;
    KXMLReader("Q35", "", false, "", false, true).read(payload, &k, nullptr, &keinObjekt.fehler);
    EXPECT_EQ(keinObjekt.daten.eintraege.size(), 2U);
}

TEST(KXMLReader, WurzelAlsPfadebene) {
    const std::string payload = "<Foo version=\"1\"><UBAR><F>x</F></UBAR><UBAR><F>y</F></UBAR></Foo>";
    // The root is now a counted level: the leading 1 is Foo, and the second UBAR shows in the
    // second index. The same indices hold when the level is renamed.
    EXPECT_THAT(werte(payload, KXMLReader("Q35", "", true, "", false, false)),
                ElementsAre("/Foo/UBAR/F(1,1,1)=x", "/Foo/UBAR/F(1,2,1)=y"));
    EXPECT_THAT(werte(payload, KXMLReader("Q35", "", true, "Wurzel", false, false)),
                ElementsAre("/Wurzel/UBAR/F(1,1,1)=x", "/Wurzel/UBAR/F(1,2,1)=y"));
    // A root without children is a field of its own then.
    EXPECT_THAT(werte("<Foo version=\"1\">v</Foo>", KXMLReader("Q35", "", true, "", false, false)),
                ElementsAre("/Foo(1)=v"));
    // Wrapped, only the first top-level element is the root and renamed; a
    // later one takes its own name, and shares the root's path (and count)
    // when that is its name.
    EXPECT_THAT(werte("<Foo version=\"1\"><F>x</F></Foo><Foo><F>y</F></Foo><Wurzel><F>z</F></Wurzel>",
                      KXMLReader("Q35", "", true, "Wurzel", true, false)),
                ElementsAre("/Wurzel/F(1,1)=x", "/Foo/F(1,1)=y", "/Wurzel/F(2,1)=z"));
    // A root named Anhaenge keeps its name and gives its version.
    Lesung l;
    // The configured name is ignored for this root. Version 3 doubles the level just as version 2
    // does for an Anhaenge element below the root.
    l.lies(KXMLReader("Q35", "", true, "Wurzel", false, false), "<Anhaenge version=\"3\"><F>x</F></Anhaenge>", nullptr);
    EXPECT_EQ(l.steuerung.anhaengeVersion, "3");
    EXPECT_THAT(l.daten.texte(), ElementsAre("/Anhaenge/Anhaenge/F(1,1,1)=x"));
}

// --- Trace ----------------------------------------------------------------------

TEST(KXMLReader, TracezeileUndTraceDump) {
    AufzeichnenderLogger logger;
    Lesung l;
    l.lies(formReader(), q35("<UBAR><Abw_Zeitraum><E6000302/></Abw_Zeitraum></UBAR>"), &logger);
    // One line is written for the value, and one dump of the whole result after the reading. The
    // dump's heading joins kind and version, here Q35 and 2022.
    ASSERT_EQ(logger.zeilen.size(), 2U);
    EXPECT_EQ(logger.zeilen[0].first, AufzeichnenderLogger::Trace);
    EXPECT_EQ(logger.zeilen[0].second,
              "Fuege Element '/UBAR/Abw_Zeitraum/E6000302' mit Indices [1,1,1] und Wert hinzu.");
    EXPECT_EQ(logger.zeilen[1].first, AufzeichnenderLogger::Trace);
    EXPECT_EQ(logger.zeilen[1].second,
              "Ergebnis des kXML-Readers (Q35_2022): <Testfall aktiv=\"ja\" nr=\"0\" beschreibung=\"Datenartversion "
              "laut kXML-Reader: Q35-2022\" methodName=\"checkAll\"><Daten><Feld "
              "name=\"/[]/UBAR[1]/Abw_Zeitraum[1]/E6000302[1]\"/></Daten><Ergebnis></Ergebnis></Testfall>");

    // A logger built with false must end up with neither the value line nor the dump.
    AufzeichnenderLogger aus(false);
    Lesung still;
    still.lies(formReader(), q35("<UBAR><Abw_Zeitraum><E6000302/></Abw_Zeitraum></UBAR>"), &aus);
    EXPECT_THAT(aus.zeilen, IsEmpty());
}

TEST(KXMLReader, TraceDumpMitException) {
    AufzeichnenderLogger logger;
    Lesung l;
    // Makes the fake fail when its values are iterated, which the dump does and the reading does
    // not. The failure must end up as text in the trace line; lies must return normally.
    l.daten.iteratorFehler = "kaputt";
    l.lies(formReader(), q35("<UBAR><Allg><E6000016>x</E6000016></Allg></UBAR>"), &logger);
    EXPECT_EQ(logger.zeilen.back().second,
              "Ergebnis des kXML-Readers (Q35_2022): Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: "
              "kaputt");
}

TEST(KXMLReader, IdentifierTextDesDumps) {
    struct Fall {
        RtExternalIdentifier id;
        const char* text;
    };
    // The last constructor argument fills the leading bracket, which is empty for -2. If there are
    // fewer indices than levels, the last index goes to the field and the others to the front:
    // {2,3} on four levels gives SE[2], Liste[], Zeile[], F[3]. A single index belongs to the
    // first level, not to the field. Surplus indices follow as bare brackets, so {1,2,3} on one
    // level ends in /[2]/[3].
    const Fall faelle[] = {
        {RtExternalIdentifier("/UBAR/Abw_Zeitraum/E6000302", {1, 1, 1}, -2), "/[]/UBAR[1]/Abw_Zeitraum[1]/E6000302[1]"},
        {RtExternalIdentifier("/SE/Liste/Zeile/F", {2, 3}, -2), "/[]/SE[2]/Liste[]/Zeile[]/F[3]"},
        {RtExternalIdentifier("/SE/F", {2, 3}, 4), "/[4]/SE[2]/F[3]"},
        {RtExternalIdentifier("/SE/Liste/F", {2}, -2), "/[]/SE[2]/Liste[]/F[]"},
        {RtExternalIdentifier("/SE", {1, 2, 3}, -2), "/[]/SE[1]/[2]/[3]"},
        {RtExternalIdentifier("/SE", {}, 0), "/[0]/SE[]"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(KXMLReader::identifierText(f.id), f.text);
    }
}

TEST(KXMLReader, ParserfehlerWerdenProtokolliert) {
    AufzeichnenderLogger logger;
    Lesung l;
    // The failure has to reach both the caller as an exception and the log as its last line.
    EXPECT_THROW(l.lies(formReader(), q35("<UBAR></Allg>"), &logger), XMLException);
    ASSERT_FALSE(logger.zeilen.empty());
    EXPECT_EQ(logger.zeilen.back().first, AufzeichnenderLogger::Error);
    // No dump after a failed parse.
    for (const auto& z : logger.zeilen) {
        EXPECT_THAT(z.second, ::testing::Not(StartsWith("Ergebnis des kXML-Readers")));
    }
}

// --- Failures -----------------------------------------------------------------------

TEST(KXMLReader, LeereNutzdaten) {
    Lesung l;
    // XMLException is caught first, so that a parse error cannot be taken for the expected
    // std::runtime_error.
    try {
        l.lies(formReader(), "", nullptr);
        FAIL();
    } catch (const XMLException&) {
        FAIL() << "the empty payload is no parse error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Die uebergebenen Nutzdaten duerfen nicht leer sein");
    }
    // The empty payload is refused before the control information is touched.
    EXPECT_EQ(l.steuerung.setDatenartAufrufe, 0);
}

TEST(KXMLReader, FehlenderKontextWirdAbgelehnt) {
    Lesung l;
    KXMLLeseKontext k = l.kontext();
    // A context without daten, no context at all and a missing error list are each refused as a
    // caller's mistake, with std::invalid_argument and not XMLException.
    k.daten = nullptr;
    EXPECT_THROW(formReader().read(q35(""), &k, nullptr, &l.fehler), std::invalid_argument);
    EXPECT_THROW(formReader().read(q35(""), nullptr, nullptr, &l.fehler), std::invalid_argument);
    // Restores daten, so that the missing error list is the only reason left for the refusal.
    k = l.kontext();
    EXPECT_THROW(formReader().read(q35(""), &k, nullptr, nullptr), std::invalid_argument);
}

TEST(KXMLReader, NichtWohlgeformtBehaeltGeleseneWerte) {
    Lesung l;
    try {
        // The first value was handed over at its end tag. The second field ends with the wrong
        // tag, so its "y" never arrives. A caller that catches the exception therefore still holds
        // the values read up to that point.
        l.lies(formReader(), q35("<UBAR><Allg><E6000016>x</E6000016><E6000017>y</E6000018></Allg></UBAR>"), nullptr);
        FAIL();
    } catch (const XMLException& e) {
        EXPECT_THAT(e.what(), StartsWith("Fehler beim Parsen des kXMLs: "));
        // Something must follow the prefix, namely the cause of the failure.
        EXPECT_GT(std::string(e.what()).size(), std::string("Fehler beim Parsen des kXMLs: ").size());
        EXPECT_EQ(e.getAnwendung(), "");
        EXPECT_EQ(e.getAppVersion(), "");
        EXPECT_EQ(e.getDatenart(), "");
    }
    EXPECT_THAT(l.daten.texte(), ElementsAre("/UBAR/Allg/E6000016(1,1,1)=x"));
    // Each payload breaks another rule: no markup, an unclosed root, two roots without the
    // wrapper, a repeated attribute, a forbidden control character, invalid UTF-8 and an
    // undeclared namespace prefix.
    for (const std::string payload :
         {"kein xml", "<Q35>", "<Q35></Q35><Q35></Q35>", "<Q35 version=\"1\" version=\"2\"/>", "<Q35><a>\x01</a></Q35>",
          "<Q35><a>\xFF\xFE</a></Q35>", "<x:Q35/>"}) {
        EXPECT_THAT(parseFehler(payload), StartsWith("Fehler beim Parsen des kXMLs: ")) << payload;
    }
}

TEST(KXMLReader, ExceptionAusAddWert) {
    Lesung l;
    // Makes the fake throw from addWert. The reader must turn that into an XMLException with a
    // general text; the fake's own "voll" does not reach the caller, and the line break is part of
    // the message.
    l.daten.addWertFehler = "voll";
    try {
        l.lies(formReader(), q35("<UBAR><Allg><E6000016>x</E6000016></Allg></UBAR>"), nullptr);
        FAIL();
    } catch (const XMLException& e) {
        EXPECT_STREQ(e.what(), "Fehler beim Parsen des kXMLs: Unexpected Exception\n");
    }
}

// --- Hostile input --------------------------------------------------------------------

const char kDoctypeFehler[] =
    "Fehler beim Parsen des kXMLs: Die XML-Daten enthalten eine Dokumenttypdeklaration (DOCTYPE), die nicht "
    "zulaessig ist";

TEST(KXMLReader, EntitaetenBombenWerdenSchnellAbgelehnt) {
    // Nine levels, each naming the one below ten times: &l9; would expand to a thousand million
    // copies of "lol", about 3 GB from a tiny payload.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE Q35 [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) {
            laughs += "&l" + std::to_string(i - 1) + ";";
        }
        laughs += "\">";
    }
    laughs += "]><Q35 version=\"2022\"><UBAR><Allg><E6000016>&l9;</E6000016></Allg></UBAR></Q35>";
    // The second payload does without nesting: 50000 references to one entity of 100000 characters
    // make 5 GB. A limit on entity depth alone would let it pass.
    const std::string gross(100000, 'a');
    std::string quadratisch =
        "<!DOCTYPE Q35 [<!ENTITY a \"" + gross + "\">]><Q35 version=\"2022\"><UBAR><Allg><E6000016>";
    for (int i = 0; i < 50000; ++i) {
        quadratisch += "&a;";
    }
    quadratisch += "</E6000016></Allg></UBAR></Q35>";
    for (const std::string* payload : {&laughs, &quadratisch}) {
        Lesung l;
        const auto anfang = std::chrono::steady_clock::now();
        try {
            l.lies(formReader(), *payload, nullptr);
            ADD_FAILURE() << "accepted";
        } catch (const XMLException& e) {
            EXPECT_STREQ(e.what(), kDoctypeFehler);
        }
        // The short limit shows that the DOCTYPE is refused on sight, before anything is expanded.
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::milliseconds(100));
        EXPECT_THAT(l.daten.eintraege, IsEmpty());
    }
}

TEST(KXMLReader, ExterneEntitaetenOeffnenNichts) {
    // mkdtemp writes the final name into this array, so it must be writable and cannot be a
    // pointer to a literal.
    char verzeichnis[] = "/tmp/kxml_fifo_XXXXXX";
    ASSERT_NE(mkdtemp(verzeichnis), nullptr);
    const std::string fifo = std::string(verzeichnis) + "/fifo";
    // Opening a FIFO for reading blocks until a writer comes, so a reader that follows one of the
    // references hangs instead of going unnoticed.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string payloads[] = {
        "<!DOCTYPE Q35 [<!ENTITY e SYSTEM \"file://" + fifo + "\">]><Q35 version=\"2022\"><F>&e;</F></Q35>",
        "<!DOCTYPE Q35 SYSTEM \"" + fifo + "\"><Q35 version=\"2022\"><F>x</F></Q35>",
        "<Q35 xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" version=\"2022\" "
        "xsi:noNamespaceSchemaLocation=\"" +
            fifo + "\"><F>x</F></Q35>",
        "<Q35 xmlns=\"urn:q\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" version=\"2022\" "
        "xsi:schemaLocation=\"urn:q file://" +
            fifo + "\"><F>x</F></Q35>",
    };
    for (const std::string& payload : payloads) {
        // Runs in a second thread so that a hang can be noticed by the wait below and the test can
        // go on.
        auto lesung = std::async(std::launch::async, [&payload] {
            Lesung l;
            try {
                l.lies(formReader(), payload, nullptr);
            } catch (const XMLException& e) {
                return std::string(e.what());
            }
            return std::string("gelesen:") + (l.daten.texte().empty() ? "" : l.daten.texte()[0]);
        });
        if (lesung.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // The reader opened the FIFO: let it go and fail.
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            // Opening the write end releases the blocked reader and closing it gives end of file;
            // otherwise get() below would wait forever. If nobody is reading, the non-blocking
            // open fails at once and there is nothing to close.
            if (fd >= 0) {
                close(fd);
            }
            ADD_FAILURE() << "the reader opened the FIFO: " << payload;
        }
        const std::string ergebnis = lesung.get();
        if (payload.rfind("<!DOCTYPE", 0) == 0) {
            EXPECT_EQ(ergebnis, kDoctypeFehler);
        } else {
            // Schema locations are ignored: no schema processing.
            EXPECT_EQ(ergebnis, "gelesen:/F(1)=x");
        }
    }
    // The FIFO goes first because rmdir removes only an empty directory.
    unlink(fifo.c_str());
    rmdir(verzeichnis);
}

TEST(KXMLReader, TiefeVerschachtelung) {
    // The depth includes the root: 256 means Q35 and 255 nested elements, hence the 255 indices
    // expected below.
    auto verschachtelt = [](int tiefe) {
        std::string p = "<Q35 version=\"2022\">";
        for (int i = 1; i < tiefe; ++i) {
            p += "<a>";
        }
        p += "x";
        for (int i = 1; i < tiefe; ++i) {
            p += "</a>";
        }
        return p + "</Q35>";
    };
    Lesung l;
    l.lies(formReader(), verschachtelt(256), nullptr);
    ASSERT_EQ(l.daten.eintraege.size(), 1U);
    EXPECT_EQ(l.daten.eintraege[0].id.getIndizes().size(), 255U);
    // 257 is the first depth refused. 100000 checks that the reading stops at the limit, since it
    // must end just as cleanly and within the time allowed.
    for (const int tiefe : {257, 100000}) {
        const auto anfang = std::chrono::steady_clock::now();
        EXPECT_EQ(parseFehler(verschachtelt(tiefe)),
                  "Fehler beim Parsen des kXMLs: Die XML-Daten sind zu tief verschachtelt");
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(2));
    }
}

// Each group gives 1 + 2 * zeilen values: one in Bet and two in each Liste.
std::string grossePayload(int gruppen, int zeilen) {
    std::string p = kRoot;
    for (int g = 0; g < gruppen; ++g) {
        p += "<SE><Bet><E6300001>Beteiligter " + std::to_string(g) + "</E6300001></Bet>";
        for (int z = 0; z < zeilen; ++z) {
            p +=
                "<Liste><E6300010>" + std::to_string(z * 1000 + g) + ",50</E6300010><E6300011>12345</E6300011></Liste>";
        }
        p += "</SE>";
    }
    return p + "</Q35>";
}

// Counts the values and keeps the last one.
class ZaehlendeDaten : public AufzeichnendeDaten {
public:
    // Does not call the base class, so none of the many values is stored. The identifier arrives
    // as a reference to an interface and is copied into a concrete type, to be compared after the
    // reading.
    void addWert(const IIdentifier& id, std::string wert) override {
        ++anzahl;
        letzter = RtExternalIdentifier(id);
        letzterWert = std::move(wert);
    }
    std::size_t anzahl = 0;
    RtExternalIdentifier letzter{"", {}, -2};
    std::string letzterWert;
};

TEST(KXMLReader, ZehnMegabyte) {
    const std::string payload = grossePayload(2000, 72);
    ASSERT_GT(payload.size(), 10U * 1000 * 1000);
    TestSteuerungsInformation steuerung;
    ZaehlendeDaten daten;
    std::vector<Einlesefehler> fehler;
    // Filled by position: control information and values come first, and the three targets after
    // them may be null.
    KXMLLeseKontext kontext{&steuerung, &daten, nullptr, nullptr, nullptr};
    formReader().read(payload, &kontext, nullptr, &fehler);
    // 2000 groups with 1 + 2 * 72 = 145 values each.
    EXPECT_EQ(daten.anzahl, 2000U * 145);
    EXPECT_EQ(daten.letzter, RtExternalIdentifier("/SE/Liste/E6300011", {2000, 72, 1}, -2));
    EXPECT_EQ(daten.letzterWert, "12345");
}

TEST(KXMLReader, GrosserEinzelwert) {
    const std::string text(10 * 1000 * 1000, 'x');
    Lesung l;
    l.lies(formReader(), q35("<UBAR><Allg><E6000016>" + text + "</E6000016></Allg></UBAR>"), nullptr);
    ASSERT_EQ(l.daten.eintraege.size(), 1U);
    // The parser hands long text over in chunks; the handler must join them into a single value of
    // full length.
    EXPECT_EQ(l.daten.eintraege[0].wert.size(), text.size());
}

TEST(KXMLReader, ZweiThreadsEinReader) {
    const std::string payload = grossePayload(200, 10);
    Lesung erwartet;
    // A reading in one thread gives the result that both threads must reproduce.
    erwartet.lies(formReader(), payload, nullptr);
    // Sized beforehand because the threads keep references to the elements; growing the vector
    // later would leave them dangling. Each thread writes its own element only.
    std::vector<std::vector<std::string>> ergebnisse(2);
    std::vector<std::thread> threads;
    for (auto& ergebnis : ergebnisse) {
        threads.emplace_back([&payload, &ergebnis] {
            for (int i = 0; i < 5; ++i) {
                // The reader is shared while the Lesung is not, so the reader may keep nothing of
                // a reading in itself.
                Lesung l;
                l.lies(formReader(), payload, nullptr);
                ergebnis = l.daten.texte();
            }
        });
    }
    for (auto& t : threads) {
        // The results may be compared only after both threads have been joined.
        t.join();
    }
    for (const auto& ergebnis : ergebnisse) {
        EXPECT_EQ(ergebnis, erwartet.daten.texte());
    }
}

// --- Input source over several buffers ----------------------------------------------------

TEST(MemBufSequenceInputSource, LiestUeberTeilgrenzen) {
    MemBufSequenceInputSource quelle("");
    const XMLByte a[] = {'a', 'b'};
    const XMLByte c[] = {'c', 'd', 'e'};
    quelle.addBuffer(a, 2);
    // An empty buffer between two filled ones must be skipped: readBytes returning 0 means the end
    // of the stream, and "cde" would be lost.
    quelle.addBuffer(a, 0);
    quelle.addBuffer(c, 3);
    // The step widths read byte by byte, exactly one buffer, across the border and more than there
    // is.
    for (const XMLSize_t schritt : {1U, 2U, 4U, 100U}) {
        // The caller owns the stream, and each new stream starts at the first byte again.
        std::unique_ptr<xercesc::BinInputStream> strom(quelle.makeStream());
        std::string gelesen;
        XMLByte puffer[100];
        while (const XMLSize_t n = strom->readBytes(puffer, schritt)) {
            // A read may return less than was asked for, but never more; the position counts over
            // all buffers and not within the current one.
            EXPECT_LE(n, schritt);
            gelesen.append(reinterpret_cast<const char*>(puffer), n);
            EXPECT_EQ(strom->curPos(), gelesen.size());
        }
        EXPECT_EQ(gelesen, "abcde") << schritt;
        EXPECT_EQ(strom->getContentType(), nullptr);
    }
}

}  // namespace
}  // namespace kalvorrules_48_0::test
