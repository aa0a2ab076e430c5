// The tax-number definition data over the host's processing options: every
// query reaches the host with its arguments, the formatting and check-digit
// answers are copies that the next call refills, the negative patterns of a
// state key are asked once and kept, and the host's objects are deleted also
// when copying them fails.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/mirtzok2/adapters/DefdatenSteuernummerImpl.h"
#include "mirthost/Request.h"

namespace {

using mirt::zok2::DefdatenSteuernummerImpl;
namespace iface = mirt::plugin2::iface;

// The adapter refills one answer per kind of query, so the reference taken for state 28 changes
// under its holder when state 99 is asked. A caller that needs two formats side by side has to
// copy the first one before it asks again.
TEST(DefdatenSteuernummerTest, FormattingReferencesShowTheLatestCall) {
    mirthost::VerarbeitungsOptionen optionen;
    optionen.formate[99] = {5, 6, 7, 8, "", "", "", ""};
    DefdatenSteuernummerImpl defdaten(&optionen);
    const auto& erste = defdaten.getFormatierung(28);
    EXPECT_EQ(erste.getTrenner2(), "/");
    const auto& zweite = defdaten.getFormatierung(99);
    // After the second call both references must give 5, 6, 7, 8 and empty texts. The "/" that
    // erste showed for state 28 has to be gone, which a refill that skipped empty texts would not
    // achieve.
    for (const kalvorrules_48_0::IFormatierung* f : {&erste, &zweite}) {
        EXPECT_EQ(f->getLaengeBezirksnummer(), 5);
        EXPECT_EQ(f->getLaengeFinanzamtsnummer(), 6);
        EXPECT_EQ(f->getDritteLaenge(), 7);
        EXPECT_EQ(f->getLaengeUnterscheidungsnummer(), 8);
        EXPECT_EQ(f->getPraefix(), "");
        EXPECT_EQ(f->getTrenner1(), "");
        EXPECT_EQ(f->getTrenner2(), "");
        EXPECT_EQ(f->getTrenner3(), "");
    }
    // A count of 0 shows that no definition object of the host outlives the call that copied it.
    EXPECT_EQ(mirthost::VerarbeitungsOptionen::liveDefinitionObjects(), 0);
}

TEST(DefdatenSteuernummerTest, TheOtherQueriesAnswerWhatTheHostAnswers) {
    mirthost::VerarbeitungsOptionen optionen;
    optionen.verfahren[28] = {"2er-Verfahren", {1, 2}, {3}};
    optionen.verfahren[91] = {"11er-Verfahren", {7}, {}};
    DefdatenSteuernummerImpl defdaten(&optionen);

    const auto& verfahren = defdaten.getPruefziffernverfahren(28, 2801, 123);
    EXPECT_EQ(verfahren.getName(), "2er-Verfahren");
    EXPECT_EQ(verfahren.getFaktoren(), (std::vector<int>{1, 2}));
    EXPECT_EQ(verfahren.getSummanden(), (std::vector<int>{3}));
    // The returned reference is ignored on purpose of the check: verfahren from the call for state
    // 28 must now show state 91. Its factors go from {1, 2} to {7} and its summands from {3} to
    // none, so the refill replaces the lists and does not append to them.
    defdaten.getPruefziffernverfahren(91, 9198, 1);
    EXPECT_EQ(verfahren.getName(), "11er-Verfahren");
    EXPECT_EQ(verfahren.getFaktoren(), (std::vector<int>{7}));
    EXPECT_TRUE(verfahren.getSummanden().empty());

    EXPECT_TRUE(defdaten.isBundesfinanzamtsnummerGueltig(2801));
    EXPECT_FALSE(defdaten.isBundesfinanzamtsnummerGueltig(2802));
    EXPECT_EQ(defdaten.getLandeskuerzel(91), "BY");
    EXPECT_EQ(defdaten.getLandeskuerzel(12), "");
    EXPECT_TRUE(defdaten.isKuerzelGueltig("BY"));
    EXPECT_TRUE(defdaten.isKuerzelGueltig("AT"));
    EXPECT_FALSE(defdaten.isKuerzelGueltig("XY"));
    EXPECT_TRUE(defdaten.isEWAzFinanzamtGueltig(2801));
    EXPECT_FALSE(defdaten.isEWAzFinanzamtGueltig(2802));
    EXPECT_EQ(mirthost::VerarbeitungsOptionen::liveDefinitionObjects(), 0);
}

// Options that count the host's negative-pattern queries per state key.
struct ZaehlendeOptionen : mirthost::VerarbeitungsOptionen {
    // The query is counted before it is passed on, so a key without patterns counts as well as one
    // with them.
    std::vector<std::pair<std::string, std::string>> getTextpaare(int land) const override {
        ++anfragen[land];
        return mirthost::VerarbeitungsOptionen::getTextpaare(land);
    }
    // Mutable because the host's query is const. A key appears here only once it has been asked,
    // which lets a test compare the whole map and notice a query for an unexpected key.
    mutable std::map<int, int> anfragen;
};

TEST(DefdatenSteuernummerTest, NegativePatternsAreAskedOncePerStateKeyAndStayInPlace) {
    using Negativmuster = kalvorrules_48_0::IDefdatenSteuernummer::Negativmuster;
    ZaehlendeOptionen optionen;
    optionen.negativmuster[28] = {{"0+", "Nullen"}};
    optionen.negativmuster[91] = {{"9+", "Neunen"}, {"1+", "Einsen"}};
    optionen.negativmuster[100] = {{"x", "drei Stellen"}};
    DefdatenSteuernummerImpl defdaten(&optionen);

    const Negativmuster& bw = defdaten.getNegativmuster(28);
    const Negativmuster& by = defdaten.getNegativmuster(91);
    EXPECT_TRUE(defdaten.getNegativmuster(12).empty());
    EXPECT_TRUE(defdaten.getNegativmuster(0).empty());
    // Equal addresses show that a kept list does not move when further keys are added. Keys 12 and
    // 99 have no patterns; repeating them shows that an empty answer is kept too and not taken for
    // "not asked yet".
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&defdaten.getNegativmuster(28), &bw);
        EXPECT_EQ(&defdaten.getNegativmuster(91), &by);
        defdaten.getNegativmuster(12);
        defdaten.getNegativmuster(99);
    }
    EXPECT_EQ(bw, optionen.negativmuster[28]);
    EXPECT_EQ(by, optionen.negativmuster[91]);
    // State 28 was requested four times, once before the loop and three times in it, yet the host
    // saw one query; key 0 is kept like the others. The comparison has to stand before the calls
    // with 100 and -1, which add entries to the map.
    EXPECT_EQ(optionen.anfragen, (std::map<int, int>{{0, 1}, {12, 1}, {28, 1}, {91, 1}, {99, 1}}));

    // Keys that are no two-digit state key reach the host on every call.
    EXPECT_EQ(defdaten.getNegativmuster(100), optionen.negativmuster[100]);
    EXPECT_TRUE(defdaten.getNegativmuster(-1).empty());
    EXPECT_EQ(defdaten.getNegativmuster(100), optionen.negativmuster[100]);
    // Two calls with 100 give two queries, so nothing is kept for it, and the references to the
    // kept lists stay valid meanwhile.
    EXPECT_EQ(optionen.anfragen[100], 2);
    EXPECT_EQ(optionen.anfragen[-1], 1);
    EXPECT_EQ(bw, optionen.negativmuster[28]);
}

// Options whose formatting and check-digit objects fail while they are read,
// or are not made at all; the objects count themselves.
int gLebende = 0;

struct ScheiterndeFormatierung : iface::IFormatierungsInfo {
    ScheiterndeFormatierung() { ++gLebende; }
    ~ScheiterndeFormatierung() override { --gLebende; }
    int getLaengeBezirksnummer() const override { return 1; }
    int getLaengeFinanzamtsnummer() const override { return 2; }
    int getLaengeGesamt() const override { return 3; }
    int getLaengeUnterscheidungsnummer() const override { return 4; }
    std::string getPraefix() const override { return "P"; }
    // The exception leaves a getter while the adapter still holds the host's object, so the object
    // can only be deleted during unwinding.
    std::string getTrenner1() const override { throw std::runtime_error("kein Trenner"); }
    std::string getTrenner2() const override { return ""; }
    std::string getTrenner3() const override { return ""; }
};

struct ScheiterndesVerfahren : iface::IPruefziffernverfahrenInfo {
    ScheiterndesVerfahren() { ++gLebende; }
    ~ScheiterndesVerfahren() override { --gLebende; }
    std::string getName() const override { return "x"; }
    std::vector<int> getFaktoren() const override { throw std::bad_alloc(); }
    std::vector<int> getSummanden() const override { return {}; }
};

struct ScheiterndeOptionen : mirthost::VerarbeitungsOptionen {
    // The caller takes over the raw pointer and has to delete it. State 0 stands for a host that
    // makes no object.
    iface::IFormatierungsInfo* getFormatierung(int land) const override {
        return land == 0 ? nullptr : new ScheiterndeFormatierung;
    }
    iface::IPruefziffernverfahrenInfo* getPruefziffernverfahren(int land, int, int) const override {
        return land == 0 ? nullptr : new ScheiterndesVerfahren;
    }
};

TEST(DefdatenSteuernummerTest, HostObjectsAreDeletedWhenCopyingFailsAndNullGivesEmptyAnswers) {
    ScheiterndeOptionen optionen;
    DefdatenSteuernummerImpl defdaten(&optionen);
    EXPECT_THROW(defdaten.getFormatierung(28), std::runtime_error);
    EXPECT_THROW(defdaten.getPruefziffernverfahren(28, 2801, 1), std::bad_alloc);
    // Both types raise and lower the same counter, so one object left behind by either call would
    // leave 1 here.
    EXPECT_EQ(gLebende, 0);

    // The adapter is the one whose calls just failed. A district length of 1 or a prefix "P" would
    // be a remainder of the failed copy; a null object must give zeros and empty texts instead.
    const auto& formatierung = defdaten.getFormatierung(0);
    EXPECT_EQ(formatierung.getLaengeBezirksnummer(), 0);
    EXPECT_EQ(formatierung.getPraefix(), "");
    const auto& verfahren = defdaten.getPruefziffernverfahren(0, 0, 0);
    EXPECT_EQ(verfahren.getName(), "");
    EXPECT_TRUE(verfahren.getFaktoren().empty());
}

}  // namespace
