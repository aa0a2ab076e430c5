/*
 * Keeps the tuples of walked ranges under their keys. A new restriction only raises the fill mark,
 * so older entries no longer match and are walked again into the room they have.
 */
#include "kalvorrules/runtime/Bereichsablage.h"

#include <cstdint>

namespace kalvorrules_48_0 {

void Bereichsablage::setzeEinschraenkung(const std::vector<int>* einschraenkung) {
    if (einschraenkung != nullptr) {
        einschraenkung_.assign(einschraenkung->begin(), einschraenkung->end());
    } else {
        einschraenkung_.clear();
    }
    gesetzt_ = true;
    ++stand_;
}

Bereichsablage::Eintrag& Bereichsablage::suche(std::uint64_t schluessel) {
    std::size_t i = 0;
    while (i < schluessel_.size() && schluessel_[i] != schluessel) {
        ++i;
    }
    if (i == schluessel_.size()) {
        schluessel_.push_back(schluessel);
        eintraege_.emplace_back().schluessel = schluessel;
    }
    // More entries than a number holds are found by the search alone.
    if (i + 1 <= UINT16_MAX) {
        plaetze_[platzVon(schluessel)] = static_cast<std::uint16_t>(i + 1);
    }
    return eintraege_[i];
}

bool Bereichsablage::laufe(Eintrag& e) noexcept {
    try {
        for (IterationsBereich::Iterator it = e.bereich->begin(); it.hasNext();) {
            if (e.anzahl == e.tupel.size()) {
                e.tupel.emplace_back();
            }
            it.next(e.tupel[e.anzahl]);
            ++e.anzahl;
        }
        return true;
    } catch (...) {
        // Tuples read before the throw do not count; hole() leaves the entry's mark old, so the
        // next request walks again.
        e.anzahl = 0;
        return false;
    }
}

}  // namespace kalvorrules_48_0
