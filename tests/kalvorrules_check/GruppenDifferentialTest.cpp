// The runtime data after the formal check against a literal oracle, on
// random data over the test form and partial runs: which values are stored,
// which enclosing groups are completed as "X", and the order in which the
// sub-areas get their internal numbers (new values while storing, then the
// table when loading, then the faulty instances).

#include "tests/kalvorrules_check/PruefLauf.h"

#include "kalvorrules/meta/IndexAbbildung.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kalvorrules_48_0::test {
namespace {

struct Feldart {
    const char* name;
    const char* wert;  // a value the field's format accepts
};

// Fields of the test form on every level and with sub-areas (none of /ER,
// whose key field the runtime data fills with its default value).
const Feldart kFelder[] = {
    {"E6000016", "a"},    {"E6000017", "5,00"}, {"E6000100", "7,00"}, {"Beteiligter_2", "3"},
    {"E6300001", "Name"}, {"E6300010", "1,00"}, {"E6300011", "2,00"}, {"E6100001", "6,00"},
};

struct Wurf {
    std::mt19937 gen;
    int zahl(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    bool ja(int prozent) { return zahl(1, 100) <= prozent; }
};

// An index within the bound, now and then 0 or one past it; small numbers
// for large bounds, so that instances meet.
int index(Wurf& w, int max) {
    if (w.ja(4)) {
        return w.ja(50) ? 0 : max + 1;
    }
    return w.zahl(1, std::min(max, 4));
}

// The address and sub-area checks of the walk.
bool adresseGut(const TestMetaDaten& meta, const std::string& name, const std::vector<int>& indizes, int usb) {
    const std::vector<std::int32_t>& max = meta.getFeldMaxIndices(name);
    if (indizes.size() != max.size()) {
        return false;
    }
    for (std::size_t i = 0; i < indizes.size(); ++i) {
        if (indizes[i] < 1 || indizes[i] > max[i]) {
            return false;
        }
    }
    const int maxUsb = meta.getMaxUsb(name);
    return maxUsb == -2 ? usb == -2 : usb >= 1 && usb <= maxUsb;
}

// Climbs from the identifier, adding every enclosing group until one is known.
void klettere(const TestMetaDaten& meta, const RtInternalIdentifier& id, std::set<RtInternalIdentifier>& menge) {
    std::optional<RtInternalIdentifier> g = id.getGruppenIdentifier(meta.getPfadName(id.getFeldname()));
    while (g && menge.insert(*g).second) {
        g = g->getGruppenIdentifier(g->getFeldname());
    }
}

bool relevant(const std::map<std::string, std::set<RtInternalIdentifier>>& filter, const RtInternalIdentifier& id) {
    if (filter.empty()) {
        return true;
    }
    const auto it = filter.find(id.getFeldname());
    if (it == filter.end()) {
        return false;
    }
    for (const RtInternalIdentifier& m : it->second) {
        if (m == id || m.passtZu(id)) {
            return true;
        }
    }
    return false;
}

// One delivery of the seed against the oracle. `geordnet`: fields without
// sub-areas only, delivered in the order of their identifiers within each
// field, as a data block delivers them; the check then loads them in that
// order, unless an instance comes twice.
void vergleicheMitWortlaut(unsigned seed, bool geordnet) {
    Wurf w{std::mt19937(seed)};
    PruefLauf lauf;
    const TestMetaDaten& meta = lauf.meta;
    std::vector<const Feldart*> felder;
    for (const Feldart& f : kFelder) {
        if (!geordnet || meta.getMaxUsb(f.name) == -2) {
            felder.push_back(&f);
        }
    }
    // The values in delivery order; one instance may come twice.
    std::vector<std::pair<RtInternalIdentifier, std::string>> geliefert;
    for (int n = seed <= 200 ? w.zahl(0, 60) : w.zahl(300, 1500); n > 0; --n) {
        const Feldart& f = *felder[w.zahl(0, static_cast<int>(felder.size()) - 1)];
        const std::vector<std::int32_t>& max = meta.getFeldMaxIndices(f.name);
        std::vector<int> indizes;
        for (std::int32_t m : max) {
            indizes.push_back(index(w, m));
        }
        if (w.ja(3)) {
            indizes.pop_back();  // wrong number of indices
        }
        const int maxUsb = meta.getMaxUsb(f.name);
        const int usb = maxUsb == -2 ? (w.ja(3) ? 1 : -2) : (w.ja(4) ? w.zahl(-2, 0) : w.zahl(1, maxUsb));
        const std::string wert = w.ja(10) ? "" : f.wert;
        geliefert.emplace_back(RtInternalIdentifier(f.name, IndexVektor(indizes), usb), wert);
    }
    if (geordnet) {
        std::stable_sort(geliefert.begin(), geliefert.end(), [](const auto& a, const auto& b) {
            const RtInternalIdentifier& x = a.first;
            const RtInternalIdentifier& y = b.first;
            if (x.getFeldname() != y.getFeldname()) {
                return x.getFeldname() < y.getFeldname();
            }
            if (x.getUsb() != y.getUsb()) {
                return x.getUsb() < y.getUsb();
            }
            return std::lexicographical_compare(x.getIndizes().begin(), x.getIndizes().end(), y.getIndizes().begin(),
                                                y.getIndizes().end());
        });
    }
    for (const auto& [id, wert] : geliefert) {
        lauf.daten.wert(id.getFeldname(), std::vector<int>(id.getIndizes().begin(), id.getIndizes().end()), wert,
                        id.getUsb());
    }

    // Sometimes a partial run: a few instances, some with open entries.
    std::set<RtInternalIdentifier> relevanteMenge;
    const bool teil = w.ja(30);
    if (teil) {
        for (int n = w.zahl(1, 4); n > 0; --n) {
            RtInternalIdentifier muster = geliefert.empty()
                                              ? RtInternalIdentifier("E6000016", IndexVektor{1, 1, 1}, -2)
                                              : geliefert[w.zahl(0, static_cast<int>(geliefert.size()) - 1)].first;
            if (w.ja(50) && !muster.getIndizes().empty()) {
                muster = muster.mitIndex(w.zahl(0, static_cast<int>(muster.getIndizes().size()) - 1), 0);
            }
            relevanteMenge.insert(muster);
        }
    }
    std::map<std::string, std::set<RtInternalIdentifier>> filter;
    if (teil) {
        std::set<RtInternalIdentifier> huelle(relevanteMenge);
        for (const RtInternalIdentifier& id : relevanteMenge) {
            klettere(meta, id, huelle);
        }
        for (const RtInternalIdentifier& id : huelle) {
            filter[id.getFeldname()].insert(id);
        }
    }

    // A new entry of a field with sub-areas registers its number.
    std::map<RtInternalIdentifier, std::string> tabelle;
    std::map<int, int> externIntern;
    const auto intern = [&externIntern](int usb) {
        return externIntern.emplace(usb, static_cast<int>(externIntern.size()) + 1).first->second;
    };
    std::set<RtExternalIdentifier> fehlerhaft;  // empty values
    bool doppelt = false;
    for (const auto& [id, wert] : geliefert) {
        const std::vector<int> indizes(id.getIndizes().begin(), id.getIndizes().end());
        if (!adresseGut(meta, id.getFeldname(), indizes, id.getUsb()) || !relevant(filter, id)) {
            continue;
        }
        if (wert.empty()) {
            fehlerhaft.insert(RtExternalIdentifier(id.getFeldname(), indizes, id.getUsb()));
        } else if (!tabelle.emplace(id, wert).second) {
            doppelt = true;
        } else if (meta.getMaxUsb(id.getFeldname()) != -2) {
            intern(id.getUsb());
        }
    }
    // Every enclosing group of a stored value, climbing until one is known.
    std::set<RtInternalIdentifier> mitGruppen;
    for (const auto& eintrag : tabelle) {
        mitGruppen.insert(eintrag.first);
    }
    for (const auto& eintrag : tabelle) {
        klettere(meta, eintrag.first, mitGruppen);
    }
    for (const RtInternalIdentifier& g : mitGruppen) {
        tabelle.emplace(g, "X");
    }
    // Loading in table order translates every sub-area number, numbering
    // the ones not met before as they come.
    std::map<RtInternalIdentifier, std::string> geladen;
    for (const auto& [id, wert] : tabelle) {
        RtInternalIdentifier uebersetzt(id);
        if (meta.getMaxUsb(id.getFeldname()) != -2 && id.getUsb() > 0) {
            uebersetzt.setUsb(intern(id.getUsb()));
        }
        geladen.emplace(uebersetzt, wert);
    }
    // Then the faulty instances are translated for the repetition counts.
    for (const RtExternalIdentifier& e : fehlerhaft) {
        if (meta.getMaxUsb(e.getFeldkennung()) != -2) {
            intern(e.getUsb());
        }
    }

    const CheckCommand& befehl = lauf.pruefe(teil ? &relevanteMenge : nullptr);
    if (geordnet) {
        EXPECT_EQ(befehl.hatInFolgeGeladen(), !doppelt);
    }
    RuntimeData& d = lauf.laufzeit();
    EXPECT_EQ(d.anzahlWerte(), geladen.size());
    for (const auto& [id, wert] : geladen) {
        EXPECT_EQ(d.getWert(id), wert) << id.getFeldname() << " usb " << id.getUsb();
    }
    EXPECT_EQ(d.getIndexAbbildung().getExternToIntern(), externIntern);
    // What the loaded instances register: the largest index per level (a
    // field's last index is its row), the first indices per form part and
    // Usb, and every tuple [Usb, indices...] in the repetition table.
    std::vector<int> maxJeEbene{1};
    std::map<std::string, RuntimeData::TeilInstanzMap> teile;
    for (const auto& [id, wert] : geladen) {
        const IndexVektor& i = id.getIndizes();
        const std::size_t ebenen = meta.isFeld(id.getFeldname()) && !i.empty() ? i.size() - 1 : i.size();
        maxJeEbene.resize(std::max(maxJeEbene.size(), ebenen), 1);
        for (std::size_t e = 0; e < ebenen; ++e) {
            maxJeEbene[e] = std::max(maxJeEbene[e], i[e]);
        }
        if (!i.empty()) {
            teile[std::string(ersterPfadteil(meta.getPfadName(id.getFeldname())))][id.getUsb()].insert(i[0]);
        }
        const IndexVektor tupel = id.alsVektor();
        EXPECT_TRUE(d.getWiederholungstabelle().contains(tupel)) << id.getFeldname();
    }
    EXPECT_EQ(d.getMaxIndexJeEbene(), maxJeEbene);
    for (const auto& [teil, instanzen] : teile) {
        ASSERT_NE(d.getTeilInstanzen(teil), nullptr) << teil;
        EXPECT_EQ(*d.getTeilInstanzen(teil), instanzen) << teil;
    }
    // Every participant key is "3": the key names the instance loaded last.
    int mitSchluessel = -5;
    for (const auto& [id, wert] : geladen) {
        if (id.getFeldname() == "Beteiligter_2") {
            mitSchluessel = id.getIndizes()[0];
        }
    }
    EXPECT_EQ(d.positionZuSchluessel("SE", "3"), mitSchluessel);
}

TEST(GruppenDifferential, LaufzeitdatenWieDerWortlautDerPruefung) {
    // Seeds above 200 deliver hundreds of values, enough for the check to
    // order its records in buckets rather than in one sort.
    for (unsigned seed = 1; seed <= 230; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        vergleicheMitWortlaut(seed, false);
    }
}

TEST(GruppenDifferential, GeordnetGelieferteWerteWieDerWortlaut) {
    for (unsigned seed = 1; seed <= 230; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        vergleicheMitWortlaut(seed, true);
    }
}

}  // namespace
}  // namespace kalvorrules_48_0::test
