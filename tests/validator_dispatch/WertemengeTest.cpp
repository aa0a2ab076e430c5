// The value-set templates: the set they build from the literals, the engine
// test each one asks, the result written and returned, and an exception of
// the engine passing with the result unwritten. A recording controller
// stands in for the engine's; what the engine answers for which value is
// the engine's own test.
#include "validator/api/Wertemenge.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kalvorrules_48_0::FeldReferenz;
using kalvorrules_48_0::FeldReferenzBuilder;
using kalvorrules_48_0::IterationState;
using kalvorrules_48_0::ValidationResult;
using kalvorrules_48_0::ZOKString;

// Can replace the engine's controller because the templates accept any type with these two member
// functions. Both pass through test(), which notes the name of the function called and its
// arguments.
struct AufzeichnenderKontext {
    ValidationResult antwort{ValidationResult::True};
    bool wirft = false;
    std::string gerufen;
    // Addresses are kept so that a test can tell whether the caller's own objects were passed on
    // or copies of them.
    const IterationState* zustand = nullptr;
    const FeldReferenz* referenz = nullptr;
    // A copy of the values, since the set handed in may be gone once the call returns.
    std::vector<ZOKString> menge;

    ValidationResult test(const char* name, const IterationState& z, const FeldReferenz& r,
                          const std::set<ZOKString>& m) {
        gerufen = name;
        zustand = &z;
        referenz = &r;
        menge.assign(m.begin(), m.end());
        // Comes after the recording, so a call that throws is still noted.
        if (wirft) throw std::runtime_error("Feld nicht auflösbar");
        return antwort;
    }
    ValidationResult istInListe(const IterationState& z, const FeldReferenz& r, const std::set<ZOKString>& m) {
        return test("istInListe", z, r, m);
    }
    ValidationResult istNichtInListe(const IterationState& z, const FeldReferenz& r, const std::set<ZOKString>& m) {
        return test("istNichtInListe", z, r, m);
    }
};

class Wertemenge : public ::testing::Test {
protected:
    AufzeichnenderKontext kontext;
    const IterationState zustand{kalvorrules_48_0::IndexVektor{-2, 1, 1, 1}};
    const FeldReferenz referenz =
        FeldReferenzBuilder().setName("E6000602").setModus(true).setTabelle("Rechtsformgruppe").build();
    // Starts with a value that none of the tests sets as the answer, so a result still Undecided
    // was not written.
    ValidationResult ergebnis{ValidationResult::Undecided};

    // Besides collecting the texts, checks that each literal became a fully known value, neither
    // partly known nor undefined.
    std::vector<std::string> texte() const {
        std::vector<std::string> t;
        for (const ZOKString& z : kontext.menge) {
            EXPECT_FALSE(z.isTeilbekannt()) << z.getText();
            EXPECT_FALSE(z.isUndefiniert()) << z.getText();
            t.push_back(z.getText());
        }
        return t;
    }
};

TEST_F(Wertemenge, InAsksIstInListeWithTheLiterals) {
    // Differs from both the recorder's default answer and the start value of the result, so False
    // can come from this answer alone.
    kontext.antwort = ValidationResult::False;
    ValidationResult& r = mirt_q35_2022::isInWertemenge(&kontext, ergebnis, zustand, referenz, "PG", "KOE");
    // The template returns a reference to the caller's result object, not to a copy.
    EXPECT_EQ(&r, &ergebnis);
    EXPECT_EQ(ergebnis, ValidationResult::False);
    EXPECT_EQ(kontext.gerufen, "istInListe");
    EXPECT_EQ(kontext.zustand, &zustand);
    EXPECT_EQ(kontext.referenz, &referenz);
    // The literals went in as PG, KOE and come back as KOE, PG, because the set sorts them.
    EXPECT_EQ(texte(), (std::vector<std::string>{"KOE", "PG"})) << "a set in byte order";
}

TEST_F(Wertemenge, NichtInAsksIstNichtInListe) {
    kontext.antwort = ValidationResult::True;
    ValidationResult& r = mirt_q35_2022::isNichtInWertemenge(&kontext, ergebnis, zustand, referenz, "1", "2");
    EXPECT_EQ(&r, &ergebnis);
    EXPECT_EQ(ergebnis, ValidationResult::True);
    EXPECT_EQ(kontext.gerufen, "istNichtInListe");
    EXPECT_EQ(texte(), (std::vector<std::string>{"1", "2"}));

    // A single literal works too. The recorder replaces its earlier values, so nothing of the call
    // before remains.
    mirt_q35_2022::isNichtInWertemenge(&kontext, ergebnis, zustand, referenz, "1");
    EXPECT_EQ(texte(), std::vector<std::string>{"1"});
}

TEST_F(Wertemenge, AnEngineExceptionLeavesTheResultUnwritten) {
    kontext.wirft = true;
    EXPECT_THROW(mirt_q35_2022::isInWertemenge(&kontext, ergebnis, zustand, referenz, "1"), std::runtime_error);
    // The engine is asked before the result is assigned, so the exception leaves the start value
    // in place.
    EXPECT_EQ(ergebnis, ValidationResult::Undecided);
    EXPECT_THROW(mirt_q35_2022::isNichtInWertemenge(&kontext, ergebnis, zustand, referenz, "KOE"), std::runtime_error);
    EXPECT_EQ(ergebnis, ValidationResult::Undecided);
}

}  // namespace
