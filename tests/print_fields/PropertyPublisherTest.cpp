/*
 * Checks how a print attendant turns the properties of a data item into variables of the print
 * state. A test builds a field around an item, hands it to beginDataField, then compares the
 * variables in the innermost context with an expected map and the logger with the expected lines.
 * The attendant has to be configured and told beginIteration first, since only then does its
 * export mode follow the configuration. The fixture opens two nested contexts, so a variable
 * written one level too high would show up in the outer store.
 */
#include <gtest/gtest.h>

#include "PrintFieldsSupport.h"
#include "comp/mirtzok2/print/PropertyPublisherAttendant.h"

namespace {

using namespace printfields;
using Item = p2::DataItemSetMIRTData2;

// An item whose iterator also hands out a property of a type code the
// publisher does not know, between two known ones.
class ItemMitFremdemTyp : public Item {
public:
    // One property object is filled and copied three times, so what is not set again carries over:
    // the "Binaer" entry still holds the text "vorher", and only its type code tells it from a
    // normal text property.
    p2::PropertyIterator* createPropertyIterator() const override {
        struct Iterator : p2::PropertyIterator {
            std::vector<p2::DataItemProperty> eintraege;
            std::size_t pos = 0;
            bool hasNext() const override { return pos < eintraege.size(); }
            // Copies the entry out and moves on without a bounds check, so hasNext has to be asked
            // before each call.
            void next(p2::DataItemProperty& out) override { out = eintraege[pos++]; }
        };
        auto* it = new Iterator;
        p2::DataItemProperty p;
        p.name = "Wert";
        p.value.text = "vorher";
        it->eintraege.push_back(p);
        p.name = "Binaer";
        // The code that the publisher has to reject. The entry stands in the middle to show that
        // the loop goes on behind it.
        p.value.type = 7;
        it->eintraege.push_back(p);
        p.name = "Feldkennung";
        // Has to be set back because p still carries 7; without this line the Feldkennung would be
        // skipped as well.
        p.value.type = p2::kVariableText;
        p.value.text = "/UBAR/A/E1";
        it->eintraege.push_back(p);
        return it;
    }
};

// A data-item field whose data item is missing.
class OhneItem : public p2::DataItemDataField {
public:
    // The base class gets no item either, so both ways to the item end in null.
    OhneItem() : DataItemDataField(nullptr) {}
    p2::BaseIntrusivePtr<p2::AbstractDataItem> getDataItem() const override { return nullptr; }
};

// Shared setting of the publisher tests: a print state with a block context and a field context
// inside it, plus builders for attendants and a fully filled field.
class PropertyPublisherTest : public ::testing::Test {
protected:
    // The logger belongs to a process-wide environment, so lines of earlier tests have to go
    // first. The first context entered is kept as the block; the second becomes the current one,
    // which published() reads.
    void SetUp() override {
        resetLog();
        block = s.enter();
        s.enter();
    }

    // The publisher configured with exportModus (none when null), after beginIteration.
    p2::BaseIntrusivePtr<p2::PropertyPublisherAttendant> attendant(const char* modus) {
        // A null modus leaves exportModus unset, which is a different case from an empty string.
        // The mode has to be in the configuration before beginIteration runs.
        p2::BaseIntrusivePtr<p2::PropertyPublisherAttendant> a(new p2::PropertyPublisherAttendant);
        p2::SimplyTypedMap konfiguration;
        if (modus != nullptr) konfiguration.setStringVariable("exportModus", modus);
        a->setConfiguration(konfiguration);
        a->beginIteration();
        return a;
    }

    // An item with every property the engine sets, the indexes of three levels
    // and the three properties that mapping mode suppresses.
    p2::BaseIntrusivePtr<p2::DataItemDataField> vollesFeld() {
        // Sets 19 properties. Mapping mode publishes 16 of them and drops Feldformat,
        // ErsteSeiteFeld and ReferenzId; pass-through publishes all 19. The empty Sonderdruck and
        // the Untersachbereich of -1 show that such values are published too.
        p2::BaseIntrusivePtr<Item> item(new Item);
        item->setStringProperty(Item::getPropertyFeldkennung(), "/SE/Bet/E6300001");
        item->setStringProperty(Item::getPropertyKennzahl(), "50");
        item->setStringProperty(Item::getPropertyKennzahl_ignoriert(), "nein");
        item->setIntProperty(Item::getPropertyLfdnr_vordruck(), 2);
        item->setUnsignedProperty(Item::getPropertyMzi(), 3u);
        item->setStringProperty(Item::getPropertySachbereich(), "10");
        item->setStringProperty(Item::getPropertySonderdruck(), "");
        item->setIntProperty(Item::getPropertyUntersachbereich(), -1);
        item->setStringProperty(Item::getPropertyWert(), "Anna");
        item->setIntProperty(Item::getPropertyWertlaenge(), 4);
        item->setStringProperty(Item::getPropertyFormat(), "");
        item->setIntProperty(Item::getPropertyAnzahlnachkommastellen(), 2);
        item->setStringProperty(Item::getPropertyFeldformat(), "String");
        item->setStringProperty(Item::getPropertyErste_seite_feld(), "ja");
        item->setStringProperty(Item::getPropertyReferenzId(), "R1");
        item->setIntProperty("Index0", 3);
        item->setIntProperty("Index1", 1);
        item->setIntProperty("Index2", 7);
        // An index without a level digit. Mapping mode appends whatever follows "Index", here
        // nothing, so the variable is called "feld.index." with a dot at its end.
        item->setIntProperty("Index", 9);
        return new p2::DataItemDataField(item);
    }

    // The variables of the field's own store: name -> (type, text).
    std::map<std::string, std::pair<int, std::string>> published() {
        // Values are turned into text so that one map type can hold them all; the type code beside
        // it keeps a text "2" apart from the number 2. In the expected maps 1 stands for text, 2
        // for int and 3 for unsigned.
        std::map<std::string, std::pair<int, std::string>> out;
        for (const auto& [name, v] : s.current().getEntries()) out[name] = {v.type, v.toText()};
        return out;
    }

    State s;
    p2::BaseIntrusivePtr<p2::FormatStateVariables> block;
};

// Code 2 is mapping, 1 is pass-through. Case does not matter but blanks are not trimmed: "mapping"
// gives 2, " MAPPING" gives 1, as does any other word, an empty one or none.
TEST_F(PropertyPublisherTest, TheExportModeIsMappingOnlyForTheUpperCasedWord) {
    const std::pair<const char*, int> faelle[] = {
        {"MAPPING", 2},  {"mapping", 2},      {"Mapping", 2}, {" MAPPING", 1},
        {"MAPPING ", 1}, {"DURCHREICHEN", 1}, {"", 1},        {nullptr, 1},
    };
    // The failure message replaces a null modus by "(none)", because a null character pointer must
    // not be streamed.
    for (const auto& [modus, code] : faelle)
        EXPECT_EQ(attendant(modus)->getExportModus(), code) << (modus ? modus : "(none)");
    // Without beginIteration the publisher passes through.
    EXPECT_EQ(p2::PropertyPublisherAttendant().getExportModus(), 1);
}

TEST_F(PropertyPublisherTest, MappingModePublishesUnderTheTemplateNames) {
    auto a = attendant("MAPPING");
    auto f = vollesFeld();
    a->beginDataField(s.state.get(), nullptr, f.get());
    using P = std::pair<int, std::string>;
    // Each entry pairs the type code with the value as text. Mzi is the one unsigned value, hence
    // its code 3.
    const std::map<std::string, P> erwartet = {
        {"feld.kennung", P{1, "/SE/Bet/E6300001"}},
        {"feld.kennzahl", P{1, "50"}},
        {"feld.kennzahlIgnoriert", P{1, "nein"}},
        {"feld.lfdnrvordruck", P{2, "2"}},
        {"feld.mzi", P{3, "3"}},
        {"feld.sachbereich", P{1, "10"}},
        {"feld.sonderdruck", P{1, ""}},
        {"feld.untersachbereich", P{2, "-1"}},
        {"feld.wert", P{1, "Anna"}},
        {"feld.wert.laenge", P{2, "4"}},
        {"feld.format", P{1, ""}},
        {"feld.anzahlNachkommastellen", P{2, "2"}},
        {"feld.index.0", P{2, "3"}},
        {"feld.index.1", P{2, "1"}},
        {"feld.index.2", P{2, "7"}},
        {"feld.index.", P{2, "9"}},
    };
    // Comparing whole maps also catches a variable too many, such as a suppressed property that
    // slipped through.
    EXPECT_EQ(published(), erwartet);
    // Suppressed properties are skipped silently; nothing goes to the block.
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(block->getEntries().empty());
}

TEST_F(PropertyPublisherTest, PassThroughPublishesEveryPropertyUnderItsOwnName) {
    for (const char* modus : {"DURCHREICHEN", static_cast<const char*>(nullptr)}) {
        // Both rounds write into the same store. Without clearing it, the second round could pass
        // on the variables left by the first.
        s.current().clear();
        auto a = attendant(modus);
        auto f = vollesFeld();
        a->beginDataField(s.state.get(), nullptr, f.get());
        const auto p = published();
        // The 16 properties known to mapping mode plus the three it suppresses.
        EXPECT_EQ(p.size(), 19u);
        EXPECT_EQ(p.at("Wert"), std::make_pair(1, std::string("Anna")));
        EXPECT_EQ(p.at("Feldformat"), std::make_pair(1, std::string("String")));
        EXPECT_EQ(p.at("ErsteSeiteFeld"), std::make_pair(1, std::string("ja")));
        EXPECT_EQ(p.at("ReferenzId"), std::make_pair(1, std::string("R1")));
        EXPECT_EQ(p.at("Index2"), std::make_pair(2, std::string("7")));
        EXPECT_EQ(p.at("Mzi"), std::make_pair(3, std::string("3")));
    }
    EXPECT_TRUE(logLines().empty());
}

// "Zusatz" is neither mapped nor on the suppressed list, so it is reported at level 4 instead of
// being dropped silently. It is set between two mapped properties, and the one after it must still
// arrive.
TEST_F(PropertyPublisherTest, AnUnmappedPropertyIsLoggedAndTheOthersGoOn) {
    p2::BaseIntrusivePtr<Item> item(new Item);
    item->setStringProperty(Item::getPropertyFeldkennung(), "/UBAR/A/E1");
    item->setStringProperty("Zusatz", "x");
    item->setStringProperty(Item::getPropertyWert(), "1");
    p2::BaseIntrusivePtr<p2::DataItemDataField> f(new p2::DataItemDataField(item));
    attendant("MAPPING")->beginDataField(s.state.get(), nullptr, f.get());
    using P = std::pair<int, std::string>;
    EXPECT_EQ(published(), (std::map<std::string, P>{{"feld.kennung", P{1, "/UBAR/A/E1"}}, {"feld.wert", P{1, "1"}}}));
    EXPECT_EQ(logTexts(4), std::vector<std::string>{
                               "Fehlende Information, worunter die Property [Zusatz] veroeffentlicht werden soll - "
                               "wird ignoriert"});
    // Counts the lines of all levels, so the two mapped properties must not have logged anything.
    EXPECT_EQ(logLines().size(), 1u);
}

// Runs in pass-through mode, where no name mapping can reject "Binaer"; its type code is then the
// only reason for skipping it. The report comes at level 3, not at 4 as for an unmapped name.
TEST_F(PropertyPublisherTest, AnUnknownTypeCodeIsLoggedAndSkipped) {
    p2::BaseIntrusivePtr<p2::DataItemDataField> f(new p2::DataItemDataField(new ItemMitFremdemTyp));
    attendant("DURCHREICHEN")->beginDataField(s.state.get(), nullptr, f.get());
    using P = std::pair<int, std::string>;
    EXPECT_EQ(published(), (std::map<std::string, P>{{"Wert", P{1, "vorher"}}, {"Feldkennung", P{1, "/UBAR/A/E1"}}}));
    EXPECT_EQ(logTexts(3), std::vector<std::string>{"Unerwartete Typinformation, Property nicht exportiert: Binaer"});
}

// Three inputs lead to the same message: a field of the old interface, a data-item field whose
// item is null, and no field at all. Each call logs it once at level 4 and publishes nothing.
TEST_F(PropertyPublisherTest, AFieldWithoutDataItemPublishesNothing) {
    const std::string fehler =
        "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem neuen Data API "
        "benutzt werden!";
    auto a = attendant("MAPPING");
    p2::BaseIntrusivePtr<p2::DataField> alt(new FeldOhneDataItem);
    p2::BaseIntrusivePtr<p2::DataField> ohne(new OhneItem);
    a->beginDataField(s.state.get(), nullptr, alt.get());
    a->beginDataField(s.state.get(), nullptr, ohne.get());
    a->beginDataField(s.state.get(), nullptr, nullptr);
    EXPECT_TRUE(published().empty());
    EXPECT_EQ(logTexts(4), std::vector<std::string>(3, fehler));
    // Without a print state nothing happens at all.
    auto f = vollesFeld();
    // The field is complete here, so the missing state alone stops the call, and it does so
    // without a message: the count stays at the three lines from before.
    a->beginDataField(nullptr, nullptr, f.get());
    EXPECT_EQ(logLines().size(), 3u);
}

}  // namespace
