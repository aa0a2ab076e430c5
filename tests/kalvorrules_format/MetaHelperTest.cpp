/*
 * Exercises the static helpers that read settings from a meta entity and that resolve names,
 * indices, categories and formats through the form's meta data. Entity supplies properties held as
 * boost::any. The Formular fixture fills a MetaDatenFake with three fields and two containers, and
 * two of the fields point to format objects held by the same fixture. Several helpers are asked
 * both by unique name and by path.
 */
#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaHelper.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "tests/kalvorrules_format/MetaDatenFake.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace kalvorrules_48_0 {
namespace {

class Entity : public IMetaEntity {
public:
    const std::set<std::string>& getEigenschaften() const override { return keys_; }
    const std::string& getName() const override { return name_; }
    // A missing key gives a reference to an empty boost::any, not an exception; the tests use this
    // for properties that are not set.
    const boost::any& getWert(const std::string& key) const override {
        const auto it = werte.find(key);
        return it != werte.end() ? it->second : leer_;
    }
    std::map<std::string, boost::any> werte;

private:
    // Not filled from werte, so getEigenschaften() stays empty even when values are set.
    std::set<std::string> keys_;
    std::string name_ = "root";
    boost::any leer_;
};

TEST(MetaHelper, RootAndEntityProperties) {
    Entity root;
    // The explicit std::string matters: boost::any keeps the exact type put in, and a cast to
    // std::string would fail on a bare literal.
    root.werte["AnhaengeNamespace"] = std::string("urn:anhang");
    root.werte["AnhaengeVersion"] = std::string("1");
    root.werte["DVLNamespace"] = std::string("urn:mirt:kalvor:q35:2022");
    root.werte["kXMLRootElementName"] = std::string("Q35");
    root.werte["kXMLSchemaSpecificationVersion"] = std::string("2.0");
    root.werte["kXMLRootGroupLevelAsRoot"] = true;
    EXPECT_EQ(MetaHelper::getAnhaengeNamespace(root), "urn:anhang");
    EXPECT_EQ(MetaHelper::getAnhaengeVersion(root), "1");
    EXPECT_EQ(MetaHelper::getDVLNamespace(root), "urn:mirt:kalvor:q35:2022");
    EXPECT_EQ(MetaHelper::getRootElementName(root), "Q35");
    EXPECT_EQ(MetaHelper::getSchemaSpecificationVersion(root), "2.0");
    EXPECT_TRUE(MetaHelper::isRootGroupLevelAsRoot(root));
    EXPECT_FALSE(MetaHelper::isTransientField(root));  // not set

    Entity feld;
    feld.werte["TransientField"] = true;
    // Present but false, unlike TransientField on root, which is missing; both cases must read as
    // false.
    feld.werte["kXMLRootGroupLevelAsRoot"] = false;
    EXPECT_TRUE(MetaHelper::isTransientField(feld));
    EXPECT_FALSE(MetaHelper::isRootGroupLevelAsRoot(feld));
    EXPECT_EQ(MetaHelper::getDVLNamespace(feld), "");
}

// Lists that end with nullptr. The position in kWerte selects the entry in kKategorieWerte for the
// one category: 320 is at position 1, which leads to PERS. Static storage keeps the pointers in
// the format record valid.
const char* const kWerte[] = {"310", "320", nullptr};
const char* const kKategorien[] = {"Rechtsformgruppe", nullptr};
const char* const kKategorieWerte[] = {"KOE", "PERS", nullptr};
constexpr ZahlFormatRecord kBetrag{false, true, false, 12, 2, 2, -1, 4, -1, 15, true, "", ""};

class Formular : public ::testing::Test {
protected:
    // The formats are members and are built before the body runs, so meta stores the addresses of
    // finished objects. Each test gets its own fixture, so what one test adds to meta is not seen
    // by another.
    Formular()
        : enumeration(EnumerationFormatRecord{"", kWerte, nullptr, kKategorien, kKategorieWerte, ""}), zahl(kBetrag) {
        meta.felder["E6000602"] = {"/UBAR/Allg/E6000602", {1, 1}, -2, &enumeration};
        meta.felder["E6000017"] = {"/UBAR/BEin/E6000017", {1, 1}, 3, &zahl};
        meta.felder["Beteiligter_2"] = {"/SE/Bet/Beteiligter", {99999, 1}, -2, nullptr};
        meta.container["/SE"] = {99999};
        meta.container["/SE/Bet"] = {99999, 1};
    }
    test::MetaDatenFake meta;
    const FormatDefinitionString enumeration;
    const FormatDefinitionZahl zahl;
};

TEST_F(Formular, NamesIndicesAndSubAreas) {
    EXPECT_EQ(MetaHelper::feldname("/UBAR/BEin/E6000017", meta), "E6000017");
    EXPECT_EQ(MetaHelper::feldname("E6000017", meta), "E6000017");
    EXPECT_THROW(MetaHelper::feldname("E9", meta), std::invalid_argument);

    EXPECT_EQ(MetaHelper::maxUsb("/UBAR/BEin/E6000017", meta), 3);
    EXPECT_EQ(MetaHelper::maxUsb("E6000017", meta), 3);
    EXPECT_EQ(MetaHelper::maxUsb("E6000602", meta), -2);

    // The second argument counts from 0 into the field's or container's list: Beteiligter_2 has
    // {99999, 1}, so 0 gives 99999 and 1 gives 1.
    EXPECT_EQ(MetaHelper::getMaxIndex("Beteiligter_2", 0, meta), 99999);
    EXPECT_EQ(MetaHelper::getMaxIndex("/SE/Bet/Beteiligter", 1, meta), 1);
    EXPECT_EQ(MetaHelper::getMaxIndex("/SE/Bet", 0, meta), 99999);
    // The list of /SE has one entry, so position 1 is the first past the end. The text is compared
    // too, and standard libraries word the message of vector::at() differently.
    try {
        MetaHelper::getMaxIndex("/SE", 1, meta);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector subscript");
    }

    EXPECT_FALSE(MetaHelper::hatUsbAbbildung(meta));
    // The list was empty until here; a single entry is enough to change the answer.
    meta.usbIndexFelder.push_back("Beteiligter_2");
    EXPECT_TRUE(MetaHelper::hatUsbAbbildung(meta));
}

TEST_F(Formular, FormatsOfFields) {
    EXPECT_EQ(MetaHelper::kategorieWert(meta, "E6000602", "320", "Rechtsformgruppe"), "PERS");
    EXPECT_EQ(MetaHelper::kategorieWert(meta, "/UBAR/Allg/E6000602", "310", "Rechtsformgruppe"), "KOE");
    // A value outside the list gives an empty text, not an exception.
    EXPECT_EQ(MetaHelper::kategorieWert(meta, "E6000602", "999", "Rechtsformgruppe"), "");
    EXPECT_EQ(MetaHelper::kategorieWert(meta, "E6000017", "1", "Rechtsformgruppe"), "");  // not a string format

    EXPECT_TRUE(MetaHelper::isZahlenfeld("E6000017", meta));
    EXPECT_TRUE(MetaHelper::isZahlenfeld("/UBAR/BEin/E6000017", meta));
    EXPECT_FALSE(MetaHelper::isZahlenfeld("E6000602", meta));
    EXPECT_FALSE(MetaHelper::isZahlenfeld("Beteiligter_2", meta));  // no format
}

TEST_F(Formular, ValidatorException) {
    // Written with try and catch because the exception's getters are read as well; they must
    // return the values that the fake supplies.
    try {
        MetaHelper::wirfValidatorException("Bedingung fehlt", meta);
        ADD_FAILURE() << "no exception";
    } catch (const kalvorrules_48_0::ValidatorException& e) {
        EXPECT_STREQ(e.what(), "Bedingung fehlt");
        EXPECT_EQ(e.getAnwendung(), "mirt");
        EXPECT_EQ(e.getAppVersion(), "2022");
        EXPECT_EQ(e.getDatenart(), "Q35");
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
