#pragma once

// The instance index of the runtime data: which prefixes [Usb, i1, ..., ik]
// of the loaded identifiers exist. The iteration ranges of the rules ask it
// whether an instance, or any instance at one open position, exists.
//
// A key element -4 stands for any instance at its position, but only at a
// position for which the wildcard has been spread (hasRepetition with a
// level spreads it at level + 1, once, and for good); at any other position
// a -4 is looked up as it stands, and no loaded key holds one.
//
// The keys are kept as a prefix tree, filled while the values are loaded and
// frozen at the first query into sorted child arrays; loading after a query
// is a programming error. Wildcard queries are answered from projections of
// the tree, one per set of wildcard positions, built on first demand.

#include "kalvorrules/runtime/IndexVektor.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class RtInternalIdentifier;

class Wiederholungstabelle {
public:
    static constexpr std::uint32_t kKeinKnoten = 0xFFFFFFFFu;

    // A frozen prefix tree: node 0 is the empty prefix; the children of a
    // node are sorted by their key element.
    class Baum {
    public:
        std::uint32_t wurzel() const noexcept { return 0; }
        std::size_t anzahlKinder(std::uint32_t knoten) const noexcept { return anfang_[knoten + 1] - anfang_[knoten]; }
        // The key elements of the children, ascending.
        const int* kinderWerte(std::uint32_t knoten) const noexcept { return werte_.data() + anfang_[knoten]; }
        const std::uint32_t* kinderKnoten(std::uint32_t knoten) const noexcept {
            return kinder_.data() + anfang_[knoten];
        }
        // The children hold consecutive elements.
        bool istLueckenlos(std::uint32_t knoten) const noexcept { return lueckenlos_[knoten] != 0; }
        // The child with that element, or kKeinKnoten.
        std::uint32_t kind(std::uint32_t knoten, int wert) const noexcept;
        // The node of the prefix, or kKeinKnoten.
        std::uint32_t finde(const int* schluessel, std::size_t n) const noexcept;
        std::size_t anzahlKnoten() const noexcept { return anfang_.size() - 1; }

    private:
        friend class Wiederholungstabelle;
        std::vector<std::uint32_t> anfang_{0};
        std::vector<int> werte_;
        std::vector<std::uint32_t> kinder_;
        // Per node: its children hold consecutive elements, so a child is
        // found by its offset from the first.
        std::vector<std::uint8_t> lueckenlos_;
    };

    Wiederholungstabelle() = default;
    Wiederholungstabelle(const Wiederholungstabelle&) = delete;
    Wiederholungstabelle& operator=(const Wiederholungstabelle&) = delete;

    // Records every prefix of [Usb, indices...], from length 1 to the full length.
    void collectRepetitions(const RtInternalIdentifier& identifier);
    // The same for a combined vector [Usb, indices...].
    void fuegeEin(const int* schluessel, std::size_t n);
    // The identifier's Usb followed by its first k - 1 indices.
    static IndexVektor praefix(const RtInternalIdentifier& identifier, unsigned k);

    // Whether the key exists (a -4 at a spread position matching any instance).
    bool contains(const IndexVektor& schluessel) const { return contains(schluessel.data(), schluessel.size()); }
    bool contains(const int* schluessel, std::size_t n) const { return suche(schluessel, n, -1); }
    // The existence test of the ranges: for a level of 0 or more, the element
    // at level + 1 becomes -4 unless it is the key's last, and the wildcard is
    // spread at level + 1; a negative level is a plain contains.
    bool hasRepetition(const IndexVektor& schluessel, int position) {
        return hasRepetition(schluessel.data(), schluessel.size(), position);
    }
    bool hasRepetition(const int* schluessel, std::size_t n, int position);
    // Spreads the wildcard at position p (recorded once; the copies are
    // implied by the projections).
    void expandWildcard(int p);
    bool istExpandiert(int p) const noexcept {
        return p >= 0 && (p < 64 ? (expandiertBits_ >> p) & 1u : expandiert_.count(p) != 0);
    }
    const std::set<int>& getExpandiert() const noexcept { return expandiert_; }
    // The spread positions below 64 as bits.
    std::uint64_t getExpandiertBits() const noexcept { return expandiertBits_; }
    // The length of the longest key.
    std::size_t getMaxLaenge() const noexcept { return maxLaenge_; }

    // The tree with the positions of `maske` collapsed to -4 (0: the tree
    // itself). Freezes the table.
    const Baum& baum(std::uint64_t maske) const;

private:
    void friere() const;
    // Looks the key up with its element at `ersetze` taken as -4 (-1: none).
    bool suche(const int* schluessel, std::size_t n, long ersetze) const;
    // The matcher for wildcard positions beyond the projection masks.
    bool sucheRekursiv(const int* schluessel, std::size_t n, long ersetze, std::size_t tiefe,
                       std::uint32_t knoten) const;

    // The nodes by (parent, element) in one flat array: open addressing
    // with linear probing, the key and the node in the slot, so an insert
    // allocates nothing but a doubling of the array now and then.
    class Kanten {
    public:
        // The node of the edge, entered as `neu` when absent; true when new.
        std::pair<std::uint32_t, bool> emplace(std::uint64_t schluessel, std::uint32_t neu);
        void reserve(std::size_t n);

    private:
        static constexpr std::uint64_t kLeer = ~std::uint64_t{0};
        struct Platz {
            std::uint64_t schluessel = kLeer;
            std::uint32_t knoten = 0;
        };
        void baueNeu(std::size_t groesse);
        std::vector<Platz> plaetze_;
        std::size_t anzahl_ = 0;
    };

    // Loading: nodes by (parent, element); node 0 is the empty prefix.
    Kanten kanten_;
    std::vector<std::uint32_t> eltern_{kKeinKnoten};
    std::vector<int> element_{0};
    std::vector<std::uint32_t> tiefe_{0};
    IndexVektor letzterSchluessel_;
    std::vector<std::uint32_t> letzteKnoten_{0};
    std::size_t maxLaenge_ = 0;
    // Every node by the hash of its prefix (streueSchluessel; node 0 marks
    // a free place), so that a key loaded again costs one probe, not one
    // per element. Only while loading (given up when the table freezes).
    struct Schluesselplatz {
        std::uint32_t hash = 0;
        std::uint32_t knoten = 0;
    };
    static std::uint32_t streueSchluessel(const int* schluessel, std::size_t n) noexcept;
    // The node of the key when it is one, else kKeinKnoten.
    std::uint32_t findeGeladen(std::uint32_t hash, const int* schluessel, std::size_t n) const noexcept;
    void merkeGeladen(std::uint32_t hash, std::uint32_t knoten);
    mutable std::vector<Schluesselplatz> geladen_;
    mutable std::size_t anzahlGeladen_ = 0;

    std::set<int> expandiert_;
    std::uint64_t expandiertBits_ = 0;

    mutable bool gefroren_ = false;
    mutable std::map<std::uint64_t, std::unique_ptr<Baum>> baeume_;
    // The tree itself and the projection asked for last, without a lookup.
    mutable const Baum* basis_ = nullptr;
    mutable std::uint64_t letzteMaske_ = 0;
    mutable const Baum* letzterBaum_ = nullptr;
};

}  // namespace kalvorrules_48_0
