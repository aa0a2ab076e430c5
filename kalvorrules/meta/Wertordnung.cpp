#include "kalvorrules/meta/Wertordnung.h"

#include <algorithm>
#include <cstddef>

namespace kalvorrules_48_0 {

namespace {

// Sorts records whose order is decided first by `vorn`, then by the high
// half of `mitte`: counted into one bucket per pair of those, then each
// bucket sorted on its own, which is much shorter than the whole. Falls back
// to one sort when the pairs are spread too thin.
template <class Vor>
void ordneGezaehlt(std::vector<Ordnung>& v, Vor vor) {
    constexpr std::size_t kKlassenMax = 64;
    if (v.size() < 256) {
        std::sort(v.begin(), v.end(), vor);
        return;
    }
    struct Klasse {
        std::uint64_t vorn;
        std::uint32_t min;
        std::uint32_t max;
        std::size_t basis;
    };
    std::vector<Klasse> klassen;
    std::vector<std::uint8_t> klasseVon(v.size());
    std::size_t letzte = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto hoch = static_cast<std::uint32_t>(v[i].mitte >> 32);
        if (klassen.empty() || klassen[letzte].vorn != v[i].vorn) {
            letzte = 0;
            while (letzte < klassen.size() && klassen[letzte].vorn != v[i].vorn) {
                ++letzte;
            }
            if (letzte == klassen.size()) {
                if (klassen.size() == kKlassenMax) {
                    std::sort(v.begin(), v.end(), vor);
                    return;
                }
                klassen.push_back(Klasse{v[i].vorn, hoch, hoch, 0});
            }
        }
        Klasse& k = klassen[letzte];
        k.min = std::min(k.min, hoch);
        k.max = std::max(k.max, hoch);
        klasseVon[i] = static_cast<std::uint8_t>(letzte);
    }
    std::vector<std::size_t> rang(klassen.size());
    for (std::size_t i = 0; i < rang.size(); ++i) {
        rang[i] = i;
    }
    std::sort(rang.begin(), rang.end(),
              [&klassen](std::size_t a, std::size_t b) { return klassen[a].vorn < klassen[b].vorn; });
    std::size_t eimer = 0;
    for (const std::size_t k : rang) {
        klassen[k].basis = eimer;
        eimer += static_cast<std::size_t>(klassen[k].max - klassen[k].min) + 1;
        if (eimer > 4 * v.size() + 4096) {
            std::sort(v.begin(), v.end(), vor);
            return;
        }
    }
    std::vector<std::uint32_t> anfang(eimer + 1, 0);
    const auto eimerVon = [&](std::size_t i) {
        const Klasse& k = klassen[klasseVon[i]];
        return k.basis + (static_cast<std::uint32_t>(v[i].mitte >> 32) - k.min);
    };
    for (std::size_t i = 0; i < v.size(); ++i) {
        ++anfang[eimerVon(i) + 1];
    }
    for (std::size_t e = 0; e < eimer; ++e) {
        anfang[e + 1] += anfang[e];
    }
    std::vector<Ordnung> geordnet(v.size());
    {
        std::vector<std::uint32_t> naechster(anfang.begin(), anfang.end() - 1);
        for (std::size_t i = 0; i < v.size(); ++i) {
            geordnet[naechster[eimerVon(i)]++] = v[i];
        }
    }
    for (std::size_t e = 0; e < eimer; ++e) {
        if (anfang[e + 1] - anfang[e] > 1) {
            std::sort(geordnet.begin() + anfang[e], geordnet.begin() + anfang[e + 1], vor);
        }
    }
    v.swap(geordnet);
}

// A record's number in `ordneGepackt`, and the record.
struct Schluessel {
    std::uint64_t zahl;
    std::uint32_t satz;
};

// Sorts by number, a digit of 16 bits (of 8 for fewer records, so that the
// counters stay few against them) at a time, skipping the digits in which
// no two numbers differ (`verschieden`), each pass a stable count; equal
// numbers end up in the order of their records.
void ordneSchluessel(std::vector<Schluessel>& s, std::uint64_t verschieden) {
    const unsigned bits = s.size() >= (1u << 14) ? 16 : 8;
    const std::uint64_t maske = (std::uint64_t{1} << bits) - 1;
    std::vector<Schluessel> hilfe(s.size());
    std::vector<std::uint32_t> zaehler(std::size_t{1} << bits);
    for (unsigned schiebe = 0; schiebe < 64; schiebe += bits) {
        if (((verschieden >> schiebe) & maske) == 0) {
            continue;
        }
        std::fill(zaehler.begin(), zaehler.end(), 0);
        for (const Schluessel& x : s) {
            ++zaehler[(x.zahl >> schiebe) & maske];
        }
        std::uint32_t summe = 0;
        for (std::uint32_t& n : zaehler) {
            const std::uint32_t anzahl = n;
            n = summe;
            summe += anzahl;
        }
        for (const Schluessel& x : s) {
            hilfe[zaehler[(x.zahl >> schiebe) & maske]++] = x;
        }
        s.swap(hilfe);
    }
    // Stable from the order given; equal numbers by record, whatever that was.
    for (std::size_t i = 0; i < s.size();) {
        std::size_t j = i + 1;
        while (j < s.size() && s[j].zahl == s[i].zahl) {
            ++j;
        }
        if (j - i > 1) {
            std::sort(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(j),
                      [](const Schluessel& a, const Schluessel& b) { return a.satz < b.satz; });
        }
        i = j;
    }
}

}  // namespace

void Wertordnung::ordne(std::vector<Ordnung>& v) const {
    if (!ordneGepackt(v, false)) {
        ordneVerglichen(v);
    }
}

void Wertordnung::ordneVerglichen(std::vector<Ordnung>& v) const {
    ordneGezaehlt(v, [this](const Ordnung& a, const Ordnung& b) { return vor(a, b); });
}

namespace {

// The bits a number up to `n` takes.
unsigned bitsFuer(std::uint64_t n) {
    unsigned b = 0;
    for (; n != 0; n >>= 1) {
        ++b;
    }
    return b;
}

}  // namespace

bool Wertordnung::ordneGepackt(std::vector<Ordnung>& v, bool ohneDoppelte) const {
    // Records with the same `vorn` form a class: the same name length,
    // number of indices and Usb, so the same words after it. Within a class
    // each word takes the bits its values span there; the class's rank among
    // the classes comes first. When every class fits into 64 bits, one
    // number per record decides the order: equal numbers are equal
    // addresses, and those keep the order of their records.
    constexpr std::size_t kKlassenMax = 4096;
    constexpr std::size_t kPlaetze = 2 * kKlassenMax;
    if (v.size() < 256 || v.size() > 0xFFFFFFFFu) {
        return false;
    }
    struct Klasse {
        std::uint64_t vorn;
        // The class's words in `grenzen`: [min, max] per word.
        std::uint32_t erstesWort;
        std::uint32_t woerter;
        std::uint64_t rang;
    };
    std::vector<Klasse> klassen;
    std::vector<std::uint32_t> plaetze(kPlaetze, 0);
    std::vector<std::uint16_t> klasseVon(v.size());
    std::vector<std::uint32_t> grenzen;
    std::size_t letzte = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::uint64_t vorn = v[i].vorn;
        if (klassen.empty() || klassen[letzte].vorn != vorn) {
            std::size_t p = static_cast<std::size_t>(mischeBits(vorn)) & (kPlaetze - 1);
            while (plaetze[p] != 0 && klassen[plaetze[p] - 1].vorn != vorn) {
                p = (p + 1) & (kPlaetze - 1);
            }
            if (plaetze[p] == 0) {
                const std::uint64_t laenge = vorn >> 48;
                const std::uint64_t anzahl = (vorn >> 32) & 0xFFFF;
                // A length or a number of indices cut off to 16 bits: the
                // whole comparison is needed.
                if (klassen.size() == kKlassenMax || laenge == 0xFFFF || anzahl == 0xFFFF) {
                    return false;
                }
                klassen.push_back(Klasse{vorn, static_cast<std::uint32_t>(grenzen.size()),
                                         static_cast<std::uint32_t>(anzahl + 1), 0});
                grenzen.resize(grenzen.size() + 2 * (anzahl + 1));
                for (std::size_t w = klassen.back().erstesWort; w < grenzen.size(); w += 2) {
                    grenzen[w] = 0xFFFFFFFFu;
                    grenzen[w + 1] = 0;
                }
                plaetze[p] = static_cast<std::uint32_t>(klassen.size());
            }
            letzte = plaetze[p] - 1;
        }
        klasseVon[i] = static_cast<std::uint16_t>(letzte);
        const Klasse& k = klassen[letzte];
        const WertEintrag& s = werte_[v[i].satz];
        const std::uint32_t name = werte_.name(v[i].satz);
        std::uint32_t* g = grenzen.data() + k.erstesWort;
        const std::uint32_t anzahl = k.woerter - 1;
        const int* indizes = s.getIndizes();
        for (std::uint32_t w = 0; w < anzahl; ++w, g += 2) {
            const std::uint32_t x = static_cast<std::uint32_t>(indizes[w]) ^ 0x80000000u;
            g[0] = std::min(g[0], x);
            g[1] = std::max(g[1], x);
        }
        g[0] = std::min(g[0], namen_[name].rang);
        g[1] = std::max(g[1], namen_[name].rang);
    }
    // The classes' ranks, and per word the bits it takes.
    std::vector<std::uint32_t> folge(klassen.size());
    for (std::uint32_t k = 0; k < folge.size(); ++k) {
        folge[k] = k;
    }
    std::sort(folge.begin(), folge.end(),
              [&klassen](std::uint32_t a, std::uint32_t b) { return klassen[a].vorn < klassen[b].vorn; });
    const unsigned klassenBits = bitsFuer(klassen.size() - 1);
    for (std::uint32_t r = 0; r < folge.size(); ++r) {
        klassen[folge[r]].rang = r;
    }
    std::vector<std::uint8_t> breite(grenzen.size() / 2);
    for (const Klasse& k : klassen) {
        unsigned summe = klassenBits;
        for (std::uint32_t w = 0; w < k.woerter; ++w) {
            const std::uint32_t* g = grenzen.data() + k.erstesWort + 2 * w;
            const unsigned b = bitsFuer(g[1] - g[0]);
            breite[k.erstesWort / 2 + w] = static_cast<std::uint8_t>(b);
            summe += b;
        }
        if (summe > 64) {
            return false;
        }
    }
    std::vector<Schluessel> schluessel(v.size());
    std::uint64_t und = ~std::uint64_t{0};
    std::uint64_t oder = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Klasse& k = klassen[klasseVon[i]];
        const WertEintrag& s = werte_[v[i].satz];
        const std::uint32_t name = werte_.name(v[i].satz);
        const std::uint32_t* g = grenzen.data() + k.erstesWort;
        const std::uint8_t* b = breite.data() + k.erstesWort / 2;
        // The class's rank in the top bits, the words below it: the
        // indices, then the name's rank.
        unsigned frei = 64 - klassenBits;
        std::uint64_t zahl = klassenBits == 0 ? 0 : k.rang << frei;
        // A word of no bits is the same in the whole class.
        const auto haenge = [&frei, &zahl](std::uint32_t x, unsigned bits) {
            if (bits != 0) {
                frei -= bits;
                zahl |= static_cast<std::uint64_t>(x) << frei;
            }
        };
        const std::uint32_t anzahl = k.woerter - 1;
        const int* indizes = s.getIndizes();
        for (std::uint32_t w = 0; w < anzahl; ++w, g += 2) {
            haenge((static_cast<std::uint32_t>(indizes[w]) ^ 0x80000000u) - g[0], b[w]);
        }
        haenge(namen_[name].rang - g[0], b[anzahl]);
        schluessel[i] = Schluessel{zahl, v[i].satz};
        und &= zahl;
        oder |= zahl;
    }
    std::vector<std::uint16_t>().swap(klasseVon);
    ordneSchluessel(schluessel, und ^ oder);
    std::size_t n = 0;
    for (std::size_t i = 0; i < schluessel.size(); ++i) {
        if (!ohneDoppelte || n == 0 || schluessel[i].zahl != schluessel[i - 1].zahl) {
            v[n++] = von(schluessel[i].satz);
        }
    }
    v.resize(n);
    return true;
}

std::vector<Ordnung> Wertordnung::werte() const {
    std::vector<Ordnung> v;
    v.reserve(werte_.anzahl());
    for (std::uint32_t nr = 0; nr < werte_.anzahl(); ++nr) {
        if (!werte_.entfernt(nr)) {
            v.push_back(von(nr));
        }
    }
    if (!ordneGepackt(v, true)) {
        ordneVerglichen(v);
        v.erase(std::unique(v.begin(), v.end(),
                            [this](const Ordnung& a, const Ordnung& b) { return gleicheAdresse(a, b); }),
                v.end());
    }
    return v;
}

std::vector<std::uint32_t> Wertordnung::verschmolzen(const std::vector<std::uint32_t>& erste,
                                                     const std::vector<Ordnung>& zweite) const {
    std::vector<std::uint32_t> folge;
    folge.reserve(erste.size() + zweite.size());
    auto a = erste.cbegin();
    auto b = zweite.cbegin();
    // The first's places are made anew from its records as the merge meets
    // them.
    Ordnung platzA{};
    bool platzAGueltig = false;
    while (a != erste.cend() || b != zweite.cend()) {
        if (a != erste.cend() && !platzAGueltig) {
            platzA = von(*a);
            platzAGueltig = true;
        }
        if (b != zweite.cend() && (a == erste.cend() || vor(*b, platzA))) {
            folge.push_back((b++)->satz);
        } else {
            folge.push_back(*a++);
            platzAGueltig = false;
        }
    }
    return folge;
}

}  // namespace kalvorrules_48_0
