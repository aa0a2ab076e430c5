// The order of a full run: every rule of the lists, built or not, runs as a
// no-op rule through the engine's validation command over a declaration of
// the real form; the timing lines must be the sequence the derived lists
// give, for the rule kinds 0, 1 and 3.
#include "Laufumgebung.h"

#include "kalvorrules/runtime/ValidationCommand.h"
#include "validator/api/R_mirt_q35_2022.h"
#include "validator/dispatch/Anzahlen.h"

#include <gtest/gtest.h>

namespace mirt_q35_2022::test {
namespace {

struct Zeile {
    std::size_t liste;
    std::string name;
    bool hinweis;
};

const std::vector<Zeile>& alleZeilen() {
    static const std::vector<Zeile> z = {
#define DISPATCH_ALLE(liste, position, pfad, name, hinweis) {k##liste, #name, hinweis != 0},
#include "validator/dispatch/Alle.def"
#undef DISPATCH_ALLE
    };
    return z;
}

const std::vector<std::string>& beteiligte() {
    static const std::vector<std::string> z = {
#define BETEILIGTE_REGEL(reihenfolge, name, key, feld, vorab) "mvk_" #name,
#include "validator/dispatch/Beteiligte.def"
#undef BETEILIGTE_REGEL
    };
    return z;
}

// The timing lines a run of the kind gives when the groups occur with these
// instance numbers: the participant rules, the declaration level, then each
// group's list once per instance.
std::vector<Zeit> erwartet(std::uint32_t regelart, const std::map<std::size_t, std::vector<int>>& instanzen) {
    std::vector<Zeit> z;
    for (const std::string& k : beteiligte()) z.push_back({k, 0});
    const auto liste = [&](std::size_t l, int n) {
        for (const Zeile& r : alleZeilen())
            if (r.liste == l && (regelart == 3 || r.hinweis == (regelart == 1))) z.push_back({"mvk_" + r.name, n});
    };
    if (regelart == 2) return z;
    liste(kErklaerung, 0);
    for (const Gruppe& g : kGruppen) {
        const auto it = instanzen.find(g.liste);
        if (it != instanzen.end())
            for (int n : it->second) liste(g.liste, n);
    }
    return z;
}

struct Lauf {
    explicit Lauf(std::uint32_t regelart) { modus.regelart = regelart; }

    std::vector<Zeit> validiere(Q35Daten& erklaerung) {
        R_mirt_q35_2022 regelwerk(&Meta_mirt_q35_2022::getInstance(), &tabellen.tabellen());
        kalvorrules_48_0::ValidationCommand befehl(&regelwerk, modus, &metaDaten(), &logger);
        befehl.validiere(&erklaerung.daten, {}, &ergebnis);
        for (const auto& e : ergebnis.getEintraege())
            ADD_FAILURE() << e.regelId << " " << e.instanz.getFeldname() << " " << e.text;
        return zeiten(logger);
    }

    Testtabellen tabellen;
    kalvorrules_48_0::ValidierungsModus modus;
    kalvorrules_48_0::ErgebnisFacade ergebnis;
    AufzeichnenderLogger logger;
};

Q35Daten volleErklaerung() {
    Q35Daten d;
    d.gruppe("UBAR", 1).gruppe("AVUBAR", 1).gruppe("SZ", 1).gruppe("SE", 1).gruppe("SE", 3).gruppe("AVSE", 2);
    d.gruppe("ER", 1).gruppe("LuF", 1).gruppe("Vorsatz", 1);
    return d;
}

const std::map<std::size_t, std::vector<int>> kVolleInstanzen = {
    {kUBAR, {1}}, {kAVUBAR, {1}}, {kSZ, {1}}, {kSE, {1, 3}}, {kAVSE, {2}}, {kER, {1}}, {kLuF, {1}}, {kVorsatz, {1}}};

TEST(Reihenfolge, EveryRuleOfTheKindInListOrderPerInstance) {
    for (std::uint32_t regelart : {0u, 1u, 2u, 3u}) {
        Q35Daten d = volleErklaerung();
        const std::vector<Zeit> z = Lauf(regelart).validiere(d);
        EXPECT_EQ(z, erwartet(regelart, kVolleInstanzen)) << "Regelart " << regelart;
    }
}

// The counts (those the rows give) and a few anchors.
TEST(Reihenfolge, AllRulesOfTheFullDeclaration) {
    Q35Daten d = volleErklaerung();
    const std::vector<Zeit> z = Lauf(3).validiere(d);
    const std::size_t bet = kAnzahlBeteiligte, erkl = kAnzahlAlle_Erklaerung;
    ASSERT_EQ(z.size(), bet + erkl + kAnzahlAlle_UBAR + kAnzahlAlle_AVUBAR + kAnzahlAlle_SZ + 2 * kAnzahlAlle_SE +
                            kAnzahlAlle_AVSE + kAnzahlAlle_ER + kAnzahlAlle_LuF + kAnzahlAlle_Vorsatz);
    EXPECT_EQ(z[0], (Zeit{"mvk_vk_vkBeteiligter_req_2", 0}));
    EXPECT_EQ(z[bet - 1], (Zeit{"mvk_vk_vkBeteiligter_solo_1", 0}));
    EXPECT_EQ(z[bet], (Zeit{"mvk_Ubar_600044", 0}));
    EXPECT_EQ(z[bet + erkl - 1], (Zeit{"mvk_SE_630714", 0}));
    const std::size_t ubarEnde = bet + erkl + kAnzahlAlle_UBAR;
    // UBAR: its error rules end with Ubar_600017, its hint rules at the tail
    // with Ubar_600016.
    EXPECT_EQ(z[ubarEnde - kAnzahlHinweis_UBAR - 1], (Zeit{"mvk_Ubar_600017", 1}));
    EXPECT_EQ(z[ubarEnde - kAnzahlHinweis_UBAR], (Zeit{"mvk_Ubar_600250", 1}));
    EXPECT_EQ(z[ubarEnde - 1], (Zeit{"mvk_Ubar_600016", 1}));
    const std::size_t se = ubarEnde + kAnzahlAlle_AVUBAR + kAnzahlAlle_SZ;
    EXPECT_EQ(z[se].instanz, 1);
    EXPECT_EQ(z[se + kAnzahlAlle_SE].instanz, 3);
    EXPECT_EQ(z[se + 2 * kAnzahlAlle_SE].instanz, 2) << "AVSE 2 follows";
}

TEST(Reihenfolge, HeaderOnly) {
    Q35Daten d;
    d.gruppe("Vorsatz", 1);
    const std::vector<Zeit> z = Lauf(3).validiere(d);
    EXPECT_EQ(z, erwartet(3, {{kVorsatz, {1}}}));
    EXPECT_EQ(z.size(), kAnzahlBeteiligte + kAnzahlAlle_Erklaerung + kAnzahlAlle_Vorsatz);
}

TEST(Reihenfolge, NoGroupAtAll) {
    Q35Daten d;
    const std::vector<Zeit> z = Lauf(3).validiere(d);
    EXPECT_EQ(z, erwartet(3, {}));
}

// The timing lines are the engine's: none without info output, while every
// rule still runs.
TEST(Reihenfolge, NoTimingLinesWithInfoOff) {
    static int aufrufe;
    aufrufe = 0;
    Lauf lauf(3);
    lauf.tabellen = Testtabellen(
        [](R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*, const std::vector<int>*) { ++aufrufe; });
    lauf.logger.ein[AufzeichnenderLogger::Info] = false;
    Q35Daten d;
    d.gruppe("Vorsatz", 1);
    EXPECT_TRUE(lauf.validiere(d).empty());
    EXPECT_EQ(aufrufe, static_cast<int>(kAnzahlBeteiligte + kAnzahlAlle_Erklaerung + kAnzahlAlle_Vorsatz));
}

}  // namespace
}  // namespace mirt_q35_2022::test
