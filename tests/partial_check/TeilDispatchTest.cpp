// The checkers' dispatch over a fixture table with the real range bounds:
// which rules run for which number, with which arguments and timing lines;
// the range errors; exceptions of rules.
#include "validator/TVCheck_mirt_q35_2022.h"
#include "validator/TeilDispatch.h"
#include "validator/dispatch/Anzahlen.h"

#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/ValidationLogger.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"
#include "tests/validator_dispatch/AufzeichnendeRegeln.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;
using kalvorrules_48_0::MainValidatorController;
using kalvorrules_48_0::ValidationLogger;
using kalvorrules_48_0::test::AufzeichnenderLogger;

using namespace mirt_q35_2022::test;

// The bounds of the ranges the rows give.
constexpr std::int32_t kR1Letztes = kBereich1_Letztes, kR2Erstes = kBereich2_Erstes, kR4Erstes = kBereich4_Erstes,
                       kR16Erstes = kBereich16_Erstes, kR16Letztes = kBereich16_Letztes,
                       kHErstes = kHinweisbereichErstes, kHLetztes = kHinweisbereichLetztes;

// The field numbers between two ranges of the generated tables.
std::vector<std::int32_t> luecken() {
    std::vector<std::int32_t> aus;
    const auto& b = generierteTeilTabellen().fehler;
    for (std::size_t i = 0; i + 1 < b.size(); ++i)
        for (std::int32_t f = b[i].letztesFeld + 1; f < b[i + 1].erstesFeld; ++f) aus.push_back(f);
    return aus;
}

std::string meldung(std::int32_t feld, std::int32_t erstes, std::int32_t letztes) {
    return "Die interne Feldnummer " + std::to_string(feld) + " liegt nicht im Interval [" + std::to_string(erstes) +
           "," + std::to_string(letztes) + "].";
}

const std::string kA = "mvk_A", kB = "mvk_B", kC = "mvk_C", kD = "mvk_D", kE = "mvk_E", kH = "mvk_H", kZ = "mvk_Z",
                  kT = "mvk_T";
const RegelEintrag feld37[] = {{&regel<'A'>, "A", &kA}, {&regel<'B'>, "B", &kB}};
const RegelEintrag feld40[] = {{&regel<'A'>, "A", &kA}, {&wirft<'T'>, "T", &kT}, {&regel<'B'>, "B", &kB}};
const RegelEintrag feld69[] = {{&regel<'E'>, "E", &kE}};
const RegelEintrag feld214[] = {{&regel<'C'>, "C", &kC}};
const RegelEintrag feld1193[] = {{&regel<'D'>, "D", &kD}};
const RegelEintrag hinweis31[] = {{&regel<'H'>, "H", &kH}};
const RegelEintrag hinweis1184[] = {{&regel<'Z'>, "Z", &kZ}};

// The generated tables' ranges with fixture rows: 37 A B, 40 A T B, E at
// the first field of range 2, C at the first of range 4, D at the last of
// range 16; hints H and Z at the first and the last of the hint range.
struct FixtureTabellen {
    FixtureTabellen() : tabellen(generierteTeilTabellen()) {
        for (std::size_t i = 0; i < kAnzahlFehlerBereiche; ++i) leer(tabellen.fehler[i], fehler[i]);
        leer(tabellen.hinweis, hinweis);
        setze(37, feld37);
        setze(40, feld40);
        setze(kR2Erstes, feld69);
        setze(kR4Erstes, feld214);
        setze(kR16Letztes, feld1193);
        hinweis[kHErstes - tabellen.hinweis.erstesFeld] = RegelListe{hinweis31, 1};
        hinweis[kHLetztes - tabellen.hinweis.erstesFeld] = RegelListe{hinweis1184, 1};
    }
    static void leer(TeilBereich& bereich, std::vector<RegelListe>& zeilen) {
        zeilen.assign(static_cast<std::size_t>(bereich.letztesFeld - bereich.erstesFeld + 1), RegelListe{nullptr, 0});
        bereich.zeilen = zeilen.data();
    }
    template <std::size_t N>
    void setze(std::int32_t feld, const RegelEintrag (&regeln)[N]) {
        for (std::size_t i = 0; i < kAnzahlFehlerBereiche; ++i) {
            const TeilBereich& b = tabellen.fehler[i];
            if (b.erstesFeld <= feld && feld <= b.letztesFeld) {
                fehler[i][static_cast<std::size_t>(feld - b.erstesFeld)] = RegelListe{regeln, N};
                return;
            }
        }
        ADD_FAILURE() << feld << " lies in no range";
    }

    TeilTabellen tabellen;
    std::vector<RegelListe> fehler[kAnzahlFehlerBereiche];
    std::vector<RegelListe> hinweis;
};

class TeilDispatch : public ::testing::Test {
protected:
    void SetUp() override { aufrufe.clear(); }

    std::vector<std::string> zeilen() const { return infoZeilen(log); }
    void neu() {
        aufrufe.clear();
        log.zeilen.clear();
    }

    FixtureTabellen fixture;
    AufzeichnenderLogger log;
    ValidationLogger logger{&log, &uhr};
    MainValidatorController kontext{nullptr, nullptr, &logger, nullptr, nullptr, nullptr};
    R_mirt_q35_2022* const validator = reinterpret_cast<R_mirt_q35_2022*>(0x1000);
};

enum Checker { Fehler, Hinweis, Info };

TEST_F(TeilDispatch, RunsTheRulesFiledUnderTheNumber) {
    struct Fall {
        Checker checker;
        std::int32_t feld;
        std::vector<int> indizes;
        std::vector<std::string> regeln;
        std::vector<std::string> zeilen;
    };
    std::vector<Fall> faelle = {
        {Fehler, 37, {1}, {"A", "B"}, {"mvk_A: 2 microsec", "mvk_B: 2 microsec"}},
        {Fehler, kR2Erstes, {1}, {"E"}, {"mvk_E: 2 microsec"}},
        {Fehler, kR4Erstes, {1}, {"C"}, {"mvk_C: 2 microsec"}},
        {Fehler, kR16Letztes, {1}, {"D"}, {"mvk_D: 2 microsec"}},
        // a field of a range without rules, the last field of range 1
        {Fehler, 3, {1}, {}, {}},
        {Fehler, kR1Letztes, {1}, {}, {}},
        // below 0 (range 1) and above the last range
        {Fehler, -1, {1}, {}, {}},
        {Fehler, INT32_MIN, {1}, {}, {}},
        {Fehler, kR16Letztes + 1, {1}, {}, {}},
        {Fehler, INT32_MAX, {1}, {}, {}},
        // the error rows are not the hint checker's, nor the other way
        {Fehler, kHErstes, {1}, {}, {}},
        {Hinweis, 37, {1}, {}, {}},
        {Hinweis, kHErstes - 1, {1}, {}, {}},
        {Hinweis, kHErstes, {1}, {"H"}, {"mvk_H: 2 microsec"}},
        {Hinweis, kHLetztes, {1}, {"Z"}, {"mvk_Z: 2 microsec"}},
        {Hinweis, kHLetztes + 1, {1}, {}, {}},
        {Hinweis, kR16Letztes, {1}, {}, {}},
        {Hinweis, INT32_MIN, {1}, {}, {}},
        {Hinweis, INT32_MAX, {1}, {}, {}},
        // the index vector's first element is the instance number, 0 for none
        {Fehler, 37, {3, 2}, {"A", "B"}, {"mvk_A(3): 2 microsec", "mvk_B(3): 2 microsec"}},
        {Fehler, 37, {}, {"A", "B"}, {"mvk_A(0): 2 microsec", "mvk_B(0): 2 microsec"}},
        {Hinweis, kHErstes, {0, 5}, {"H"}, {"mvk_H(0): 2 microsec"}},
    };
    // the gaps between ranges
    ASSERT_FALSE(luecken().empty());
    for (std::int32_t feld : luecken()) faelle.push_back({Fehler, feld, {1}, {}, {}});
    for (const Fall& f : faelle) {
        neu();
        if (f.checker == Fehler)
            teilCheckFehler(fixture.tabellen, validator, &kontext, f.feld, f.indizes);
        else
            teilCheckHinweis(fixture.tabellen, validator, &kontext, f.feld, f.indizes);
        const std::string fall = (f.checker == Fehler ? "error " : "hint ") + std::to_string(f.feld);
        EXPECT_EQ(gerufen(), f.regeln) << fall;
        EXPECT_EQ(zeilen(), f.zeilen) << fall;
        for (const Aufruf& a : aufrufe) {
            EXPECT_EQ(a.validator, validator) << fall;
            EXPECT_EQ(a.kontext, &kontext) << fall;
            EXPECT_EQ(a.restriktion, &f.indizes) << fall << ": the index vector is handed on, not copied";
        }
    }
}

TEST_F(TeilDispatch, NoTimingLinesWhileTimingIsOff) {
    log.ein[AufzeichnenderLogger::Info] = false;
    teilCheckFehler(fixture.tabellen, validator, &kontext, 37, {2});
    EXPECT_EQ(gerufen(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(log.zeilen.empty());

    // A context without logger still runs the rules.
    neu();
    MainValidatorController ohneLogger{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    teilCheckHinweis(fixture.tabellen, validator, &ohneLogger, kHErstes, {2});
    EXPECT_EQ(gerufen(), std::vector<std::string>{"H"});
}

// The checker classes: the validator is null until set; the information
// checker runs nothing for any number, the others nothing where the
// generated tables file no rule.
TEST_F(TeilDispatch, CheckerClasses) {
    TVCheckFehler_mirt_q35_2022 fehler;
    TVCheckHinweis_mirt_q35_2022 hinweis;
    TVCheckInfo_mirt_q35_2022 info;
    EXPECT_EQ(fehler.getValidator(), nullptr);
    EXPECT_EQ(hinweis.getValidator(), nullptr);
    EXPECT_EQ(info.getValidator(), nullptr);
    fehler.setValidator(validator);
    hinweis.setValidator(validator);
    info.setValidator(validator);
    EXPECT_EQ(fehler.getValidator(), validator);
    kalvorrules_48_0::ITeilValidierungChecker* checker[] = {&fehler, &hinweis, &info};
    std::vector<std::int32_t> ohneRegeln = {INT32_MIN, -1, 3, 36, 504, 951, 1181, kR16Letztes + 1, 1196, INT32_MAX};
    ohneRegeln.push_back(luecken().front());
    for (std::int32_t feld : ohneRegeln) {
        for (kalvorrules_48_0::ITeilValidierungChecker* c : checker) c->check(&kontext, feld, {1});
    }
    for (std::int32_t feld : {0, 9, kHErstes, 37, kHLetztes, kR16Letztes}) info.check(&kontext, feld, {1});
    EXPECT_TRUE(log.zeilen.empty());
}

TEST(TeilBereichsfehler, ANumberAboveTheLastFieldIsRefused) {
    const TeilTabellen& t = generierteTeilTabellen();
    struct Fall {
        const TeilBereich& bereich;
        std::int32_t feld;
        std::string text;
    };
    const Fall faelle[] = {
        {t.fehler[0], kR2Erstes, meldung(kR2Erstes, 0, kR1Letztes)},
        {t.fehler[0], INT32_MAX, meldung(INT32_MAX, 0, kR1Letztes)},
        {t.fehler[15], kR16Letztes + 1, meldung(kR16Letztes + 1, kR16Erstes, kR16Letztes)},
        {t.hinweis, kHLetztes + 1, meldung(kHLetztes + 1, kHErstes, kHLetztes)},
    };
    for (const Fall& f : faelle) {
        try {
            laufeBereich(f.bereich, nullptr, nullptr, f.feld, {1});
            ADD_FAILURE() << f.feld;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), f.text);
        }
    }
    // Below the first field nothing happens.
    EXPECT_NO_THROW(laufeBereich(t.fehler[3], nullptr, nullptr, kR4Erstes - 1, {1}));
    EXPECT_NO_THROW(laufeBereich(t.fehler[15], nullptr, nullptr, kR16Erstes - 1, {1}));
    EXPECT_NO_THROW(laufeBereich(t.fehler[15], nullptr, nullptr, INT32_MIN, {1}));
    EXPECT_NO_THROW(laufeBereich(t.hinweis, nullptr, nullptr, kHErstes - 1, {1}));
}

// A rule that lets an exception out ends the check: no timing line for it,
// the later rules do not run, and the next check works.
TEST_F(TeilDispatch, AnExceptionEndsTheCheck) {
    EXPECT_THROW(teilCheckFehler(fixture.tabellen, validator, &kontext, 40, {1}), std::logic_error);
    EXPECT_EQ(gerufen(), (std::vector<std::string>{"A", "T"}));
    EXPECT_EQ(zeilen(), std::vector<std::string>{"mvk_A: 2 microsec"});

    neu();
    EXPECT_THROW(teilCheckFehler(fixture.tabellen, validator, &kontext, 40, {1}), std::logic_error);
    EXPECT_EQ(gerufen(), (std::vector<std::string>{"A", "T"}));
    neu();
    teilCheckFehler(fixture.tabellen, validator, &kontext, 37, {1});
    EXPECT_EQ(gerufen(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"mvk_A: 2 microsec", "mvk_B: 2 microsec"}));
}

}  // namespace
