/*
 * Records which index prefixes occur among the loaded keys and answers whether a key, possibly
 * with wildcards, is one of them. fuegeEin grows a tree in the parallel arrays eltern_, element_
 * and tiefe_; kanten_ finds a child in it and geladen_ a whole key. The first query that reaches
 * baum() makes friere turn the tree into sorted arrays, and suche walks these or a projection for
 * the key's wildcard positions. These const queries fill mutable members.
 */
#include "kalvorrules/runtime/Wiederholungstabelle.h"

#include "kalvorrules/runtime/FlacheHashtabelle.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <algorithm>
#include <cassert>
#include <tuple>

namespace kalvorrules_48_0 {

namespace {

// The cast to unsigned keeps a negative element from spilling its sign bits over the parent in the
// high half: parent 2 with element -4 gives 0x00000002FFFFFFFC.
std::uint64_t kantenSchluessel(std::uint32_t eltern, int wert) {
    return (static_cast<std::uint64_t>(eltern) << 32) | static_cast<std::uint32_t>(wert);
}

struct Kante {
    std::uint32_t eltern;
    int wert;
    std::uint32_t kind;
};

// Sorted child arrays from the edges of a tree with `knoten` nodes.
void baueAuf(std::vector<Kante>& kanten, std::size_t knoten, std::vector<std::uint32_t>& anfang,
             std::vector<int>& werte, std::vector<std::uint32_t>& kinder, std::vector<std::uint8_t>& lueckenlos) {
    std::sort(kanten.begin(), kanten.end(),
              [](const Kante& a, const Kante& b) { return std::tie(a.eltern, a.wert) < std::tie(b.eltern, b.wert); });
    // Counting one place to the right and then summing gives node k the range anfang[k] to
    // anfang[k + 1]. Four nodes with edges 0-1, 0-2 and 1-3 count to 0, 2, 1, 0, 0 and sum to 0,
    // 2, 3, 3, 3, so node 1 owns place 2 and nodes 2 and 3 own none.
    anfang.assign(knoten + 1, 0);
    for (const Kante& k : kanten) {
        ++anfang[k.eltern + 1];
    }
    for (std::size_t i = 0; i < knoten; ++i) {
        anfang[i + 1] += anfang[i];
    }
    werte.resize(kanten.size());
    kinder.resize(kanten.size());
    for (std::size_t i = 0; i < kanten.size(); ++i) {
        werte[i] = kanten[i].wert;
        kinder[i] = kanten[i].kind;
    }
    lueckenlos.assign(knoten, 0);
    for (std::size_t k = 0; k < knoten; ++k) {
        const std::uint32_t n = anfang[k + 1] - anfang[k];
        // Elements under one parent are distinct and sorted, so last - first + 1 equals their
        // number exactly when none is skipped: 3, 4, 5 gives 3 for 3 children, 3, 5 gives 3 for 2.
        // The 64-bit difference cannot overflow.
        lueckenlos[k] = n > 0 && static_cast<std::int64_t>(werte[anfang[k + 1] - 1]) - werte[anfang[k]] + 1 == n;
    }
}

}  // namespace

// The size must be a power of two, for the mask, and exceed the number of entries, so that each
// probe meets a free place.
void Wiederholungstabelle::Kanten::baueNeu(std::size_t groesse) {
    std::vector<Platz> neu(groesse);
    const std::size_t maske = groesse - 1;
    for (const Platz& p : plaetze_) {
        if (p.schluessel != kLeer) {
            std::size_t i = mischeBits(p.schluessel) & maske;
            while (neu[i].schluessel != kLeer) {
                i = (i + 1) & maske;
            }
            neu[i] = p;
        }
    }
    plaetze_.swap(neu);
}

void Wiederholungstabelle::Kanten::reserve(std::size_t n) {
    std::size_t groesse = 16;
    while (groesse < 2 * n) {
        groesse *= 2;
    }
    if (groesse > plaetze_.size()) {
        baueNeu(groesse);
    }
}

std::pair<std::uint32_t, bool> Wiederholungstabelle::Kanten::emplace(std::uint64_t schluessel, std::uint32_t neu) {
    // Growing first keeps the array at most half full, so the loop below ends at the key or at a
    // free place. With 16 places, a call made at 8 entries doubles them, even if its key is
    // present.
    if (2 * (anzahl_ + 1) > plaetze_.size()) {
        baueNeu(plaetze_.empty() ? 16 : 2 * plaetze_.size());
    }
    const std::size_t maske = plaetze_.size() - 1;
    for (std::size_t i = mischeBits(schluessel) & maske;; i = (i + 1) & maske) {
        Platz& p = plaetze_[i];
        if (p.schluessel == schluessel) {
            return {p.knoten, false};
        }
        if (p.schluessel == kLeer) {
            p = Platz{schluessel, neu};
            ++anzahl_;
            return {neu, true};
        }
    }
}

std::uint32_t Wiederholungstabelle::Baum::kind(std::uint32_t knoten, int wert) const noexcept {
    const std::uint32_t a = anfang_[knoten];
    if (lueckenlos_[knoten]) {
        // An element below the first child gives a negative difference that becomes a huge
        // unsigned one, so one comparison rejects both sides. With children 3, 4, 5, element 4 has
        // offset 1 and element 2 fails.
        const auto versatz = static_cast<std::uint64_t>(static_cast<std::int64_t>(wert) - werte_[a]);
        return versatz < anfang_[knoten + 1] - a ? kinder_[a + versatz] : kKeinKnoten;
    }
    const int* von = werte_.data() + a;
    const int* bis = werte_.data() + anfang_[knoten + 1];
    const int* it = std::lower_bound(von, bis, wert);
    return it != bis && *it == wert ? kinder_[static_cast<std::size_t>(it - werte_.data())] : kKeinKnoten;
}

std::uint32_t Wiederholungstabelle::Baum::finde(const int* schluessel, std::size_t n) const noexcept {
    std::uint32_t k = wurzel();
    for (std::size_t i = 0; i < n && k != kKeinKnoten; ++i) {
        k = kind(k, schluessel[i]);
    }
    return k;
}

void Wiederholungstabelle::collectRepetitions(const RtInternalIdentifier& identifier) {
    IndexVektor v;
    identifier.alsVektor(v);
    fuegeEin(v.data(), v.size());
}

namespace {

// The hash of a key, element by element: a key's hash is the end of its
// prefixes' steps.
constexpr std::uint64_t kStreuAnfang = 0x243F6A8885A308D3ull;

std::uint64_t streueSchritt(std::uint64_t h, int element) noexcept {
    return (h ^ static_cast<std::uint32_t>(element)) * 0x9E3779B97F4A7C15ull;
}

std::uint32_t streuEnde(std::uint64_t h) noexcept { return static_cast<std::uint32_t>(h ^ (h >> 32)); }

}  // namespace

std::uint32_t Wiederholungstabelle::streueSchluessel(const int* schluessel, std::size_t n) noexcept {
    std::uint64_t h = kStreuAnfang;
    for (std::size_t i = 0; i < n; ++i) {
        h = streueSchritt(h, schluessel[i]);
    }
    return streuEnde(h);
}

std::uint32_t Wiederholungstabelle::findeGeladen(std::uint32_t hash, const int* schluessel,
                                                 std::size_t n) const noexcept {
    if (geladen_.empty()) {
        return kKeinKnoten;
    }
    const std::size_t maske = geladen_.size() - 1;
    // merkeGeladen keeps at least half the places free, so the probe ends. Node 0 can mark them
    // because fuegeEin never files the empty key.
    for (std::size_t i = hash & maske;; i = (i + 1) & maske) {
        const Schluesselplatz& p = geladen_[i];
        if (p.knoten == 0) {
            return kKeinKnoten;
        }
        if (p.hash != hash || tiefe_[p.knoten] != n) {
            continue;
        }
        // The node's elements, read from it up to the root.
        std::uint32_t k = p.knoten;
        std::size_t d = n;
        while (d > 0 && element_[k] == schluessel[d - 1]) {
            k = eltern_[k];
            --d;
        }
        if (d == 0) {
            return p.knoten;
        }
    }
}

void Wiederholungstabelle::merkeGeladen(std::uint32_t hash, std::uint32_t knoten) {
    // With 256 places the 129th entry doubles them. The stored hashes let entries move without
    // walking the tree, and no equal key is looked for, since the caller files only nodes that
    // emplace has just created.
    if (2 * (anzahlGeladen_ + 1) > geladen_.size()) {
        std::vector<Schluesselplatz> neu(geladen_.empty() ? 256 : 2 * geladen_.size());
        const std::size_t maske = neu.size() - 1;
        for (const Schluesselplatz& p : geladen_) {
            if (p.knoten != 0) {
                std::size_t i = p.hash & maske;
                while (neu[i].knoten != 0) {
                    i = (i + 1) & maske;
                }
                neu[i] = p;
            }
        }
        geladen_.swap(neu);
    }
    const std::size_t maske = geladen_.size() - 1;
    std::size_t i = hash & maske;
    while (geladen_[i].knoten != 0) {
        i = (i + 1) & maske;
    }
    geladen_[i] = Schluesselplatz{hash, knoten};
    ++anzahlGeladen_;
}

void Wiederholungstabelle::fuegeEin(const int* schluessel, std::size_t n) {
    assert(!gefroren_ && "the repetition table is loaded after its first query");
    // Where assert is compiled out, loading goes on here. The trees handed out by baum() are
    // destroyed, so references kept from before become invalid, and the next call of baum()
    // freezes again.
    if (gefroren_) {
        // Loading after a query: start the frozen views afresh.
        baeume_.clear();
        basis_ = letzterBaum_ = nullptr;
        gefroren_ = false;
    }
    if (n == 0) {
        return;
    }
    // A key that is a node already (most are: the values of one instance
    // share its key, and its groups' keys are prefixes of theirs) is found
    // whole.
    if (findeGeladen(streueSchluessel(schluessel, n), schluessel, n) != kKeinKnoten) {
        return;
    }
    // Else its nodes from the first element in which it differs from the
    // key entered last; each new node is filed under its prefix's hash.
    std::size_t gemeinsam = 0;
    // letzteKnoten_[d] is the node of the last key's prefix of length d. After [1, 2, 3] the key
    // [1, 2, 5] shares 2 elements, starts at letzteKnoten_[2] and enters one edge. Carrying h over
    // the shared part gives each new node the hash streueSchluessel computes for its prefix.
    std::uint64_t h = kStreuAnfang;
    while (gemeinsam < n && gemeinsam < letzterSchluessel_.size() &&
           letzterSchluessel_[gemeinsam] == schluessel[gemeinsam]) {
        h = streueSchritt(h, schluessel[gemeinsam]);
        ++gemeinsam;
    }
    // Key and nodes must change together; the early return above touches neither, so they keep
    // matching.
    letzterSchluessel_.assign(schluessel, schluessel + n);
    letzteKnoten_.resize(n + 1);
    for (std::size_t d = gemeinsam; d < n; ++d) {
        const std::uint32_t eltern = letzteKnoten_[d];
        // The number is the node's index in all three arrays, which grow in step. It is larger
        // than the parent's, as baum() needs when it projects.
        const auto neu = static_cast<std::uint32_t>(eltern_.size());
        const auto [knoten, eingefuegt] = kanten_.emplace(kantenSchluessel(eltern, schluessel[d]), neu);
        h = streueSchritt(h, schluessel[d]);
        if (eingefuegt) {
            eltern_.push_back(eltern);
            element_.push_back(schluessel[d]);
            tiefe_.push_back(static_cast<std::uint32_t>(d + 1));
            merkeGeladen(streuEnde(h), knoten);
        }
        letzteKnoten_[d + 1] = knoten;
    }
    maxLaenge_ = std::max(maxLaenge_, n);
}

// k counts the Usb too: k = 3 gives the Usb and two indices, or fewer if the identifier has fewer.
// k = 0 returns first because k - 1 would wrap around.
IndexVektor Wiederholungstabelle::praefix(const RtInternalIdentifier& identifier, unsigned k) {
    IndexVektor p;
    if (k == 0) {
        return p;
    }
    p.push_back(identifier.getUsb());
    const IndexVektor& i = identifier.getIndizes();
    const std::size_t n = std::min<std::size_t>(k - 1, i.size());
    p.insert(p.end(), i.begin(), i.begin() + n);
    return p;
}

bool Wiederholungstabelle::hasRepetition(const int* schluessel, std::size_t n, int position) {
    if (position < 0) {
        return suche(schluessel, n, -1);
    }
    // Level 0 means element 1, the first after the Usb. The key [1, 5, 7] is then looked up as [1,
    // -4, 7], but [1, 5] as it stands; the position is spread in both cases, which later lookups
    // see.
    const long p = static_cast<long>(position) + 1;
    expandWildcard(static_cast<int>(p));
    return suche(schluessel, n, static_cast<long>(n) > p + 1 ? p : -1);
}

void Wiederholungstabelle::expandWildcard(int p) {
    if (p < 0 || istExpandiert(p)) {
        return;
    }
    // Projections already built stay valid, because suche selects them by the wildcard positions
    // of the key. Positions from 64 on are kept in the set alone.
    expandiert_.insert(p);
    if (p < 64) {
        expandiertBits_ |= std::uint64_t{1} << p;
    }
}

bool Wiederholungstabelle::suche(const int* schluessel, std::size_t n, long ersetze) const {
    if (n == 0 || n > maxLaenge_) {
        return false;
    }
    std::uint64_t maske = 0;
    bool weit = false;
    for (std::size_t i = 0; i < n; ++i) {
        const int w = static_cast<long>(i) == ersetze ? kWiederholungsJoker : schluessel[i];
        if (w == kWiederholungsJoker && istExpandiert(static_cast<int>(i))) {
            if (i < 64) {
                maske |= std::uint64_t{1} << i;
            } else {
                weit = true;
            }
        }
    }
    // One wildcard beyond the mask's 64 bits sends the whole key to the recursion on the plain
    // tree, which tries the children of a wildcard position until one completes the key.
    if (weit) {
        const Baum& b = baum(0);
        return sucheRekursiv(schluessel, n, ersetze, 0, b.wurzel());
    }
    const Baum& b = baum(maske);
    std::uint32_t k = b.wurzel();
    for (std::size_t i = 0; i < n && k != kKeinKnoten; ++i) {
        k = b.kind(k, static_cast<long>(i) == ersetze ? kWiederholungsJoker : schluessel[i]);
    }
    return k != kKeinKnoten;
}

bool Wiederholungstabelle::sucheRekursiv(const int* schluessel, std::size_t n, long ersetze, std::size_t tiefe,
                                         std::uint32_t knoten) const {
    if (tiefe == n) {
        return true;
    }
    const Baum& b = baum(0);
    const int w = static_cast<long>(tiefe) == ersetze ? kWiederholungsJoker : schluessel[tiefe];
    if (w == kWiederholungsJoker && istExpandiert(static_cast<int>(tiefe))) {
        const std::uint32_t* kinder = b.kinderKnoten(knoten);
        for (std::size_t i = 0; i < b.anzahlKinder(knoten); ++i) {
            if (sucheRekursiv(schluessel, n, ersetze, tiefe + 1, kinder[i])) {
                return true;
            }
        }
        return false;
    }
    const std::uint32_t k = b.kind(knoten, w);
    return k != kKeinKnoten && sucheRekursiv(schluessel, n, ersetze, tiefe + 1, k);
}

void Wiederholungstabelle::friere() const {
    std::vector<Kante> kanten;
    kanten.reserve(eltern_.size());
    for (std::uint32_t c = 1; c < eltern_.size(); ++c) {
        kanten.push_back(Kante{eltern_[c], element_[c], c});
    }
    auto basis = std::make_unique<Baum>();
    baueAuf(kanten, eltern_.size(), basis->anfang_, basis->werte_, basis->kinder_, basis->lueckenlos_);
    baeume_.clear();
    basis_ = basis.get();
    letzteMaske_ = 0;
    letzterBaum_ = basis_;
    baeume_.emplace(0, std::move(basis));
    gefroren_ = true;
    // Loading is over: a key loaded again after all is looked up by its
    // elements.
    std::vector<Schluesselplatz>().swap(geladen_);
    anzahlGeladen_ = 0;
}

const Wiederholungstabelle::Baum& Wiederholungstabelle::baum(std::uint64_t maske) const {
    if (!gefroren_) {
        friere();
    }
    if (maske == letzteMaske_) {
        return *letzterBaum_;
    }
    // The remembered projection is left alone, so alternating plain and wildcard queries do not
    // lose it.
    if (maske == 0) {
        return *basis_;
    }
    auto it = baeume_.find(maske);
    if (it != baeume_.end()) {
        letzteMaske_ = maske;
        letzterBaum_ = it->second.get();
        return *letzterBaum_;
    }
    // The projection: every loaded prefix with the positions of the mask
    // replaced by -4. Parents have smaller numbers than their children.
    std::vector<std::uint32_t> abbild(eltern_.size(), 0);
    Kanten neu;
    neu.reserve(eltern_.size());
    std::vector<Kante> kanten;
    std::uint32_t anzahl = 1;
    for (std::uint32_t c = 1; c < eltern_.size(); ++c) {
        // Loaded [1, 5, 7] and [1, 6, 7] are nodes 1 to 5. With mask 2, nodes 2 and 4 both become
        // -4 under node 1 and share projected node 2, and nodes 3 and 5 then share node 3; four
        // nodes remain with the root.
        const std::uint32_t e = abbild[eltern_[c]];
        const std::uint32_t position = tiefe_[c] - 1;
        // The range test comes first because a shift by 64 or more is undefined.
        const int w = position < 64 && ((maske >> position) & 1u) ? kWiederholungsJoker : element_[c];
        const auto [k, eingefuegt] = neu.emplace(kantenSchluessel(e, w), anzahl);
        if (eingefuegt) {
            kanten.push_back(Kante{e, w, anzahl});
            ++anzahl;
        }
        abbild[c] = k;
    }
    auto projektion = std::make_unique<Baum>();
    baueAuf(kanten, anzahl, projektion->anfang_, projektion->werte_, projektion->kinder_, projektion->lueckenlos_);
    letzteMaske_ = maske;
    letzterBaum_ = projektion.get();
    return *baeume_.emplace(maske, std::move(projektion)).first->second;
}

}  // namespace kalvorrules_48_0
