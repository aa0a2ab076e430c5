// The sum of a full run from the stored values against the literal applier,
// on random runtime data.

#include "tests/kalvorrules_rules_rt/Hilfen.h"

#include "kalvorrules/runtime/RegelZugriff.h"
#include "tests/kalvorrules_fixture/TestLaufzeitdaten.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using regellaufzeit::combine;
using regellaufzeit::summe;
using test::feld;
using test::Zufall;

// The literal sum: every tuple through the applier.
ZOKRationalNumber literaleSumme(RuntimeData& d, const std::vector<FeldReferenz>& refs, const IterationState& s) {
    NumberCombiner::SummeCombiner c;
    return combine(d, EbenenMaske(), refs, s, c, true);
}

std::string zufallsWert(Zufall& z) {
    switch (z.zahl(0, 9)) {
        case 0:
            return "";  // stored, but empty
        case 1:
            return "0";
        case 2:
            return "99999999999999999999999";  // beyond 64 bits: invalid
        case 3:
            return "4611686018427387904";  // 2^62: two of them overflow
        case 4:
            return "-" + std::to_string(z.zahl(1, 500)) + ",5";
        default:
            return std::to_string(z.zahl(0, 10000)) + "," + std::to_string(z.zahl(0, 99));
    }
}

LayerSpec zufallsSpanne(Zufall& z, int max) {
    const int a = z.zahl(1, max);
    return z.ja(30) ? LayerSpec(a, a) : LayerSpec(a, a + z.zahl(0, max));
}

// A reference of one of the test form's shapes, sometimes resolved from the state.
FeldReferenz zufallsReferenz(Zufall& z) {
    const LayerSpec aktuell(-1, -1);
    switch (z.zahl(0, 3)) {
        case 0:  // rows at the last position, up to 300 tuples
            return feld("E9000001", {LayerSpec(1, 1), LayerSpec(1, 1), z.ja(20) ? aktuell : zufallsSpanne(z, 150)});
        case 1:  // participants and list rows
            return feld(z.ja(50) ? "E6300010" : "E6300011",
                        {z.ja(30)   ? aktuell
                         : z.ja(30) ? LayerSpec(1, 10)
                                    : zufallsSpanne(z, 12),
                         z.ja(30) ? LayerSpec(1, 12) : zufallsSpanne(z, 15), LayerSpec(1, 1)});
        case 2:  // list rows at the level before the last
            return feld("E6000100", {LayerSpec(1, 1), zufallsSpanne(z, 60), LayerSpec(1, z.zahl(1, 2))});
        default:  // sub-areas: fixed, from the state, or open (the literal path)
            return feld("E6100001", z.ja(40) ? LayerSpec(1, z.zahl(1, 5)) : LayerSpec(z.zahl(1, 4), z.zahl(1, 1)),
                        {LayerSpec(1, 1), zufallsSpanne(z, 4)});
    }
}

TEST(SummeDifferential, GleichDemLiteralenApplier) {
    test::TestMetaDaten meta;
    meta.addFeld("E9000001", "/UBAR/Allg/E9000001", &meta.zahl(), 99);
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Zufall z(seed);
        test::TestLaufzeitdaten lauf(meta);
        // Sometimes only whole rows of valued instances, so that a large
        // range misses tuples whose neighbours all hold values.
        const bool dicht = z.ja(25);
        for (int t = dicht ? z.zahl(1, 10) : 0; t > 0; --t) {
            const bool letzter = t == 1;  // the counts: participant 10, row 12
            const int teilnehmer = letzter ? 10 : z.zahl(1, 9);
            for (int zeile = letzter ? 12 : z.zahl(1, 12); zeile > 0; --zeile) {
                lauf.wert("E6300010", {teilnehmer, zeile, 1}, std::to_string(z.zahl(1, 99)));
            }
        }
        const int n = dicht ? 0 : z.zahl(0, 120);
        for (int i = 0; i < n; ++i) {
            switch (z.zahl(0, 3)) {
                case 0:
                    lauf.wert("E9000001", {1, 1, z.zahl(1, 99)}, zufallsWert(z));
                    break;
                case 1:
                    lauf.wert(z.ja(50) ? "E6300010" : "E6300011", {z.zahl(1, 10), z.zahl(1, 12), 1}, zufallsWert(z));
                    break;
                case 2:
                    lauf.wert("E6000100", {1, z.zahl(1, 50), 1}, zufallsWert(z));
                    break;
                default:
                    lauf.wert("E6100001", {1, z.zahl(1, 3)}, zufallsWert(z), z.zahl(1, 4));
                    break;
            }
        }
        // Formal errors: instances that are not addressable.
        for (int i = z.ja(40) ? z.zahl(1, 3) : 0; i > 0; --i) {
            if (z.ja(50)) {
                lauf.fehler("E9000001", {1, 1, z.zahl(1, 99)});
            } else {
                lauf.fehler("E6300010", {z.zahl(1, 10), z.zahl(1, 12), 1});
            }
        }
        RuntimeData& d = lauf.lade();
        for (int r = 0; r < 40; ++r) {
            std::vector<FeldReferenz> refs;
            for (int k = z.zahl(0, 3); k > 0; --k) {
                refs.push_back(zufallsReferenz(z));
            }
            const IterationState zustand(IndexVektor{z.zahl(1, 4), z.zahl(1, 10), z.zahl(1, 12), z.zahl(1, 99)});
            const ZOKRationalNumber literal = literaleSumme(d, refs, zustand);
            const ZOKRationalNumber ergebnis = summe(d, EbenenMaske(), refs, zustand);
            ASSERT_EQ(test::beschreibe(ergebnis), test::beschreibe(literal)) << seed << " " << r;
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
