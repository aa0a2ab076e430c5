#pragma once

// The order in which the formal check loads its checked values: the order
// of the identifiers the records stand for, by name length, number of
// indices, Usb, then the words [indices..., the name's rank]. The first
// four words are packed into three numbers, so that most comparisons
// compare three numbers; ties fall back to the whole comparison, then to
// the order of entry. A sort of many records packs each record's whole
// address into one number where the values fit (see ordneGepackt) and
// orders by counting, without comparisons.

#include "kalvorrules/meta/GepruefteWerte.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kalvorrules_48_0 {

// What the order needs of a name, by its number: the length of its text and
// its place among the names by length, then text.
struct Namensrang {
    std::size_t laenge;
    std::uint32_t rang;
};

// One record's place in the order.
struct Ordnung {
    std::uint64_t vorn;
    std::uint64_t mitte;
    std::uint64_t hinten;
    std::uint32_t satz;
};

class Wertordnung {
public:
    // Both must outlive the order; a name added to `namen` later is seen.
    Wertordnung(const GepruefteWerte& werte, const std::vector<Namensrang>& namen) : werte_(werte), namen_(namen) {}

    Ordnung von(std::uint32_t nr) const;
    bool vor(const Ordnung& a, const Ordnung& b) const;
    bool gleicheAdresse(const Ordnung& a, const Ordnung& b) const;
    // Sorted with `vor`; the places must be those `von` makes.
    void ordne(std::vector<Ordnung>& v) const;
    // The records not taken back, in order; of an instance entered twice
    // under one name the first.
    std::vector<Ordnung> werte() const;
    // The numbers of the records of two ordered sequences (the first as
    // record numbers), merged; of equal places the first's record first.
    std::vector<std::uint32_t> verschmolzen(const std::vector<std::uint32_t>& erste,
                                            const std::vector<Ordnung>& zweite) const;

private:
    std::uint64_t wort(const WertEintrag& s, std::uint32_t name, std::uint32_t i) const;
    // `ordne` through one number per record, of records at one address
    // only the first when `ohneDoppelte`; false, with `v` unchanged, where
    // the places do not fit into one number.
    bool ordneGepackt(std::vector<Ordnung>& v, bool ohneDoppelte) const;
    // `ordne` through comparisons with `vor`.
    void ordneVerglichen(std::vector<Ordnung>& v) const;
    int vergleiche(const Ordnung& a, const Ordnung& b) const;

    const GepruefteWerte& werte_;
    const std::vector<Namensrang>& namen_;
};

// Inline: they run once per record and per comparison of the sort.
inline std::uint64_t Wertordnung::wort(const WertEintrag& s, std::uint32_t name, std::uint32_t i) const {
    const std::size_t anzahl = s.getAnzahlIndizes();
    return i < anzahl    ? static_cast<std::uint32_t>(s.getIndizes()[i]) ^ 0x80000000u
           : i == anzahl ? namen_[name].rang
                         : 0;
}

inline Ordnung Wertordnung::von(std::uint32_t nr) const {
    const WertEintrag& s = werte_[nr];
    const std::uint32_t name = werte_.name(nr);
    const std::uint64_t laenge = std::min<std::uint64_t>(namen_[name].laenge, 0xFFFF);
    const std::uint64_t anzahl = std::min<std::uint64_t>(s.getAnzahlIndizes(), 0xFFFF);
    const std::uint64_t usb = static_cast<std::uint32_t>(s.getUsb()) ^ 0x80000000u;
    return Ordnung{(laenge << 48) | (anzahl << 32) | usb, (wort(s, name, 0) << 32) | wort(s, name, 1),
                   (wort(s, name, 2) << 32) | wort(s, name, 3), nr};
}

// The whole comparison, for ties of the packed numbers.
inline int Wertordnung::vergleiche(const Ordnung& a, const Ordnung& b) const {
    const WertEintrag& x = werte_[a.satz];
    const WertEintrag& y = werte_[b.satz];
    const std::uint32_t nx = werte_.name(a.satz);
    const std::uint32_t ny = werte_.name(b.satz);
    const std::size_t lx = namen_[nx].laenge;
    const std::size_t ly = namen_[ny].laenge;
    if (lx != ly) {
        return lx < ly ? -1 : 1;
    }
    if (x.getAnzahlIndizes() != y.getAnzahlIndizes()) {
        return x.getAnzahlIndizes() < y.getAnzahlIndizes() ? -1 : 1;
    }
    if (x.getUsb() != y.getUsb()) {
        return x.getUsb() < y.getUsb() ? -1 : 1;
    }
    for (std::uint32_t i = 0; i <= x.getAnzahlIndizes(); ++i) {
        const std::uint64_t wx = wort(x, nx, i);
        const std::uint64_t wy = wort(y, ny, i);
        if (wx != wy) {
            return wx < wy ? -1 : 1;
        }
    }
    return 0;
}

inline bool Wertordnung::vor(const Ordnung& a, const Ordnung& b) const {
    if (a.vorn != b.vorn) {
        return a.vorn < b.vorn;
    }
    if (a.mitte != b.mitte) {
        return a.mitte < b.mitte;
    }
    if (a.hinten != b.hinten) {
        return a.hinten < b.hinten;
    }
    const int c = vergleiche(a, b);
    return c != 0 ? c < 0 : a.satz < b.satz;
}

inline bool Wertordnung::gleicheAdresse(const Ordnung& a, const Ordnung& b) const {
    return a.vorn == b.vorn && a.mitte == b.mitte && a.hinten == b.hinten && vergleiche(a, b) == 0;
}

}  // namespace kalvorrules_48_0
