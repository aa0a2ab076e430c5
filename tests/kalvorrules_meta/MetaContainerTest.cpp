// Containers: their ten keys, the index fields, the repetition limits and the lists.

#include "Erwartung.h"
#include "TestFormular.h"

#include "kalvorrules/meta/MetaContainer.h"
#include "kalvorrules/meta/MetaSchluessel.h"

#include <gtest/gtest.h>

namespace kalvorrules_48_0 {
namespace {

namespace c = schluessel::container;
using test::erwarte;
using test::erwarteLeer;
using test::testFormular;

const IMetaContainer& container(const char* pfad) {
    const IMetaContainer* c = testFormular().getMetaContainerByPfad(pfad);
    EXPECT_NE(c, nullptr) << pfad;
    return *c;
}

const IMetaFeld* feld(const char* uniqueName) { return testFormular().getMetaFeldByUniqueName(uniqueName); }

TEST(MetaContainer, EveryKeyOfARepeatedRoot) {
    const IMetaContainer& se = container("/SE");
    EXPECT_EQ(se.getName(), "SE");
    erwarte<c::Name>(se, "SE");
    erwarte<c::PfadName>(se, "/SE");
    erwarte<c::ContainerListe>(se, {&container("/SE/Bet"), &container("/SE/Sonderberechnung")});
    erwarte<c::FelderListe>(se, {feld("Beteiligter_2"), feld("E6300099"), feld("E6300003")});
    erwarte<c::MaxIndices>(se, {99999});
    erwarte<c::MaxIndex>(se, 99999);
    erwarteLeer<c::MaxUSB>(se);
    erwarte<c::USBIndexFeld>(se, nullptr);
    // Whole names only: "Beteiligter2" is no index field.
    const std::vector<const IMetaFeld*>* index = wertVon<c::IndexFields>(se);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(*index, std::vector<const IMetaFeld*>{feld("Beteiligter_2")});
    erwarteLeer<c::Annotation>(se);
    EXPECT_EQ(wertVon<c::MaxIndices>(container("/SE/Sonderberechnung")), (std::vector<std::int32_t>{99999, 1}));
    EXPECT_EQ(wertVon<c::MaxIndices>(container("/UBAR/Liste/Einz")), (std::vector<std::int32_t>{1, 1, 99}));
}

TEST(MetaContainer, ZeroMaximaTrailingCommaAndAnnotations) {
    // maxIndex 0: no "MaxIndex", but the 0 enters "MaxIndices"; maxUsb 0 is stored.
    const IMetaContainer& sz = container("/SZ");
    erwarteLeer<c::MaxIndex>(sz);
    erwarte<c::MaxIndices>(sz, {0});
    erwarte<c::MaxUSB>(sz, 0);
    // "E6100001,/SZ/E6100002,": a name, a path and an empty third name.
    EXPECT_EQ(*wertVon<c::IndexFields>(sz), (std::vector<const IMetaFeld*>{feld("E6100001"), feld("E6100002")}));
    EXPECT_TRUE(wertVon<c::IndexFields>(container("/UBAR"))->empty());

    const IMetaContainer& allg = container("/UBAR/Allg");
    erwarte<c::Annotation>(allg, {{"Gruppe", "allgemein"}, {"Leer", ""}});
    EXPECT_EQ(wertVon<c::FelderListe>(allg).size(), 14u);
    EXPECT_EQ(wertVon<c::FelderListe>(allg).back(), feld("E6000031"));
    EXPECT_EQ(wertVon<c::FelderListe>(allg).front(), feld("E6000016"));
    EXPECT_TRUE(wertVon<c::ContainerListe>(allg).empty());
    // Parameterless keys ignore the parameters.
    EXPECT_EQ(boost::any_cast<std::string>(allg.getWertParams("PfadName", {boost::any(1), boost::any()})),
              "/UBAR/Allg");
}

TEST(MetaContainer, IndexFieldsIsALiveView) {
    static const MetaContainerRecord record = {"/SE", 99999, "Beteiligter,Nr", -1, "", nullptr};
    MetaContainer se(record, {});
    const auto* index = wertVon<c::IndexFields>(se);
    ASSERT_EQ(index, &se.getIndexFelder());
    se.addFeld(feld("Beteiligter_2"));  // name "Beteiligter"
    se.addFeld(feld("E6300099"));       // name "Beteiligter2"
    EXPECT_EQ(*index, std::vector<const IMetaFeld*>{feld("Beteiligter_2")});
    // The published lists are copies taken once.
    se.publiziereListen();
    se.addFeld(feld("E6300003"));
    EXPECT_EQ(wertVon<c::FelderListe>(se).size(), 2u);
    EXPECT_EQ(se.getFelder().size(), 3u);
    // A parent without "MaxIndices" cannot give its list.
    MetaContainer ohne(record, {});
    EXPECT_THROW(se.setMaxIndices(&ohne, 1), boost::bad_any_cast);
}

}  // namespace
}  // namespace kalvorrules_48_0
