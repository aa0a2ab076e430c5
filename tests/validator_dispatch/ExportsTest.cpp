// The validator's exports and what the stand-in host shows of them: the rule
// status, the absent rules, the factory.
#include "validator/Exports.h"
#include "validator/RegelStatus.h"

#include "mirthost/Commands.h"
#include "mirthost/Environment.h"
#include "validator/dispatch/Anzahlen.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;

TEST(RuleStatusExport, CountsAndNullArguments) {
    // Start values that no count is expected to have, so an output left unwritten shows up.
    unsigned built = 12345, total = 12345;
    mirt_q35_2022_rule_status(&built, &total);
    EXPECT_EQ(built, rulesBuilt());
    EXPECT_EQ(total, kAnzahlRegeln);
    unsigned nur = 0;
    // Either output may be null. It is then skipped, and the other one is still written.
    mirt_q35_2022_rule_status(nullptr, &nur);
    EXPECT_EQ(nur, kAnzahlRegeln);
    mirt_q35_2022_rule_status(&nur, nullptr);
    EXPECT_EQ(nur, rulesBuilt());
    // There is nothing to compare here: the call just has to return.
    mirt_q35_2022_rule_status(nullptr, nullptr);
}

TEST(RuleStatusExport, MissingRulesByIndexThenNull) {
    const std::vector<const char*> fehlend = missingRules();
    for (unsigned i = 0; i < fehlend.size(); ++i) EXPECT_STREQ(mirt_q35_2022_missing_rule(i), fehlend[i]) << i;
    // The first index behind the last name gives null, so a caller can count upwards until null
    // without knowing the number.
    EXPECT_EQ(mirt_q35_2022_missing_rule(static_cast<unsigned>(fehlend.size())), nullptr);
    // Larger than the highest signed 32-bit number, so an index treated as int would turn negative
    // and pass a plain upper bound check.
    EXPECT_EQ(mirt_q35_2022_missing_rule(4000000000u), nullptr);
}

TEST(ValidatorFactory, NewValidatorsAndRelease) {
    const KRValidator_mirt_q35_2022* a = ErzeugeKRValidator_mirt_q35_2022();
    const KRValidator_mirt_q35_2022* b = ErzeugeKRValidator_mirt_q35_2022();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // any_cast throws if the value has another type, so this fixes std::string as the type as well
    // as the text.
    EXPECT_EQ(boost::any_cast<std::string>(a->getInformation("Version")), "8.0");
    ReleaseKRValidator_mirt_q35_2022(a);
    ReleaseKRValidator_mirt_q35_2022(b);
    // Releasing null is allowed and does nothing visible.
    ReleaseKRValidator_mirt_q35_2022(nullptr);
}

class HostStatus : public ::testing::Test {
protected:
    // SetUp runs before each test of this fixture, so install() is called again on the same shared
    // instance.
    void SetUp() override { mirthost::Environment::instance().install(); }
};

TEST_F(HostStatus, InfoPrintsTheCountAndOnRequestTheAbsentRules) {
    mirthost::InfoOptions o;
    o.pluginPath = PLUGIN_PATH;
    std::ostringstream out, err;
    ASSERT_EQ(mirthost::runInfo(o, out, err), 0) << err.str();
    const std::string zeile =
        std::to_string(rulesBuilt()) + " of " + std::to_string(mirt_q35_2022::kAnzahlRegeln) + " rules built\n";
    const std::string s = out.str();
    // Ends the test on a shorter output, for which the unsigned subtraction in the next line would
    // wrap round and make substr throw.
    ASSERT_GE(s.size(), zeile.size());
    EXPECT_EQ(s.substr(s.size() - zeile.size()), zeile) << "the last line";

    o.missingRules = true;
    std::ostringstream mit, err2;
    ASSERT_EQ(mirthost::runInfo(o, mit, err2), 0) << err2.str();
    // The longer output has to be the first one unchanged, followed by one absent rule per line in
    // the order of missingRules().
    std::string erwartet = s;
    for (const char* name : missingRules()) erwartet += std::string(name) + "\n";
    EXPECT_EQ(mit.str(), erwartet);
}

TEST_F(HostStatus, NothingAboutRulesFromAPluginWithoutTheExports) {
    mirthost::InfoOptions o;
    o.pluginPath = TESTPLUGIN_PATH;
    // The list is requested on purpose: the command still has to succeed and print no count for a
    // plug-in that cannot supply one.
    o.missingRules = true;
    std::ostringstream out, err;
    ASSERT_EQ(mirthost::runInfo(o, out, err), 0) << err.str();
    // The plug-in path may contain the word itself.
    EXPECT_EQ(out.str().find("rules built"), std::string::npos) << out.str();
}

TEST_F(HostStatus, CheckWarnsWhileRulesAreAbsent) {
    mirthost::CheckOptions o;
    o.pluginPath = PLUGIN_PATH;
    o.file = std::string(MIRT_SOURCE_DIR) + "/examples/ubar_2022_einzelunternehmen.xml";
    std::ostringstream out, err;
    mirthost::runCheck(o, out, err);
    const std::string warnung = "warning: " + std::to_string(rulesBuilt()) + " of " +
                                std::to_string(mirt_q35_2022::kAnzahlRegeln) +
                                " rules built; the other rules did not run\n";
    // Covers both states of the build. While rules are absent, the warning has to be the very
    // first text on the error stream; once all are built, no warning may appear there.
    if (rulesBuilt() < mirt_q35_2022::kAnzahlRegeln)
        EXPECT_EQ(err.str().substr(0, warnung.size()), warnung) << err.str();
    else
        EXPECT_EQ(err.str().find("warning:"), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("rules"), std::string::npos) << "nothing about rules on standard output";
}

}  // namespace
