// The formal check over the real form.

#include "kalvorrules/meta/CheckCommand.h"
#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/LoggerImpl.h"
#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/ValidationCommand.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "tests/kalvorrules_check/Q35Erklaerung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvorrules_48_0::test {
namespace {

struct Q35Lauf {
    CheckCommand& pruefe() {
        befehl = std::make_unique<CheckCommand>(nullptr, modus, &Q35Erklaerung::meta(), &logger);
        befehl->getRuntimeData().setDaten(&daten);
        befehl->runFormalCheck(nullptr, &ergebnis);
        return *befehl;
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> k;
        for (const auto& e : ergebnis.getEintraege()) {
            k.push_back(e.regelId);
        }
        return k;
    }

    DatenImpl daten;
    ErgebnisFacade ergebnis;
    LoggerImpl logger;
    ValidierungsModus modus;
    std::unique_ptr<CheckCommand> befehl;
};

TEST(Q35Check, SynthetischeErklaerungIstFormalFehlerfrei) {
    Q35Lauf lauf;
    Q35Erklaerung().fuelle(lauf.daten, 20, 60, 500);
    ASSERT_EQ(lauf.daten.getWerte().size(), 20u * 60u + 500u);
    lauf.pruefe();
    EXPECT_TRUE(lauf.keys().empty()) << lauf.ergebnis.getEintraege().front().regelId << " "
                                     << lauf.ergebnis.getEintraege().front().text;
    RuntimeData& d = lauf.befehl->getRuntimeData();
    EXPECT_GT(d.anzahlWerte(), lauf.daten.getWerte().size());
    EXPECT_EQ(d.getWert(RtInternalIdentifier("Beteiligter_2", {17, 1}, -2)), "17");
    EXPECT_EQ(d.getWert(RtInternalIdentifier("/SE", {17}, -2)), "X");
    EXPECT_EQ(d.anzahl(1), 20);
}

TEST(Q35Check, BefundeDesFormulars) {
    Q35Lauf lauf;
    lauf.daten.addWert(RtExternalIdentifier("E6000703", {1, 1, 1, 1, 1}, -2), "-5,00");
    lauf.daten.addWert(RtExternalIdentifier("E6000703", {1, 1, 1, 2, 1}, -2), "5,00");
    lauf.daten.addWert(RtExternalIdentifier("E6000103", {1, 1, 1, 100, 1}, -2), "5,00");
    lauf.daten.addWert(RtExternalIdentifier("E6000302", {1, 1, 1}, -2), "31.12.2022");
    lauf.daten.addWert(RtExternalIdentifier("E6000303", {1, 1, 1}, -2), "01.01.2022");
    lauf.daten.addWert(RtExternalIdentifier("E6000019", {1, 1, 1}, 2), "1");
    lauf.daten.addWert(RtExternalIdentifier("E9999999", {1}, -2), "1");
    lauf.pruefe();
    EXPECT_EQ(lauf.keys().size(), 5u);
    RuntimeData& d = lauf.befehl->getRuntimeData();
    EXPECT_EQ(d.getWert(RtInternalIdentifier("E6000703", {1, 1, 1, 2, 1}, -2)), "5,00");
    EXPECT_EQ(d.getWert(RtInternalIdentifier("E6000303", {1, 1, 1}, -2)), "01.01.2022");
    EXPECT_EQ(d.getWert(RtInternalIdentifier("/UBAR/BEin/USt_Erstattet_Verrechnet/Einz", {1, 1, 1, 2}, -2)), "X");
    EXPECT_TRUE(d.hatFehler(RtInternalIdentifier("E6000703", {1, 1, 1, 1, 1}, -2), false));
    EXPECT_TRUE(d.hatFehler(RtInternalIdentifier("E6000302", {1, 1, 1}, -2), false));
    const std::vector<std::string> k = lauf.keys();
    EXPECT_NE(std::find(k.begin(), k.end(), "zuGrosseKontextnummer"), k.end());
    EXPECT_NE(std::find(k.begin(), k.end(), "usbAngegebenBeiMaxUsbNull"), k.end());
    EXPECT_EQ(k.back(), "feldUnbekannt");
}

// A full run over the form: with no formal error, mode 1 lets the rules run.
TEST(Q35Check, VollerLaufGibtDieRegelnFrei) {
    struct Regelwerk : IValidatorIntern {
        void checkBeteiligte(RuntimeController* c) override { werte = c->getRuntimeData()->anzahlWerte(); }
        void checkRegelart(RuntimeController*, const ValidierungsModus& m) override { regelart = m.regelart; }
        void checkTeilvalidierung(RuntimeController*, const ValidierungsModus&,
                                  const std::map<std::string, RtInternalIdentifier>&) override {}
        std::size_t werte = 0;
        std::uint32_t regelart = 99;
    } regelwerk;
    DatenImpl daten;
    Q35Erklaerung().fuelle(daten, 3, 60, 100);
    ValidierungsModus modus;
    modus.modus = 1;
    LoggerImpl logger;
    ErgebnisFacade ergebnis;
    ValidationCommand befehl(&regelwerk, modus, &Q35Erklaerung::meta(), &logger);
    befehl.validiere(&daten, {}, &ergebnis);
    EXPECT_TRUE(ergebnis.getEintraege().empty());
    EXPECT_GT(regelwerk.werte, daten.getWerte().size());
    EXPECT_EQ(regelwerk.regelart, 3u);
}

}  // namespace
}  // namespace kalvorrules_48_0::test
