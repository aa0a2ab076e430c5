// Generated deliveries of the real form, read with the form's reader and
// checked by the form's validator: formally valid at every size, and a
// participant's findings in a 500-participant delivery are those of the
// same participant in a small one, the main form's too.
#include <gtest/gtest.h>

#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "tests/validator_e2e/Q35Durchlauf.h"
#include "tests/validator_e2e/Q35Lieferung.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace mirt_test::q35;
namespace kr = kalvorrules_48_0;

// One finding as it reaches the sink, without the participant number.
using Befund = std::tuple<std::uint32_t, std::string, std::string, std::string, std::vector<int>, int>;

struct Lauf {
    std::size_t werte = 0;
    std::size_t formale = 0;
    // By participant (0: the main form and the Vorsatz).
    std::map<int, std::multiset<Befund>> befunde;
};

bool istBeteiligtenTeil(const std::string& pfad) {
    return pfad.rfind("/SE/", 0) == 0 || pfad.rfind("/AVSE/", 0) == 0 || pfad.rfind("/ER/", 0) == 0;
}

Lauf pruefeLieferung(int beteiligte) {
    Umfang u;
    u.beteiligte = beteiligte;
    mirthost::VerarbeitungsAuftrag auftrag(Lieferungsgenerator().lieferung(u));
    mirt::zok2::ZOKDaten& block = lese(auftrag);
    const mirt_q35_2022::KRValidator_mirt_q35_2022 validator;
    kr::ErgebnisFacade ergebnis;
    pruefe(validator, block, ergebnis);

    const kr::IMetaDataValidierung& meta = mirt_q35_2022::Meta_mirt_q35_2022::getInstance().getMetaDataValidierung();
    Lauf lauf;
    lauf.werte = block.getWerte().size();
    for (const kr::ErgebnisFacade::Eintrag& e : ergebnis.getEintraege()) {
        const kr::RtInternalIdentifier& id = e.instanz;
        std::vector<int> indizes(id.getIndizes().begin(), id.getIndizes().end());
        // The sink gets the path of an external identifier, the unique name
        // of an internal one.
        const std::string& name = id.getFeldname();
        const bool pfad = !name.empty() && name[0] == '/';
        int beteiligter = 0;
        if ((pfad || meta.isFeld(name)) && istBeteiligtenTeil(pfad ? name : meta.getPfadName(name)) &&
            !indizes.empty()) {
            beteiligter = indizes.front();
            indizes.erase(indizes.begin());
        }
        if (e.regelKey == kr::FehlerKeys::formalePruefung) {
            ++lauf.formale;
        }
        lauf.befunde[beteiligter].insert({e.art, e.regelKey, e.regelId, id.getFeldname(), indizes, id.getUsb()});
    }
    return lauf;
}

TEST(LieferungE2E, GeneratedDeliveriesAreValidAndAgreeAcrossSizes) {
    const Lauf klein = pruefeLieferung(3);
    const Lauf gross = pruefeLieferung(500);

    // The size: every participant adds the same number of values.
    const Lauf eins = pruefeLieferung(1);
    const std::size_t jeBeteiligtem = (klein.werte - eins.werte) / 2;
    EXPECT_GE(jeBeteiligtem, 24u) << "a few dozen values per participant";
    EXPECT_EQ(gross.werte, eins.werte + 499 * jeBeteiligtem);
    EXPECT_GE(eins.werte - jeBeteiligtem, 150u) << "the main form's values";

    EXPECT_EQ(klein.formale, 0u) << "the generator writes only valid values";
    EXPECT_EQ(gross.formale, 0u);
    const auto befundeVon = [](const Lauf& l, int p) {
        const auto it = l.befunde.find(p);
        return it == l.befunde.end() ? std::multiset<Befund>() : it->second;
    };
    for (int p = 0; p <= 3; ++p) {
        EXPECT_EQ(befundeVon(gross, p), befundeVon(klein, p)) << "participant " << p;
    }
    for (const auto& [p, befunde] : gross.befunde) {
        EXPECT_LE(p, 500) << "findings only at participants of the delivery";
    }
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
