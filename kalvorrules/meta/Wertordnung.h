#pragma once

// The order in which the formal check loads its checked values: the order
// of the identifiers the records stand for, by name length, number of
// indices, Usb, then the words [indices..., the name's rank]. The first
// four words are packed into three numbers, so that most comparisons
// compare three numbers; ties fall back to the whole comparison, then to
// the order of entry.

#include "kalvorrules/meta/GepruefteWerte.h"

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
    // Sorted with `vor`.
    void ordne(std::vector<Ordnung>& v) const;
    // The records not taken back, in order; of an instance entered twice
    // under one name the first.
    std::vector<Ordnung> werte() const;
    // The numbers of the records of two ordered sequences, merged; of equal
    // places the first's record first.
    std::vector<std::uint32_t> verschmolzen(const std::vector<Ordnung>& erste, const std::vector<Ordnung>& zweite) const;

private:
    std::uint64_t wort(const GepruefteWerte::Satz& s, std::uint32_t i) const;
    int vergleiche(const Ordnung& a, const Ordnung& b) const;

    const GepruefteWerte& werte_;
    const std::vector<Namensrang>& namen_;
};

}  // namespace kalvorrules_48_0
