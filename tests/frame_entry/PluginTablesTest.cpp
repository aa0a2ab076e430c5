// The plug-in property list and the information map of the registration.
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <map>
#include <string>
#include <vector>

#include "ubar_q35/PluginInformation.h"
#include "ubar_q35/PluginKonstanten.h"

namespace {

using mirt::ubar_q35::buildPluginInformation;
using mirt::ubar_q35::makePluginProperties;
using mirt::zok2::PluginProperties;

TEST(PluginPropertiesTest, TheListOfThisPlugin) {
    // The comparison covers order as well as content, because PluginProperties keeps its pairs in
    // sequence and can hold a name twice. Adding, dropping or moving a pair in kPluginProperties
    // therefore means changing this list too.
    const PluginProperties expected = {{"isBetaVersion", "false"},
                                       {"verfahren", "KalvorErklaerung"},
                                       {"datenArt", "UBAR"},
                                       {"allowNonAuthenticatedTransmission", "false"},
                                       {"allowAuthenticatedTransmission", "true"},
                                       {"allowPrinting", "true"},
                                       {"allowFirstPagePrinting", "false"},
                                       {"transformNutzdaten", "true"},
                                       {"allowTransportSchluessel", "false"},
                                       {"validateXmlFull", "true"}};
    EXPECT_EQ(mirt::ubar_q35::kPluginProperties, expected);
}

TEST(PluginPropertiesTest, BetaFlagIsAlwaysFalseAndFirst) {
    // The name isBetaVersion comes in twice, with "true" and "x". Both pairs are dropped, one pair
    // with "false" is put in front, and a and b keep their relative order, so four pairs become
    // three.
    const PluginProperties defining = {{"a", "1"}, {"isBetaVersion", "true"}, {"b", "2"}, {"isBetaVersion", "x"}};
    const PluginProperties built = makePluginProperties(defining);
    EXPECT_EQ(built, (PluginProperties{{"isBetaVersion", "false"}, {"a", "1"}, {"b", "2"}}));
    // The flag does not depend on the defining list naming it: an empty list still gives a list of
    // one pair.
    EXPECT_EQ(makePluginProperties({}), (PluginProperties{{"isBetaVersion", "false"}}));
}

TEST(PluginPropertiesTest, VersionTextsAreTheTailsOfTheBuildStamps) {
    EXPECT_EQ(mirt::ubar_q35::produktVersion(), "39, 2, 6, 0");
    EXPECT_EQ(mirt::ubar_q35::dateiVersion(), "2023, 39, 2, 6");
}

// Scripted answers; a key without an answer yields an empty any, and every
// question is recorded.
struct Abfrage {
    std::map<std::string, boost::any> antworten;
    std::vector<std::string> gefragt;
    boost::any operator()(const std::string& key) {
        // Recorded before the lookup, so that a key without an answer also shows up among the
        // questions.
        gefragt.push_back(key);
        auto it = antworten.find(key);
        return it == antworten.end() ? boost::any() : it->second;
    }
};

std::map<std::string, std::string> build(Abfrage& abfrage) {
    // The lambda captures by reference, so the questions land in the caller's object, which the
    // test reads afterwards. Handing over the struct itself could record them in a copy.
    return buildPluginInformation([&abfrage](const std::string& key) { return abfrage(key); });
}

TEST(PluginInformationTest, ScriptedAnswers) {
    // VZbasiert is missing here on purpose of the table below: its cases all set it themselves.
    // The empty BranchUrsprung is what keeps Branch-Information out unless a case replaces it.
    const std::map<std::string, boost::any> base = {{"Version", std::string("8.0")},
                                                    {"BranchUrsprung", std::string("")},
                                                    {"Datenart", std::string("Q35")},
                                                    {"VZ", std::string("2022")},
                                                    {"AppVersion", std::string("2022")}};
    struct Case {
        const char* name;
        std::map<std::string, boost::any> changes;
        std::map<std::string, std::string> expected;
        std::vector<std::string> asked;
    };
    // Questions and results use different names: the answer to "Version" comes out as
    // Label-Information, while the result "Version" is filled from AppVersion. VZbasiert decides
    // the last question: true asks for VZ, false for AppVersion, and a value that is not a bool,
    // such as the text "true", asks for neither. A Version given as the number 8 is left out
    // rather than raising an exception.
    const std::vector<Case> cases = {
        {"year-based",
         {{"VZbasiert", true}},
         {{"Datenart", "Q35"},
          {"Label-Information", "8.0"},
          {"Veranlagungszeitraum", "2022"},
          {"ZOK Runtime-Version", "48_0"}},
         {"Version", "BranchUrsprung", "Datenart", "VZbasiert", "VZ"}},
        {"not year-based",
         {{"VZbasiert", false}},
         {{"Datenart", "Q35"}, {"Label-Information", "8.0"}, {"Version", "2022"}, {"ZOK Runtime-Version", "48_0"}},
         {"Version", "BranchUrsprung", "Datenart", "VZbasiert", "AppVersion"}},
        {"VZbasiert not a bool",
         {{"VZbasiert", std::string("true")}},
         {{"Datenart", "Q35"}, {"Label-Information", "8.0"}, {"ZOK Runtime-Version", "48_0"}},
         {"Version", "BranchUrsprung", "Datenart", "VZbasiert"}},
        {"branch given",
         {{"VZbasiert", true}, {"BranchUrsprung", std::string("B1")}},
         {{"Branch-Information", "B1"},
          {"Datenart", "Q35"},
          {"Label-Information", "8.0"},
          {"Veranlagungszeitraum", "2022"},
          {"ZOK Runtime-Version", "48_0"}},
         {"Version", "BranchUrsprung", "Datenart", "VZbasiert", "VZ"}},
        {"version not a text",
         {{"VZbasiert", true}, {"Version", 8}},
         {{"Datenart", "Q35"}, {"Veranlagungszeitraum", "2022"}, {"ZOK Runtime-Version", "48_0"}},
         {"Version", "BranchUrsprung", "Datenart", "VZbasiert", "VZ"}},
        {"empty and absent answers are left out",
         {{"VZbasiert", false}, {"AppVersion", std::string("")}, {"Datenart", boost::any()}},
         {{"Label-Information", "8.0"}, {"ZOK Runtime-Version", "48_0"}},
         {"Version", "BranchUrsprung", "Datenart", "VZbasiert", "AppVersion"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Abfrage abfrage;
        // A fresh copy of the base per case keeps one case's changes from reaching the next; the
        // loop below both replaces answers and adds new ones.
        abfrage.antworten = base;
        for (const auto& [key, value] : c.changes) abfrage.antworten[key] = value;
        EXPECT_EQ(build(abfrage), c.expected);
        // Pins the order of the questions and that the year and the application version are not
        // both asked for.
        EXPECT_EQ(abfrage.gefragt, c.asked);
    }
}

TEST(PluginInformationTest, FailingQueryPassesItsException) {
    // The return type has to be spelled out: the body only throws, so it would be deduced as void
    // and the lambda could not stand in for a query that yields an any.
    EXPECT_THROW(buildPluginInformation([](const std::string&) -> boost::any {
                     throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
                 }),
                 std::runtime_error);
}

}  // namespace
