// The walk of a dispatch list: order, skipped absent rules, the timing line
// of every call, exceptions; the rule status over a given set of tables; the
// error of an unsupported rule kind.
#include "validator/Dispatch.h"
#include "validator/RegelStatus.h"

#include "kalvorrules/runtime/ValidationLogger.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"
#include "tests/validator_dispatch/AufzeichnendeRegeln.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;
using kalvorrules_48_0::MainValidatorController;
using kalvorrules_48_0::ValidationLogger;
using kalvorrules_48_0::test::AufzeichnenderLogger;

using namespace mirt_q35_2022::test;

// Throws without recording itself, unlike wirft, so the list of calls stays empty when this rule
// comes first.
void wirftRuntime(R_mirt_q35_2022*, MainValidatorController*, const std::vector<int>*) {
    throw std::runtime_error("nicht gefangen");
}

// The entries hold pointers to their timing keys, so the strings live at namespace scope and
// outlast the entry arrays of the tests.
const std::string kA = "mvk_A", kB = "mvk_B", kC = "mvk_C", kL = "mvk_L", kR = "mvk_R";

class Walk : public ::testing::Test {
protected:
    // The recorded calls are one global list shared by all tests of the program, so each test
    // starts by emptying it.
    void SetUp() override { aufrufe.clear(); }

    std::vector<std::string> zeilen() const { return infoZeilen(log); }

    AufzeichnenderLogger log;
    // Takes the address of log, which is declared first and therefore destroyed after the logger.
    // Each clock reading adds 2500 ns, so two successive readings give 2 whole microseconds,
    // whatever value the clock has reached in earlier tests.
    ValidationLogger logger{&log, &uhr};
    // Made-up addresses that serve as recognisable values. The rule functions record or ignore
    // them, and nothing may dereference them.
    R_mirt_q35_2022* const validator = reinterpret_cast<R_mirt_q35_2022*>(0x1000);
    MainValidatorController* const kontext = reinterpret_cast<MainValidatorController*>(0x2000);
};

TEST_F(Walk, CallsBuiltRulesInOrderAndSkipsAbsentOnes) {
    // The null entries stand between built ones, so a walk that stopped at the first absent rule
    // would miss B and C.
    const RegelEintrag eintraege[] = {{&regel<'A'>, "A", &kA},
                                      {nullptr, "X", &kL},
                                      {&regel<'B'>, "B", &kB},
                                      {nullptr, "Y", &kR},
                                      {&regel<'C'>, "C", &kC}};
    const std::vector<int> restriktion{3};
    laufeListe(RegelListe{eintraege, 5}, validator, kontext, restriktion, logger);

    EXPECT_EQ(gerufen(), (std::vector<std::string>{"A", "B", "C"}));
    for (const Aufruf& a : aufrufe) {
        EXPECT_EQ(a.validator, validator);
        EXPECT_EQ(a.kontext, kontext);
        // Compares addresses, so a copy with equal contents would fail.
        EXPECT_EQ(a.restriktion, &restriktion) << "the same restriction object goes to every rule";
    }
    // One line per call (the clock read once before and once inside the
    // line); none for the absent rules.
    EXPECT_EQ(zeilen(),
              (std::vector<std::string>{"mvk_A(3): 2 microsec", "mvk_B(3): 2 microsec", "mvk_C(3): 2 microsec"}));
}

TEST_F(Walk, InstanceNumberOfTheTimingLine) {
    const RegelEintrag eintraege[] = {{&regel<'A'>, "A", &kA}};
    const RegelListe liste{eintraege, 1};
    // The line shows the first number of the restriction in parentheses. {0} gives (0), {2, 7}
    // gives (2), {1} gives no parentheses at all, and an empty restriction is written like 0.
    for (const std::vector<int>& r :
         {std::vector<int>{0}, std::vector<int>{1}, std::vector<int>{2, 7}, std::vector<int>{}})
        laufeListe(liste, validator, kontext, r, logger);
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"mvk_A(0): 2 microsec", "mvk_A: 2 microsec", "mvk_A(2): 2 microsec",
                                                  "mvk_A(0): 2 microsec"}));
}

TEST_F(Walk, NoTimingLinesWhileTimingIsOff) {
    // Switches off the level of the timing lines. The rules still have to run, which the recorded
    // calls show.
    log.ein[AufzeichnenderLogger::Info] = false;
    const RegelEintrag eintraege[] = {{&regel<'A'>, "A", &kA}, {&regel<'B'>, "B", &kB}};
    laufeListe(RegelListe{eintraege, 2}, validator, kontext, {1}, logger);
    EXPECT_EQ(gerufen(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(log.zeilen.empty());
}

// Nothing is caught: the throwing rule writes no timing line and nothing
// after it runs, whatever the exception's type.
TEST_F(Walk, AnExceptionEndsTheListAtOnce) {
    const RegelEintrag logic[] = {{&regel<'A'>, "A", &kA}, {&wirft<'L'>, "L", &kL}, {&regel<'B'>, "B", &kB}};
    EXPECT_THROW(laufeListe(RegelListe{logic, 3}, validator, kontext, {1}, logger), std::logic_error);
    EXPECT_EQ(gerufen(), (std::vector<std::string>{"A", "L"}));
    // The line of A was written before L ran and stays. L itself recorded its call but has no
    // line, because the line is written after the rule returns.
    EXPECT_EQ(zeilen(), std::vector<std::string>{"mvk_A: 2 microsec"});

    // Both records still hold the first half's entries, and the checks below expect them empty.
    aufrufe.clear();
    log.zeilen.clear();
    const RegelEintrag runtime[] = {{&wirftRuntime, "R", &kR}, {&regel<'C'>, "C", &kC}};
    EXPECT_THROW(laufeListe(RegelListe{runtime, 2}, validator, kontext, {1}, logger), std::runtime_error);
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_TRUE(log.zeilen.empty());
}

// Built and total count the all-rules lists and the participant rules only;
// the error, hint and preliminary lists repeat their entries.
TEST(RegelStatus, CountsAllRulesListsAndParticipants) {
    const RegelEintrag ubar[] = {{&regel<'A'>, "A", &kA}, {nullptr, "X", &kL}, {nullptr, "Y", &kR}};
    const RegelEintrag bet[] = {{nullptr, "P", &kB}, {&regel<'C'>, "C", &kC}};
    // The empty braces leave all other lists with zero entries, so just the lists set below can
    // add to the counts.
    DispatchTabellen t{};
    t.alle[kUBAR] = RegelListe{ubar, 3};
    t.fehler[kUBAR] = RegelListe{ubar, 3};
    t.beteiligte = RegelListe{bet, 2};
    t.vorab[0].regeln = RegelListe{bet, 2};
    // One of the three rules in ubar and one of the two in bet have a function, which gives 2 of
    // 5. Counting the error and preliminary lists as well would give 4 of 10.
    EXPECT_EQ(rulesBuilt(t), 2u);
    EXPECT_EQ(rulesTotal(t), 5u);
    const std::vector<const char*> fehlend = missingRules(t);
    ASSERT_EQ(fehlend.size(), 3u);
    // The absent rules come in list order, with the participants' rules last.
    EXPECT_STREQ(fehlend[0], "X");
    EXPECT_STREQ(fehlend[1], "Y");
    EXPECT_STREQ(fehlend[2], "P");
}

TEST(Regelart, UnsupportedKindText) {
    // The kind is passed unsigned but shown as a signed 32-bit number: 4294967295 appears as -1
    // and 2147483648 as -2147483648.
    for (const auto& [wert, text] : {std::pair<std::uint32_t, const char*>{7, "Regelart 7 wird nicht unterstuetzt."},
                                     {4, "Regelart 4 wird nicht unterstuetzt."},
                                     {4294967295u, "Regelart -1 wird nicht unterstuetzt."},
                                     {2147483648u, "Regelart -2147483648 wird nicht unterstuetzt."}}) {
        try {
            regelartNichtUnterstuetzt(wert);
            // Reached if the call returns without throwing. ADD_FAILURE reports this and lets the
            // loop go on to the remaining values.
            ADD_FAILURE() << wert;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), text);
        }
    }
}

}  // namespace
