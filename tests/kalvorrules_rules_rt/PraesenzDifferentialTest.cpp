// The presence tests of the rule controller against the literal walk (every
// instance of the expansion, clipped as the test clips it, through its
// identifier), on random runtime data, references, states and level masks.

#include "tests/kalvorrules_rules_rt/Hilfen.h"
#include "tests/kalvorrules_rules_rt/Regelumgebung.h"

#include "kalvorrules/runtime/FeldInstanzIterator.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/RuntimeData.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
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

// The four presence tests at the state against the literal walk.
void vergleichePraesenz(const RuntimeController& rc, const IterationState& s, const std::vector<FeldReferenz>& refs) {
    using V = ValidationResult;
    const auto keine = literal(rc, s, refs, Kappung::keine, false);
    const auto keineStreng = literal(rc, s, refs, Kappung::keine, true);
    EXPECT_EQ(rc.alleHabenWert(s, refs), eines(keine, [](int x) { return x != 0; }) ? V::False : V::True);
    EXPECT_EQ(rc.hatWert(s, refs), eines(literal(rc, s, refs, Kappung::vorhandene, false), [](int x) { return x == 0; })
                                       ? V::True
                                       : V::False);
    EXPECT_EQ(rc.isLeer(s, refs), eines(literal(rc, s, refs, Kappung::streng, true), [](int x) { return x != 1; })
                                      ? V::False
                                      : V::Undecided);
    EXPECT_EQ(rc.einerIstLeer(s, refs), eines(keineStreng, [](int x) { return x == 1; }) ? V::Undecided : V::False);
}

TEST(PraesenzDifferential, GleichDemLiteralenWeg) {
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
            vergleichePraesenz(rc, s, refs);
        }
    }
}

// A field of the participants' lists read at the state's key (a marker at
// the participant level) or at a fixed participant.
FeldReferenz schluesselReferenz(Zufall& z) {
    const char* name = z.ja(50) ? "E6300010" : "E6300011";
    const LayerSpec teilnehmer = z.ja(70) ? LayerSpec(kAlleInstanzen, kAlleInstanzen) : komponente(z, 10);
    return feld(name, {teilnehmer, komponente(z, 6), LayerSpec(1, 1)});
}

// Participants whose keys repeat, the instances of each repeated key faulty
// as the key rules mark them, names left without any value, now and then a
// formal error on another name: the presence tests, the reads through a
// reference and the lookups of a walk by key (a -6 at the participant, the
// tuple's key) answer as the identifier path does.
TEST(PraesenzDifferential, WiederholteSchluesselWieDerLiteraleWeg) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        Zufall z(seed);
        test::Regelumgebung u;
        std::map<std::string, std::vector<int>> traeger;
        for (int p = z.zahl(1, 8); p > 0; --p) {
            if (z.ja(85)) {
                const std::string schluessel = std::to_string(z.zahl(1, 3));
                u.lauf.wert("Beteiligter_2", {p, 1}, schluessel);
                traeger[schluessel].push_back(p);
            }
        }
        for (const auto& [schluessel, instanzen] : traeger) {
            for (std::size_t i = 0; instanzen.size() > 1 && i < instanzen.size(); ++i) {
                u.lauf.fehler("Beteiligter_2", {instanzen[i], 1});
            }
        }
        // Each name holds values in some seeds only.
        const bool mit10 = z.ja(60), mit11 = z.ja(40), mitListe = z.ja(50);
        for (int i = z.zahl(0, 40); i > 0; --i) {
            const std::string wert = z.ja(15) ? "" : std::to_string(z.zahl(0, 999));
            const int art = z.zahl(0, 2);
            if (art == 0 && mitListe) {
                u.lauf.wert("E9000001", {1, 1, z.zahl(1, 20)}, wert);
            } else if (art == 1 && (mit10 || mit11)) {
                u.lauf.wert(mit10 && (!mit11 || z.ja(50)) ? "E6300010" : "E6300011", {z.zahl(1, 8), z.zahl(1, 6), 1},
                            wert);
            } else if (art == 2) {
                u.lauf.wert("E6100001", {1, z.zahl(1, 3)}, wert, z.zahl(1, 4));
            }
        }
        if (z.ja(30)) {
            u.lauf.fehler(z.ja(50) ? "E9000001" : "E6300010",
                          z.ja(50) ? IndexVektor{1, 1, z.zahl(1, 20)} : IndexVektor{z.zahl(1, 8), z.zahl(1, 6), 1});
        }
        test::TestController& rc = u.lade();
        const RuntimeData& d = u.lauf.daten();
        for (int r = 0; r < 30; ++r) {
            SCOPED_TRACE(r);
            std::vector<FeldReferenz> refs;
            for (int k = z.zahl(1, 3); k > 0; --k) {
                refs.push_back(z.ja(50) ? schluesselReferenz(z) : zufallsReferenz(z));
            }
            const std::string schluessel = std::to_string(z.zahl(1, 4));
            const IterationState s(IndexVektor{z.zahl(1, 4), z.zahl(1, 9), z.zahl(1, 7), z.zahl(1, 20)}, schluessel);
            vergleichePraesenz(rc, s, refs);
            for (const FeldReferenz& ref : refs) {
                if (ref.istWiederholbar()) {
                    continue;
                }
                const RtInternalIdentifier id = RtInternalIdentifier::fromFeldReferenz(ref, s);
                EXPECT_EQ(d.findeWert(ref, s), d.findeWert(id)) << ref.getName();
                const WertEintrag* e = nullptr;
                if (d.findeDirekt(ref, s, e)) {
                    EXPECT_TRUE(d.istVerfuegbar(id, false) && d.istVerfuegbar(id, true)) << ref.getName();
                    EXPECT_EQ(e, d.findeWert(id)) << ref.getName();
                }
            }
            // A tuple of a walk by key.
            const char* name = z.ja(50) ? "E6300010" : "E6300011";
            const IndexVektor tupel{-2, kAlleInstanzen, z.zahl(1, 7), 1};
            const WertEintrag* e = nullptr;
            if (d.findeMitSchluessel(hash_detail::text(name), name, tupel, schluessel, e)) {
                RtInternalIdentifier id;
                id.belegeAm(name, tupel, schluessel, "", SemanticIndexSpec());
                EXPECT_TRUE(d.istVerfuegbar(id, false) && d.istVerfuegbar(id, true)) << name << " " << schluessel;
                EXPECT_EQ(e, d.findeWert(id)) << name << " " << schluessel;
            }
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
