#pragma once

#include "kalvorrules/runtime/Streuung.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace kalvorrules_48_0 {

// The checked values of a run in flat storage: one record per value in the
// order of entry, its indices in one array, its texts in blocks that never
// move, and an open-addressing table of record numbers by address for the
// records that must be found while checking (values of fields with
// sub-areas, containers, completed groups). The names are numbers of the
// command's name table.
class GepruefteWerte {
public:
    static constexpr std::uint32_t kKeiner = 0xFFFFFFFFu;

    // The table of addresses is no longer asked.
    void gibAdressenFrei() {
        std::vector<Platz>().swap(plaetze_);
        gefunden_ = 0;
    }

    struct Satz {
        std::uint32_t name;
        int usb;
        const int* indizes;
        std::uint32_t anzahl;
        const char* wert = nullptr;
        const char* intern = nullptr;
        std::uint32_t wertLaenge = 0;
        std::uint32_t internLaenge = 0;
        std::uint32_t hash;
        // Taken back after it was entered (its sub-area number is no number).
        bool entfernt = false;
    };

    const int* indizesVon(const Satz& s) const noexcept { return s.indizes; }
    std::size_t anzahl() const noexcept { return anzahl_; }
    Satz& operator[](std::uint32_t nr) noexcept { return saetze_[nr >> kSatzBits][nr & (kSatzBlock - 1)]; }
    const Satz& operator[](std::uint32_t nr) const noexcept { return saetze_[nr >> kSatzBits][nr & (kSatzBlock - 1)]; }

    // The record of the address, or kKeiner.
    std::uint32_t finde(std::uint32_t name, int usb, const int* indizes, std::size_t n) const noexcept {
        if (gefunden_ == 0) {
            return kKeiner;
        }
        const std::uint32_t h = streue(name, usb, indizes, n);
        const std::size_t maske = plaetze_.size() - 1;
        for (std::size_t i = h & maske;; i = (i + 1) & maske) {
            const Platz& p = plaetze_[i];
            if (p.nummer == 0) {
                return kKeiner;
            }
            if (p.hash == h) {
                const Satz& s = (*this)[p.nummer - 1];
                if (s.name == name && s.usb == usb && s.anzahl == n && std::equal(indizes, indizes + n, s.indizes)) {
                    return p.nummer - 1;
                }
            }
        }
    }

    // A new record, without texts; entered in the table of addresses
    // (which must not hold the address yet) when `finden`.
    std::uint32_t neu(std::uint32_t name, int usb, const int* indizes, std::size_t n, bool finden) {
        if (finden && 2 * (gefunden_ + 1) > plaetze_.size()) {
            wachse();
        }
        Satz s;
        s.name = name;
        s.usb = usb;
        s.indizes = kopiere(indizes, n);
        s.anzahl = static_cast<std::uint32_t>(n);
        s.hash = streue(name, usb, indizes, n);
        const auto nr = static_cast<std::uint32_t>(anzahl_);
        if ((anzahl_ & (kSatzBlock - 1)) == 0) {
            saetze_.push_back(std::make_unique<Satz[]>(kSatzBlock));
        }
        (*this)[nr] = s;
        ++anzahl_;
        if (!finden) {
            return nr;
        }
        ++gefunden_;
        const std::size_t maske = plaetze_.size() - 1;
        std::size_t i = s.hash & maske;
        while (plaetze_[i].nummer != 0) {
            i = (i + 1) & maske;
        }
        plaetze_[i] = Platz{s.hash, nr + 1};
        return nr;
    }

    // The record's texts, copied; the stored form shares the value's copy
    // when they are equal.
    void setzeTexte(std::uint32_t nr, std::string_view wert, std::string_view intern) {
        Satz& s = (*this)[nr];
        s.wert = kopiere(wert);
        s.wertLaenge = static_cast<std::uint32_t>(wert.size());
        s.intern = intern == wert ? s.wert : kopiere(intern);
        s.internLaenge = static_cast<std::uint32_t>(intern.size());
        s.entfernt = false;
    }
    // The texts of a present-only instance, "X" for both.
    void setzeVorhanden(std::uint32_t nr) {
        Satz& s = (*this)[nr];
        s.wert = s.intern = "X";
        s.wertLaenge = s.internLaenge = 1;
        s.entfernt = false;
    }

private:
    struct Platz {
        std::uint32_t hash = 0;
        // The record's number + 1; 0 for an empty slot.
        std::uint32_t nummer = 0;
    };

    static std::uint32_t streue(std::uint32_t name, int usb, const int* indizes, std::size_t n) noexcept {
        std::uint64_t h = mischeBits((static_cast<std::uint64_t>(name) << 32) | static_cast<std::uint32_t>(usb));
        for (std::size_t i = 0; i < n; ++i) {
            h = mischeBits(h ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(indizes[i])) + (i << 32)));
        }
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    void wachse() { verteileNeu(plaetze_, plaetze_.empty() ? 1024 : 2 * plaetze_.size()); }

    const char* kopiere(std::string_view text) {
        if (text.empty()) {
            return "";
        }
        constexpr std::size_t kBlock = 256 * 1024;
        if (text.size() > kBlock / 4) {
            // A long text gets a block of its own.
            grosse_.push_back(std::make_unique<char[]>(text.size()));
            std::memcpy(grosse_.back().get(), text.data(), text.size());
            return grosse_.back().get();
        }
        if (bloecke_.empty() || kBlock - belegt_ < text.size()) {
            bloecke_.push_back(std::make_unique<char[]>(kBlock));
            belegt_ = 0;
        }
        char* p = bloecke_.back().get() + belegt_;
        std::memcpy(p, text.data(), text.size());
        belegt_ += text.size();
        return p;
    }

    // Records and indices in blocks that never move: no copy when they grow,
    // no room doubled at the end.
    static constexpr std::uint32_t kSatzBits = 12;
    static constexpr std::uint32_t kSatzBlock = 1u << kSatzBits;
    static constexpr std::size_t kIndexBlock = 16 * 1024;
    const int* kopiere(const int* indizes, std::size_t n) {
        if (n == 0) {
            return nullptr;
        }
        if (indexBloecke_.empty() || kIndexBlock - indizesBelegt_ < n) {
            indexBloecke_.push_back(std::make_unique<int[]>(std::max(n, kIndexBlock)));
            indizesBelegt_ = 0;
        }
        int* p = indexBloecke_.back().get() + indizesBelegt_;
        std::copy(indizes, indizes + n, p);
        indizesBelegt_ += n;
        return p;
    }
    std::vector<std::unique_ptr<Satz[]>> saetze_;
    std::size_t anzahl_ = 0;
    std::vector<std::unique_ptr<int[]>> indexBloecke_;
    std::size_t indizesBelegt_ = 0;
    std::vector<Platz> plaetze_;
    std::vector<std::unique_ptr<char[]>> bloecke_;
    std::vector<std::unique_ptr<char[]>> grosse_;
    std::size_t belegt_ = 0;
    std::size_t gefunden_ = 0;
};

}  // namespace kalvorrules_48_0
