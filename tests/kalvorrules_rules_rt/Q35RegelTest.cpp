// The rule runtime over the real form: a sum over a list of the main form
// and the uniqueness of the participant keys of SE, in the shapes the
// generated rules use.

#include "tests/kalvorrules_rules_rt/Hilfen.h"
#include "tests/kalvorrules_rules_rt/Regelumgebung.h"

#include "kalvorrules/runtime/RepetitionNotUniqueErrorCache.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <gtest/gtest.h>

namespace kalvorrules_48_0 {
namespace {

using test::beschreibe;
using test::feld;

const IMetaDataValidierung& formular() {
    return mirt_q35_2022::Meta_mirt_q35_2022::getInstance().getMetaDataValidierung();
}

TEST(Q35Regeln, SummeEinerListeUndEindeutigkeitDerBeteiligten) {
    test::TestLaufzeitdaten lauf(formular());
    // Rows 1 to 3 of a list of the small-business income.
    for (int zeile : {1, 2, 3}) {
        lauf.wert("E6000103", {1, 1, 1, zeile, 1}, std::to_string(zeile * 10));
    }
    // Four participants of SE; 1 and 3 share their key.
    const char* schluessel[] = {"1", "2", "1", "4"};
    for (int i = 1; i <= 4; ++i) {
        lauf.wert("Beteiligter_2", {i, 1}, schluessel[i - 1]);
        lauf.wert("E6300001", {i, 1, 1}, "Name");
    }
    RuntimeData& d = lauf.lade();
    ValidierungsModus modus;
    test::TestController rc(nullptr, &d, nullptr, &modus, &formular());

    const std::vector<FeldReferenz> liste = {feld("E6000103", {{1, 1}, {1, 1}, {1, 1}, {1, 99}, {1, 1}})};
    const IterationState s(IndexVektor{-2, 1, 1, 1, 1, 1});
    const ZOKRationalNumber summe = rc.summe(s, liste);
    NumberCombiner::SummeCombiner c;
    EXPECT_EQ(beschreibe(summe), beschreibe(rc.combine(liste, s, c, true)));
    EXPECT_TRUE(summe == ZOKRationalNumber(60));
    EXPECT_TRUE(summe.isTeilbekanntNachOben());  // rows 4 to 99 clipped away

    const std::vector<FeldReferenz> schluesselFeld = {feld("Beteiligter_2", {{-1, -1}, {1, 1}})};
    RepetitionNotUniqueErrorCache cache;
    std::vector<bool> doppelt;
    for (int i = 1; i <= rc.getAnzahlWiederholungen(0); ++i) {
        const IterationState zustand(IndexVektor{-2, i, 1});
        if (SemanticIndexSpec::gleicherPraefix(zustand.getIndizes(), IndexVektor{-2, 1, 1}, 1)) {
            cache.clear();
        }
        doppelt.push_back(rc.istEindeutig(zustand, schluesselFeld, {1}, cache, -1) != ValidationResult::False);
    }
    EXPECT_EQ(doppelt, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace kalvorrules_48_0
