// The linear uniqueness scan against the comparison of every row with every
// earlier one, on random participant keys.

#include "tests/kalvorrules_rules_rt/Hilfen.h"
#include "tests/kalvorrules_rules_rt/LiteraleEindeutigkeit.h"

#include "kalvorrules/runtime/RegelZugriff.h"
#include "tests/kalvorrules_fixture/TestLaufzeitdaten.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using namespace regellaufzeit;
using test::feld;
using test::quadratischePruefung;
using test::Zufall;

// Random participant keys are run through both the linear scan and a quadratic reference check,
// and the resulting caches must hold the same partners for every tuple. The single query
// istEindeutig is then checked against the quadratic result as well. This helper copies a cache
// into ordered maps and sets, so that the order in which partners were stored doesn't affect the
// comparison.
std::map<IndexVektor, std::set<IndexVektor>> inhalt(const RepetitionNotUniqueErrorCache& c) {
    std::map<IndexVektor, std::set<IndexVektor>> m;
    c.fuerAlle([&](const IndexVektor& t, const RepetitionNotUniqueErrorCache::TupelMenge& s) {
        m[t] = std::set<IndexVektor>(s.begin(), s.end());
    });
    return m;
}

// The small range 0 to 4 makes equal keys frequent, and the spellings make them equal by value
// only: "3", "03" and "3,0" are one number, as are "0" and "0,00".
std::string zufallsZahl(Zufall& z) {
    switch (z.zahl(0, 6)) {
        case 0:
            return "99999999999999999999999";  // invalid
        case 1:
            return "0" + std::to_string(z.zahl(0, 4));
        case 2:
            return std::to_string(z.zahl(0, 4)) + ",0";
        case 3:
            return "0,00";
        default:
            return std::to_string(z.zahl(0, 4));
    }
}

// Each seed gives its own data set with 1 to 40 participants. The seed appears in the failure
// message, so that a failing data set can be found again.
TEST(EindeutigkeitDifferential, GleichDerQuadratischenPruefung) {
    test::TestMetaDaten meta;
    // A second key of the participants: a text.
    meta.addFeld("E6300002", "/SE/Bet/E6300002", &meta.text());
    const std::vector<FeldReferenz> refs = {feld("Beteiligter_2", {LayerSpec(-1, -1), LayerSpec(1, 1)}),
                                            feld("E6300002", {LayerSpec(-1, -1), LayerSpec(1, 1), LayerSpec(1, 1)})};
    const std::vector<FeldReferenz> nurNummer(refs.begin(), refs.begin() + 1);
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Zufall z(seed);
        test::TestLaufzeitdaten lauf(meta);
        const int teilnehmer = z.zahl(1, 40);
        for (int i = 1; i <= teilnehmer; ++i) {
            if (z.ja(70)) {
                lauf.wert("Beteiligter_2", {i, 1}, zufallsZahl(z));
            }
            if (z.ja(60)) {
                // One in five of the entered texts is empty, which is a different case from
                // entering no text at all.
                lauf.wert("E6300002", {i, 1, 1}, z.ja(80) ? std::string(1, char('a' + z.zahl(0, 2))) : "");
            }
            if (z.ja(20)) {
                lauf.wert("E6300001", {i, 1, 1}, "Name");  // only makes the participant exist
            }
            if (z.ja(8)) {
                // Field and index length are drawn separately, so an error can also land on a
                // tuple with more or fewer levels than the field's own values have.
                lauf.fehler(z.ja(50) ? "Beteiligter_2" : "E6300002",
                            z.ja(50) ? IndexVektor{i, 1} : IndexVektor{i, 1, 1});
            }
        }
        RuntimeData& d = lauf.lade();
        // The same data is checked with the two-part key and with the number alone, where
        // participants differing only in their text become duplicates.
        for (const auto* schluessel : {&refs, &nurNummer}) {
            const IterationState start(IndexVektor{-2, 1, 1});
            RepetitionNotUniqueErrorCache linear;
            RepetitionNotUniqueErrorCache quadratisch;
            pruefeEindeutigkeit(d, start, *schluessel, {1}, linear, -1);
            quadratischePruefung(d, start, *schluessel, {1}, quadratisch, -1);
            ASSERT_TRUE(linear.istGeprueft());
            ASSERT_EQ(inhalt(linear), inhalt(quadratisch)) << seed;
            // Starts empty instead of reusing the filled cache, so istEindeutig has to bring about
            // the scan itself and then answer the later participants from the same cache.
            RepetitionNotUniqueErrorCache abfrage;
            for (int i = 1; i <= teilnehmer; ++i) {
                const IterationState zustand(IndexVektor{-2, i, 1});
                ASSERT_EQ(
                    istEindeutig(d, zustand, *schluessel, {1}, abfrage, -1),
                    quadratisch.istDoppelt(zustand.getIndizes()) ? ValidationResult::True : ValidationResult::False)
                    << seed << " " << i;
            }
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
