// The plug-in end to end: mirthost reads, processes and writes back the
// example deliveries.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Datei.h"
#include "tests/support/MirthostAufruf.h"

namespace {

using Aufruf = mirt_test::MirthostAufruf;

Aufruf mirthost(const std::string& argumente) { return mirt_test::rufeMirthost(MIRTHOST_PATH, argumente); }

std::vector<nlohmann::json> zeilen(const std::string& ausgabe) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ausgabe);
    for (std::string z; std::getline(in, z);) out.push_back(nlohmann::json::parse(z));
    return out;
}

std::string lies(const std::string& pfad) { return mirt_test::leseDatei(pfad); }

class EndToEndTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EndToEndTest, ReadProcessAndWriteBack) {
    const std::string beispiel = std::string(MIRT_SOURCE_DIR) + "/examples/" + GetParam() + ".xml";
    const std::string ausgabe =
        std::string(MIRT_BINARY_DIR) + "/frame_pipeline_" + GetParam() + "_" + std::to_string(::getpid()) + ".xml";
    const Aufruf lauf = mirthost("check " + beispiel + " --json --output " + ausgabe);
    ASSERT_EQ(lauf.status, 0) << lauf.ausgabe;
    const std::vector<nlohmann::json> z = zeilen(lauf.ausgabe);
    ASSERT_EQ(z.size(), 3u) << lauf.ausgabe;

    // One telephone code and an empty order feature (a case with tax
    // number) for the delivery's one block, then the result.
    EXPECT_EQ(z[0]["kind"], "teleNummer");
    const std::string ticket = z[0]["ticket"];
    const std::string tele = z[0]["value"];
    EXPECT_NE(lies(beispiel).find("<NutzdatenTicket>" + ticket + "</NutzdatenTicket>"), std::string::npos);
    ASSERT_EQ(tele.size(), 3u);
    EXPECT_EQ(tele.find_first_not_of("123456789ABCDEFGHIJKLMNPQRSTUVWXYZ"), std::string::npos);
    EXPECT_EQ(z[1], (nlohmann::json{{"kind", "ordnungsmerkmal"}, {"ticket", ticket}, {"value", ""}}));
    EXPECT_EQ(z[2], (nlohmann::json{{"kind", "result"}, {"code", 0}, {"errors", 0}, {"hints", 0}}));

    // The written-back block carries the enrichments.
    const std::string zurueck = lies(ausgabe);
    EXPECT_NE(zurueck.find("<Info>#!Q35_2022_8.0</Info>"), std::string::npos);
    EXPECT_NE(zurueck.find("<TeleNummer>" + tele + "</TeleNummer>"), std::string::npos);

    // The output is the whole delivery: checked again as it is, the
    // plug-in's own mapping text is refused.
    const std::string original = lies(beispiel);
    EXPECT_EQ(zurueck.substr(0, zurueck.find("<Nutzdatenblock>")),
              original.substr(0, original.find("<Nutzdatenblock>")));
    EXPECT_EQ(zurueck.substr(zurueck.rfind("</Nutzdatenblock>")), original.substr(original.rfind("</Nutzdatenblock>")));
    const Aufruf wieder = mirthost("check " + ausgabe + " --json");
    std::remove(ausgabe.c_str());
    EXPECT_EQ(wieder.status, 3) << wieder.ausgabe;
    const std::vector<nlohmann::json> w = zeilen(wieder.ausgabe);
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back(), (nlohmann::json{{"kind", "result"}, {"code", 610301006}, {"errors", 0}, {"hints", 0}}));
}

INSTANTIATE_TEST_SUITE_P(Beispiele, EndToEndTest,
                         ::testing::Values("ubar_2022_einzelunternehmen", "ubar_2022_mitunternehmer"));

}  // namespace
