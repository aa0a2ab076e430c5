// The engine's result sink over the host's result list: the eleven fields of
// an entry in setter order, the index fields of the path, the test-case
// filter and the counts.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "FrameValidatorFixtures.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/adapters/ZokErgebnisAdapter.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "mirthost/Request.h"

namespace {

using namespace frame_validator_test;
using mirt::zok2::ZOKDaten;
using mirt::zok2::ZOKEErklDaten;
using mirt::zok2::ZokErgebnisAdapter;
using mirt::zok2::ZOKIdentifier;
using Aufrufe = std::vector<std::string>;
namespace kr = kalvorrules_48_0;

// A partner container /UBAR/Bet with three index fields (one with a value in
// the data, one with only an "SValue", one with neither) and below it
// /UBAR/Bet/Anteil with one.
struct Formular {
    // The model is built first and the index fields are looked up in it afterwards. It then stores
    // pointers to the two member vectors, so a Formular has to stay where it was built: a copy's
    // model would still point into the source.
    explicit Formular(bool a12dv)
        : meta({{"A12DV", a12dv}},
               {{"/UBAR", {}, {}}, {"/UBAR/Allg", {}, {}}, {"/UBAR/Bet", {}, {}}, {"/UBAR/Bet/Anteil", {}, {}}},
               {{"/UBAR/Allg/Name", {{"VordruckZeilennummer", std::string("12")}}, {}},
                {"/UBAR/Allg/Nullzeile", {{"VordruckZeilennummer", std::string("0")}}, {}},
                {"/UBAR/Allg/Ohnezeile", {{"VordruckZeilennummer", std::string("")}}, {}},
                {"/UBAR/Bet/Nr", {}, {}},
                {"/UBAR/Bet/Kennung", {{"SValue", std::string("Std")}}, {}},
                {"/UBAR/Bet/Leer", {}, {}},
                {"/UBAR/Bet/Anteil/Art", {}, {}},
                {"/UBAR/Bet/Anteil/Betrag", {{"VordruckZeilennummer", std::string("17")}}, {}}}) {
        // This order is the order of the pairs in a finding: Nr, then Kennung, then Leer, followed
        // by the fields of the deeper container.
        betIndex = {meta.feld("/UBAR/Bet/Nr"), meta.feld("/UBAR/Bet/Kennung"), meta.feld("/UBAR/Bet/Leer")};
        anteilIndex = {meta.feld("/UBAR/Bet/Anteil/Art")};
        // Attributes are read back by exact type, as the bad_any_cast in the last test shows, so
        // the cast turns the pointer into one to a const vector.
        meta.container("/UBAR/Bet")
            ->setWert("IndexFields", static_cast<const std::vector<const kr::IMetaFeld*>*>(&betIndex));
        meta.container("/UBAR/Bet/Anteil")
            ->setWert("IndexFields", static_cast<const std::vector<const kr::IMetaFeld*>*>(&anteilIndex));
    }
    mirt_test::FixtureMetaModell meta;
    std::vector<const kr::IMetaFeld*> betIndex;
    std::vector<const kr::IMetaFeld*> anteilIndex;
};

// A template, since both the plain block and the declaration block are filled. Partner 3 has Nr3
// and the shares 2 with "A" and 1 with "B", partner 2 has Nr2, and Kennung and Leer get no value
// anywhere.
template <class Daten>
void fuelleDaten(Daten& daten) {
    daten.setNutzdatenTicket("T1");
    daten.addWert(ZOKIdentifier("/UBAR/Bet/Nr", {1, 3, 1}), "Nr3");
    daten.addWert(ZOKIdentifier("/UBAR/Bet/Nr", {1, 2, 1}), "Nr2");
    daten.addWert(ZOKIdentifier("/UBAR/Bet/Anteil/Art", {1, 3, 2, 1}), "A");
    daten.addWert(ZOKIdentifier("/UBAR/Bet/Anteil/Art", {1, 3, 1, 1}), "B");
}

// Owns what an adapter points to, so a test declares its Lauf before the adapter. The model, the
// block and the test-case flag are complete once the constructor is done.
struct Lauf {
    explicit Lauf(bool a12dv = true, bool testfall = false) : formular(a12dv) {
        fuelleDaten(erkl);
        // The identifier equals that of the first test's finding in path, indices and Usb.
        erkl.addPrivateKennnummer(ZOKIdentifier("/UBAR/Bet/Anteil/Betrag", {1, 3, 2, 5}, 4), "PK7");
        info.testCase = testfall;
    }
    Formular formular;
    ZOKEErklDaten erkl;
    mirthost::VerarbeitungsInformation info;
    AufzeichnendeListe liste;
};

// The indices {1, 3, 2, 5} go to the four path segments; Index is the last of them, ErsterIndex
// the first. For the index fields, partner 3 gives Nr3, Kennung has no value and falls back to its
// SValue "Std", Leer has neither and is left out, and share 2 of partner 3 gives "A".
TEST(ZokErgebnisAdapterTest, AnErrorInADeclarationBlockFillsTheElevenFieldsInOrder) {
    Lauf lauf;
    ZokErgebnisAdapter adapter(&lauf.info, &lauf.erkl, &lauf.formular.meta, &lauf.liste);
    adapter.addFehler("/UBAR/Bet/Regel1", "R1", ZOKIdentifier("/UBAR/Bet/Anteil/Betrag", {1, 3, 2, 5}, 4), "Text 1");
    ASSERT_EQ(lauf.liste.erhalten.size(), 1u);
    EXPECT_EQ(lauf.liste.erhalten[0],
              (Erhalten{"error",
                        {"Ticket=T1", "Feldkennung=/UBAR[1]/Bet[3]/Anteil[2]/Betrag[5]", "Index=5", "ErsterIndex=1",
                         "Usb=4", "PrivateKennnummer=PK7", "Zeilennummer=17", "Indexfelder=Nr:Nr3,Kennung:Std,Art:A",
                         "Regel=/UBAR/Bet/Regel1", "FehlerId=R1", "Text=Text 1"}}));
    EXPECT_EQ(adapter.getFehlerAnzahl(), 1u);
    EXPECT_EQ(adapter.getHinweisAnzahl(), 0u);
    EXPECT_EQ(lauf.liste.lebendeEintraege, 0) << "the entry is destroyed after the hand-over";
}

// The identifier is made without a Usb, the line number is "0" and the block is no declaration, so
// those three setters are not called at all. The index fields are set even though the container
// has none, with an empty list.
TEST(ZokErgebnisAdapterTest, AHintInAPlainBlockHasNoPrivateNumberNoUsbAndNoLineZero) {
    Lauf lauf;
    ZOKDaten daten("");
    fuelleDaten(daten);
    ZokErgebnisAdapter adapter(&lauf.info, &daten, &lauf.formular.meta, &lauf.liste);
    adapter.addHinweis("/UBAR/Allg/H1", "H1", ZOKIdentifier("/UBAR/Allg/Nullzeile", {1, 1, 2}), "Hinweis");
    ASSERT_EQ(lauf.liste.erhalten.size(), 1u);
    EXPECT_EQ(lauf.liste.erhalten[0],
              (Erhalten{"hint",
                        {"Ticket=T1", "Feldkennung=/UBAR[1]/Allg[1]/Nullzeile[2]", "Index=2", "ErsterIndex=1",
                         "Indexfelder=", "Regel=/UBAR/Allg/H1", "FehlerId=H1", "Text=Hinweis"}}));
    EXPECT_EQ(adapter.getFehlerAnzahl(), 0u);
    EXPECT_EQ(adapter.getHinweisAnzahl(), 1u);
}

// The fields that vary with the identifier and the form, each case read off
// the recorded calls.
TEST(ZokErgebnisAdapterTest, FieldTextIndicesUsbLineAndIndexFields) {
    struct Fall {
        const char* name;
        bool a12dv;
        ZOKIdentifier id;
        Aufrufe erwartet;  // the calls between the ticket and the rule key
    };
    // With fewer indices than segments, the first index goes to the first segment, the last to the
    // last, and the gap is written as "*": {1, 3} gives /UBAR[1]/Bet[*]/Anteil[*]/Betrag[3]. Such
    // a finding names no partner instance, so even the fixed "Std" is left out. Partner 5 has no
    // values, so there "Std" alone remains. A negative first index is written as 0 in the path and
    // in ErsterIndex alike.
    const std::vector<Fall> faelle = {
        {"first index -5 is written 0",
         true,
         ZOKIdentifier("/UBAR/Allg/Name", {-5, 1}),
         {"Feldkennung=/UBAR[0]/Allg[*]/Name[1]", "Index=1", "ErsterIndex=0", "Zeilennummer=12", "Indexfelder="}},
        {"the smallest Usb is written -2",
         true,
         ZOKIdentifier("/UBAR/Allg/Name", {1, 1}, INT_MIN),
         {"Feldkennung=/UBAR[1]/Allg[*]/Name[1]", "Index=1", "ErsterIndex=1", "Usb=-2", "Zeilennummer=12",
          "Indexfelder="}},
        {"without A12DV the last segment",
         false,
         ZOKIdentifier("/UBAR/Allg/Name", {1, 1, 1}, 0),
         {"Feldkennung=Name", "Index=1", "ErsterIndex=1", "Usb=0", "Zeilennummer=12", "Indexfelder="}},
        {"an empty line number is not set",
         true,
         ZOKIdentifier("/UBAR/Allg/Ohnezeile", {1, 1, 1}),
         {"Feldkennung=/UBAR[1]/Allg[1]/Ohnezeile[1]", "Index=1", "ErsterIndex=1", "Indexfelder="}},
        {"a top-level field has no index fields",
         true,
         ZOKIdentifier("/Einzel", {2}),
         {"Feldkennung=/Einzel[2]", "Index=2", "ErsterIndex=2", "Indexfelder="}},
        {"a field of the partner level",
         true,
         ZOKIdentifier("/UBAR/Bet/Nr", {1, 2, 1}),
         {"Feldkennung=/UBAR[1]/Bet[2]/Nr[1]", "Index=1", "ErsterIndex=1", "Indexfelder=Nr:Nr2,Kennung:Std"}},
        {"the second level reads its own instance",
         true,
         ZOKIdentifier("/UBAR/Bet/Anteil/Betrag", {1, 3, 1, 4}),
         {"Feldkennung=/UBAR[1]/Bet[3]/Anteil[1]/Betrag[4]", "Index=4", "ErsterIndex=1", "Zeilennummer=17",
          "Indexfelder=Nr:Nr3,Kennung:Std,Art:B"}},
        {"no value and no SValue adds nothing; an empty instance falls back",
         true,
         ZOKIdentifier("/UBAR/Bet/Anteil/Betrag", {1, 5, 1, 1}),
         {"Feldkennung=/UBAR[1]/Bet[5]/Anteil[1]/Betrag[1]", "Index=1", "ErsterIndex=1", "Zeilennummer=17",
          "Indexfelder=Kennung:Std"}},
        {"index fields deeper than the finding's indices add nothing",
         true,
         ZOKIdentifier("/UBAR/Bet/Anteil/Betrag", {1, 3}),
         {"Feldkennung=/UBAR[1]/Bet[*]/Anteil[*]/Betrag[3]", "Index=3", "ErsterIndex=1", "Zeilennummer=17",
          "Indexfelder="}},
    };
    for (const Fall& f : faelle) {
        // A new adapter for each case, so no answer can come from an earlier finding.
        Lauf lauf(f.a12dv);
        ZOKDaten daten("");
        fuelleDaten(daten);
        ZokErgebnisAdapter adapter(&lauf.info, &daten, &lauf.formular.meta, &lauf.liste);
        adapter.addFehler("R", "I", f.id, "X");
        ASSERT_EQ(lauf.liste.erhalten.size(), 1u) << f.name;
        Aufrufe erwartet = {"Ticket=T1"};
        erwartet.insert(erwartet.end(), f.erwartet.begin(), f.erwartet.end());
        erwartet.insert(erwartet.end(), {"Regel=R", "FehlerId=I", "Text=X"});
        EXPECT_EQ(lauf.liste.erhalten[0].aufrufe, erwartet) << f.name;
    }
    // One adapter for all findings of a run, the paths again and again with
    // other instances: each finding reads its own index fields.
    for (const bool a12dv : {true, false}) {
        // A12DV belongs to the form, so the cases are split by it and each half runs through one
        // adapter. If that adapter keeps anything per path, it must not keep the values of an
        // instance: Betrag gives "Art:A" or "Art:B" by the indices of the finding alone.
        Lauf lauf(a12dv);
        ZOKDaten daten("");
        fuelleDaten(daten);
        ZokErgebnisAdapter adapter(&lauf.info, &daten, &lauf.formular.meta, &lauf.liste);
        std::vector<const Fall*> folge;
        for (const Fall& f : faelle)
            if (f.a12dv == a12dv) folge.push_back(&f);
        folge.insert(folge.end(), folge.rbegin(), folge.rend());
        for (const Fall* f : folge) adapter.addFehler("R", "I", f->id, "X");
        ASSERT_EQ(lauf.liste.erhalten.size(), folge.size());
        // The list keeps the order of arrival, so entry i belongs to finding i.
        for (std::size_t i = 0; i < folge.size(); ++i) {
            Aufrufe erwartet = {"Ticket=T1"};
            erwartet.insert(erwartet.end(), folge[i]->erwartet.begin(), folge[i]->erwartet.end());
            erwartet.insert(erwartet.end(), {"Regel=R", "FehlerId=I", "Text=X"});
            EXPECT_EQ(lauf.liste.erhalten[i].aufrufe, erwartet) << folge[i]->name << " as finding " << i;
        }
    }
}

TEST(ZokErgebnisAdapterTest, TheTestCaseDropsOnlyTheTestIdErrorAndInformationChangesNothing) {
    struct Fall {
        bool testfall;
        bool hinweis;
        const char* id;
        bool gespeichert;
    };
    // An error is dropped only if the run is a test case and the id matches in full: one letter
    // more or one less is stored, and so is the hint with the very same id.
    for (const Fall& f : {Fall{true, false, "testIDNummer", false}, Fall{true, true, "testIDNummer", true},
                          Fall{false, false, "testIDNummer", true}, Fall{true, false, "testIDNummerX", true},
                          Fall{true, false, "testIDNumme", true}}) {
        Lauf lauf(true, f.testfall);
        ZokErgebnisAdapter adapter(&lauf.info, &lauf.erkl, &lauf.formular.meta, &lauf.liste);
        const ZOKIdentifier id("/UBAR/Allg/Name", {1, 1});
        if (f.hinweis)
            adapter.addHinweis("formalePruefung", f.id, id, "t");
        else
            adapter.addFehler("formalePruefung", f.id, id, "t");
        // Sent in each case; it must neither reach the list nor raise a count, so the expectations
        // below need no term for it.
        adapter.addInfo("formalePruefung", f.id, id, "t");
        const std::string fall =
            std::string(f.id) + (f.testfall ? " test" : " real") + (f.hinweis ? " hint" : " error");
        EXPECT_EQ(lauf.liste.erhalten.size(), f.gespeichert ? 1u : 0u) << fall;
        // A dropped error is not counted either, unlike an error for which the host gives no
        // entry.
        EXPECT_EQ(adapter.getFehlerAnzahl(), !f.hinweis && f.gespeichert ? 1u : 0u) << fall;
        EXPECT_EQ(adapter.getHinweisAnzahl(), f.hinweis ? 1u : 0u) << fall;
    }
}

TEST(ZokErgebnisAdapterTest, AMissingHostEntryIsCountedAndLogged) {
    // Empties the recorded log, so that the comparison below sees the lines of this test alone.
    resetHost();
    Lauf lauf;
    // Has to be set before the first finding, as the list looks at it whenever an entry is
    // requested.
    lauf.liste.keineEintraege = true;
    ZokErgebnisAdapter adapter(&lauf.info, &lauf.erkl, &lauf.formular.meta, &lauf.liste);
    adapter.addFehler("/UBAR/R1", "R1", ZOKIdentifier("/UBAR/Allg/Name", {1, 1}), "t");
    adapter.addHinweis("/UBAR/H1", "H1", ZOKIdentifier("/UBAR/Allg/Name", {1, 1}), "t");
    EXPECT_TRUE(lauf.liste.erhalten.empty());
    // The counts tell what the engine found, not what the host stored: the list is empty, yet each
    // count is 1.
    EXPECT_EQ(adapter.getFehlerAnzahl(), 1u);
    EXPECT_EQ(adapter.getHinweisAnzahl(), 1u);
    // Each lost finding leaves one line of level 4 with its rule and the path without indices.
    EXPECT_EQ(logZeilen(4),
              (std::vector<std::string>{
                  "Der Host lieferte keinen Ergebniseintrag fuer Regel '/UBAR/R1' an Feld '/UBAR/Allg/Name'",
                  "Der Host lieferte keinen Ergebniseintrag fuer Regel '/UBAR/H1' an Feld '/UBAR/Allg/Name'"}));
}

TEST(ZokErgebnisAdapterTest, FaultsOfTheMetaModelReachTheCaller) {
    Lauf lauf;
    // An index field whose path has no '/' cannot address an instance.
    mirt_test::FixtureMetaModell meta({{"A12DV", true}}, {{"/UBAR", {}, {}}, {"/UBAR/Bet", {}, {}}},
                                      {{"/UBAR/Bet/Nr", {{"PfadName", std::string("Nr")}}, {}},
                                       {"/UBAR/Bet/Zeile", {{"VordruckZeilennummer", 7}}, {}}});
    // The model gets only the address of this vector, so it has to live as long as the adapter
    // reads the model.
    const std::vector<const kr::IMetaFeld*> index = {meta.feld("/UBAR/Bet/Nr")};
    meta.container("/UBAR/Bet")->setWert("IndexFields", &index);
    ZokErgebnisAdapter adapter(&lauf.info, &lauf.erkl, &meta, &lauf.liste);
    // The field itself is not in the model; the fault comes from its container, whose index field
    // calls its path "Nr".
    EXPECT_THROW(adapter.addFehler("R", "I", ZOKIdentifier("/UBAR/Bet/Feld", {1, 1, 1}), "t"), std::invalid_argument);
    // The line number is held as the int 7 where a text is read. The same container carries the
    // faulty index field, so this exception type also shows that the line number is read before
    // the index fields.
    EXPECT_THROW(adapter.addFehler("R", "I", ZOKIdentifier("/UBAR/Bet/Zeile", {1, 1, 1}), "t"), boost::bad_any_cast);
    // An entry that was already made when the exception came is destroyed on the way out.
    EXPECT_EQ(lauf.liste.lebendeEintraege, 0);
}

}  // namespace
