#pragma once

// The iteration range of a rule: lower and upper bounds per tuple position
// [Usb, level 1, ...], walked as an odometer with the last position varying
// fastest. The lower bound of a counted position is always produced; every
// other value only when its prefix exists in the attached instance index (as
// far as one is attached). A marker level (-6 in the lower bounds) runs
// through the keys of named groups instead of numbers.

#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/IndexVektor.h"
#include "kalvorrules/runtime/Wiederholungstabelle.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

// The source of the keys a marker level runs through: the runtime data.
class ISchluesselQuelle {
public:
    virtual ~ISchluesselQuelle() = default;
    // The sorted, duplicate-free keys of the instances of the groups under
    // the parent indices that the tuple gives.
    virtual std::vector<std::string> schluessel(const std::vector<std::string>& gruppen,
                                                const IndexVektor& tupel) const = 0;
};

class IterationsBereich {
public:
    class Iterator;

    // A single tuple or a plain range, without existence check.
    IterationsBereich(IndexVektor untergrenze, IndexVektor obergrenze);
    // With existence check against the instance index; `platzhalterEbene`
    // (-1 for none) is the level after Usb that the check takes as any instance.
    IterationsBereich(IndexVektor untergrenze, IndexVektor obergrenze, Wiederholungstabelle* tabelle,
                      int platzhalterEbene);
    // With a marker level running through the keys of the groups `namen`.
    IterationsBereich(IndexVektor untergrenze, IndexVektor obergrenze, std::vector<std::string> namen,
                      const ISchluesselQuelle* laufzeitdaten);

    // Fits the range to a rule's restriction (one entry per level, no Usb):
    // 0 leaves a level open, a value inside the bounds pins it, a value
    // outside gives false. Entries beyond the range's levels are ignored.
    bool enthaelt(const std::vector<int>& einschraenkung);

    Iterator begin() const;
    // The first tuple; without one the lower bounds with the marker entry 1.
    IterationState firstState() const;

    std::size_t anzahlEbenen() const noexcept { return Untergrenze.size(); }
    // The product of (upper - lower + 1) over all positions.
    std::int64_t anzahlTupel() const noexcept;
    // The running product of the positive factors exceeds 100.
    bool istGross() const noexcept;
    void setzeWiederholungstabelleWennGross(Wiederholungstabelle* tabelle) {
        if (istGross()) {
            Tabelle = tabelle;
        }
    }
    // Lowers an open upper bound to max(anzahl, lower) when anzahl is below
    // it; true when it did. std::out_of_range for a position past the end.
    bool kappeObergrenze(std::size_t position, int anzahl);
    void setzeEbene(std::size_t position, int wert);

    const IndexVektor& getUntergrenze() const noexcept { return Untergrenze; }
    const IndexVektor& getObergrenze() const noexcept { return Obergrenze; }
    int getPlatzhalterEbene() const noexcept { return PlatzhalterEbene; }
    int getMarkerEbene() const noexcept { return MarkerEbene; }
    const std::vector<std::string>& getNamen() const noexcept { return Namen; }
    const ISchluesselQuelle* getLaufzeitdaten() const noexcept { return Laufzeitdaten; }
    Wiederholungstabelle* getWiederholungstabelle() const noexcept { return Tabelle; }
    void setWiederholungstabelle(Wiederholungstabelle* tabelle) noexcept { Tabelle = tabelle; }
    const std::string& getFesterName() const noexcept { return FesterName; }
    void setFesterName(std::string name) { FesterName = std::move(name); }

    // For aggregates (ranges without a marker level): the number of tuples a
    // walk produces, and whether a tuple within the bounds is produced.
    std::int64_t anzahlErzeugt() const;
    bool wirdErzeugt(const int* tupel, std::size_t n) const;

private:
    void pruefeLaengen() const;
    void bestimmeMarker() noexcept;
    // The level handed to the existence check, -1 for none.
    int pruefEbene() const noexcept { return MarkerEbene >= 0 ? MarkerEbene - 1 : PlatzhalterEbene; }

    IndexVektor Untergrenze;
    IndexVektor Obergrenze;
    int PlatzhalterEbene = -1;
    int MarkerEbene = -1;
    std::vector<std::string> Namen;
    const ISchluesselQuelle* Laufzeitdaten = nullptr;
    Wiederholungstabelle* Tabelle = nullptr;
    std::string FesterName;
};

class IterationsBereich::Iterator {
public:
    bool hasNext() const noexcept { return hatNaechstes; }
    // The current tuple as a new state, then advances; std::runtime_error
    // "NoSuchElement" when exhausted.
    IterationState next();
    // The same into an existing state (no new state per tuple).
    void next(IterationState& zustand) {
        if (!hatNaechstes) {
            throw std::runtime_error("NoSuchElement");
        }
        zustand.setze(Tupel, Schluessel);
        weiter();
    }
    // The current tuple and key without a copy, and the advance alone.
    const IndexVektor& getTupel() const noexcept { return Tupel; }
    const std::string& getSchluessel() const noexcept { return Schluessel; }
    void weiter();
    int getPosition() const noexcept { return Bereich->PlatzhalterEbene; }

private:
    friend class IterationsBereich;
    explicit Iterator(const IterationsBereich* bereich);

    // The tree node of the check prefix at one depth, kept while the
    // positions in front of it stay. Without default initializers: the
    // iterator clears only the depths of its range (0 to n), not the whole
    // inline table; the flags are bytes, so that copying the iterator with
    // the unused depths is a copy of bytes.
    struct Knotenstand {
        std::uint8_t gueltig;
        std::uint64_t maske;
        std::uint32_t knoten;
        // The children of the node (their elements, ascending) and the
        // position of the last one found.
        const int* werte;
        std::uint32_t anzahl;
        std::uint32_t kursor;
        std::uint8_t lueckenlos;
    };

    bool schalteWeiter(std::size_t ebene, bool frisch);
    void setze(std::size_t ebene, int wert);
    // The smallest value from `kandidat` on, at most the upper bound, whose
    // prefix exists; upper + 1 when there is none.
    std::int64_t naechsterVorhandener(std::size_t ebene, std::int64_t kandidat);
    std::int64_t naechsterVorhandenerProbierend(std::size_t ebene, std::int64_t kandidat);
    // The node of the check prefix in front of the position, in the
    // projection of `maske`.
    Knotenstand& stellKnotenBereit(std::size_t ebene, std::uint64_t maske, std::uint64_t joker);
    void bildeSchluesselListe();
    Knotenstand* knoten() noexcept { return knotenWeit_.empty() ? knotenFest_.data() : knotenWeit_.data(); }
    void verwirfKnotenAb(std::size_t tiefe) noexcept {
        Knotenstand* k = knoten();
        for (std::size_t d = tiefe; d < anzahlKnoten_; ++d) {
            k[d].gueltig = false;
        }
    }

    const IterationsBereich* Bereich;
    bool hatNaechstes = false;
    std::vector<std::string> SchluesselListe;
    IndexVektor Tupel;
    std::string Schluessel;
    std::size_t SchluesselPos = 0;
    // Positions whose entry is -4, and the positions the check always takes
    // as -4 (the marker, the level after the check level) when they lie in
    // front of the checked position.
    std::uint64_t minus4Bits = 0;
    std::uint64_t jokerFest_ = 0;
    bool gespreizt_ = false;
    // Every position behind this one is counted with lower <= upper, so it
    // can start afresh at its lower bound (-1: all).
    int letzteUnsichere_ = -1;
    // One per depth 0 to n; inside the iterator for the usual depths.
    std::array<Knotenstand, IndexVektor::kInline + 2> knotenFest_;
    std::vector<Knotenstand> knotenWeit_;
    std::size_t anzahlKnoten_ = 0;
};

// --- The step of the walk, inline for the loops of the callers ---------------

namespace iteration_detail {
constexpr std::uint64_t bit(std::size_t i) { return std::uint64_t{1} << i; }
constexpr std::uint64_t unterhalb(std::size_t i) { return i >= 64 ? ~std::uint64_t{0} : bit(i) - 1; }
}  // namespace iteration_detail

inline void IterationsBereich::Iterator::weiter() {
    if (!hatNaechstes) {
        throw std::runtime_error("NoSuchElement");
    }
    // A range without positions has exactly one (empty) tuple.
    if (Tupel.empty()) {
        hatNaechstes = false;
        return;
    }
    // The odometer's step without its recursion, as long as the positions
    // behind the one that moves can start afresh at their lower bounds.
    const IndexVektor& unter = Bereich->Untergrenze;
    const IndexVektor& ober = Bereich->Obergrenze;
    for (std::size_t e = Tupel.size(); e-- > 0;) {
        if (static_cast<int>(e) < letzteUnsichere_ || static_cast<int>(e) == Bereich->MarkerEbene) {
            break;
        }
        const std::int64_t kandidat = static_cast<std::int64_t>(Tupel[e]) + 1;
        if (kandidat <= ober[e]) {
            const std::int64_t v = naechsterVorhandener(e, kandidat);
            if (v <= ober[e]) {
                setze(e, static_cast<int>(v));
                for (std::size_t d = e + 1; d < Tupel.size(); ++d) {
                    setze(d, unter[d]);
                }
                return;
            }
        }
        if (e == 0) {
            hatNaechstes = false;
            return;
        }
    }
    hatNaechstes = schalteWeiter(0, false);
}

inline void IterationsBereich::Iterator::setze(std::size_t ebene, int wert) {
    Tupel[ebene] = wert;
    if (ebene < 64) {
        const std::uint64_t b = iteration_detail::bit(ebene);
        minus4Bits = wert == kWiederholungsJoker ? (minus4Bits | b) : (minus4Bits & ~b);
    }
    verwirfKnotenAb(ebene + 1);
}

inline std::int64_t IterationsBereich::Iterator::naechsterVorhandener(std::size_t ebene, std::int64_t kandidat) {
    Wiederholungstabelle* tabelle = Bereich->Tabelle;
    if (tabelle == nullptr) {
        return kandidat;
    }
    if (ebene >= 63) {
        return naechsterVorhandenerProbierend(ebene, kandidat);
    }
    // The check looks up the prefix up to this position: -4 at the marker,
    // and (as the repetition table does for a level) -4 at the level after
    // the check level unless it is the prefix's last element. A -4 at a
    // spread position matches any instance: those positions are collapsed
    // in the projection the lookup descends.
    if (!gespreizt_) {
        gespreizt_ = true;
        const int pruefEbene = Bereich->pruefEbene();
        if (pruefEbene >= 0) {
            tabelle->expandWildcard(pruefEbene + 1);
        }
    }
    const std::uint64_t joker = (minus4Bits | jokerFest_) & iteration_detail::unterhalb(ebene);
    const std::uint64_t maske = joker & tabelle->getExpandiertBits();
    Knotenstand& eintrag = knoten()[ebene];
    Knotenstand& stand = eintrag.gueltig && eintrag.maske == maske ? eintrag : stellKnotenBereit(ebene, maske, joker);
    const int* werte = stand.werte;
    const std::uint32_t anzahl = stand.anzahl;
    const std::int64_t nichts = Bereich->Obergrenze[ebene] + std::int64_t{1};
    std::int64_t gefunden = nichts;
    if (stand.lueckenlos) {
        // Consecutive children: the candidate itself, or the first one.
        const std::int64_t versatz = kandidat - werte[0];
        gefunden = versatz < 0 ? werte[0] : versatz < anzahl ? kandidat : nichts;
    } else {
        std::uint32_t i = stand.kursor < anzahl ? stand.kursor : 0;
        if (i > 0 && werte[i - 1] >= kandidat) {
            i = 0;
        }
        for (int schritte = 0; i < anzahl && werte[i] < kandidat; ++i) {
            if (++schritte == 8) {
                i = static_cast<std::uint32_t>(std::lower_bound(werte + i, werte + anzahl, kandidat) - werte);
                break;
            }
        }
        stand.kursor = i;
        if (i < anzahl) {
            gefunden = werte[i];
        }
    }
    // A candidate -4 at a spread position stands for any instance there.
    if (kandidat <= kWiederholungsJoker && kWiederholungsJoker < gefunden && anzahl > 0 &&
        tabelle->istExpandiert(static_cast<int>(ebene))) {
        gefunden = kWiederholungsJoker;
    }
    return gefunden;
}
}  // namespace kalvorrules_48_0
