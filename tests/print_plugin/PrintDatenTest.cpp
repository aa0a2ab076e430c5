// The print data over the form's meta model and over small fixture models:
// the numbering of the partner appendices, the meta answers, the first
// instance and the value by field name.
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PrintPluginSupport.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/print/AbortPrintException.h"
#include "comp/mirtzok2/print/PrintDaten.h"
#include "tests/support/FixtureMetaModell.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

namespace {

using mirt::zok2::PrintDaten;
using mirt::zok2::ZOKDaten;
using mirt::zok2::ZOKErklDaten;
using mirt::zok2::ZOKIdentifier;
using mirt_test::ContainerZeile;
using mirt_test::FeldZeile;
using mirt_test::FixtureMetaModell;
using mirt_test::FixtureValidator;

// One entry of a block as the tests write and read it.
struct Eintrag {
    std::string pfad;
    std::vector<int> indizes;
    int usb;
    std::string wert;
    // EXPECT_EQ on two vectors of entries uses this. The Usb is compared as well, so an entry with
    // the right value but the wrong number fails.
    bool operator==(const Eintrag& o) const {
        return pfad == o.pfad && indizes == o.indizes && usb == o.usb && wert == o.wert;
    }
};

// GoogleTest finds this operator through the namespace of Eintrag and uses it in failure messages.
// An entry prints as "/SE/Beteiligter (1 1 ) usb -2 = 3".
std::ostream& operator<<(std::ostream& out, const Eintrag& e) {
    out << e.pfad << " (";
    for (int i : e.indizes) out << i << ' ';
    return out << ") usb " << e.usb << " = " << e.wert;
}

// Adds the entries in the order given. That order need not be the one in which the block later
// returns them.
void fuelle(ZOKDaten& block, const std::vector<Eintrag>& eintraege) {
    for (const Eintrag& e : eintraege) block.addWert(ZOKIdentifier(e.pfad, e.indizes, e.usb), e.wert);
}

// Copies the block's entries in its own iteration order. The expected lists below are therefore
// sorted by path and then by indexes, whatever the order of input was.
std::vector<Eintrag> inhalt(const ZOKDaten& block) {
    std::vector<Eintrag> out;
    for (const auto& [id, wert] : block.getWerte())
        out.push_back({id.getFeldkennung(), id.getIndizes(), id.getUsb(), wert});
    return out;
}

class PrintDatenTest : public printplugin::HostTest {
protected:
    // The constructor renumbers the block in place, so a test has to call fuelle() first. Null
    // selects the form's validator, which is why a test that wants no validator at all has to
    // construct PrintDaten itself.
    std::unique_ptr<PrintDaten> daten(kalvorrules_48_0::IKRValidator* v = nullptr) {
        return std::make_unique<PrintDaten>(&block, 0, 1, v != nullptr ? v : &formular, nullptr, "out.pdf", nullptr);
    }
    ZOKErklDaten block;
    // Wraps the real meta model of the form, so the paths and answers in the PrintDatenTest cases
    // come from that model unless a test passes its own validator.
    FixtureValidator formular{&mirt_q35_2022::Meta_mirt_q35_2022::getInstance(), {}};
};

TEST_F(PrintDatenTest, PartnersAreNumberedByParticipantNumber) {
    // The data order is the reverse of the participant order: instance 1 is participant 3 and
    // instance 2 is participant 1.
    fuelle(block, {{"/SE/Beteiligter", {1, 1}, -2, "3"},
                   {"/SE/Bet/E6300001", {1, 1, 1}, -2, "Peter Brandt"},
                   {"/SE/Beteiligter", {2, 1}, -2, "1"},
                   {"/SE/Bet/E6300001", {2, 1, 1}, -2, "Anna Jäger"},
                   {"/UBAR/Allg/E6000016", {1, 1, 1}, -2, "Holzmann"}});
    auto d = daten();
    // Participant 1 moves to first index 1 and its field takes Usb 1. Participant 3 moves to first
    // index 2 with Usb 3. The index is the rank and the Usb is the number itself. The number
    // entries move along but keep Usb -2, and the field outside the group is untouched.
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/SE/Bet/E6300001", {1, 1, 1}, 1, "Anna Jäger"},
                                                   {"/SE/Bet/E6300001", {2, 1, 1}, 3, "Peter Brandt"},
                                                   {"/SE/Beteiligter", {1, 1}, -2, "1"},
                                                   {"/SE/Beteiligter", {2, 1}, -2, "3"},
                                                   {"/UBAR/Allg/E6000016", {1, 1, 1}, -2, "Holzmann"}}));
    // The numbered partner fields carry a Usb: the first-instance lookups miss them.
    EXPECT_FALSE(d->hatWert("/SE/Bet/E6300001"));
    // These two kept Usb -2 and stand at indexes of 1, so the lookup finds them.
    EXPECT_TRUE(d->hatWert("/SE/Beteiligter"));
    EXPECT_TRUE(d->hatWert("/UBAR/Allg/E6000016"));
}

// Every instance is printed: repeated, missing and out-of-order numbers
// keep an instance of their own each, those of one number in their order.
TEST_F(PrintDatenTest, EveryInstanceKeepsItsOwnNumberWhateverItsParticipantNumber) {
    // Five instances with the numbers 3, 3, 1, none and none.
    fuelle(block, {{"/SE/Beteiligter", {1, 1}, -2, "3"},
                   {"/SE/Bet/E6300001", {1, 1, 1}, -2, "erster"},
                   {"/SE/Beteiligter", {2, 1}, -2, "3"},
                   {"/SE/Bet/E6300001", {2, 1, 1}, -2, "zweiter"},
                   {"/SE/Bet/E6300002", {2, 1, 1}, -2, "nur im zweiten"},
                   {"/SE/Beteiligter", {3, 1}, -2, "1"},
                   {"/SE/Bet/E6300001", {3, 1, 1}, -2, "dritter"},
                   {"/SE/Bet/E6300001", {4, 1, 1}, -2, "ohne Nummer"},
                   {"/SE/Bet/E6300001", {5, 1, 1}, -2, "auch ohne"}});
    // The returned object is dropped at once. What counts is the renumbering its constructor
    // leaves in the block.
    daten();
    // Number 1 comes first, then the two instances of number 3 in their old order at indexes 2 and
    // 3. Instances 4 and 5 have no number, stay behind the numbered ones and take their position
    // as Usb. No number entry is added for them. The E6300002 entry of the old instance 2 moves to
    // index 3 together with "zweiter".
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/SE/Bet/E6300001", {1, 1, 1}, 1, "dritter"},
                                                   {"/SE/Bet/E6300001", {2, 1, 1}, 3, "erster"},
                                                   {"/SE/Bet/E6300001", {3, 1, 1}, 3, "zweiter"},
                                                   {"/SE/Bet/E6300001", {4, 1, 1}, 4, "ohne Nummer"},
                                                   {"/SE/Bet/E6300001", {5, 1, 1}, 5, "auch ohne"},
                                                   {"/SE/Bet/E6300002", {3, 1, 1}, 3, "nur im zweiten"},
                                                   {"/SE/Beteiligter", {1, 1}, -2, "1"},
                                                   {"/SE/Beteiligter", {2, 1}, -2, "3"},
                                                   {"/SE/Beteiligter", {3, 1}, -2, "3"}}));
}

TEST_F(PrintDatenTest, WithoutValidatorNothingChangesAndMetaAnswersAreEmpty) {
    // Usb 7 differs from the participant number 3, so an unchanged 7 shows that no Usb was
    // assigned.
    fuelle(block, {{"/SE/Beteiligter", {1, 1}, -2, "3"}, {"/SE/Bet/E6300001", {1, 1, 1}, 7, "x"}});
    const auto vorher = inhalt(block);
    // Constructed directly, because daten() would replace the null validator with the form's.
    PrintDaten d(&block, 2, 3, nullptr, nullptr, "a.pdf", nullptr);
    EXPECT_EQ(inhalt(block), vorher);
    const ZOKIdentifier id("/UBAR/Allg/E6000017", {1, 1, 1});
    EXPECT_EQ(d.getFeldtyp(&id), "");
    EXPECT_EQ(d.getKennzahl(&id), "");
    // The answer without a meta field is 0, whereas a known text field answers -1.
    EXPECT_EQ(d.getNachkommastellen(&id), 0);
    EXPECT_FALSE(d.isErsteSeiteFeld(&id));
    // Without a model to translate it, the value passed in comes back as it is.
    EXPECT_EQ(d.getOberflaechenwert("/UBAR/Allg/E6000602", "310"), "310");
    std::string pfad = "alt";
    // On failure the output argument keeps its old content, so a caller has to check the result
    // before using the path.
    EXPECT_FALSE(d.getPfadName("E6000017", pfad));
    EXPECT_EQ(pfad, "alt");
    // The empty answers are silent here. With a validator, an unknown field logs a warning for the
    // same questions.
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(d.getNutzdatenblockIndex(), 2u);
    EXPECT_EQ(d.getAnzahlNutzdatenbloecke(), 3u);
    EXPECT_EQ(d.getAusgabedateiname(), "a.pdf");
    EXPECT_FALSE(d.isOptionGesetzt());
}

TEST_F(PrintDatenTest, KennzahlAndSachbereichCanBeSuppressed) {
    fuelle(block, {{"/UBAR/Allg/E6000017", {1, 1, 1}, -2, "Schreinerei"}});
    auto d = daten();
    const ZOKIdentifier id("/UBAR/Allg/E6000017", {1, 1, 1});
    EXPECT_EQ(d->getKennzahl(&id), "100");
    EXPECT_EQ(d->getSachbereich(&id), "15");
    // The switch acts on the answers and leaves the data alone: turning it off again brings back
    // the same 100 and 15.
    d->setKennzahlenUnterdrueckt(true);
    EXPECT_EQ(d->getKennzahl(&id), "");
    EXPECT_EQ(d->getSachbereich(&id), "");
    d->setKennzahlenUnterdrueckt(false);
    EXPECT_EQ(d->getKennzahl(&id), "100");
    EXPECT_EQ(d->getSachbereich(&id), "15");
    EXPECT_TRUE(log().empty());
}

TEST_F(PrintDatenTest, MetaAnswersAndTheirLogLines) {
    auto d = daten();
    // Three kinds of path: a field of the form, a path the form does not know, and a pseudo path
    // beginning with "/_".
    const ZOKIdentifier text("/UBAR/Allg/E6000016", {1, 1, 1});
    const ZOKIdentifier fremd("/UBAR/Allg/E9999999", {1, 1, 1});
    const ZOKIdentifier pseudo("/_Beteiligter_/3", {1, 1});
    EXPECT_EQ(d->getFeldtyp(&text), "String");
    EXPECT_EQ(d->getNachkommastellen(&text), -1);
    EXPECT_EQ(d->getFormat(&text), "");
    EXPECT_TRUE(log().empty());
    // An unknown field gives the same empty answer as no field, but with a warning.
    EXPECT_EQ(d->getFeldtyp(&fremd), "");
    EXPECT_EQ(d->getNachkommastellen(&fremd), 0);
    // Each of the two questions logs its own line: the failed lookup is reported again for the
    // same field.
    EXPECT_EQ(log(), (std::vector<std::string>{"3 Meta-Informationen zum Feld /UBAR/Allg/E9999999 nicht gefunden",
                                               "3 Meta-Informationen zum Feld /UBAR/Allg/E9999999 nicht gefunden"}));
    // Emptied so that the next check of the log covers the pseudo path alone.
    env().logger().clear();
    // The pseudo path is answered empty as well, but without a warning.
    EXPECT_EQ(d->getFeldtyp(&pseudo), "");
    EXPECT_TRUE(log().empty());
    // A path of a single character ends in an exception instead of an empty answer, so callers
    // have to pass longer paths.
    const ZOKIdentifier kurz("x", {1});
    EXPECT_THROW(d->getFeldtyp(&kurz), std::out_of_range);
    EXPECT_TRUE(d->isA12DV());
}

TEST_F(PrintDatenTest, DisplayValueOfAnEnumeration) {
    auto d = daten();
    // The stored value 310 is translated to the text the enumeration shows for it.
    EXPECT_EQ(d->getOberflaechenwert("/UBAR/Allg/E6000602", "310"), "Aktiengesellschaft");
    EXPECT_TRUE(log().empty());
    // A field without display texts gives back the value itself. The log line has level 2, below a
    // warning.
    EXPECT_EQ(d->getOberflaechenwert("/UBAR/Allg/E6000016", "Holzmann"), "Holzmann");
    EXPECT_EQ(log(), std::vector<std::string>{
                         "2 Oberflaechenwert konnte nicht bestimmt werden, Feldname: /UBAR/Allg/E6000016"});
}

TEST_F(PrintDatenTest, FirstInstanceLookups) {
    // E6000016 is entered at {1, 1, 2}, so it exists in the block but not as a first instance. The
    // lookups below have to miss it even though its path is present.
    fuelle(block, {{"/UBAR/Allg/E6000011", {1, 1, 1}, -2, "a"},
                   {"/UBAR/Allg/E6000016", {1, 1, 2}, -2, "zweite Instanz"},
                   {"/UBAR/Allg/E6000017", {1, 1, 1}, -2, "b"},
                   {"/UBAR/Allg/E6000023", {1, 1, 1}, -2, "c"}});
    auto d = daten();
    EXPECT_TRUE(d->hatWert("/UBAR/Allg/E6000017"));
    EXPECT_FALSE(d->hatWert("/UBAR/Allg/E6000016"));

    std::shared_ptr<mirt::plugin2::iface::IPrintDatenIterator> it;
    ASSERT_TRUE(d->createIteratorAb("/UBAR/Allg/E6000017", it));
    std::vector<std::string> werte;
    // The iterator starts at the entry it was asked for and runs on through the following paths.
    // "a" belongs to a smaller path and is left out.
    for (; it->hasNext(); it->next()) werte.push_back(it->getWert());
    EXPECT_EQ(werte, (std::vector<std::string>{"b", "c"}));

    // A failed call leaves the caller's iterator as it was, here the one already run to its end.
    auto vorher = it;
    EXPECT_FALSE(d->createIteratorAb("/UBAR/Allg/E6000016", it));
    EXPECT_EQ(it, vorher);
}

TEST_F(PrintDatenTest, ValueByFieldName) {
    fuelle(block, {{"/UBAR/Allg/E6000017", {1, 1, 1}, -2, "Schreinerei"}});
    auto d = daten();
    // The bare field name and the full path lead to the same value.
    EXPECT_EQ(d->getWertZuFeldname("E6000017"), "Schreinerei");
    EXPECT_EQ(d->getWertZuFeldname("/UBAR/Allg/E6000017"), "Schreinerei");
    // A field the form knows but the block has no value for gives an empty string. An unknown
    // name, tried next, throws instead.
    EXPECT_EQ(d->getWertZuFeldname("E6000016"), "");
    try {
        d->getWertZuFeldname("E9999999");
        // Reached if nothing was thrown. Without this line the test would pass silently in that
        // case.
        FAIL() << "no exception";
    } catch (const mirt::print2::AbortPrintException& e) {
        EXPECT_EQ(e.getMessage(), "Feld \"E9999999\" ist nicht in Daten vorhanden oder ist nicht eindeutig.");
    }
    std::string pfad = "alt";
    // For the same unknown name getPfadName returns false where getWertZuFeldname throws.
    EXPECT_FALSE(d->getPfadName("E9999999", pfad));
    EXPECT_EQ(pfad, "alt");
    EXPECT_TRUE(d->getPfadName("E6000017", pfad));
    EXPECT_EQ(pfad, "/UBAR/Allg/E6000017");
}

TEST_F(PrintDatenTest, ValuesByIdentifierOnlyForTheFrameIdentifier) {
    fuelle(block, {{"/UBAR/Allg/E6000017", {1, 1, 1}, -2, "Schreinerei"}});
    // Stored under the same identifier as the value, but in the block's separate Wobi data, so the
    // two lookups below can be told apart.
    block.getWobiDaten().setReferenzId(ZOKIdentifier("/UBAR/Allg/E6000017", {1, 1, 1}), "R1");
    auto d = daten();
    const ZOKIdentifier id("/UBAR/Allg/E6000017", {1, 1, 1});
    EXPECT_EQ(d->getWert(&id), "Schreinerei");
    EXPECT_EQ(d->getWobiWert(&id), "R1");
    EXPECT_TRUE(d->hatWobiDaten());

    // An identifier of another kind is no identifier of the data.
    struct Fremd : mirt::plugin2::iface::IPrintIdentifier {
        const std::string& getFeldkennung() const override { return pfad; }
        const std::vector<int>& getIndizes() const override { return indizes; }
        int getUsb() const override { return -2; }
        const std::string& getQualifier() const override { return pfad; }
        // Path, indexes and Usb equal those of the stored entry, so the type of the object is the
        // one difference left to explain the empty answers.
        std::string pfad = "/UBAR/Allg/E6000017";
        std::vector<int> indizes{1, 1, 1};
    } fremd;
    // The lookups of data by identifier answer empty for the other type.
    EXPECT_EQ(d->getWert(&fremd), "");
    EXPECT_EQ(d->getWobiWert(&fremd), "");
    EXPECT_EQ(d->toKennungstext(&fremd), "");
    // The Kennzahl comes from the meta model by way of the field path, so it is answered for an
    // identifier of another type too.
    EXPECT_EQ(d->getKennzahl(&fremd), "100");
}

// A print engine that hands over no identifier gets the answers for a field
// without meta field, and no log line.
TEST_F(PrintDatenTest, WithoutIdentifierTheAnswersAreThoseOfNoField) {
    fuelle(block, {{"/UBAR/Allg/E6000017", {1, 1, 1}, -2, "Schreinerei"}});
    auto d = daten();
    using Text = std::string (PrintDaten::*)(const PrintDaten::Id*) const;
    // These operations share one signature, so a table of member pointers can run the same check
    // over them. The name is carried along to identify the failing one.
    const std::pair<const char*, Text> texte[] = {
        {"getWert", &PrintDaten::getWert},
        {"toKennungstext", &PrintDaten::toKennungstext},
        {"getKennzahl", &PrintDaten::getKennzahl},
        {"getFeldtyp", &PrintDaten::getFeldtyp},
        {"getSachbereich", &PrintDaten::getSachbereich},
        {"getSonderdruck", &PrintDaten::getSonderdruck},
        {"getFormat", &PrintDaten::getFormat},
        {"getWobiWert", &PrintDaten::getWobiWert},
    };
    // std::unique_ptr has no ->* operator, so the object is dereferenced first and the member
    // pointer applied with .*.
    for (const auto& [name, operation] : texte) EXPECT_EQ(((*d).*operation)(nullptr), "") << name;
    EXPECT_EQ(d->getNachkommastellen(nullptr), 0);
    EXPECT_FALSE(d->isErsteSeiteFeld(nullptr));
    EXPECT_TRUE(log().empty());
}

// A small form: a repeated group "/K" whose index field "/K/Nr" is given by
// the row, fields below it with their Usb level, and a field outside.
class FixtureNumbering : public printplugin::HostTest {
protected:
    // The fields below the group take the index value as Usb unless the
    // index field is an enumeration.
    void baue(const FeldZeile& indexFeld) {
        // The cast throws unless the property holds exactly a std::string. That is why the rows
        // write std::string("Text") and not a bare literal.
        const bool usb = boost::any_cast<std::string>(indexFeld.eigenschaften.at("Feldtyp")) != "Enumeration";
        mirt_test::Eigenschaften f{{"Feldtyp", std::string("Text")}};
        // Level 0 refers to the first index of an entry. A field outside the group shows this:
        // /A/X at {1, 4} takes Usb 1.
        if (usb) f["HierarchyLevel4UsbMapping"] = 0;
        meta = std::make_unique<FixtureMetaModell>(
            mirt_test::Eigenschaften{{"A12DV", true}},
            std::vector<ContainerZeile>{{"/K", {}, {}}, {"/K/G", {}, {}}, {"/A", {}, {}}},
            std::vector<FeldZeile>{indexFeld,
                                   {"/K/G/F", f, {}},
                                   {"/A/X", {{"Feldtyp", std::string("Text")}, {"HierarchyLevel4UsbMapping", 0}}, {}}});
        // The model is given the address of this vector, not a copy, so it is a member and lives
        // as long as the fixture.
        indexFelder = {meta->feld(indexFeld.pfad)};
        // boost::any gives a value back for exactly the type it was stored with. The cast makes
        // that type a pointer to a const vector; without it the any would hold a pointer to a
        // non-const one.
        meta->container("/K")->setWert(
            "IndexFields", static_cast<const std::vector<const kalvorrules_48_0::IMetaFeld*>*>(&indexFelder));
        validator = std::make_unique<FixtureValidator>(meta.get(), mirt_test::Eigenschaften{});
    }
    // Creates the print data and drops it again. The renumbering stays in the block, which the
    // tests then read.
    void numeriere() { PrintDaten(&block, 0, 1, validator.get(), nullptr, "", nullptr); }

    // The order of the values is their rank, so the first one listed comes first in print.
    static FeldZeile enumeration(std::vector<std::string> werte) {
        return {"/K/Nr", {{"Feldtyp", std::string("Enumeration")}, {"EnumerationWerte", std::move(werte)}}, {}};
    }
    // A null default leaves the SValue property out entirely, which is different from storing an
    // empty one.
    static FeldZeile zahl(const char* vorgabe = nullptr) {
        mirt_test::Eigenschaften e{{"Feldtyp", std::string("Zahl")}};
        if (vorgabe != nullptr) e["SValue"] = std::string(vorgabe);
        return {"/K/Nr", e, {}};
    }

    ZOKDaten block{""};
    std::unique_ptr<FixtureMetaModell> meta;
    std::vector<const kalvorrules_48_0::IMetaFeld*> indexFelder;
    // Built on a raw pointer to meta. Being declared after it, the validator is destroyed first.
    std::unique_ptr<FixtureValidator> validator;
};

TEST_F(FixtureNumbering, EnumerationOrderRanksTheInstances) {
    // B stands before A on purpose: a plain alphabetical sort would give the opposite result and
    // fail.
    baue(enumeration({"B", "A"}));
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "A"},
                   {"/K/G/F", {1, 1, 1}, -2, "bei A"},
                   {"/K/Nr", {2, 1}, -2, "B"},
                   {"/K/G/F", {2, 1, 1}, -2, "bei B"}});
    numeriere();
    // B moves from instance 2 to 1 and A from 1 to 2, each with its field entry. The Usb stays -2
    // because baue() gives the field no Usb level under an enumeration.
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/K/G/F", {1, 1, 1}, -2, "bei B"},
                                                   {"/K/G/F", {2, 1, 1}, -2, "bei A"},
                                                   {"/K/Nr", {1, 1}, -2, "B"},
                                                   {"/K/Nr", {2, 1}, -2, "A"}}));
}

TEST_F(FixtureNumbering, ValuesWithoutRankTakeTheNextFreeRanks) {
    baue(enumeration({"B", "A"}));
    // D and C are not in the enumeration. A is, and it has no field entry of its own.
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "D"},
                   {"/K/Nr", {2, 1}, -2, "A"},
                   {"/K/Nr", {3, 1}, -2, "C"},
                   {"/K/G/F", {1, 1, 1}, -2, "bei D"},
                   {"/K/G/F", {3, 1, 1}, -2, "bei C"}});
    // The result is A at 1, D at 2 and C at 3. The field of D thus moves from {1, 1, 1} to {2, 1,
    // 1}, while that of C stays at 3. D precedes C although it sorts after it as text.
    numeriere();
    // A, the one listed value, first; then met first by the field entries: D, then C.
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/K/G/F", {2, 1, 1}, -2, "bei D"},
                                                   {"/K/G/F", {3, 1, 1}, -2, "bei C"},
                                                   {"/K/Nr", {1, 1}, -2, "A"},
                                                   {"/K/Nr", {2, 1}, -2, "D"},
                                                   {"/K/Nr", {3, 1}, -2, "C"}}));
}

TEST_F(FixtureNumbering, DefaultsAreAddedBeforeTheValuesAreRanked) {
    baue(zahl("5"));
    // Instance 2 has a field but no number. The default 5 is entered for it and then takes part in
    // the ranking, so the block ends up with one entry more than it was given.
    fuelle(block,
           {{"/K/Nr", {1, 1}, -2, "7"}, {"/K/G/F", {1, 1, 1}, -2, "bei 7"}, {"/K/G/F", {2, 1, 1}, -2, "ohne Nummer"}});
    numeriere();
    // 5 (the default of the second instance) ranks before 7; the Usb is the number.
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/K/G/F", {1, 1, 1}, 5, "ohne Nummer"},
                                                   {"/K/G/F", {2, 1, 1}, 7, "bei 7"},
                                                   {"/K/Nr", {1, 1}, -2, "5"},
                                                   {"/K/Nr", {2, 1}, -2, "7"}}));
}

TEST_F(FixtureNumbering, NumbersSortAsNumbersAndEqualNumbersKeepTheirOrder) {
    baue(zahl());
    // Compared as text, "10" would come before "9".
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "10"},
                   {"/K/Nr", {2, 1}, -2, "9"},
                   {"/K/G/F", {2, 1, 1}, -2, "erste 9"},
                   {"/K/Nr", {3, 1}, -2, "9"},
                   {"/K/G/F", {3, 1, 1}, -2, "zweite 9"}});
    numeriere();
    // The two instances of 9 move to 1 and 2 in their old order and 10 moves from 1 to 3. Both 9
    // fields carry Usb 9, so the index is what keeps them apart.
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/K/G/F", {1, 1, 1}, 9, "erste 9"},
                                                   {"/K/G/F", {2, 1, 1}, 9, "zweite 9"},
                                                   {"/K/Nr", {1, 1}, -2, "9"},
                                                   {"/K/Nr", {2, 1}, -2, "9"},
                                                   {"/K/Nr", {3, 1}, -2, "10"}}));
}

TEST_F(FixtureNumbering, EntriesOutsideAnyGroupKeepIndexesAndTakeTheirUsbLevel) {
    baue(zahl());
    // Usb 9 is replaced by the entry's first index, 1. The second index, 4, plays no part and is
    // kept.
    fuelle(block, {{"/A/X", {1, 4}, 9, "draussen"}, {"/K/Nr", {1, 1}, -2, "2"}});
    numeriere();
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/A/X", {1, 4}, 1, "draussen"}, {"/K/Nr", {1, 1}, -2, "2"}}));
}

TEST_F(FixtureNumbering, AModelWithoutIndexFieldsLeavesTheBlockAlone) {
    baue(zahl());
    // Overwrites the list set by baue() with an empty any, so no group is left to number.
    meta->container("/K")->setWert("IndexFields", boost::any());
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "2"}, {"/K/G/F", {1, 1, 1}, 4, "x"}});
    // Usb 4 equals neither the number 2 nor the first index 1, so a change to it would show up in
    // the comparison.
    const auto vorher = inhalt(block);
    numeriere();
    EXPECT_EQ(inhalt(block), vorher);
}

TEST_F(FixtureNumbering, MalformedDataEndsTheConstruction) {
    baue(zahl());
    // With two instances the values have to be ranked against each other as numbers, and "x"
    // cannot be read as one.
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "x"}, {"/K/Nr", {2, 1}, -2, "2"}});
    EXPECT_ANY_THROW(numeriere());
    // A participant number that is no number, for a field that takes it as Usb.
    block.setWerte({});
    // A single instance this time, with a field below the group. Here "x" fails when it is to
    // become the Usb of that field.
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "x"}, {"/K/G/F", {1, 1, 1}, -2, "y"}});
    EXPECT_ANY_THROW(numeriere());
}

// A field whose Kennzahl depends on an index field of its instance; the
// Kennzahl answer shows the index value it was asked with.
TEST_F(PrintDatenTest, KennzahlOfAnInstanceAsksWithItsIndexValue) {
    struct SbKzFeld : mirt_test::FixtureMetaFeld {
        using FixtureMetaFeld::FixtureMetaFeld;
        const std::string& getKennzahl(const std::vector<std::int32_t>&, const std::string& wert) const override {
            // The method returns a reference, so the text is kept in a member and not in a local.
            // The next call overwrites it.
            antwort = "KZ:" + wert;
            return antwort;
        }
        // Mutable because the overridden method is const.
        mutable std::string antwort;
    };
    // Passes everything on to an ordinary fixture model except the lookup of one field, for which
    // it hands out the special field above.
    struct Modell : kalvorrules_48_0::IMetaDatenartVZApp {
        const std::set<std::string>& getEigenschaften() const override { return basis->getEigenschaften(); }
        const std::string& getName() const override { return basis->getName(); }
        const boost::any& getWert(const std::string& key) const override { return basis->getWert(key); }
        boost::any getWertParams(const std::string& key, const std::vector<boost::any>& p) const override {
            // The key is tested first, so the parameter is not touched for other questions, which
            // may carry none or one of another type. The result is cast to the interface pointer
            // because the any has to hold exactly the type its reader asks for.
            if (key == "MetaFeld" && boost::any_cast<std::string>(p.at(0)) == "/K/G/F")
                return static_cast<const kalvorrules_48_0::IMetaFeld*>(feld.get());
            return basis->getWertParams(key, p);
        }
        std::unique_ptr<FixtureMetaModell> basis;
        std::unique_ptr<SbKzFeld> feld;
    } modell;
    // This model knows the index field. /K/G/F is added by the override above.
    modell.basis = std::make_unique<FixtureMetaModell>(
        mirt_test::Eigenschaften{{"A12DV", true}}, std::vector<ContainerZeile>{{"/K", {}, {}}, {"/K/G", {}, {}}},
        std::vector<FeldZeile>{{"/K/G/I", {{"Feldtyp", std::string("Zahl")}}, {}}});
    // Fetched before the special field is made, since it goes into that field's properties. The
    // declared type matters, as the any stores it exactly.
    const kalvorrules_48_0::IMetaFeld* indexFeld = modell.basis->feld("/K/G/I");
    modell.feld = std::make_unique<SbKzFeld>(
        FeldZeile{"/K/G/F", {{"Feldtyp", std::string("Text")}, {"IndexFieldRequired4SbKzQuery", indexFeld}}, {}});
    FixtureValidator v(&modell, {});
    // The index value stands at {2, 1, 1}, in the same group instance as the field asked for
    // below.
    fuelle(block, {{"/K/G/I", {2, 1, 1}, -2, "7"}});
    auto d = daten(&v);
    // The field's own last index is 3, but the index value is looked up under the shared leading
    // indexes {2, 1} followed by 1. That finds "7" and gives "KZ:7".
    const ZOKIdentifier instanz("/K/G/F", {2, 1, 3});
    EXPECT_EQ(d->getKennzahl(&instanz), "KZ:7");
    // Fewer indexes than the index field's level above its own: no answer.
    const ZOKIdentifier kurz("/K/G/F", {2});
    EXPECT_EQ(d->getKennzahl(&kurz), "");
}

}  // namespace
