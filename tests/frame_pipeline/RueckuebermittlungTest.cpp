// The return transmission: the assessment condition and the checks of its
// kind and key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PipelineFixtures.h"
#include "comp/mirtzok2/pipeline/Rueckuebermittlung.h"
#include "comp/mirtzok2/data/ZOKDaten.h"

namespace {

using namespace pipeline_test;
using namespace mirt::zok2;
namespace iface = mirt::plugin2::iface;
using Zeilen = std::vector<std::pair<int, std::string>>;
using Codes = std::vector<std::pair<std::string, int>>;

// The context must be set before pruefe is called. Only the data vary between the calls, so a
// different answer comes from the data alone.
bool bescheidGewuenscht(CheckBescheidE& bedingung, kalvorrules_48_0::IDaten* daten) {
    const ZOKIdentifier instanz = id("/Vorsatz/StNr");
    bedingung.setKontext(nullptr, daten, nullptr, nullptr);
    return bedingung.pruefe(daten, instanz, {}, {}, nullptr);
}

TEST(CheckBescheidETest, JaAndOneAskForAnAssessment) {
    const std::string unbekannt =
        "Attribut Bescheid im Vorsatz-Element Rueckuebermittlung ist weder gleich Ja(1) noch gleich Nein(2)";
    // The comparison is exact: "ja" in lower case and " 1" with a blank count as unknown, are
    // logged and mean no assessment. "Nein" and "2" give the same answer without a log line.
    struct Fall {
        const char* bescheid;
        bool gewuenscht;
        bool log;
    } faelle[] = {{"Ja", true, false}, {"1", true, false}, {"Nein", false, false}, {"2", false, false},
                  {"ja", false, true}, {"", false, true},  {" 1", false, true},    {"3", false, true}};
    // One object serves all cases, so an answer must not depend on the block of the case before.
    CheckBescheidE bedingung;
    for (const Fall& f : faelle) {
        auto block = erklaerung("T");
        block->setBescheid(f.bescheid);
        resetHost();
        EXPECT_EQ(bescheidGewuenscht(bedingung, block.get()), f.gewuenscht) << f.bescheid;
        EXPECT_EQ(logZeilen(), (f.log ? Zeilen{{4, unbekannt}} : Zeilen{})) << f.bescheid;
    }
    // Plain data without the declaration's header and a null pointer are treated alike: the answer
    // is false, and each of the two calls logs one line.
    ZOKDaten einfach("");
    resetHost();
    EXPECT_FALSE(bescheidGewuenscht(bedingung, &einfach));
    EXPECT_FALSE(bescheidGewuenscht(bedingung, nullptr));
    EXPECT_EQ(logZeilen(4), (std::vector<std::string>(2, "Nutzdaten liegen nicht im erwarteten Format vor")));
}

TEST(CheckRueckuebermittlungETest, OnlyOneAsksForInternet) {
    // With Bescheid "1" the kind must be "INTERNET"; with any other value here it must be empty.
    // "Ja" does not count as "1" in this check, though CheckBescheidE accepts it. "PK" is allowed
    // to manufacturer 200 whatever the Bescheid; the id is compared as a number, so "0200" passes,
    // and "abc" is refused like a wrong id.
    struct Fall {
        const char* bescheid;
        const char* art;
        const char* hersteller;
        bool richtig;
    } faelle[] = {
        {"1", "INTERNET", "74931", true},  {"Ja", "INTERNET", "74931", false},
        {"1", "", "74931", false},         {"2", "", "74931", true},
        {"", "", "74931", true},           {"2", "INTERNET", "74931", false},
        {"1", "internet", "74931", false}, {"1", "PK", "200", true},
        {"", "PK", "200", true},           {"1", "PK", "74931", false},
        {"1", "PK", "0200", true},         {"1", "PK", "abc", false},
    };
    CheckRueckuebermittlungE check;
    for (const Fall& f : faelle) {
        Lauf l;
        l.info().herstellerInfo.herstellerId = f.hersteller;
        auto block = erklaerung("T");
        block->setBescheid(f.bescheid);
        block->setArtRueckuebermittlung(f.art);
        resetHost();
        // 610001002 is the code for a recorded finding; the finding itself, 10150, goes to the
        // result list under the block's ticket.
        EXPECT_EQ(l.run(check, *block), f.richtig ? 0 : 610001002) << f.bescheid << "/" << f.art << "/" << f.hersteller;
        EXPECT_EQ(codes(l.ergebnisse), (f.richtig ? Codes{} : Codes{{"T", 10150}}));
        EXPECT_EQ(logZeilen(),
                  (f.richtig ? Zeilen{}
                             : Zeilen{{4,
                                       "Falls eine Bescheidabholung gewünscht ist, darf das Element "
                                       "<ArtRueckuebermittlung> nur den Wert \"INTERNET\" enthalten, andernfalls darf "
                                       "es nicht angegeben werden"}}));
    }
}

const std::string kKeinSchluessel =
    "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen Schluessel";
// Only the beginning of the message; the decoder's own text is appended, and the tests add it for
// the case at hand.
const std::string kBase64 =
    "Die Daten im Element <SchluesselRueckuebermittlung> liegen nicht in einer gueltigen Base64-Kodierung vor: ";

// Runs the key check on a fresh block for every call, so several keys can be tried against the
// same host settings.
struct SchluesselLauf : Lauf {
    int pruefe(const std::string& schluessel, const std::string& bescheid = "1") {
        auto block = erklaerung("T");
        block->setBescheid(bescheid);
        block->setSchluesselRueckuebermittlung(schluessel);
        CheckSchluesselRueckuebermittlungE check;
        // Clears the log lines alone. A full reset would also drop the manufacturers, keys and
        // withheld factories the test has set up.
        host().logger().clear();
        const int code = run(check, *block);
        // Whatever the outcome, the objects fetched from the host must have been given back by the
        // end of the run.
        EXPECT_EQ(host().live().hersteller, 0);
        EXPECT_EQ(host().live().schluesselPruefung, 0);
        return code;
    }
};

TEST(CheckSchluesselRueckuebermittlungETest, NoKeyOrNoAssessment) {
    resetHost();
    SchluesselLauf l;
    EXPECT_EQ(l.pruefe(""), 0);
    EXPECT_EQ(l.pruefe(" \t\r\n"), 0);
    // "2" skips the key altogether, so even "!!" passes. "Nein" does not skip it, and the same key
    // is refused.
    EXPECT_EQ(l.pruefe("!!", "2"), 0);
    EXPECT_EQ(l.pruefe("!!", "Nein"), 610001048);
    EXPECT_TRUE(logZeilen(2).empty());
}

TEST(CheckSchluesselRueckuebermittlungETest, AShortKeyNamesAManufacturer) {
    resetHost();
    // The host's list decides twice: the number given as key must be in it, and so must the
    // manufacturer who sends.
    host().herstellerMitEigenschaft4 = {"12345", "74931"};
    SchluesselLauf l;
    EXPECT_EQ(l.pruefe("12345"), 0);
    // Surrounding white space is removed before the key is judged.
    EXPECT_EQ(l.pruefe(" 12345\n"), 0);
    EXPECT_TRUE(logZeilen().empty());
    EXPECT_EQ(l.pruefe("54321"), 610001048);
    EXPECT_EQ(logZeilen(), (Zeilen{{4, kKeinSchluessel}}));

    // The key "12345" passed before; now it is refused because the sender is not in the host's
    // list.
    l.info().herstellerInfo.herstellerId = "99999";
    EXPECT_EQ(l.pruefe("12345"), 610001048);
    EXPECT_EQ(logZeilen(), (Zeilen{{4, kKeinSchluessel}}));

    // Level 2 names the absent interface, then level 4 reports the refused key. A factory yielding
    // null and a factory that is not there have to give the same lines.
    const Zeilen ohneObjekt{{2, "Das Interface 'IHersteller' wird vom vorliegenden MIRT-Kern nicht angeboten"},
                            {4, kKeinSchluessel}};
    host().factoriesYieldingNull.insert(iface::kFactoryHersteller);
    EXPECT_EQ(l.pruefe("12345"), 610001048);
    EXPECT_EQ(logZeilen(), ohneObjekt);
    host().factoriesYieldingNull.clear();
    host().withdraw(iface::kFactoryHersteller);
    // The code is kept so that the factory can be put back before it is compared; later tests use
    // the same host.
    const int code = l.pruefe("12345");
    host().install();
    EXPECT_EQ(code, 610001048);
    EXPECT_EQ(logZeilen(), ohneObjekt);
}

TEST(CheckSchluesselRueckuebermittlungETest, ALongKeyIsABase64KeyTheHostTests) {
    resetHost();
    // The host is asked about the decoded bytes: "QUJDRA==" decodes to "ABCD" and is accepted,
    // "QUJDRQ==" decodes to "ABCE" and is not.
    host().validKeys = {"ABCD"};
    // For a rejected key the host's own code becomes the result of the check, unchanged.
    host().invalidKeyCode = 4711;
    SchluesselLauf l;
    EXPECT_EQ(l.pruefe("QUJDRA=="), 0);
    // Line breaks inside the encoding are skipped, as well as white space around it.
    EXPECT_EQ(l.pruefe("QUJD\r\nRA=="), 0);
    EXPECT_TRUE(logZeilen().empty());
    EXPECT_EQ(l.pruefe("QUJDRQ=="), 4711);
    EXPECT_EQ(logZeilen(), (Zeilen{{4, kKeinSchluessel}}));
    EXPECT_EQ(l.pruefe("QUJD!A=="), 610001048);
    EXPECT_EQ(logZeilen(), (Zeilen{{4, kBase64 + "Ungueltiges Zeichen in der Base64-Kodierung"}}));
    // Five characters, as in "12345", are still read as a manufacturer number; from six on the
    // text is taken for Base64, and six is no multiple of four.
    EXPECT_EQ(l.pruefe("QUJDRA"), 610001048);
    EXPECT_EQ(logZeilen(), (Zeilen{{4, kBase64 + "Invalid source, size is not a multiple of 4"}}));
    // Six characters after trimming go to the key path.
    EXPECT_EQ(l.pruefe("  QUJDRA  "), 610001048);
}

// A valid key that cannot be tested is refused with 610001032, not with the 610001048 of a bad
// key, and the message blames the host's version instead of the key.
TEST(CheckSchluesselRueckuebermittlungETest, WithoutTheHostsKeyCheckNoKeyPasses) {
    const Zeilen zeile{{4,
                        "Das Element <SchluesselRueckuebermittlung> kann mit der vorliegenden Version des "
                        "MIRT-Kerns nicht geprueft werden"}};
    resetHost();
    host().validKeys = {"ABCD"};
    SchluesselLauf l;
    host().factoriesYieldingNull.insert(iface::kFactorySchluesselPruefung);
    EXPECT_EQ(l.pruefe("QUJDRA=="), 610001032);
    EXPECT_EQ(logZeilen(), zeile);
    host().factoriesYieldingNull.clear();
    host().withdraw(iface::kFactorySchluesselPruefung);
    const int code = l.pruefe("QUJDRA==");
    host().install();
    EXPECT_EQ(code, 610001032);
    EXPECT_EQ(logZeilen(), zeile);
}

}  // namespace
