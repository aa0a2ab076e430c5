#pragma once

// The values of one run, keyed by the address of the instance (field name,
// Usb, indices): a flat hash table over entries whose texts live in an arena
// of the run. A lookup builds no key object and allocates nothing.

#include "kalvorrules/runtime/IndexVektor.h"
#include "kalvorrules/runtime/RationalNumber.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kalvorrules_48_0 {

// One stored value: the text as delivered, the text in internal form (one
// shared copy when they are equal) and, for number fields, the number parsed
// from the internal text.
class WertEintrag {
public:
    std::string_view getFeldname() const noexcept { return name_; }
    int getUsb() const noexcept { return usb_; }
    const int* getIndizes() const noexcept { return indizes_; }
    std::size_t getAnzahlIndizes() const noexcept { return anzahl_; }
    std::string_view getWert() const noexcept { return wert_; }
    std::string_view getIntern() const noexcept { return intern_; }
    // Null unless the field has a number format.
    const RationalNumber* getZahl() const noexcept { return hatZahl_ ? &zahl_ : nullptr; }
    RtInternalIdentifier alsIdentifier() const;

private:
    friend class WerteTabelle;
    static constexpr std::size_t kFesteIndizes = 6;
    static constexpr std::size_t kKurzerText = 24;

    std::uint64_t hash_ = 0;
    std::string_view name_;
    const int* indizes_ = nullptr;
    std::uint32_t anzahl_ = 0;
    int usb_ = 0;
    std::string_view wert_;
    std::string_view intern_;
    RationalNumber zahl_;
    bool hatZahl_ = false;
    // Short index vectors and texts stay inside the entry, so a read
    // touches one place of memory.
    int indizesFest_[kFesteIndizes] = {};
    char textFest_[kKurzerText] = {};
};

class WerteTabelle {
public:
    WerteTabelle() = default;
    WerteTabelle(const WerteTabelle&) = delete;
    WerteTabelle& operator=(const WerteTabelle&) = delete;

    // Enters or replaces the value of the instance (its spec and table are
    // not part of the address).
    void setze(const RtInternalIdentifier& identifier, std::string_view wert, std::string_view intern, bool zahl);
    // The same for an address in parts whose name is a view that name()
    // returned, so that a load of many values enters each name once.
    void setzeInterniert(std::string_view name, int usb, const int* indizes, std::size_t n, std::string_view wert,
                         std::string_view intern, bool zahl);
    // The table's own copy of the name, valid as long as the table.
    std::string_view name(std::string_view text);
    const WertEintrag* finde(std::string_view name, int usb, const int* indizes, std::size_t n) const noexcept;
    const WertEintrag* finde(const RtInternalIdentifier& identifier) const noexcept {
        return finde(identifier.getFeldname(), identifier.getUsb(), identifier.getIndizes().data(),
                     identifier.getIndizes().size());
    }
    std::size_t size() const noexcept { return anzahl_; }
    // Every entry, in load order (a replaced value keeps its place).
    template <class F>
    void fuerAlle(F f) const {
        for (const auto& block : eintraege_) {
            for (std::size_t i = 0; i < block.belegt; ++i) {
                f(block.daten[i]);
            }
        }
    }

private:
    std::string_view kopiere(std::string_view text);
    const int* kopiere(const int* indizes, std::size_t n);
    void setzeAn(std::string_view name, bool interniert, int usb, const int* indizes, std::size_t n,
                 std::string_view wert, std::string_view intern, bool zahl);
    WertEintrag* neuerEintrag();
    void wachse();

    template <class T>
    struct Block {
        std::unique_ptr<T[]> daten;
        std::size_t belegt = 0;
        std::size_t groesse = 0;
    };

    // Open addressing with linear probing; the hash beside the entry, so a
    // probe of another key does not touch its entry.
    struct Platz {
        std::uint64_t hash = 0;
        WertEintrag* eintrag = nullptr;
    };
    std::vector<Platz> slots_;
    std::size_t anzahl_ = 0;
    std::vector<Block<WertEintrag>> eintraege_;
    std::vector<Block<char>> texte_;
    std::vector<Block<int>> zahlen_;
    std::unordered_set<std::string> namen_;
};

}  // namespace kalvorrules_48_0
