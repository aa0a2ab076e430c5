// The partial run of the rule set: the participant checks of the whole
// request before the checker of the rule kind, map order, the checkers of
// each kind; the preliminary checker on its own.
#include "Laufumgebung.h"

#include "kalvorrules/runtime/RtInternalIdentifier.h"
#include "validator/TVCheckAlle.h"
#include "validator/api/R_mirt_q35_2022.h"

#include <gtest/gtest.h>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtInternalIdentifier;

const std::vector<Zeit> kSE3 = {{"mvk_vk_vkBeteiligter_req_2", 3},
                                {"mvk_vk_vk_vk_grp_SE_vk_grp_Beteiligter_unq", 3},
                                {"mvk_vk_vkBeteiligter_solo_2", 3}};

class Teilvalidierung : public ::testing::Test {
protected:
    Teilvalidierung() {
        // 504 Beteiligter_2, 277 E6000035.
        tabellen.teil(false, 504, {"F504"}).teil(true, 504, {"H504"});
        tabellen.teil(false, 277, {"F277a", "F277b"}).teil(true, 277, {"H277"});
    }
    std::vector<Zeit> lauf(std::uint32_t regelart, const std::map<std::string, RtInternalIdentifier>& felder) {
        k.logger.zeilen.clear();
        k.modus.regelart = regelart;
        R_mirt_q35_2022 regelwerk(&Meta_mirt_q35_2022::getInstance(), &tabellen.tabellen(), &tabellen.teilTabellen());
        regelwerk.checkTeilvalidierung(&k.controller, k.modus, felder);
        return zeiten(k.logger);
    }
    static std::vector<Zeit> und(std::vector<Zeit> a, const std::vector<Zeit>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    Kontext k;
    Testtabellen tabellen;
    const std::map<std::string, RtInternalIdentifier> felder = {
        {"E6000035", RtInternalIdentifier("E6000035", {1, 1, 1}, -2)},
        {"Beteiligter_2", RtInternalIdentifier("Beteiligter_2", {3, 1}, -2)},
        {"Beteiligter_1", RtInternalIdentifier("Beteiligter_1", {0, 1}, -2)},
        {"E6600001", RtInternalIdentifier("E6600001", {1, 1, 1}, -2)},
        {"AbsName", RtInternalIdentifier("AbsName", {1}, -2)},
        {"ArtRueckuebermittlung", RtInternalIdentifier("ArtRueckuebermittlung", {1, 1}, -2)}};
};

TEST_F(Teilvalidierung, ParticipantChecksFirstThenTheKindsCheckerInMapOrder) {
    // Map order: AbsName (1185), ArtRueckuebermittlung (1194), Beteiligter_1
    // (951), Beteiligter_2 (504), E6000035 (277), E6600001 (952).
    const std::vector<Zeit> vorab = und({{"mvk_vk_vkBeteiligter_req_1", 0},
                                         {"mvk_vk_vk_vk_grp_ER_vk_grp_Beteiligter_unq", 0},
                                         {"mvk_vk_vkBeteiligter_solo_1", 0}},
                                        kSE3);
    // Field 952 (E6600001) runs the error rules of the form's table: its two ER rules.
    const std::vector<Zeit> er952 = {{"mvk_ER_661010", 1}, {"mvk_ER_661011", 1}};
    // Field 1185 (AbsName) runs its mandatory rule from the form's table.
    const std::vector<Zeit> absName = {{"mvk_Vorsatzdaten_AbsName_Pflichtfeld_mirt", 1}};
    EXPECT_EQ(lauf(0, felder),
              und(und(und(vorab, absName), {{"mvk_F504", 3}, {"mvk_F277a", 1}, {"mvk_F277b", 1}}), er952));
    EXPECT_EQ(lauf(1, felder), und(vorab, {{"mvk_H504", 3}, {"mvk_H277", 1}}));
    EXPECT_EQ(lauf(2, felder), vorab);
    // All kinds: error, hint and information rules of a field before the next.
    EXPECT_EQ(lauf(3, felder),
              und(und(und(vorab, absName),
                      {{"mvk_F504", 3}, {"mvk_H504", 3}, {"mvk_F277a", 1}, {"mvk_F277b", 1}, {"mvk_H277", 1}}),
                  er952));
}

TEST_F(Teilvalidierung, EmptyRequestRunsNothing) {
    for (std::uint32_t regelart : {0u, 1u, 2u, 3u}) EXPECT_TRUE(lauf(regelart, {}).empty());
}

TEST_F(Teilvalidierung, UnknownKindIsRefusedBeforeTheParticipantChecks) {
    try {
        lauf(4, felder);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Regelart 4 wird nicht unterstuetzt.");
    }
    EXPECT_TRUE(zeiten(k.logger).empty());
}

// The participant checks of the fields before it have run; the checker is
// released on the way out (the sanitizer would report it).
TEST_F(Teilvalidierung, UnknownFieldNamePassesTheLookupError) {
    std::map<std::string, RtInternalIdentifier> f = felder;
    f.emplace("Zz_unbekannt", RtInternalIdentifier("Zz_unbekannt", {1}, -2));
    EXPECT_THROW(lauf(3, f), std::invalid_argument);
    const std::vector<Zeit> z = zeiten(k.logger);
    EXPECT_EQ(z.size(), 6u) << "both participant checks, then the lookup of the unknown name";
}

TEST_F(Teilvalidierung, ARuleExceptionEndsThePartialRun) {
    tabellen.ersetze("F277a", [](R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*,
                                 const std::vector<int>*) { throw std::logic_error("Abbruch"); });
    EXPECT_THROW(lauf(3, felder), std::logic_error);
    const std::vector<Zeit> z = zeiten(k.logger);
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z.back(), (Zeit{"mvk_H504", 3})) << "no record of the throwing rule, nothing after it";
}

// The preliminary checker by field number and index vector.
TEST(VorabChecker, ParticipantKeyFieldsOnly) {
    Testtabellen tabellen;
    R_mirt_q35_2022 regelwerk(&Meta_mirt_q35_2022::getInstance(), &tabellen.tabellen());
    TVCheckPreliminary_mirt_q35_2022 checker;
    checker.setValidator(&regelwerk);
    const struct {
        std::int32_t feldnummer;
        std::vector<int> indizes;
        std::vector<Zeit> erwartet;
    } faelle[] = {
        {504, {3, 1}, kSE3},
        {765,
         {2, 1},
         {{"mvk_vk_vkBeteiligter_req_0", 2},
          {"mvk_vk_vk_vk_grp_AVSE_vk_grp_Beteiligter_unq", 2},
          {"mvk_vk_vkBeteiligter_solo_0", 2}}},
        {951,
         {},
         {{"mvk_vk_vkBeteiligter_req_1", 0},
          {"mvk_vk_vk_vk_grp_ER_vk_grp_Beteiligter_unq", 0},
          {"mvk_vk_vkBeteiligter_solo_1", 0}}},
        {505, {3, 1}, {}},
        {952, {1, 1}, {}},
        {1196, {1}, {}},
        {-1, {1}, {}},
    };
    for (const auto& f : faelle) {
        Kontext k;
        checker.check(&k.controller, f.feldnummer, f.indizes);
        EXPECT_EQ(zeiten(k.logger), f.erwartet) << f.feldnummer;
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
