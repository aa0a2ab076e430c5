#include "kalvorrules/meta/Wertordnung.h"

#include <algorithm>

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

}  // namespace

void Wertordnung::ordne(std::vector<Ordnung>& v) const {
    ordneGezaehlt(v, [this](const Ordnung& a, const Ordnung& b) { return vor(a, b); });
}

std::vector<Ordnung> Wertordnung::werte() const {
    std::vector<Ordnung> v;
    v.reserve(werte_.anzahl());
    for (std::uint32_t nr = 0; nr < werte_.anzahl(); ++nr) {
        if (!werte_.entfernt(nr)) {
            v.push_back(von(nr));
        }
    }
    ordne(v);
    v.erase(
        std::unique(v.begin(), v.end(), [this](const Ordnung& a, const Ordnung& b) { return gleicheAdresse(a, b); }),
        v.end());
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
