#include "kalvorrules/runtime/WerteTabelle.h"

#include <algorithm>
#include <cstring>

namespace kalvorrules_48_0 {

namespace {

template <class B, class T>
T* platz(std::vector<B>& bloecke, std::size_t n, std::size_t blockGroesse) {
    if (bloecke.empty() || bloecke.back().groesse - bloecke.back().belegt < n) {
        B b;
        b.groesse = std::max(n, blockGroesse);
        b.daten = std::make_unique<T[]>(b.groesse);
        bloecke.push_back(std::move(b));
    }
    B& b = bloecke.back();
    T* p = b.daten.get() + b.belegt;
    b.belegt += n;
    return p;
}

}  // namespace

RtInternalIdentifier WertEintrag::alsIdentifier() const {
    return RtInternalIdentifier(std::string(name_), IndexVektor(indizes_, indizes_ + anzahl_), usb_);
}

std::string_view WerteTabelle::kopiere(std::string_view text) {
    if (text.empty()) {
        return std::string_view();
    }
    char* p = platz<Block<char>, char>(texte_, text.size(), 64 * 1024);
    std::memcpy(p, text.data(), text.size());
    return std::string_view(p, text.size());
}

const int* WerteTabelle::kopiere(const int* indizes, std::size_t n) {
    if (n == 0) {
        return nullptr;
    }
    int* p = platz<Block<int>, int>(zahlen_, n, 16 * 1024);
    std::copy(indizes, indizes + n, p);
    return p;
}

std::string_view WerteTabelle::name(std::string_view text) {
    return *namen_.emplace(text).first;
}

WertEintrag* WerteTabelle::neuerEintrag() { return platz<Block<WertEintrag>, WertEintrag>(eintraege_, 1, 1024); }

void WerteTabelle::wachse() {
    std::vector<Platz> neu(slots_.empty() ? 1024 : slots_.size() * 2);
    const std::size_t maske = neu.size() - 1;
    for (const Platz& p : slots_) {
        if (p.eintrag != nullptr) {
            std::size_t i = p.hash & maske;
            while (neu[i].eintrag != nullptr) {
                i = (i + 1) & maske;
            }
            neu[i] = p;
        }
    }
    slots_.swap(neu);
}

const WertEintrag* WerteTabelle::finde(std::string_view name, int usb, const int* indizes, std::size_t n) const noexcept {
    if (anzahl_ == 0) {
        return nullptr;
    }
    const std::uint64_t h = hashAdresse(name, usb, indizes, n);
    const std::size_t maske = slots_.size() - 1;
    for (std::size_t i = h & maske;; i = (i + 1) & maske) {
        const Platz& p = slots_[i];
        if (p.eintrag == nullptr) {
            return nullptr;
        }
        const WertEintrag* e = p.eintrag;
        if (p.hash == h && e->usb_ == usb && e->anzahl_ == n && std::equal(indizes, indizes + n, e->indizes_) &&
            e->name_ == name) {
            return e;
        }
    }
}

void WerteTabelle::setze(const RtInternalIdentifier& identifier, std::string_view wert, std::string_view intern,
                         bool zahl) {
    const IndexVektor& idx = identifier.getIndizes();
    setzeAn(identifier.getFeldname(), false, identifier.getUsb(), idx.data(), idx.size(), wert, intern, zahl);
}

void WerteTabelle::setzeInterniert(std::string_view name, int usb, const int* indizes, std::size_t n,
                                   std::string_view wert, std::string_view intern, bool zahl) {
    setzeAn(name, true, usb, indizes, n, wert, intern, zahl);
}

void WerteTabelle::setzeAn(std::string_view feldname, bool interniert, int usb, const int* idx, std::size_t n,
                           std::string_view wert, std::string_view intern, bool zahl) {
    WertEintrag* e = const_cast<WertEintrag*>(finde(feldname, usb, idx, n));
    if (e == nullptr) {
        if ((anzahl_ + 1) * 2 > slots_.size()) {
            wachse();
        }
        e = neuerEintrag();
        e->hash_ = hashAdresse(feldname, usb, idx, n);
        e->name_ = interniert ? feldname : name(feldname);
        if (n <= WertEintrag::kFesteIndizes) {
            std::copy(idx, idx + n, e->indizesFest_);
            e->indizes_ = e->indizesFest_;
        } else {
            e->indizes_ = kopiere(idx, n);
        }
        e->anzahl_ = static_cast<std::uint32_t>(n);
        e->usb_ = usb;
        const std::size_t maske = slots_.size() - 1;
        std::size_t i = e->hash_ & maske;
        while (slots_[i].eintrag != nullptr) {
            i = (i + 1) & maske;
        }
        slots_[i] = Platz{e->hash_, e};
        ++anzahl_;
    }
    if (intern.size() <= WertEintrag::kKurzerText) {
        std::copy(intern.begin(), intern.end(), e->textFest_);
        e->intern_ = std::string_view(e->textFest_, intern.size());
    } else {
        e->intern_ = kopiere(intern);
    }
    e->wert_ = wert == intern ? e->intern_ : kopiere(wert);
    e->hatZahl_ = zahl;
    e->zahl_ = zahl ? RationalNumber(e->intern_) : RationalNumber();
}

}  // namespace kalvorrules_48_0
