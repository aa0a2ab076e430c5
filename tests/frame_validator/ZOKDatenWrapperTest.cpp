// The read-only views of a block: contexts answer "x", the wrapped block
// answers the rest; iterator, ticket, path text and private numbers come
// from the wrapped block, new values are refused.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/mirtzok2/data/ZOKDatenWrapper.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "tests/support/FixtureMetaModell.h"

namespace {

using mirt::zok2::ZOKDaten;
using mirt::zok2::ZOKDatenWrapper;
using mirt::zok2::ZOKEErklDaten;
using mirt::zok2::ZOKErklDatenWrapper;
using mirt::zok2::ZOKIdentifier;

mirt_test::FixtureMetaModell formular() {
    return mirt_test::FixtureMetaModell({}, {{"/UBAR", {}, {}}, {"/UBAR/Allg", {}, {}}}, {{"/UBAR/Allg/Name", {}, {}}});
}

std::vector<std::string> pfade(const kalvorrules_48_0::IDaten& daten) {
    std::vector<std::string> out;
    std::unique_ptr<kalvorrules_48_0::IDatenIterator> it(daten.createIterator());
    for (; it->hasNext(); it->next()) out.push_back(it->getIdentifier().getFeldkennung() + "=" + it->getWert());
    return out;
}

// Both views, each checked over a block that changes after the view was made:
// what the view forwards shows the change.
template <class Block, class Ansicht>
void pruefeAnsicht(Block& block, const Ansicht& ansicht) {
    block.addWert(ZOKIdentifier("/UBAR/Allg/Name", {1, 1}), "neu");
    block.setNutzdatenTicket("T2");
    EXPECT_EQ(ansicht.getWert(ZOKIdentifier("/UBAR/Allg/Name", {1, 1})), "neu");
    EXPECT_EQ(ansicht.getWert(ZOKIdentifier("/UBAR/Allg/Fehlt", {1, 1})), "");
    EXPECT_EQ(ansicht.getWert(ZOKIdentifier("/UBAR/Allg", {1, 1})), "x");
    EXPECT_EQ(ansicht.getWert(ZOKIdentifier("/UBAR", {7})), "x");
    EXPECT_EQ(pfade(ansicht), (std::vector<std::string>{"/UBAR/Allg/Name=neu"}));
    EXPECT_EQ(ansicht.getNutzdatenTicket(), "T2");
    EXPECT_EQ(static_cast<const mirt::plugin2::iface::INutzdatenblock&>(ansicht).getNutzdatenTicket(), "T2");
    EXPECT_EQ(ansicht.getWerte().size(), 0u) << "the view holds no values of its own";
}

TEST(ZOKDatenWrapperTest, APlainBlock) {
    const auto meta = formular();
    ZOKDaten block("ZOK:");
    block.setNutzdatenTicket("T1");
    block.setEmpfaenger("9198");
    ZOKDatenWrapper ansicht(block, &meta);
    EXPECT_EQ(ansicht.getEmpfaenger(), "9198") << "the header texts are copied";
    pruefeAnsicht(block, ansicht);
    const ZOKIdentifier id("/UBAR/Allg/Name", {1, 1});
    EXPECT_EQ(ansicht.toKennungstext(id), block.toKennungstext(id));
    EXPECT_EQ(ansicht.toKennungstextOriginal(id), block.toKennungstext(id));
    EXPECT_EQ(ansicht.getKennungsPraefix(), "ZOK:");
    try {
        ansicht.addWert(id, "x");
        ADD_FAILURE() << "addWert must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Die Methode 'addWert()' wird vom ZOKDatenWrapper nicht unterstuetzt");
    }
}

TEST(ZOKDatenWrapperTest, ADeclarationBlock) {
    const auto meta = formular();
    ZOKEErklDaten block;
    block.setNutzdatenTicket("T1");
    block.setBescheid("1");
    ZOKErklDatenWrapper ansicht(block, &meta);
    EXPECT_EQ(ansicht.getBescheid(), "1") << "the attributes are copied";
    pruefeAnsicht(block, ansicht);
    const ZOKIdentifier id("/UBAR/Allg/Name", {1, 1});
    // The declaration header block writes the indexed path; the view's own
    // class would write the short text.
    EXPECT_EQ(ansicht.toKennungstext(id), "/UBAR[1]/Allg[*]/Name[1]");
    block.addPrivateKennnummer(id, "PK1");
    EXPECT_EQ(ansicht.getPrivateKennnummer(id), "PK1");
    try {
        ansicht.addWert(id, "x");
        ADD_FAILURE() << "addWert must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Die Methode 'addWert()' wird vom ZOKDatenWrapper nicht unterstuetzt");
    }
}

}  // namespace
