/*
 * These tests check the exact texts, levels and order of what ValidationLogger writes to the
 * logger it wraps. AufzeichnenderLogger records the lines and has a switch for each level, and
 * testUhr replaces the clock, so elapsed times are exact numbers. A measurement takes a value from
 * startZeit and hands it back to logZeit or logRegelZeit, which read the clock again and write the
 * difference in microseconds.
 */
#include "kalvorrules/runtime/ValidationLogger.h"

#include "AufzeichnenderLogger.h"
#include "kalvorrules/runtime/IIdentifier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using test::AufzeichnenderLogger;
using Zeilen = std::vector<std::pair<AufzeichnenderLogger::Stufe, std::string>>;

// The test clock in nanoseconds. testUhr takes no argument, so its time has to live outside the
// tests and keeps its value from one to the next. A test that uses testUhr sets it first.
std::int64_t jetzt = 0;
std::int64_t testUhr() { return jetzt; }

struct Kennung : IIdentifier {
    std::string name = "E6000017";
    std::vector<int> indizes{1};
    const std::string& getFeldkennung() const override { return name; }
    const std::vector<int>& getIndizes() const override { return indizes; }
    int getUsb() const override { return -2; }
    IIdentifier* clone() const override { return new Kennung(*this); }
};

// Data that only answer identification texts.
struct KennungsDaten : IDaten {
    std::string getWert(const IIdentifier&) const override { return {}; }
    std::string toKennungstext(const IIdentifier& id) const override { return "/[]/" + id.getFeldkennung() + "[1]"; }
    IDatenIterator* createIterator() const override { return nullptr; }
    void addWert(const IIdentifier&, std::string) override {}
};

TEST(ValidationLogger, RuleTraceAndTimingTexts) {
    AufzeichnenderLogger log;
    ValidationLogger vl(&log, &testUhr);
    KennungsDaten daten;
    Kennung id;

    jetzt = 5'000'000;
    const std::int64_t t = vl.startZeit();
    EXPECT_EQ(t, 5'000'000);
    // 12'999 ns are 12 whole microseconds, and the rest is cut off, not rounded to 13.
    jetzt = t + 12'999;
    // A count of 1 leaves the name bare. Any other count is appended in parentheses, and 0 is
    // among them.
    vl.logRegelZeit("mvk_Ubar_607706", 1, t);
    vl.logRegelZeit("mvk_Ubar_607706", 3, t);
    vl.logRegelZeit("mvk_Ubar_607706", 0, t);
    vl.logZeit("Die Validierung der neuen Schnittstelle benoetigt ", t);
    jetzt = t + 999;
    vl.logZeit("x", t);
    // The count is cut to 32 bits with a sign: 3'000'000'000 - 4'294'967'296 = -1'294'967'296,
    // which is the number expected below.
    jetzt = t + 3'000'000'000'000LL;  // 3e9 microseconds do not fit 32 bits
    vl.logZeit("y", t);
    vl.regelNichtAusgewertet("/UBAR/r1", "Grund");
    vl.regelFeuert("/UBAR/r1", id, &daten);
    // Without data there is nothing to ask for the identification text, so the quotes stay empty
    // and the line is still written.
    vl.regelFeuert("/UBAR/r1", id, nullptr);
    vl.regelGeprueft("/UBAR/r1");

    // The levels differ within the rule trace: a rule that is checked is noted at info, like the
    // timing, while one that fires or is not evaluated goes to debug.
    const Zeilen erwartet{
        {AufzeichnenderLogger::Info, "mvk_Ubar_607706: 12 microsec"},
        {AufzeichnenderLogger::Info, "mvk_Ubar_607706(3): 12 microsec"},
        {AufzeichnenderLogger::Info, "mvk_Ubar_607706(0): 12 microsec"},
        {AufzeichnenderLogger::Info, "Die Validierung der neuen Schnittstelle benoetigt : 12 microsec"},
        {AufzeichnenderLogger::Info, "x: 0 microsec"},
        {AufzeichnenderLogger::Info, "y: -1294967296 microsec"},
        {AufzeichnenderLogger::Debug, "Regel </UBAR/r1> wird nicht ausgewertet. Grund"},
        {AufzeichnenderLogger::Debug, "Regel '/UBAR/r1' feuert fuer '/[]/E6000017[1]'"},
        {AufzeichnenderLogger::Debug, "Regel '/UBAR/r1' feuert fuer ''"},
        {AufzeichnenderLogger::Info, "Regel '/UBAR/r1' wird geprueft."},
    };
    EXPECT_EQ(log.zeilen, erwartet);
}

// A clock running backwards by less than a microsecond still truncates to 0.
TEST(ValidationLogger, ElapsedTimeTruncatesTowardZero) {
    AufzeichnenderLogger log;
    ValidationLogger vl(&log, &testUhr);
    jetzt = 1'000;
    // 1'000 - 1'999 = -999 ns gives 0, where rounding down would give -1. The next call has a full
    // -1'000 ns and gives -1.
    vl.logZeit("r", 1'999);
    vl.logZeit("s", 2'000);
    EXPECT_EQ(log.zeilen,
              (Zeilen{{AufzeichnenderLogger::Info, "r: 0 microsec"}, {AufzeichnenderLogger::Info, "s: -1 microsec"}}));
}

// With info output off nothing of the rule trace or the timing is written and
// the start time is 0, whatever the other levels say; the plain operations
// pass through unchanged.
TEST(ValidationLogger, InfoOffWritesNoTraceAndStartsAtZero) {
    AufzeichnenderLogger log;
    // Only info is switched off and debug stays on. The lines about firing and unevaluated rules
    // would go to debug, yet they have to be missing too.
    log.ein[AufzeichnenderLogger::Info] = false;
    ValidationLogger vl(&log, &testUhr);
    KennungsDaten daten;
    Kennung id;
    jetzt = 77;
    // The clock stands at 77, so the 0 shows that startZeit does not hand out a time while info is
    // off.
    EXPECT_EQ(vl.startZeit(), 0);
    vl.logZeit("t", 0);
    vl.logRegelZeit("mvk_r", 1, 0);
    vl.regelNichtAusgewertet("k", "g");
    vl.regelFeuert("k", id, &daten);
    vl.regelGeprueft("k");
    EXPECT_TRUE(log.zeilen.empty());

    vl.debug("d");
    // The line is recorded although info is off. The plain operations do not ask for the level and
    // leave that to the caller.
    vl.info("i");
    vl.trace("t");
    vl.error("e");
    vl.fatal("f");
    vl.warn("w");
    EXPECT_EQ(log.zeilen, (Zeilen{{AufzeichnenderLogger::Debug, "d"},
                                  {AufzeichnenderLogger::Info, "i"},
                                  {AufzeichnenderLogger::Trace, "t"},
                                  {AufzeichnenderLogger::Error, "e"},
                                  {AufzeichnenderLogger::Fatal, "f"},
                                  {AufzeichnenderLogger::Warn, "w"}}));
}

// Each query answers the wrapped logger's level of the same name.
TEST(ValidationLogger, QueriesFollowTheWrappedLevels) {
    for (int stufe = 0; stufe < 6; ++stufe) {
        // All levels start switched off and one is turned on, so a query that looked at the wrong
        // level would show up.
        AufzeichnenderLogger log(false);
        log.ein[stufe] = true;
        ValidationLogger vl(&log);
        // The order of the queries has to follow the numbering of the levels, because the list is
        // compared position by position with the switches.
        const std::vector<bool> antworten{vl.isTraceEnabled(), vl.isDebugEnabled(), vl.isInfoEnabled(),
                                          vl.isWarnEnabled(),  vl.isErrorEnabled(), vl.isFatalEnabled()};
        EXPECT_EQ(antworten, log.ein) << "level " << stufe;
    }
}

TEST(ValidationLogger, NullLoggerIsSilent) {
    ValidationLogger vl(nullptr, &testUhr);
    jetzt = 5;
    // A missing logger counts as info switched off, so the start time is 0 although the clock says
    // 5.
    EXPECT_EQ(vl.startZeit(), 0);
    EXPECT_FALSE(vl.isInfoEnabled() || vl.isDebugEnabled() || vl.isTraceEnabled() || vl.isWarnEnabled() ||
                 vl.isErrorEnabled() || vl.isFatalEnabled());
    vl.logZeit("t", 0);
    vl.debug("d");
    vl.error("e");
    EXPECT_EQ(vl.getLogger(), nullptr);
}

TEST(ValidationLogger, DefaultClockIsMonotonicNanoseconds) {
    AufzeichnenderLogger log;
    ValidationLogger vl(&log);
    const std::int64_t a = vl.startZeit();
    const std::int64_t b = vl.startZeit();
    EXPECT_GT(a, 0);
    // Two readings may be equal when the clock is coarse, so the second just must not be smaller.
    // The first is above 0 because info is on.
    EXPECT_LE(a, b);
}

}  // namespace
}  // namespace kalvorrules_48_0
