#include "kalvorrules/runtime/Bereichsablage.h"

namespace kalvorrules_48_0 {

void Bereichsablage::setzeEinschraenkung(const std::vector<int>* einschraenkung) {
    static const std::vector<int> keine;
    const std::vector<int>& neu = einschraenkung != nullptr ? *einschraenkung : keine;
    if (gesetzt_ && neu == einschraenkung_) {
        return;
    }
    einschraenkung_.assign(neu.begin(), neu.end());
    gesetzt_ = true;
    ++stand_;
}

Bereichsablage::Eintrag& Bereichsablage::eintrag(std::uint64_t schluessel) {
    for (std::size_t i = 0; i < schluessel_.size(); ++i) {
        if (schluessel_[i] == schluessel) {
            return eintraege_[i];
        }
    }
    schluessel_.push_back(schluessel);
    Eintrag& e = eintraege_.emplace_back();
    e.schluessel = schluessel;
    return e;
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
        e.anzahl = 0;
        return false;
    }
}

}  // namespace kalvorrules_48_0
