// The presence tests of the rule controller against the literal walk (every
// instance of the expansion, clipped as the test clips it, through its
// identifier), on random runtime data, references, states and level masks.

#include "tests/kalvorrules_rules_rt/Hilfen.h"
#include "tests/kalvorrules_rules_rt/Regelumgebung.h"

#include "kalvorrules/runtime/FeldInstanzIterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using test::feld;
using test::Zufall;

enum class Kappung { keine, vorhandene, streng };

// The states of the instances the test visits, in order: 0 a value, 1
// addressable and empty, 2 not addressable (pruefeFeldinstanz in `modus`).
std::vector<int> literal(const RuntimeController& rc, const IterationState& zustand,
                         const std::vector<FeldReferenz>& refs, Kappung kappung, bool modus) {
    std::vector<int> staende;
    for (const FeldReferenz& ref : refs) {
        if (!ref.istWiederholbar()) {
            staende.push_back(rc.pruefeFeldinstanz(RtInternalIdentifier::fromFeldReferenz(ref, zustand), modus));
            continue;
        }
        FeldInstanzIterator expansion(ref, zustand);
        if (kappung != Kappung::keine) {
            rc.begrenzeBereich(expansion, kappung == Kappung::streng);
        }
        for (FeldInstanzIterator::Cursor c = expansion.begin(); c.hasNext();) {
            staende.push_back(rc.pruefeFeldinstanz(c.next(), modus));
        }
    }
    return staende;
}

bool eines(const std::vector<int>& staende, const std::function<bool(int)>& p) {
    for (const int s : staende) {
        if (p(s)) {
            return true;
        }
    }
    return false;
}

// One of the test form's fields: fixed, from the state, a range, or a whole list.
LayerSpec komponente(Zufall& z, int max) {
    if (z.ja(25)) {
        return LayerSpec(-1, -1);
    }
    const int a = z.zahl(1, max);
    return z.ja(35) ? LayerSpec(a, a) : LayerSpec(a, a + z.zahl(0, max));
}

FeldReferenz zufallsReferenz(Zufall& z) {
    switch (z.zahl(0, 3)) {
        case 0:
            return feld("E9000001", {LayerSpec(1, 1), LayerSpec(1, 1), komponente(z, 20)});
        case 1:
            return feld(z.ja(50) ? "E6300010" : "E6300011", {komponente(z, 12), komponente(z, 14), LayerSpec(1, 1)});
        case 2:  // an open or a taken Usb
            return feld("E6100001", z.ja(50) ? LayerSpec(1, z.zahl(1, 5)) : LayerSpec(-1, -1),
                        {LayerSpec(1, 1), komponente(z, 4)});
        default:  // a group of the participants
            return test::gruppe("/SE", {komponente(z, 12)});
    }
}

TEST(PraesenzDifferential, GleichDemLiteralenWeg) {
    using V = ValidationResult;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Zufall z(seed);
        test::Regelumgebung u;
        for (int i = z.zahl(0, 80); i > 0; --i) {
            const std::string wert = z.ja(15) ? "" : std::to_string(z.zahl(0, 999));
            switch (z.zahl(0, 2)) {
                case 0:
                    u.lauf.wert("E9000001", {1, 1, z.zahl(1, 20)}, wert);
                    break;
                case 1:
                    u.lauf.wert(z.ja(50) ? "E6300010" : "E6300011", {z.zahl(1, 10), z.zahl(1, 12), 1}, wert);
                    break;
                default:
                    u.lauf.wert("E6100001", {1, z.zahl(1, 3)}, wert, z.zahl(1, 4));
                    break;
            }
        }
        for (int i = z.ja(40) ? z.zahl(1, 3) : 0; i > 0; --i) {
            if (z.ja(50)) {
                u.lauf.fehler("E9000001", {1, 1, z.zahl(1, 20)});
            } else {
                u.lauf.fehler("E6300010", {z.zahl(1, 10), z.zahl(1, 12), 1});
            }
        }
        test::TestController& rc = u.lade();
        if (z.ja(30)) {
            EbenenMaske maske;
            for (int i = z.zahl(1, 5); i > 0; --i) {
                maske.push_back(z.ja(50));
            }
            rc.setzeMaske(maske);
        }
        for (int r = 0; r < 30; ++r) {
            SCOPED_TRACE(r);
            std::vector<FeldReferenz> refs;
            for (int k = z.zahl(1, 3); k > 0; --k) {
                refs.push_back(zufallsReferenz(z));
            }
            const IterationState s(IndexVektor{z.zahl(1, 4), z.zahl(1, 11), z.zahl(1, 13), z.zahl(1, 20)});
            const auto keine = literal(rc, s, refs, Kappung::keine, false);
            const auto keineStreng = literal(rc, s, refs, Kappung::keine, true);
            EXPECT_EQ(rc.alleHabenWert(s, refs), eines(keine, [](int x) { return x != 0; }) ? V::False : V::True);
            EXPECT_EQ(rc.hatWert(s, refs),
                      eines(literal(rc, s, refs, Kappung::vorhandene, false), [](int x) { return x == 0; }) ? V::True
                                                                                                            : V::False);
            EXPECT_EQ(rc.isLeer(s, refs),
                      eines(literal(rc, s, refs, Kappung::streng, true), [](int x) { return x != 1; }) ? V::False
                                                                                                       : V::Undecided);
            EXPECT_EQ(rc.einerIstLeer(s, refs),
                      eines(keineStreng, [](int x) { return x == 1; }) ? V::Undecided : V::False);
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
