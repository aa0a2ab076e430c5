// The field identifier: constructors and the index check, order, text forms
// and the path lookup in the meta model.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameDataFixtures.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"

namespace {

using mirt::zok2::ZOKIdentifier;
namespace kr = kalvorrules_48_0;

const char* const kKeinIndex = "Es muss immer mindestens ein Index angegeben werden";

template <class F>
std::string fehlerText(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(ZOKIdentifierTest, ConstructorsWithoutIndexCheck) {
    ZOKIdentifier standard;
    EXPECT_EQ(standard.getFeldkennung(), "");
    EXPECT_EQ(standard.getIndizes(), (std::vector<int>{1, 1}));
    EXPECT_EQ(standard.getUsb(), -2);

    EXPECT_EQ(ZOKIdentifier("/Vorsatzdat/Vorsatzdaten/AbsName", true).getIndizes(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(ZOKIdentifier("/Vorsatzdat/Vorsatzdaten/AbsName", false).getIndizes(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(ZOKIdentifier("OhneSchraegstrich", true).getIndizes().empty());

    const ZOKIdentifier ausNull(static_cast<const kr::IIdentifier*>(nullptr));
    EXPECT_TRUE(ausNull == standard);

    ZOKIdentifier quelle("/A/B", {2, 3}, 4);
    ZOKIdentifier verschoben(std::move(quelle));
    EXPECT_EQ(verschoben.getFeldkennung(), "/A/B");
    EXPECT_EQ(verschoben.getIndizes(), (std::vector<int>{2, 3}));
    EXPECT_EQ(verschoben.getUsb(), 4);
}

TEST(ZOKIdentifierTest, BracedSingleIndexIsAnIndexVector) {
    const ZOKIdentifier id("/A/B", {1});
    EXPECT_EQ(id.getIndizes(), (std::vector<int>{1}));
    EXPECT_EQ(id.getUsb(), -2);
}

TEST(ZOKIdentifierTest, CheckedConstructorsRefuseEmptyIndices) {
    const kr::RtExternalIdentifier ohne("/A/B", {}, 3);
    const auto meta = frame_data_test::metaModell();
    EXPECT_EQ(fehlerText([] { ZOKIdentifier("/A", std::vector<int>{}); }), kKeinIndex);
    EXPECT_EQ(fehlerText([] { ZOKIdentifier("/A", std::vector<int>{}, 1); }), kKeinIndex);
    EXPECT_EQ(fehlerText([&] { ZOKIdentifier{static_cast<const kr::IIdentifier&>(ohne)}; }), kKeinIndex);
    EXPECT_EQ(fehlerText([&] { ZOKIdentifier{static_cast<const kr::IIdentifier*>(&ohne)}; }), kKeinIndex);
    // A field whose path has no '/' gets no index.
    EXPECT_EQ(fehlerText([&] { ZOKIdentifier("E6000098", meta.get()); }), kKeinIndex);
    EXPECT_THROW(ZOKIdentifier("/A", std::vector<int>{}), std::invalid_argument);
}

TEST(ZOKIdentifierTest, AssignmentChecksAfterTakingPathAndIndices) {
    ZOKIdentifier id("/A", {1, 2}, 7);
    const kr::RtExternalIdentifier ohne("/Neu", {}, 3);
    EXPECT_THROW(id = ohne, std::invalid_argument);
    EXPECT_EQ(id.getFeldkennung(), "/Neu");
    EXPECT_TRUE(id.getIndizes().empty());
    EXPECT_EQ(id.getUsb(), 7);

    const kr::RtExternalIdentifier mit("/B/C", {4, 5}, 6);
    id = mit;
    EXPECT_TRUE(id == mit);

    id = static_cast<const kr::IIdentifier&>(id);
    EXPECT_EQ(id.getIndizes(), (std::vector<int>{4, 5}));
}

TEST(ZOKIdentifierTest, EqualityAndCloneAndQualifier) {
    const ZOKIdentifier a("/A/B", {1, 2}, 3);
    EXPECT_TRUE(a == kr::RtExternalIdentifier("/A/B", {1, 2}, 3));
    EXPECT_FALSE(a == kr::RtExternalIdentifier("/A/B", {1, 2}, -2));
    EXPECT_FALSE(a == kr::RtExternalIdentifier("/A/B", {1, 2, 1}, 3));
    EXPECT_FALSE(a == kr::RtExternalIdentifier("/A/C", {1, 2}, 3));

    std::unique_ptr<kr::IIdentifier> kopie(a.clone());
    ASSERT_NE(dynamic_cast<ZOKIdentifier*>(kopie.get()), nullptr);
    EXPECT_TRUE(a == *kopie);

    const ZOKIdentifier b;
    EXPECT_EQ(a.getQualifier(), "DEFAULT");
    EXPECT_EQ(&a.getQualifier(), &b.getQualifier());
    EXPECT_EQ(&a.getQualifier(), &static_cast<ZOKIdentifier&>(*kopie).getQualifier());
}

TEST(ZOKIdentifierTest, Order) {
    // Each row sorts strictly before the next.
    const std::vector<ZOKIdentifier> geordnet = {
        ZOKIdentifier("/A", {1}, -5),    ZOKIdentifier("/A", {1}, -2),         ZOKIdentifier("/A", {1, 1}, -2),
        ZOKIdentifier("/A", {1, 2}, -2), ZOKIdentifier("/A", {2}, -2),         ZOKIdentifier("/A", {-5}, 0),
        ZOKIdentifier("/A", {1}, 0),     ZOKIdentifier("/A", {1}, 1),          ZOKIdentifier("/AB", {1}, -5),
        ZOKIdentifier("/A~", {1}, -2),   ZOKIdentifier("/A\xC3\xA4", {1}, -2),  // bytes compared unsigned
    };
    for (std::size_t i = 0; i < geordnet.size(); ++i) {
        for (std::size_t j = 0; j < geordnet.size(); ++j) {
            EXPECT_EQ(geordnet[i] < geordnet[j], i < j) << i << " " << j;
            EXPECT_EQ(mirt::zok2::IdentifierLess()(geordnet[i], geordnet[j]), i < j) << i << " " << j;
        }
    }
    EXPECT_FALSE(ZOKIdentifier("/A", {1}) == ZOKIdentifier("/A", {1, 1}));
}

struct TextFall {
    std::string pfad;
    std::vector<int> indizes;
    int usb;
    std::string kennungstext, kurztext, erster, letzter;
};

TEST(ZOKIdentifierTest, TextForms) {
    const std::vector<TextFall> faelle = {
        {"/Vorsatz/OrdNrArt", {1, 1}, -2, "/Vorsatz[1]/OrdNrArt[1]", "OrdNrArt/1.1", "Vorsatz", "OrdNrArt"},
        {"/A/B/C", {1, 2}, -2, "/A[1]/B[*]/C[2]", "C/1.2", "A", "C"},
        {"/A/B/C", {3, 4, 5}, 2, "/A[3]/B[4]/C[5]", "C/3.5@2", "A", "C"},
        {"/A/B/C/D", {-5, 2}, -2, "/A[0]/B[*]/C[*]/D[2]", "D/-5.2", "A", "D"},
        {"/A/B", {1, -5}, INT_MIN, "/A[1]/B[0]", "B/1.-5@-2", "A", "B"},
        {"/UBAR/Allg/E6000017", {1, 1, 1}, 0, "/UBAR[1]/Allg[1]/E6000017[1]", "E6000017/1.1@0", "UBAR", "E6000017"},
        {"E6000017", {1, 1}, -2, "", "E6000017/1.1", "", "E6000017"},
        {"Vor/A", {2, 3}, -2, "/A[3]", "A/2.3", "or", "A"},
        {"/A", {4}, -2, "/A[4]", "A/4.4", "", "A"},
        {"/", {1}, -2, "/[1]", "/1.1", "", ""},
    };
    for (const TextFall& f : faelle) {
        const ZOKIdentifier id(f.pfad, f.indizes, f.usb);
        EXPECT_EQ(mirt::zok2::erzeugeKennungstext(id), f.kennungstext) << f.pfad;
        EXPECT_EQ(mirt::zok2::erzeugeKurztext(id), f.kurztext) << f.pfad;
        EXPECT_EQ(mirt::zok2::ersterPfadteil(id), f.erster) << f.pfad;
        EXPECT_EQ(mirt::zok2::letzterPfadteil(id), f.letzter) << f.pfad;
    }
    // The text functions take any identifier, even one without index.
    const kr::RtExternalIdentifier ohne("/A/B", {}, -2);
    EXPECT_EQ(mirt::zok2::erzeugeKennungstext(ohne), "/A[*]/B[*]");
    EXPECT_EQ(mirt::zok2::erzeugeKurztext(ohne), "B/");
}

TEST(ZOKIdentifierTest, PfadNameFromTheMetaModel) {
    const auto modell = frame_data_test::metaModell();
    const kr::IMetaDatenartVZApp* meta = modell.get();
    EXPECT_EQ(mirt::zok2::getPfadName("E6000017", meta), "/UBAR/Allg/E6000017");
    EXPECT_EQ(mirt::zok2::getPfadName("/UBAR/Allg/E6000017", meta), "/UBAR/Allg/E6000017");
    const ZOKIdentifier id("E6000017", meta);
    EXPECT_EQ(id.getFeldkennung(), "/UBAR/Allg/E6000017");
    EXPECT_EQ(id.getIndizes(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(id.getUsb(), -2);

    const std::string unbekannt =
        "Es liegen keine entsprechenden Meta-Informationen zum Feld \"E9\" vor: "
        "Meta-Informationen zum Feld \"E9\" koennen nicht geladen werden";
    EXPECT_EQ(fehlerText([&] { mirt::zok2::getPfadName("E9", meta); }), unbekannt);
    EXPECT_EQ(fehlerText([&] { ZOKIdentifier("E9", meta); }), unbekannt);
    EXPECT_EQ(fehlerText([&] { mirt::zok2::getPfadName("E9", nullptr); }), unbekannt);
    EXPECT_EQ(fehlerText([&] { mirt::zok2::getPfadName("E6000099", meta); }),
              std::string("Meta-Informationen zum Feld \"E6000099\" liegen nicht im richtigen Format vor: ") +
                  boost::bad_any_cast().what());
}

}  // namespace
