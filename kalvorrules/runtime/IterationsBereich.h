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

#include <cstddef>
#include <cstdint>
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
    // The current tuple and key without a copy, and the advance alone.
    const IndexVektor& getTupel() const noexcept { return Tupel; }
    const std::string& getSchluessel() const noexcept { return Schluessel; }
    void weiter();
    int getPosition() const noexcept { return Bereich->PlatzhalterEbene; }

private:
    friend class IterationsBereich;
    explicit Iterator(const IterationsBereich* bereich);

    bool schalteWeiter(std::size_t ebene, bool frisch);
    void setze(std::size_t ebene, int wert);
    // The smallest value from `kandidat` on, at most the upper bound, whose
    // prefix exists; upper + 1 when there is none.
    std::int64_t naechsterVorhandener(std::size_t ebene, std::int64_t kandidat);
    std::int64_t naechsterVorhandenerProbierend(std::size_t ebene, std::int64_t kandidat);
    void bildeSchluesselListe();

    // The tree node of the check prefix at one depth, kept while the
    // positions in front of it stay.
    struct Knotenstand {
        bool gueltig = false;
        std::uint64_t maske = 0;
        std::uint32_t knoten = 0;
        std::size_t kursor = 0;
    };

    const IterationsBereich* Bereich;
    bool hatNaechstes = false;
    std::vector<std::string> SchluesselListe;
    IndexVektor Tupel;
    std::string Schluessel;
    std::size_t SchluesselPos = 0;
    std::uint64_t minus4Bits = 0;
    std::vector<Knotenstand> knoten;
};

}  // namespace kalvorrules_48_0
