// The enrichment steps.
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "PipelineFixtures.h"
#include "comp/mirtzok2/pipeline/Anreicherungen.h"

namespace {

using namespace pipeline_test;
using namespace mirt::zok2;
namespace iface = mirt::plugin2::iface;
using Zeilen = std::vector<std::pair<int, std::string>>;
using Werte = std::vector<std::pair<std::string, std::string>>;

TEST(AnreichernContentTest, TheTrimmedRecipientGoesIntoTheField) {
    // The step is told by a member pointer which value to read and by an identifier which field to
    // fill; the same pair serves both blocks below.
    AnreichernContent schritt(&ZOKDaten::getEmpfaenger, id("/Vorsatz/Bundesfinanzamtsnummer"));
    Lauf l;
    auto block = erklaerung("T", " 9198\t");
    EXPECT_EQ(l.run(schritt, *block), 0);
    EXPECT_EQ(block->getWert(id("/Vorsatz/Bundesfinanzamtsnummer")), "9198");

    // This recipient is nothing but white space, so it is empty after trimming. The step then
    // writes nothing and the older value stays, instead of being overwritten with an empty text.
    auto leer = erklaerung("T", " \r\n");
    leer->addWert(id("/Vorsatz/Bundesfinanzamtsnummer"), "alt");
    EXPECT_EQ(l.run(schritt, *leer), 0);
    EXPECT_EQ(leer->getWert(id("/Vorsatz/Bundesfinanzamtsnummer")), "alt");
}

std::string mappingText(mirt_test::Eigenschaften eigenschaften) {
    // Held in a variable because the step is given only a raw pointer to the meta model.
    const auto meta = formMeta(eigenschaften);
    return AnreichernMappingInfos(meta.get()).getMappingText();
}

TEST(AnreichernMappingInfosTest, TheMappingTextFromTheMetaModel) {
    mirt_test::Eigenschaften e = formEigenschaften();
    // Has no effect while the form is year-based: the middle part stays 2022. It shows up as A1
    // once VZbasiert is false.
    e["AppVersion"] = std::string("A1");
    EXPECT_EQ(mappingText(e), "#!Q35_2022_8.0");
    // The branch's own name does not appear in the result; any text that is not empty, here
    // "zweig", would be expected to give only the fixed ending "_branch".
    e["BranchUrsprung"] = std::string("zweig");
    EXPECT_EQ(mappingText(e), "#!Q35_2022_8.0_branch");
    e["BranchUrsprung"] = std::string();
    e["VZbasiert"] = false;
    EXPECT_EQ(mappingText(e), "#!Q35_A1_8.0");
    // An empty any counts as false here, whereas the text "true" further down is a wrong type and
    // throws boost::bad_any_cast.
    e["VZbasiert"] = boost::any();
    EXPECT_EQ(mappingText(e), "#!Q35_A1_8.0");
}

TEST(AnreichernMappingInfosTest, OnlyForKxmlFormsWithTextProperties) {
    mirt_test::Eigenschaften e = formEigenschaften();
    e["kXMLSchemaSpecificationVersion"] = std::string();
    // Written out as try and catch because the message is compared too, which EXPECT_THROW does
    // not do.
    try {
        mappingText(e);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& fehler) {
        EXPECT_STREQ(fehler.what(),
                     "Interner Fehler: Mapping-Infos sollen nur fuer kXML-Datenarten angereichert werden");
    }
    // A missing specification version is treated like an empty one: std::runtime_error, not a
    // failed cast. A missing Version below does end in a failed cast.
    e["kXMLSchemaSpecificationVersion"] = boost::any();
    EXPECT_THROW(mappingText(e), std::runtime_error);
    e = formEigenschaften();
    e["Version"] = boost::any();
    EXPECT_THROW(mappingText(e), boost::bad_any_cast);
    e = formEigenschaften();
    e["VZbasiert"] = std::string("true");
    EXPECT_THROW(mappingText(e), boost::bad_any_cast);
}

TEST(AnreichernMappingInfosTest, AtMostNineInfosBeforeTheMappingText) {
    const auto meta = formMeta();
    AnreichernMappingInfos schritt(meta.get());
    Lauf l;
    auto neun = erklaerung("T");
    // Nine infos are the most that may be there beforehand; the mapping text becomes the tenth.
    for (int i = 0; i < 9; ++i) neun->addZusatzInfo("i" + std::to_string(i));
    EXPECT_EQ(l.run(schritt, *neun), 0);
    ASSERT_EQ(neun->getZusatzInfos().size(), 10u);
    EXPECT_EQ(neun->getZusatzInfos().back(), "#!Q35_2022_8.0");
    resetHost();
    // The second run on the same block finds ten infos, more than nine, so it is refused and adds
    // nothing. The step can therefore not be repeated on a block that is already full.
    EXPECT_EQ(l.run(schritt, *neun), 610301200);
    EXPECT_EQ(neun->getZusatzInfos().size(), 10u);
    EXPECT_EQ(logZeilen(),
              (Zeilen{{4, "Fuer diese Datenartversion sind hoechstens 9 Elemente im Zusatz-Info-Element erlaubt"}}));
}

TEST(AnreichernTeleNummerTest, EachDeclarationGetsAFreshCode) {
    AnreichernTeleNummer schritt(true);
    Lauf l;
    auto block = erklaerung("T1");
    resetHost();
    EXPECT_EQ(l.run(schritt, *block), 0);
    EXPECT_EQ(logZeilen(), (Zeilen{{1, "Telenummer wird generiert"}}));
    const std::string code = block->getTeleNummer();
    ASSERT_EQ(code.size(), 3u);
    // The options' set holds what must not be used, and the step does not enter its own code
    // there.
    EXPECT_EQ(l.optionen.teleNummern.count(code), 0u);
    EXPECT_EQ(block->getWert(ZOKIdentifier("/Vorsatz/TeleNummer", {1, 1})), code);
    EXPECT_EQ(werte(l.ergebnisse, mirthost::ResultEvent::kTeleNummer), (Werte{{"T1", code}}));

    // With false the code is set on the block itself, but the field in the Vorsatz is not written.
    AnreichernTeleNummer ohneFeld(false);
    auto zweiter = erklaerung("T2");
    EXPECT_EQ(l.run(ohneFeld, *zweiter), 0);
    EXPECT_EQ(zweiter->getTeleNummer().size(), 3u);
    EXPECT_FALSE(zweiter->hatWert(ZOKIdentifier("/Vorsatz/TeleNummer", {1, 1})));
}

TEST(AnreichernTeleNummerTest, TheBlocksOfARequestNeverShareACode) {
    // Only "1" and "2" remain: eight codes, and the generators of one
    // millisecond draw alike.
    const std::string symbole = "3456789ABCDEFGHIJKLMNPQRSTUVWXYZ";
    // The entries put into the set are single characters, and an entry rules out the codes that
    // contain it. With two symbols left for three places, 2 * 2 * 2 = 8 codes remain.
    Lauf l;
    l.optionen.teleNummern.clear();
    for (char c : symbole) l.optionen.teleNummern.insert(std::string(1, c));
    // One step and one Lauf serve all the blocks, so that codes drawn for earlier blocks can be
    // kept from later ones.
    AnreichernTeleNummer schritt(true);
    std::set<std::string> gezogen;
    for (int i = 0; i < 8; ++i) {
        auto block = erklaerung("T" + std::to_string(i));
        ASSERT_EQ(l.run(schritt, *block), 0);
        EXPECT_TRUE(gezogen.insert(block->getTeleNummer()).second) << block->getTeleNummer();
    }
    // All eight codes are used up, so the ninth block gets the error code, one line at level 4 and
    // no number, rather than a repeated one.
    auto neunter = erklaerung("T8");
    resetHost();
    EXPECT_EQ(l.run(schritt, *neunter), 610001032);
    EXPECT_EQ(logZeilen(4).size(), 1u);
    EXPECT_EQ(neunter->getTeleNummer(), "");
}

TEST(AnreichernTeleNummerTest, NoCodeLeftEndsQuickly) {
    Lauf l;
    for (char c : std::string("123456789ABCDEFGHIJKLMNPQRSTUVWXYZ")) l.optionen.teleNummern.insert(std::string(1, c));
    AnreichernTeleNummer schritt(true);
    auto block = erklaerung("T");
    resetHost();
    // Bounds the time because drawing again until a free code turns up would never end here: the
    // set covers all the symbols.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(l.run(schritt, *block), 610001032);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    const std::vector<std::string> zeilen = logZeilen(4);
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].rfind("Telenummer konnte nicht generiert werden: ", 0), 0u);
    // A failed draw leaves no traces: neither a reported result nor a field in the block.
    EXPECT_TRUE(l.ergebnisse.events().empty());
    EXPECT_FALSE(block->hatWert(ZOKIdentifier("/Vorsatz/TeleNummer", {1, 1})));
}

// An order-feature builder that answers a fixed text and counts its calls.
class FesterBildner : public IErklOrdnungsbegriff {
public:
    // The counter is a reference to the caller's variable, because the builder itself is handed
    // over to the step by unique_ptr and cannot be asked afterwards.
    FesterBildner(std::string text, int& aufrufe) : text_(std::move(text)), aufrufe_(aufrufe) {}
    std::string getOrdnungsbegriff(iface::IVerarbeitungsInformation*, ZOKErklDaten&) override {
        ++aufrufe_;
        return text_;
    }

private:
    std::string text_;
    int& aufrufe_;
};

struct OrdnungsLauf {
    int code;
    int aufrufe;
    Werte gemeldet;
    Zeilen log;
    // Owned here, so that the tests can still look into the block after the run's local objects
    // are gone.
    std::unique_ptr<ZOKEErklDaten> block;
};

OrdnungsLauf ordnung(const std::string& ordNrArt, const std::string& text, bool alsFeld = true,
                     bool fehlerpruefung = true, int fehler = 0) {
    int aufrufe = 0;
    AnreichernErklOrdnungsbegriff schritt(std::make_unique<FesterBildner>(text, aufrufe), alsFeld);
    Lauf l;
    l.info().errorCheck = fehlerpruefung;
    // Errors reported before the step runs stand for those an earlier check would have left in the
    // results.
    for (int i = 0; i < fehler; ++i) l.ergebnisse.addFehlerFelder("T", "E1", "", "", "", {}, "", "", "", "", "");
    auto block = erklaerung("T");
    block->setVorsatzOrdNrArt(ordNrArt);
    resetHost();
    const int code = l.run(schritt, *block);
    // The members are filled from left to right, so results and log are read first and the block
    // is moved out last.
    return {code, aufrufe, werte(l.ergebnisse, mirthost::ResultEvent::kOrdnungsmerkmal), logZeilen(), std::move(block)};
}

const ZOKIdentifier kOrdnungsbegriff("/Vorsatz/Ordnungsbegriff", {1, 1});
const Zeilen kNeuaufnahme{{2, "Neuaufnahme einer Erklaerungssteuer"}};

TEST(AnreichernErklOrdnungsbegriffTest, ANewCaseGetsItsOrderFeature) {
    OrdnungsLauf feld = ordnung("O", "9198SNNE227KQ");
    EXPECT_EQ(feld.code, 0);
    EXPECT_EQ(feld.aufrufe, 1);
    EXPECT_EQ(feld.block->getWert(kOrdnungsbegriff), "9198SNNE227KQ");
    EXPECT_EQ(feld.gemeldet, (Werte{{"T", "9198SNNE227KQ"}}));
    EXPECT_EQ(feld.log, kNeuaufnahme);

    // With alsFeld false the same text goes into the tax number field StNr and the field
    // Ordnungsbegriff stays absent.
    OrdnungsLauf stnr = ordnung("O", "9198SNNE227KQ", false);
    EXPECT_EQ(stnr.code, 0);
    EXPECT_FALSE(stnr.block->hatWert(kOrdnungsbegriff));
    EXPECT_EQ(stnr.block->getWert(ZOKIdentifier("/Vorsatz/StNr", {1, 1})), "9198SNNE227KQ");
}

TEST(AnreichernErklOrdnungsbegriffTest, AFeatureOfAnotherLengthIsAnInternalError) {
    // Lengths 0, 12 and 14 around the accepted 13 of "9198SNNE227KQ". The line about the new case
    // is logged before the length is found wrong; after that nothing is written or reported.
    for (const std::string text : {"", "9198SNNE227K", "9198SNNE227KQX"}) {
        OrdnungsLauf l = ordnung("O", text);
        EXPECT_EQ(l.code, 610001032) << text;
        EXPECT_TRUE(l.gemeldet.empty());
        EXPECT_FALSE(l.block->hatWert(kOrdnungsbegriff));
        EXPECT_EQ(l.log, (Zeilen{kNeuaufnahme[0], {4, "Ordnungsmerkmal wurde nicht generiert"}}));
    }
}

TEST(AnreichernErklOrdnungsbegriffTest, WithoutACleanErrorCheckAnEmptyFeatureIsWrittenAndReported) {
    const auto pruefe = [](const OrdnungsLauf& l) {
        EXPECT_EQ(l.code, 0);
        EXPECT_EQ(l.aufrufe, 0);
        EXPECT_EQ(l.gemeldet, (Werte{{"T", ""}}));
        // Checked apart from the value, since here the field exists with an empty text, unlike in
        // the cases with a tax number, where it is absent.
        EXPECT_TRUE(l.block->hatWert(kOrdnungsbegriff));
        EXPECT_EQ(l.block->getWert(kOrdnungsbegriff), "");
        EXPECT_EQ(l.log, kNeuaufnahme);
    };
    // Either condition alone is enough to skip the builder: one reported error with the check
    // switched on, or the check switched off without any error.
    pruefe(ordnung("O", "9198SNNE227KQ", true, true, 1));
    pruefe(ordnung("O", "9198SNNE227KQ", true, false));
}

TEST(AnreichernErklOrdnungsbegriffTest, ACaseWithTaxNumberOnlyReportsAnEmptyFeature) {
    // Only a capital "O" marks a new case; the lower-case "o" is handled like "S" and like no
    // value at all.
    for (const std::string art : {"S", "", "o"}) {
        OrdnungsLauf l = ordnung(art, "9198SNNE227KQ");
        EXPECT_EQ(l.code, 0);
        EXPECT_EQ(l.aufrufe, 0);
        EXPECT_EQ(l.gemeldet, (Werte{{"T", ""}}));
        EXPECT_FALSE(l.block->hatWert(kOrdnungsbegriff));
        EXPECT_TRUE(l.log.empty());
    }
}

// Options that record the state number asked for.
class Landesoptionen : public mirthost::VerarbeitungsOptionen {
public:
    void getLandeskuerzel(int landNr, std::string& kuerzel) const override {
        gefragt.push_back(landNr);
        // Passes the question on to the real options, so recording it does not change the answer.
        VerarbeitungsOptionen::getLandeskuerzel(landNr, kuerzel);
    }
    // Mutable because the overridden method is const.
    mutable std::vector<int> gefragt;
};

TEST(AnreichernEmpfaengerTest, TheTransmissionIsAddressedByStateCode) {
    struct Fall {
        std::string empfaenger, id;
        std::vector<int> gefragt;
        // The id has to be exactly "F" for a translation. Then the first two characters are read
        // as a number: "9198" gives 91 and BY, "AB12" gives 0 and no code, "9" gives 9 and no
        // code. With "L" or " F" nothing is asked and the recipient is taken over as it stands,
        // blanks included.
        std::string gesetzt;
    } faelle[] = {
        {"9198", "F", {91}, "BY"}, {"5133", "F", {51}, "NW"}, {"AB12", "F", {0}, ""},
        {"9", "F", {9}, ""},       {" BY ", "L", {}, " BY "}, {"9198", " F", {}, "9198"},
    };
    for (const Fall& f : faelle) {
        Lauf l;
        Landesoptionen optionen;
        l.kontext.optionen = &optionen;
        l.add(erklaerung("T1", f.empfaenger, f.id));
        // The second block's 2801 never shows up among the numbers asked for: the first block
        // alone decides the address of the whole transmission.
        l.add(erklaerung("T2", "2801", "F"));
        AnreichernEmpfaenger schritt;
        EXPECT_EQ(l.run(schritt), 0);
        EXPECT_EQ(optionen.gefragt, f.gefragt) << f.empfaenger;
        EXPECT_EQ(l.info().transferHeader.empfaenger, f.gesetzt) << f.empfaenger;
        EXPECT_EQ(l.info().transferHeader.empfaengerId, "L");
    }
}

TEST(AnreichernEmpfaengerTest, WithoutBlocksNothingChanges) {
    // A list of a foreign type has no blocks this step can read, and it is answered just like an
    // empty list.
    class FremdeListe : public iface::INutzdaten {
        void dump() override {}
    };
    Lauf leer;
    leer.liste();
    Lauf fremd;
    fremd.auftrag.setNutzdaten(new FremdeListe);
    for (Lauf* l : {&leer, &fremd}) {
        AnreichernEmpfaenger schritt;
        resetHost();
        EXPECT_EQ(l->run(schritt), 610001017);
        EXPECT_EQ(logZeilen(), (Zeilen{{4, "Es liegen keine Nutzdaten vor"}}));
        // On failure the header is left alone, including the "L" that a successful run writes
        // whatever the blocks say.
        EXPECT_EQ(l->info().transferHeader.empfaengerId, "");
    }
}

}  // namespace
