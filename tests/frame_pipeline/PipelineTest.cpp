// The form's pipeline over the fixture validator and meta model.
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "PipelineFixtures.h"
#include "comp/mirtzok2/services/DataProcessingInfo.h"
#include "ubar_q35/UBARProcessingSteps.h"

namespace {

using namespace pipeline_test;
using namespace mirt::zok2;
using mirt::ubar_q35::UBARProcessingSteps;
using Zeilen = std::vector<std::pair<int, std::string>>;
using Codes = std::vector<std::pair<std::string, int>>;

// The step classes a pipeline may hold, by the names they answer isA with.
const char* const kKlassen[] = {
    "mirt::zok2::CheckMaxNumSammeldaten",
    "mirt::zok2::CheckNutzdatenTickets",
    "mirt::zok2::CheckPrintWriteAccess",
    "mirt::zok2::CheckNdhZusatzInfo",
    "mirt::zok2::CheckWobiDaten",
    "mirt::zok2::CheckAuthentification",
    "mirt::zok2::CheckErklEmpfaenger",
    "mirt::zok2::CheckRueckuebermittlungE",
    "mirt::zok2::CheckSchluesselRueckuebermittlungE",
    "mirt::zok2::CheckEingefuegtKennzeichen",
    "mirt::zok2::AnreichernContent",
    "mirt::zok2::ZokValidator",
    "mirt::zok2::AnreichernMappingInfos",
    "mirt::zok2::AnreichernTeleNummer",
    "mirt::zok2::AnreichernErklOrdnungsbegriff",
    "mirt::zok2::AnreichernEmpfaenger",
};

// The leaf's class name, or "?" for a step the list does not know.
template <class I>
std::string klasse(const I& schritt) {
    // The count isA returns must be exactly 1. The pointer is then moved past the namespace
    // prefix, so "mirt::zok2::ZokValidator" comes out as "ZokValidator". A composite also answers
    // for the steps inside it, so this is meant for steps that beschreibe has already found to be
    // no container.
    for (const char* k : kKlassen)
        if (schritt.isA(k) == 1) return k + std::string("mirt::zok2::").size();
    return "?";
}

// The tree in running order: leaves by class, composites as "[name" ... "]",
// the loop and the adapter as "Loop(" / "Adapter(" ... ")".
template <class I>
void beschreibe(const I& schritt, std::vector<std::string>& out);

// Mutually recursive with beschreibe, which is why that one is declared ahead. The order of
// getSchritte is kept, and it is this order that the expected lists compare.
template <class I>
void beschreibeKinder(const Composite<I>& c, std::vector<std::string>& out) {
    for (const auto& kind : c.getSchritte()) beschreibe(*kind, out);
}

template <class I>
void beschreibe(const I& schritt, std::vector<std::string>& out) {
    if (auto* p = dynamic_cast<const ProcessingSteps*>(&schritt)) {
        // A composite with an empty name yields a bare "[", as the one directly inside the loop
        // does.
        out.push_back("[" + p->getName());
        beschreibeKinder(*p, out);
        out.push_back("]");
    } else if (auto* e = dynamic_cast<const ErklProcessingSteps*>(&schritt)) {
        out.push_back("[" + e->getName());
        beschreibeKinder(*e, out);
        out.push_back("]");
    } else if (auto* n = dynamic_cast<const NutzdatenProcessingSteps*>(&schritt)) {
        out.push_back("[" + n->getName());
        beschreibeKinder(*n, out);
        out.push_back("]");
    } else if (auto* l = dynamic_cast<const LoopNutzdaten*>(&schritt)) {
        // The loop is written once, whatever number of blocks it would run over, since the tree is
        // described without any data.
        out.push_back("Loop(");
        beschreibe(l->getSchritt(), out);
        out.push_back(")");
    } else if (auto* a = dynamic_cast<const ErklProcessingStepAdapter*>(&schritt)) {
        out.push_back("Adapter(");
        beschreibe(a->getSchritt(), out);
        out.push_back(")");
    } else {
        // An unknown leaf becomes "?" and so fails the comparison with the expected list instead
        // of vanishing from it.
        out.push_back(klasse(schritt));
    }
}

// Serves both the expected tree and the expected log lines, so it has to equal the group's name
// character for character.
const std::string kVorsatz = "Spezielle Vorsatz-Checks fuer die UBAR_Q35";
// Spelled with "ü", unlike the "fuer" above; the bytes in this source must match those of the
// composite's name.
const std::string kAnreicherungen = "Anreicherungen für die UBAR_Q35";

// Builds the pipeline for one VZ and describes it without running it. The validator works on the
// raw meta pointer, so meta is declared first and destroyed last.
std::vector<std::string> baum(const std::string& vz) {
    const auto meta = formMeta(formEigenschaften(vz));
    mirt_test::FixtureValidator validator(meta.get(), {});
    const DataProcessingInfo info(PluginProperties{});
    // The name passed here gets "-Verarbeitung" appended to form the root's name: "UBAR" gives
    // "[UBAR-Verarbeitung".
    UBARProcessingSteps schritte(&validator, "UBAR", info);
    std::vector<std::string> out;
    beschreibe(schritte.getWurzel(), out);
    return out;
}

// The flag decides about a single entry in the middle of the list, which is why the list is put
// together from two parts. Each opening "[", "Loop(" and "Adapter(" needs its closing entry, or
// the comparison shifts from there on.
std::vector<std::string> erwarteterBaum(bool mitAuthentifizierung) {
    std::vector<std::string> b{
        "[UBAR-Verarbeitung", "CheckMaxNumSammeldaten", "CheckNutzdatenTickets", "CheckPrintWriteAccess", "Loop(", "[",
        "CheckNdhZusatzInfo", "CheckWobiDaten"};
    // Its place matters: inside the loop, after CheckWobiDaten and before the first adapter.
    if (mitAuthentifizierung) b.push_back("CheckAuthentification");
    const std::vector<std::string> rest{"Adapter(",
                                        "[" + kVorsatz,
                                        "CheckErklEmpfaenger",
                                        "CheckRueckuebermittlungE",
                                        "CheckSchluesselRueckuebermittlungE",
                                        "]",
                                        ")",
                                        "CheckEingefuegtKennzeichen",
                                        "AnreichernContent",
                                        "ZokValidator",
                                        "AnreichernMappingInfos",
                                        "Adapter(",
                                        "[" + kAnreicherungen,
                                        "AnreichernTeleNummer",
                                        "AnreichernErklOrdnungsbegriff",
                                        "]",
                                        ")",
                                        "]",
                                        ")",
                                        "AnreichernEmpfaenger",
                                        "]"};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

TEST(UBARProcessingStepsTest, TheTreeInRunningOrder) {
    EXPECT_EQ(baum("2022"), erwarteterBaum(false));
    // 2021 and 2020 are the two sides of the boundary: from 2021 on the tree has no
    // CheckAuthentification, up to 2020 it has one.
    EXPECT_EQ(baum("2021"), erwarteterBaum(false));
    EXPECT_EQ(baum("2020"), erwarteterBaum(true));
    EXPECT_EQ(baum("1999"), erwarteterBaum(true));
}

// The VZ is converted while the pipeline is built, so a bad value shows in the constructor and not
// in a run. Text that is no number fails the conversion; an empty any already fails when the text
// is taken out of it.
TEST(UBARProcessingStepsTest, AVzThatIsNoNumberEndsTheConstruction) {
    const auto meta = formMeta(formEigenschaften("abc"));
    mirt_test::FixtureValidator validator(meta.get(), {});
    const DataProcessingInfo info(PluginProperties{});
    EXPECT_THROW(UBARProcessingSteps(&validator, "UBAR", info), boost::bad_lexical_cast);
    auto ohne = formEigenschaften();
    ohne["VZ"] = boost::any();
    const auto metaOhne = formMeta(ohne);
    mirt_test::FixtureValidator validatorOhne(metaOhne.get(), {});
    EXPECT_THROW(UBARProcessingSteps(&validatorOhne, "UBAR", info), boost::bad_any_cast);
}

// Asked of the whole pipeline, isA adds up the matches of the nested steps and also looks through
// loop and adapter: both adapters are counted, and AnreichernTeleNummer is found below one of
// them.
TEST(UBARProcessingStepsTest, IsACountsAdaptersAndTheLoop) {
    const auto meta = formMeta();
    mirt_test::FixtureValidator validator(meta.get(), {});
    UBARProcessingSteps schritte(&validator, "UBAR", DataProcessingInfo(PluginProperties{}));
    EXPECT_EQ(schritte.isA("mirt::zok2::ErklProcessingStepAdapter"), 2u);
    EXPECT_EQ(schritte.isA("mirt::zok2::LoopNutzdaten"), 1u);
    EXPECT_EQ(schritte.isA("mirt::zok2::AnreichernTeleNummer"), 1u);
}

// A declaration that passes every check of the pipeline.
std::unique_ptr<ZOKEErklDaten> sauber(const std::string& ticket) {
    auto block = erklaerung(ticket, "9198", "F");
    // With "S" the order feature stays empty; tests that want one switch the kind to "O".
    block->setVorsatzOrdNrArt("S");
    // The leading 9198 agrees with the recipient "9198" given above. A number starting with 9199
    // brings finding 10010.
    block->setVorsatzStNr("9198012345670");
    block->setVorsatzZeitraum("2022");
    block->addWert(id("/UBAR/Allg/E6000017"), "Schreinerei");
    return block;
}

// Owns all that a run needs. Members are initialised in the order of their declaration, so meta
// has to stand before the validator that receives its pointer.
struct PipelineLauf : Lauf {
    explicit PipelineLauf(const std::string& vz = "2022", PluginProperties properties = {})
        : meta(formMeta(formEigenschaften(vz))), validator(meta.get(), {}), eigenschaften(std::move(properties)) {}
    // Hides the run of Lauf, hence the qualified call at the end. The pipeline is built afresh for
    // each run.
    int run() {
        UBARProcessingSteps schritte(&validator, "N", eigenschaften);
        // Comes after the construction on purpose: building the pipeline writes log lines of its
        // own, which would otherwise stand before "Beginne Verarbeitung" in the expected lists.
        resetHost();
        return Lauf::run(schritte);
    }
    std::unique_ptr<mirt_test::FixtureMetaModell> meta;
    mirt_test::FixtureValidator validator;
    DataProcessingInfo eigenschaften;
};

TEST(UBARProcessingStepsTest, ACleanDeclarationIsEnriched) {
    PipelineLauf l;
    // add hands back a reference to the stored block, so the test can read what the run wrote into
    // it.
    auto& block = l.add(sauber("T1"));
    EXPECT_EQ(l.run(), 0);
    // Loop and nameless composite leave no "Beginne" or "Beende" line; the two named groups and
    // the root do.
    EXPECT_EQ(logZeilen(1),
              (std::vector<std::string>{"Beginne Verarbeitung von N-Verarbeitung", "NutzdatenTickets-Checks",
                                        "Beginne Verarbeitung von " + kVorsatz, "Beende Verarbeitung von " + kVorsatz,
                                        "Beende Validierung: Keine Fehler gefunden",
                                        "Beginne Verarbeitung von " + kAnreicherungen, "Telenummer wird generiert",
                                        "Beende Verarbeitung von " + kAnreicherungen,
                                        "Beende Verarbeitung von N-Verarbeitung"}));
    EXPECT_TRUE(logZeilen(4).empty());
    EXPECT_EQ(block.getWert(id("/Vorsatz/Bundesfinanzamtsnummer")), "9198");
    EXPECT_EQ(block.getZusatzInfos(), std::vector<std::string>{"#!Q35_2022_8.0"});
    EXPECT_EQ(block.getTeleNummer().size(), 3u);
    EXPECT_EQ(block.getWert(id("/Vorsatz/TeleNummer")), block.getTeleNummer());
    using Werte = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(werte(l.ergebnisse, mirthost::ResultEvent::kTeleNummer), (Werte{{"T1", block.getTeleNummer()}}));
    // The event is reported even when no order feature was made, with an empty text.
    EXPECT_EQ(werte(l.ergebnisse, mirthost::ResultEvent::kOrdnungsmerkmal), (Werte{{"T1", ""}}));
    EXPECT_EQ(l.info().transferHeader.empfaenger, "BY");
    EXPECT_EQ(l.info().transferHeader.empfaengerId, "L");
}

TEST(UBARProcessingStepsTest, ANewCaseGetsItsOrderFeature) {
    PipelineLauf l;
    auto& block = l.add(sauber("T1"));
    block.setVorsatzOrdNrArt("O");
    // sauber has already given this field "Schreinerei"; the feature follows the value added here.
    // From "Schreinerei" the middle part would be "YRNR" instead of "SNNE".
    block.addWert(id("/UBAR/Allg/E6000017"), "Autohaus Sonne GmbH");
    EXPECT_EQ(l.run(), 0);
    // Can be put together only after the run, because it ends in the tele number the run has
    // generated.
    const std::string merkmal = "9198SNNE22" + block.getTeleNummer();
    EXPECT_EQ(block.getWert(id("/Vorsatz/Ordnungsbegriff")), merkmal);
    using Werte = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(werte(l.ergebnisse, mirthost::ResultEvent::kOrdnungsmerkmal), (Werte{{"T1", merkmal}}));
}

TEST(UBARProcessingStepsTest, TheGroupsLogOncePerBlock) {
    // Two blocks need this property; without it the run ends with 610301110 before the loop.
    PipelineLauf l("2022", {{"allowMultipleData", "2"}});
    l.add(sauber("T1"));
    l.add(sauber("T2"));
    EXPECT_EQ(l.run(), 0);
    const std::vector<std::string> zeilen = logZeilen(1);
    // Both groups sit inside the loop, so two blocks give two "Beginne" and two "Beende" lines for
    // each group.
    for (const std::string& gruppe : {kVorsatz, kAnreicherungen})
        for (const char* wie : {"Beginne", "Beende"})
            EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), std::string(wie) + " Verarbeitung von " + gruppe), 2)
                << wie << " " << gruppe;
    EXPECT_NE(l.block(0).getTeleNummer(), l.block(1).getTeleNummer());
}

TEST(UBARProcessingStepsTest, AStoppingFirstBlockEndsTheRun) {
    PipelineLauf l("2022", {{"allowMultipleData", "2"}});
    // The additional info stops the first block ahead of the header group, so no line of that
    // group appears.
    l.add(sauber("T1")).addZusatzInfo("#!eigene");
    l.add(sauber("T2"));
    EXPECT_EQ(l.run(), 610301006);
    const std::vector<std::string> zeilen = logZeilen(1);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"Beginne Verarbeitung von N-Verarbeitung", "NutzdatenTickets-Checks",
                                                "Beende Verarbeitung von N-Verarbeitung"}));
    // A stop inside the loop also keeps the second block and the recipient step after the loop
    // from being reached.
    EXPECT_EQ(l.block(1).getTeleNummer(), "");
    EXPECT_EQ(l.info().transferHeader.empfaengerId, "");
}

TEST(UBARProcessingStepsTest, TwoBlocksStopBeforeAnyBlockIsLookedAt) {
    PipelineLauf l;
    l.add(sauber("T1"));
    l.add(sauber("T2"));
    // The number of blocks is checked by a step before the loop; hence no tele number and no
    // result event.
    EXPECT_EQ(l.run(), 610301110);
    EXPECT_EQ(l.block(0).getTeleNummer(), "");
    EXPECT_TRUE(l.ergebnisse.events().empty());
}

TEST(UBARProcessingStepsTest, InsertedFieldsStopBeforeTheEnrichments) {
    PipelineLauf l;
    auto& block = l.add(sauber("T1"));
    // The tele number belongs to the fields the pipeline fills itself. Finding it already present
    // ends the run before AnreichernContent and the later steps.
    block.addWert(id("/Vorsatz/TeleNummer"), "ABC");
    EXPECT_EQ(l.run(), 610301106);
    EXPECT_EQ(block.getTeleNummer(), "");
    EXPECT_FALSE(block.hatWert(id("/Vorsatz/Bundesfinanzamtsnummer")));
}

TEST(UBARProcessingStepsTest, HeaderFindingsLetTheRunGoOn) {
    PipelineLauf l;
    auto& block = l.add(sauber("T1"));
    block.setVorsatzStNr("9199012345670");
    block.setArtRueckuebermittlung("INTERNET");
    // Unlike the 6103 codes of the tests above, this one does not stop the run: both findings are
    // collected, the enrichments still happen, and the code comes back at the end.
    EXPECT_EQ(l.run(), 610001002);
    EXPECT_EQ(codes(l.ergebnisse), (Codes{{"T1", 10010}, {"T1", 10150}}));
    EXPECT_EQ(block.getTeleNummer().size(), 3u);
    EXPECT_EQ(l.info().transferHeader.empfaengerId, "L");
}

TEST(UBARProcessingStepsTest, BeforeVz2021TheAuthenticationFieldIsChecked) {
    PipelineLauf alt("2020");
    alt.add(sauber("T1"));
    // sauber sets no authentication field. In the 2020 tree this gives finding 10442, while the
    // 2022 tree has no step that would look for it.
    EXPECT_EQ(alt.run(), 610001002);
    EXPECT_EQ(codes(alt.ergebnisse), (Codes{{"T1", 10442}}));

    PipelineLauf neu("2022");
    neu.add(sauber("T1"));
    EXPECT_EQ(neu.run(), 0);
    EXPECT_TRUE(codes(neu.ergebnisse).empty());
}

}  // namespace
