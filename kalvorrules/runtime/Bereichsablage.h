#pragma once

// The tuples of the rules' ranges, kept for one restriction. The rules of a
// list run one after the other under the same restriction, and those of one
// shape walk the same range: the first one walks it, the others take its
// tuples. A range without marker level depends only on its bounds, the
// restriction, the instance index and the counts of the runtime data, and
// none of these changes while rules run (loading after a query of the
// instance index is a programming error). A new restriction starts afresh;
// the room of the old tuples is kept, so that a list walked participant by
// participant allocates only while its largest range grows.

#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/IterationsBereich.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace kalvorrules_48_0 {

class Bereichsablage {
public:
    struct Eintrag {
        std::uint64_t schluessel = 0;
        std::uint64_t stand = 0;
        // The range after the restriction, and whether it took it.
        std::optional<IterationsBereich> bereich;
        bool enthalten = false;
        // The tuples of its walk: the first `anzahl` of `tupel`.
        std::vector<IterationState> tupel;
        std::size_t anzahl = 0;
    };

    // The entry of the range the caller names by `schluessel` (equal keys
    // for equal bounds) under the restriction (null: none): when it was not
    // filled since the restriction changed, `baue()` makes the range, which
    // takes the restriction with `enthaelt` where `mitEinschraenkung`, and
    // its walk is kept. Null when the walk threw: the caller walks the range
    // itself, so that the error arises where it would. An exception of
    // `baue` or `enthaelt` passes.
    template <class Baue>
    const Eintrag* hole(std::uint64_t schluessel, const std::vector<int>* einschraenkung, bool mitEinschraenkung,
                        Baue baue) {
        if (!giltFuer(einschraenkung)) {
            setzeEinschraenkung(einschraenkung);
        }
        Eintrag& e = eintrag(schluessel);
        if (e.stand == stand_) {
            return &e;
        }
        e.bereich.emplace(baue());
        e.enthalten = !mitEinschraenkung || e.bereich->enthaelt(einschraenkung_);
        e.anzahl = 0;
        if (e.enthalten && !laufe(e)) {
            return nullptr;
        }
        e.stand = stand_;
        return &e;
    }

private:
    // Compared in place: a restriction holds a few entries.
    bool giltFuer(const std::vector<int>* einschraenkung) const noexcept {
        if (!gesetzt_) {
            return false;
        }
        const std::size_t n = einschraenkung == nullptr ? 0 : einschraenkung->size();
        if (n != einschraenkung_.size()) {
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if ((*einschraenkung)[i] != einschraenkung_[i]) {
                return false;
            }
        }
        return true;
    }
    void setzeEinschraenkung(const std::vector<int>* einschraenkung);
    Eintrag& eintrag(std::uint64_t schluessel) {
        const std::uint16_t nummer = plaetze_[platzVon(schluessel)];
        if (nummer != 0 && eintraege_[nummer - 1u].schluessel == schluessel) {
            return eintraege_[nummer - 1u];
        }
        return suche(schluessel);
    }
    static std::size_t platzVon(std::uint64_t schluessel) noexcept {
        return static_cast<std::size_t>((schluessel * 0x9e3779b97f4a7c15ULL) >> 56);
    }
    // The entry of the key, made when there is none; it takes the key's place.
    Eintrag& suche(std::uint64_t schluessel);
    // The walk into the entry; false when it threw.
    static bool laufe(Eintrag& e) noexcept;

    // Starts at 1: an entry not yet filled has stand 0.
    std::uint64_t stand_ = 1;
    bool gesetzt_ = false;
    std::vector<int> einschraenkung_;
    // The entries, their keys side by side for the search, and per place of
    // a key's hash the number (+ 1) of the entry found there last.
    std::deque<Eintrag> eintraege_;
    std::vector<std::uint64_t> schluessel_;
    std::array<std::uint16_t, 256> plaetze_{};
};

}  // namespace kalvorrules_48_0
