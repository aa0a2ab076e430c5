// Generated deliveries of the real form, read with the form's reader and
// checked by the form's validator: a partnership of 1 or 2 participants
// draws no finding at all (no formal one and no rule), one of 501 only the
// finding on more than 500 participants (a participant reads the same in
// every size, so only rules over all participants could tell 500 from 501);
// every participant adds the same values, and the write-back of a large
// delivery reads back equal.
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

Lauf pruefeLieferung(int beteiligte) {
    Umfang u;
    u.beteiligte = beteiligte;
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
