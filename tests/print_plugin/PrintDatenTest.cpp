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
#include "comp/mirtzok2/ZOKErklDaten.h"
#include "comp/mirtzok2/ZOKIdentifier.h"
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
    bool operator==(const Eintrag& o) const {
        return pfad == o.pfad && indizes == o.indizes && usb == o.usb && wert == o.wert;
    }
};

std::ostream& operator<<(std::ostream& out, const Eintrag& e) {
    out << e.pfad << " (";
    for (int i : e.indizes) out << i << ' ';
    return out << ") usb " << e.usb << " = " << e.wert;
}

void fuelle(ZOKDaten& block, const std::vector<Eintrag>& eintraege) {
    for (const Eintrag& e : eintraege) block.addWert(ZOKIdentifier(e.pfad, e.indizes, e.usb), e.wert);
}

std::vector<Eintrag> inhalt(const ZOKDaten& block) {
    std::vector<Eintrag> out;
    for (const auto& [id, wert] : block.getWerte())
        out.push_back({id.getFeldkennung(), id.getIndizes(), id.getUsb(), wert});
    return out;
}

class PrintDatenTest : public printplugin::HostTest {
protected:
    std::unique_ptr<PrintDaten> daten(kalvorrules_48_0::IKRValidator* v = nullptr) {
        return std::make_unique<PrintDaten>(&block, 0, 1, v != nullptr ? v : &formular, nullptr, "out.pdf", nullptr);
    }
    ZOKErklDaten block;
    FixtureValidator formular{&mirt_q35_2022::Meta_mirt_q35_2022::getInstance(), {}};
};

TEST_F(PrintDatenTest, PartnersAreNumberedByParticipantNumber) {
    fuelle(block, {{"/SE/Beteiligter", {1, 1}, -2, "3"},
                   {"/SE/Bet/E6300001", {1, 1, 1}, -2, "Peter Brandt"},
                   {"/SE/Beteiligter", {2, 1}, -2, "1"},
                   {"/SE/Bet/E6300001", {2, 1, 1}, -2, "Anna Jäger"},
                   {"/UBAR/Allg/E6000016", {1, 1, 1}, -2, "Holzmann"}});
    auto d = daten();
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/SE/Bet/E6300001", {1, 1, 1}, 1, "Anna Jäger"},
                                                   {"/SE/Bet/E6300001", {2, 1, 1}, 3, "Peter Brandt"},
                                                   {"/SE/Beteiligter", {1, 1}, -2, "1"},
                                                   {"/SE/Beteiligter", {2, 1}, -2, "3"},
                                                   {"/UBAR/Allg/E6000016", {1, 1, 1}, -2, "Holzmann"}}));
    // The numbered partner fields carry a Usb: the first-instance lookups miss them.
    EXPECT_FALSE(d->hatWert("/SE/Bet/E6300001"));
    EXPECT_TRUE(d->hatWert("/SE/Beteiligter"));
    EXPECT_TRUE(d->hatWert("/UBAR/Allg/E6000016"));
}

// Every instance is printed: repeated, missing and out-of-order numbers
// keep an instance of their own each, those of one number in their order.
TEST_F(PrintDatenTest, EveryInstanceKeepsItsOwnNumberWhateverItsParticipantNumber) {
    fuelle(block, {{"/SE/Beteiligter", {1, 1}, -2, "3"},
                   {"/SE/Bet/E6300001", {1, 1, 1}, -2, "erster"},
                   {"/SE/Beteiligter", {2, 1}, -2, "3"},
                   {"/SE/Bet/E6300001", {2, 1, 1}, -2, "zweiter"},
                   {"/SE/Bet/E6300002", {2, 1, 1}, -2, "nur im zweiten"},
                   {"/SE/Beteiligter", {3, 1}, -2, "1"},
                   {"/SE/Bet/E6300001", {3, 1, 1}, -2, "dritter"},
                   {"/SE/Bet/E6300001", {4, 1, 1}, -2, "ohne Nummer"},
                   {"/SE/Bet/E6300001", {5, 1, 1}, -2, "auch ohne"}});
    daten();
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

class FixtureNumbering : public printplugin::HostTest {
protected:
    // The fields below the group take the index value as Usb unless the
    // index field is an enumeration.
    void baue(const FeldZeile& indexFeld) {
        const bool usb = boost::any_cast<std::string>(indexFeld.eigenschaften.at("Feldtyp")) != "Enumeration";
        mirt_test::Eigenschaften f{{"Feldtyp", std::string("Text")}};
        if (usb) f["HierarchyLevel4UsbMapping"] = 0;
        meta = std::make_unique<FixtureMetaModell>(
            mirt_test::Eigenschaften{{"A12DV", true}},
            std::vector<ContainerZeile>{{"/K", {}, {}}, {"/K/G", {}, {}}, {"/A", {}, {}}},
            std::vector<FeldZeile>{indexFeld,
                                   {"/K/G/F", f, {}},
                                   {"/A/X", {{"Feldtyp", std::string("Text")}, {"HierarchyLevel4UsbMapping", 0}}, {}}});
        indexFelder = {meta->feld(indexFeld.pfad)};
        meta->container("/K")->setWert(
            "IndexFields", static_cast<const std::vector<const kalvorrules_48_0::IMetaFeld*>*>(&indexFelder));
        validator = std::make_unique<FixtureValidator>(meta.get(), mirt_test::Eigenschaften{});
    }
    void numeriere() { PrintDaten(&block, 0, 1, validator.get(), nullptr, "", nullptr); }

    static FeldZeile enumeration(std::vector<std::string> werte) {
        return {"/K/Nr", {{"Feldtyp", std::string("Enumeration")}, {"EnumerationWerte", std::move(werte)}}, {}};
    }
    static FeldZeile zahl(const char* vorgabe = nullptr) {
        mirt_test::Eigenschaften e{{"Feldtyp", std::string("Zahl")}};
        if (vorgabe != nullptr) e["SValue"] = std::string(vorgabe);
        return {"/K/Nr", e, {}};
    }

    ZOKDaten block{""};
    std::unique_ptr<FixtureMetaModell> meta;
    std::vector<const kalvorrules_48_0::IMetaFeld*> indexFelder;
    std::unique_ptr<FixtureValidator> validator;
};

TEST_F(FixtureNumbering, EnumerationOrderRanksTheInstances) {
    baue(enumeration({"B", "A"}));
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "A"},
                   {"/K/G/F", {1, 1, 1}, -2, "bei A"},
                   {"/K/Nr", {2, 1}, -2, "B"},
                   {"/K/G/F", {2, 1, 1}, -2, "bei B"}});
    numeriere();
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/K/G/F", {1, 1, 1}, -2, "bei B"},
                                                   {"/K/G/F", {2, 1, 1}, -2, "bei A"},
                                                   {"/K/Nr", {1, 1}, -2, "B"},
                                                   {"/K/Nr", {2, 1}, -2, "A"}}));
}

TEST_F(FixtureNumbering, ValuesWithoutRankTakeTheNextFreeRanks) {
    baue(enumeration({"B", "A"}));
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "D"},
                   {"/K/Nr", {2, 1}, -2, "A"},
                   {"/K/Nr", {3, 1}, -2, "C"},
                   {"/K/G/F", {1, 1, 1}, -2, "bei D"},
                   {"/K/G/F", {3, 1, 1}, -2, "bei C"}});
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
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "10"},
                   {"/K/Nr", {2, 1}, -2, "9"},
                   {"/K/G/F", {2, 1, 1}, -2, "erste 9"},
                   {"/K/Nr", {3, 1}, -2, "9"},
                   {"/K/G/F", {3, 1, 1}, -2, "zweite 9"}});
    numeriere();
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/K/G/F", {1, 1, 1}, 9, "erste 9"},
                                                   {"/K/G/F", {2, 1, 1}, 9, "zweite 9"},
                                                   {"/K/Nr", {1, 1}, -2, "9"},
                                                   {"/K/Nr", {2, 1}, -2, "9"},
                                                   {"/K/Nr", {3, 1}, -2, "10"}}));
}

TEST_F(FixtureNumbering, EntriesOutsideAnyGroupKeepIndexesAndTakeTheirUsbLevel) {
    baue(zahl());
    fuelle(block, {{"/A/X", {1, 4}, 9, "draussen"}, {"/K/Nr", {1, 1}, -2, "2"}});
    numeriere();
    EXPECT_EQ(inhalt(block), (std::vector<Eintrag>{{"/A/X", {1, 4}, 1, "draussen"}, {"/K/Nr", {1, 1}, -2, "2"}}));
}

TEST_F(FixtureNumbering, AModelWithoutIndexFieldsLeavesTheBlockAlone) {
    baue(zahl());
    meta->container("/K")->setWert("IndexFields", boost::any());
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "2"}, {"/K/G/F", {1, 1, 1}, 4, "x"}});
    const auto vorher = inhalt(block);
    numeriere();
    EXPECT_EQ(inhalt(block), vorher);
}

TEST_F(FixtureNumbering, MalformedDataEndsTheConstruction) {
    baue(zahl());
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "x"}, {"/K/Nr", {2, 1}, -2, "2"}});
    EXPECT_ANY_THROW(numeriere());
    // A participant number that is no number, for a field that takes it as Usb.
    block.setWerte({});
    fuelle(block, {{"/K/Nr", {1, 1}, -2, "x"}, {"/K/G/F", {1, 1, 1}, -2, "y"}});
    EXPECT_ANY_THROW(numeriere());
}

// A field whose Kennzahl depends on an index field of its instance; the
// Kennzahl answer shows the index value it was asked with.
TEST_F(PrintDatenTest, KennzahlOfAnInstanceAsksWithItsIndexValue) {
    struct SbKzFeld : mirt_test::FixtureMetaFeld {
        using FixtureMetaFeld::FixtureMetaFeld;
        const std::string& getKennzahl(const std::vector<std::int32_t>&, const std::string& wert) const override {
            antwort = "KZ:" + wert;
            return antwort;
        }
        mutable std::string antwort;
    };
    struct Modell : kalvorrules_48_0::IMetaDatenartVZApp {
        const std::set<std::string>& getEigenschaften() const override { return basis->getEigenschaften(); }
        const std::string& getName() const override { return basis->getName(); }
        const boost::any& getWert(const std::string& key) const override { return basis->getWert(key); }
        boost::any getWertParams(const std::string& key, const std::vector<boost::any>& p) const override {
            if (key == "MetaFeld" && boost::any_cast<std::string>(p.at(0)) == "/K/G/F")
                return static_cast<const kalvorrules_48_0::IMetaFeld*>(feld.get());
            return basis->getWertParams(key, p);
        }
        std::unique_ptr<FixtureMetaModell> basis;
        std::unique_ptr<SbKzFeld> feld;
    } modell;
    modell.basis = std::make_unique<FixtureMetaModell>(
        mirt_test::Eigenschaften{{"A12DV", true}}, std::vector<ContainerZeile>{{"/K", {}, {}}, {"/K/G", {}, {}}},
        std::vector<FeldZeile>{{"/K/G/I", {{"Feldtyp", std::string("Zahl")}}, {}}});
    const kalvorrules_48_0::IMetaFeld* indexFeld = modell.basis->feld("/K/G/I");
    modell.feld = std::make_unique<SbKzFeld>(
        FeldZeile{"/K/G/F", {{"Feldtyp", std::string("Text")}, {"IndexFieldRequired4SbKzQuery", indexFeld}}, {}});
    FixtureValidator v(&modell, {});
    fuelle(block, {{"/K/G/I", {2, 1, 1}, -2, "7"}});
    auto d = daten(&v);
    const ZOKIdentifier instanz("/K/G/F", {2, 1, 3});
    EXPECT_EQ(d->getKennzahl(&instanz), "KZ:7");
    // Fewer indexes than the index field's level above its own: no answer.
    const ZOKIdentifier kurz("/K/G/F", {2});
    EXPECT_EQ(d->getKennzahl(&kurz), "");
}

}  // namespace
