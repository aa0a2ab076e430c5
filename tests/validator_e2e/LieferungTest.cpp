// Generated deliveries of the real form, read with the form's reader and
// checked by the form's validator: a partnership of 1 or 2 participants
// draws no finding at all (no formal one and no rule), one of 501 only the
// finding on more than 500 participants (a participant reads the same in
// every size, so only rules over all participants could tell 500 from 501);
// every participant adds the same values, and the write-back of a large
// delivery reads back equal. Full lists of 99 rows draw nothing either, and
// a value far longer than its field is kept whole and draws only the formal
// error on its length.
#include <gtest/gtest.h>

#include "tests/validator_e2e/Q35Durchlauf.h"
#include "tests/validator_e2e/Q35Lieferung.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace mirt_test::q35;
namespace kr = kalvorrules_48_0;

struct Lauf {
    std::size_t werte = 0;
    // "rule key | rule id | field", one per finding in the sink's order.
    std::vector<std::string> befunde;
};

Lauf pruefeLieferung(const Umfang& u) {
    mirthost::VerarbeitungsAuftrag auftrag(Lieferungsgenerator().lieferung(u));
    mirt::zok2::ZOKDaten& block = lese(auftrag);
    const mirt_q35_2022::KRValidator_mirt_q35_2022 validator;
    kr::ErgebnisFacade ergebnis;
    pruefe(validator, block, ergebnis);
    Lauf lauf;
    lauf.werte = block.getWerte().size();
    for (const kr::ErgebnisFacade::Eintrag& e : ergebnis.getEintraege()) {
        lauf.befunde.push_back(e.regelKey + " | " + e.regelId + " | " + e.instanz.getFeldname());
    }
    return lauf;
}

Lauf pruefeLieferung(int beteiligte) {
    Umfang u;
    u.beteiligte = beteiligte;
    return pruefeLieferung(u);
}

std::string liste(const std::vector<std::string>& befunde) {
    std::ostringstream s;
    for (const std::string& b : befunde) s << "\n  " << b;
    return s.str();
}

TEST(LieferungE2E, GeneratedDeliveriesDrawOnlyTheFindingsTheyMeanTo) {
    const Lauf eins = pruefeLieferung(1);
    const Lauf zwei = pruefeLieferung(2);
    const Lauf mehr = pruefeLieferung(501);

    EXPECT_TRUE(eins.befunde.empty()) << liste(eins.befunde);
    EXPECT_TRUE(zwei.befunde.empty()) << liste(zwei.befunde);
    // Above 500 participants the main form's bound fires once, and nothing else.
    ASSERT_EQ(mehr.befunde.size(), 1u) << liste(mehr.befunde);
    EXPECT_EQ(mehr.befunde[0], "/UBAR/Allg/Ubar_600003 | 600003 | /SE/Bet/E6300001");

    // Every participant adds the same values: its SE, AVSE and ER lists with
    // their rows and sums.
    const std::size_t jeBeteiligtem = zwei.werte - eins.werte;
    EXPECT_GE(jeBeteiligtem, 100u);
    EXPECT_EQ(mehr.werte, eins.werte + 500 * jeBeteiligtem);
    EXPECT_GE(eins.werte - jeBeteiligtem, 30u) << "the main form's and the header's values";
}

// Every list full (99 rows, the most the form allows): no finding, and each
// pair of rows adds the same values (an asset row has additions every
// other row).
TEST(LieferungE2E, FullListsDrawNoFinding) {
    Umfang u;
    u.beteiligte = 2;
    const Lauf drei = pruefeLieferung(u);
    u.zeilen = 5;
    const Lauf fuenf = pruefeLieferung(u);
    u.zeilen = 99;
    const Lauf voll = pruefeLieferung(u);
    EXPECT_TRUE(voll.befunde.empty()) << liste(voll.befunde);
    const std::size_t jePaar = fuenf.werte - drei.werte;  // two rows in each list of both participants
    EXPECT_GE(jePaar, 2u * 2u * 30u);
    EXPECT_EQ(voll.werte, drei.werte + 48 * jePaar);
}

// A name of a mebibyte (the field holds 999 characters) is read, checked and
// written back whole; the check reports its length once and nothing else.
TEST(LieferungE2E, AValueFarAboveItsLengthIsKeptWhole) {
    Umfang u;
    u.beteiligte = 1;
    u.grosserWert = 1 << 20;
    const std::string text = Lieferungsgenerator().lieferung(u);
    const std::string anfang = "<E6000016>", ende = "</E6000016>";
    const std::size_t a = text.find(anfang) + anfang.size();
    const std::string name = text.substr(a, text.find(ende) - a);
    ASSERT_EQ(name.size(), std::size_t{1} << 20);

    mirthost::VerarbeitungsAuftrag auftrag(text);
    mirt::zok2::ZOKDaten& block = lese(auftrag);
    EXPECT_TRUE(block.getWert(mirt::zok2::ZOKIdentifier("E6000016", &formular())) == name);
    const mirt_q35_2022::KRValidator_mirt_q35_2022 validator;
    kr::ErgebnisFacade ergebnis;
    pruefe(validator, block, ergebnis);
    ASSERT_EQ(ergebnis.getEintraege().size(), 1u);
    const kr::ErgebnisFacade::Eintrag& e = ergebnis.getEintraege()[0];
    EXPECT_EQ(e.regelKey + " | " + e.regelId + " | " + e.instanz.getFeldname(),
              "formalePruefung | wertZuLang | /UBAR/Allg/E6000016");

    std::string bloecke;
    schreibe(auftrag, bloecke);
    EXPECT_NE(bloecke.find(anfang + name + ende), std::string::npos);
}

// The write-back of a large delivery reads again into an equal block.
TEST(LieferungE2E, WriteBackOfALargeDeliveryReadsBackEqual) {
    Umfang u;
    u.beteiligte = 500;
    mirthost::VerarbeitungsAuftrag erster(Lieferungsgenerator().lieferung(u));
    const mirt::zok2::ZOKDaten& vorher = lese(erster);
    std::string bloecke;
    schreibe(erster, bloecke);
    mirthost::VerarbeitungsAuftrag zweiter(std::string("<Kalvor xmlns=\"") + mirt::plugin2::iface::kTransferNamespace +
                                           "\" version=\"11\"><DatenTeil>" + bloecke + "</DatenTeil></Kalvor>");
    const mirt::zok2::ZOKDaten& nachher = lese(zweiter);
    EXPECT_EQ(nachher.getWerte().size(), vorher.getWerte().size());
    EXPECT_TRUE(nachher == vorher);
}

}  // namespace
