#pragma once

#include "kalvorrules/runtime/Streuung.h"
#include "kalvorrules/runtime/WerteTabelle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kalvorrules_48_0 {

// The checked values of a run, held once: each value is an entry the
// runtime data's value table prepares (its address and texts), entered
// there when the values are loaded in order. Beside it a record holds the
// number of the value's name in the command's name table, and an
// open-addressing table of record numbers by address finds the records that
// must be found while checking (values of fields with sub-areas,
// containers, completed groups). Records are numbered from 0 in the order
// of entry.
class GepruefteWerte {
public:
    static constexpr std::uint32_t kKeiner = 0xFFFFFFFFu;

    explicit GepruefteWerte(WerteTabelle& tabelle)
        : tabelle_(tabelle), basis_(static_cast<std::uint32_t>(tabelle.gemacht())) {}

    // The table of addresses is no longer asked.
    void gibAdressenFrei() {
        std::vector<Platz>().swap(plaetze_);
        gefunden_ = 0;
    }
    // The names are no longer asked either (after the values were loaded).
    void gibNamenFrei() { std::vector<std::uint32_t>().swap(namen_); }

    std::size_t anzahl() const noexcept { return namen_.size(); }
    // The record's entry: its Usb as checked, indices and texts.
    const WertEintrag& operator[](std::uint32_t nr) const noexcept { return tabelle_.nachNummer(nummer(nr)); }
    // The number of the record's entry in the value table.
    std::uint32_t nummer(std::uint32_t nr) const noexcept { return basis_ + nr + 1; }
    std::uint32_t name(std::uint32_t nr) const noexcept { return namen_[nr] & ~kEntfernt; }
    // Taken back after it was entered (its sub-area number is no number).
    bool entfernt(std::uint32_t nr) const noexcept { return (namen_[nr] & kEntfernt) != 0; }
    void entferne(std::uint32_t nr) noexcept { namen_[nr] |= kEntfernt; }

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
                const std::uint32_t nr = p.nummer - 1;
                const WertEintrag& s = (*this)[nr];
                if (this->name(nr) == name && s.getUsb() == usb && s.getAnzahlIndizes() == n &&
                    std::equal(indizes, indizes + n, s.getIndizes())) {
                    return nr;
                }
            }
        }
    }

    // A new record, without texts; entered in the table of addresses
    // (which must not hold the address yet) when `finden`.
    std::uint32_t neu(std::uint32_t name, int usb, const int* indizes, std::size_t n, bool finden) {
        if (name >= kEntfernt) {
            throw std::length_error("Zu viele Namen in der formalen Pruefung");
        }
        if (finden && 2 * (gefunden_ + 1) > plaetze_.size()) {
            wachse();
        }
        const auto nr = static_cast<std::uint32_t>(namen_.size());
        if (tabelle_.bereite(usb, indizes, n) != nummer(nr)) {
            // Nothing else makes entries while the values are checked.
            throw std::logic_error("Die Wertetabelle wurde waehrend der formalen Pruefung veraendert");
        }
        namen_.push_back(name);
        if (!finden) {
            return nr;
        }
        ++gefunden_;
        const std::uint32_t h = streue(name, usb, indizes, n);
        const std::size_t maske = plaetze_.size() - 1;
        std::size_t i = h & maske;
        while (plaetze_[i].nummer != 0) {
            i = (i + 1) & maske;
        }
        plaetze_[i] = Platz{h, nr + 1};
        return nr;
    }

    // The record's texts, copied (the stored form shares the value's copy
    // when they are equal); `zahl` for a value of a number field. The record
    // is no longer taken back.
    void setzeTexte(std::uint32_t nr, std::string_view wert, std::string_view intern, bool zahl,
                    const RationalNumber* gelesen = nullptr) {
        tabelle_.setzeTexte(nummer(nr), wert, intern, zahl, gelesen);
        namen_[nr] &= ~kEntfernt;
    }
    // The texts of a present-only instance, "X" for both.
    void setzeVorhanden(std::uint32_t nr) {
        tabelle_.setzeVorhanden(nummer(nr));
        namen_[nr] &= ~kEntfernt;
    }

private:
    static constexpr std::uint32_t kEntfernt = 0x80000000u;

    struct Platz {
        std::uint32_t hash = 0;
        // The record's number + 1; 0 for an empty slot.
        std::uint32_t nummer = 0;
    };

    // A multiplication per index, the bits mixed once at the end.
    static std::uint32_t streue(std::uint32_t name, int usb, const int* indizes, std::size_t n) noexcept {
        std::uint64_t h = (static_cast<std::uint64_t>(name) << 32) | static_cast<std::uint32_t>(usb);
        for (std::size_t i = 0; i < n; ++i) {
            h = (h ^ static_cast<std::uint32_t>(indizes[i])) * 0x9E3779B97F4A7C15ull;
        }
        h = mischeBits(h);
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    void wachse() { verteileNeu(plaetze_, plaetze_.empty() ? 1024 : 2 * plaetze_.size()); }

    WerteTabelle& tabelle_;
    // The entries the table had made before the first record.
    std::uint32_t basis_;
    // Per record the number of its name, the high bit set while taken back.
    std::vector<std::uint32_t> namen_;
    std::vector<Platz> plaetze_;
    std::size_t gefunden_ = 0;
};

}  // namespace kalvorrules_48_0
