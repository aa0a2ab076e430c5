// The group runs over runtime data filled by hand: which instance numbers
// reach the dispatcher, in which order, within which bound; the rule kinds'
// selection and its refusal of an unknown kind.
#include "Laufumgebung.h"

#include "validator/Gruppenlaeufe.h"
#include "validator/api/R_mirt_q35_2022.h"

#include <gtest/gtest.h>

namespace mirt_q35_2022::test {
namespace {

// One recorded dispatcher call. The restriction is copied, not pointed to, so a test can compare
// it after the run that passed it has ended.
struct Gerufen {
    R_mirt_q35_2022* validator;
    kalvorrules_48_0::MainValidatorController* kontext;
    std::vector<int> restriktion;
};
// These two stand outside the fixture because the dispatcher is passed as a plain function pointer
// and can capture nothing; SetUp resets both so that no test sees another's calls.
std::vector<Gerufen> gerufen;
int wirftBei = -1;

// The call is recorded before the possible throw, so the aborting call still shows up in the list.
// Reading the first element requires a non-empty restriction.
void dispatcher(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>* r) {
    gerufen.push_back({v, k, *r});
    if ((*r)[0] == wirftBei) throw std::logic_error("Abbruch");
}

std::vector<std::vector<int>> restriktionen() {
    std::vector<std::vector<int>> r;
    for (const Gerufen& g : gerufen) r.push_back(g.restriktion);
    return r;
}

// Compares by content and throws on an unknown name, so a misspelt group fails the test instead of
// passing as an empty run.
const Gruppe& gruppe(const char* name) {
    for (const Gruppe& g : kGruppen)
        if (std::string(g.name) == name) return g;
    throw std::logic_error(name);
}

class Gruppenlauf : public ::testing::Test {
protected:
    void SetUp() override {
        gerufen.clear();
        wirftBei = -1;
    }
    // If the run throws, the return is not reached, but the calls made up to then stay in
    // `gerufen`, where the exception test reads them.
    std::vector<std::vector<int>> lauf(const char* name) {
        gerufen.clear();
        laufeGruppe(gruppe(name), validator, &k.controller, &dispatcher);
        return restriktionen();
    }

    Kontext k;
    // A marker address with no object behind it: the dispatcher stores it and the test compares
    // it. A dispatcher that dereferenced it would crash.
    R_mirt_q35_2022* const validator = reinterpret_cast<R_mirt_q35_2022*>(0x1000);
};

TEST_F(Gruppenlauf, PresentInstancesInAscendingOrderWithinTheBound) {
    // Recorded out of order on purpose: 5, 1, 2 must come out as 1, 2, 5, while 99999 is still
    // within the bound and 100000 is dropped.
    k.instanz("SE", 5).instanz("SE", 1).instanz("SE", 2).instanz("SE", 99999).instanz("SE", 100000);
    k.instanz("UBAR", 1).instanz("UBAR", 2).instanz("ER", 3);
    EXPECT_EQ(lauf("SE"), (std::vector<std::vector<int>>{{1}, {2}, {5}, {99999}}));
    for (const Gerufen& g : gerufen) {
        EXPECT_EQ(g.validator, validator);
        EXPECT_EQ(g.kontext, &k.controller);
    }
    EXPECT_EQ(lauf("UBAR"), (std::vector<std::vector<int>>{{1}})) << "bound 1";
    EXPECT_EQ(lauf("ER"), (std::vector<std::vector<int>>{{3}}));
    EXPECT_TRUE(lauf("AVSE").empty()) << "no value of the group";
    EXPECT_TRUE(lauf("AVUBAR").empty());
}

// The walk over the recorded numbers gives the calls of probing every number
// from 1 to the bound with pruefeGruppe.
TEST_F(Gruppenlauf, SameCallsAsTheProbeLoop) {
    // The slow reference: number 0 asks for the group as a whole and ends the probe on False, then
    // each number up to the bound is asked singly. Any result other than False counts as present.
    const auto probe = [this](const Gruppe& g) {
        std::vector<std::vector<int>> r;
        if (k.controller.pruefeGruppe(g.name, 0, 0) == kalvorrules_48_0::ValidationResult::False) return r;
        for (std::int32_t n = 1; n <= g.grenze; ++n)
            if (k.controller.pruefeGruppe(g.name, n, 0) != kalvorrules_48_0::ValidationResult::False) r.push_back({n});
        return r;
    };
    k.instanz("SE", 7).instanz("SE", 2).instanz("SE", 3, 4).instanz("SE", 99999).instanz("SE", 100000);
    // ER holds just number 0, which lies below the first number probed, so both ways must give no
    // call for it.
    k.instanz("AVSE", 40, 2).instanz("ER", 0);
    k.instanz("UBAR", 1).instanz("UBAR", 2).instanz("SZ", 2);
    for (const Gruppe& g : kGruppen) EXPECT_EQ(lauf(g.name), probe(g)) << g.name;
    EXPECT_EQ(lauf("SE"), (std::vector<std::vector<int>>{{2}, {3}, {7}, {99999}}));
    EXPECT_EQ(lauf("AVSE"), (std::vector<std::vector<int>>{{40}})) << "numbers under any sub-area";
}

TEST_F(Gruppenlauf, AGroupWithoutAnInstanceInItsRange) {
    k.instanz("UBAR", 2).instanz("LuF", 7);
    EXPECT_TRUE(lauf("UBAR").empty());
    EXPECT_TRUE(lauf("LuF").empty());
}

TEST_F(Gruppenlauf, AnExceptionEndsTheRun) {
    k.instanz("AVSE", 1).instanz("AVSE", 2);
    // Instance 2 is recorded as well, so a run that carried on after the exception would show a
    // second call.
    wirftBei = 1;
    EXPECT_THROW(lauf("AVSE"), std::logic_error);
    EXPECT_EQ(restriktionen(), (std::vector<std::vector<int>>{{1}}));
}

// The rule kinds through the rule set: the groups of each kind visited with
// their lists, the unknown kinds refused before anything runs.
class Regelart : public ::testing::Test {
protected:
    // The mode is set on the object the controller already points to. The log is emptied first, so
    // the lines returned, or left behind after a throw, belong to this call.
    std::vector<Zeit> lauf(std::uint32_t regelart) {
        k.logger.zeilen.clear();
        k.modus.regelart = regelart;
        R_mirt_q35_2022 regelwerk(&Meta_mirt_q35_2022::getInstance(), &tabellen.tabellen());
        regelwerk.checkRegelart(&k.controller, k.modus);
        return zeiten(k.logger);
    }

    Kontext k;
    Testtabellen tabellen;
};

TEST_F(Regelart, KindsAndTheirGroups) {
    // With instance 1 of every group present, a listed rule leaves one timing line, so line counts
    // can be compared with list lengths.
    for (const Gruppe& g : kGruppen) k.instanz(g.name, 1);
    const DispatchTabellen& t = generierteTabellen();
    std::size_t fehler = 0, hinweis = 0;
    for (std::size_t l = 0; l < kAnzahlListen; ++l) {
        fehler += t.fehler[l].anzahl;
        hinweis += t.hinweis[l].anzahl;
    }
    EXPECT_EQ(lauf(0).size(), fehler);
    const std::vector<Zeit> h = lauf(1);
    ASSERT_EQ(h.size(), hinweis);
    EXPECT_EQ(h.back(), (Zeit{"mvk_Vorsatzdaten_Datum_vor_Veranlagungsjahr", 1}));
    EXPECT_TRUE(lauf(2).empty()) << "the form has no information rules";
    EXPECT_EQ(lauf(3).size(), fehler + hinweis);
}

TEST_F(Regelart, UnknownKindsAreRefusedBeforeAnythingRuns) {
    k.instanz("UBAR", 1);
    // The largest 32-bit unsigned value is expected as -1, because the message shows the kind as a
    // signed number.
    for (const auto& [wert, text] : {std::pair<std::uint32_t, const char*>{7, "Regelart 7 wird nicht unterstuetzt."},
                                     {4294967295u, "Regelart -1 wird nicht unterstuetzt."}}) {
        try {
            lauf(wert);
            ADD_FAILURE() << wert;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), text);
        }
        EXPECT_TRUE(zeiten(k.logger).empty());
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
