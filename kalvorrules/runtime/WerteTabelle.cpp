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
    return RtInternalIdentifier(std::string(getFeldname()), IndexVektor(getIndizes(), getIndizes() + anzahl_), usb_);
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

std::uint32_t WerteTabelle::namensNr(std::uint64_t hash, std::string_view name) const noexcept {
    if (namensPlaetze_.empty()) {
        return kKeinName;
    }
    const std::size_t maske = namensPlaetze_.size() - 1;
    for (std::size_t i = hash & maske;; i = (i + 1) & maske) {
        const std::uint32_t p = namensPlaetze_[i];
        if (p == 0) {
            return kKeinName;
        }
        const Name& n = namen_[p - 1];
        if (n.hash == hash && gleicherName(n.text, name)) {
            return p - 1;
        }
    }
}

std::uint32_t WerteTabelle::legeNameAn(std::uint64_t hash, std::string_view name) {
    const std::uint32_t nr = namensNr(hash, name);
    if (nr != kKeinName) {
        return nr;
    }
    if ((namen_.size() + 1) * 2 > namensPlaetze_.size()) {
        std::vector<std::uint32_t> neu(namensPlaetze_.empty() ? 256 : namensPlaetze_.size() * 2, 0);
        const std::size_t maske = neu.size() - 1;
        for (std::size_t k = 0; k < namen_.size(); ++k) {
            std::size_t i = namen_[k].hash & maske;
            while (neu[i] != 0) {
                i = (i + 1) & maske;
            }
            neu[i] = static_cast<std::uint32_t>(k + 1);
        }
        namensPlaetze_.swap(neu);
    }
    namen_.push_back(Name{hash, kopiere(name)});
    const std::size_t bit = hash & (kNamensBits - 1);
    namensBits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    const std::size_t maske = namensPlaetze_.size() - 1;
    std::size_t i = hash & maske;
    while (namensPlaetze_[i] != 0) {
        i = (i + 1) & maske;
    }
    namensPlaetze_[i] = static_cast<std::uint32_t>(namen_.size());
    return static_cast<std::uint32_t>(namen_.size() - 1);
}

WertEintrag* WerteTabelle::neuerEintrag() {
    return platz<Block<WertEintrag>, WertEintrag>(eintraege_, 1, kEintraegeJeBlock);
}

void WerteTabelle::wachse() { baueSlots(slots_.empty() ? 1024 : slots_.size() * 2); }

void WerteTabelle::vormerken(std::string_view name, int usb, const int* indizes, std::size_t n) const noexcept {
    if (!slots_.empty()) {
        __builtin_prefetch(&slots_[tabellenHash(hash_detail::text(name), usb, indizes, n) & (slots_.size() - 1)]);
    }
}

void WerteTabelle::reserve(std::size_t n) {
    std::size_t groesse = slots_.empty() ? 1024 : slots_.size();
    while (groesse < 2 * n) {
        groesse *= 2;
    }
    if (groesse > slots_.size()) {
        baueSlots(groesse);
    }
}

void WerteTabelle::baueSlots(std::size_t groesse) {
    // The entries' hashes are made anew from their addresses: the places
    // keep only their high halves.
    std::vector<Platz> neu(groesse);
    const std::size_t maske = neu.size() - 1;
    std::uint32_t nummer = 0;
    fuerAlle([&](const WertEintrag& e) {
        ++nummer;
        const std::uint64_t h = tabellenHash(hash_detail::text(e.getFeldname()), e.usb_, e.getIndizes(), e.anzahl_);
        std::size_t i = h & maske;
        while (neu[i].nummer != 0) {
            i = (i + 1) & maske;
        }
        neu[i] = Platz{oben(h), nummer};
    });
    slots_.swap(neu);
}

const WertEintrag* WerteTabelle::finde(std::uint64_t h, std::uint64_t namensHash, std::string_view name, int usb,
                                       const int* indizes, std::size_t n) const noexcept {
    if (anzahl_ == 0 || !vielleichtName(namensHash)) {
        return nullptr;
    }
    const std::size_t maske = slots_.size() - 1;
    const std::uint32_t hOben = oben(h);
    for (std::size_t i = h & maske;; i = (i + 1) & maske) {
        const Platz& p = slots_[i];
        if (p.nummer == 0) {
            return nullptr;
        }
        if (p.hashOben != hOben) {
            continue;
        }
        const WertEintrag& e = eintrag(p.nummer);
        if (e.usb_ == usb && e.anzahl_ == n) {
            // A short loop: the vectors are a few entries long.
            const int* eigene = e.getIndizes();
            std::size_t k = 0;
            while (k < n && indizes[k] == eigene[k]) {
                ++k;
            }
            if (k == n && gleicherName(e.getFeldname(), name)) {
                return &e;
            }
        }
    }
}

std::string_view WerteTabelle::name(std::string_view text) {
    return namen_[legeNameAn(hash_detail::text(text), text)].text;
}

void WerteTabelle::setze(const RtInternalIdentifier& identifier, std::string_view wert, std::string_view intern,
                         bool zahl) {
    const IndexVektor& idx = identifier.getIndizes();
    setzeAn(identifier.getFeldname(), identifier.getUsb(), idx.data(), idx.size(), wert, intern, zahl);
}

void WerteTabelle::setzeInterniert(std::string_view name, int usb, const int* indizes, std::size_t n,
                                   std::string_view wert, std::string_view intern, bool zahl) {
    // The name is found in the list of names as any other.
    setzeAn(name, usb, indizes, n, wert, intern, zahl);
}

void WerteTabelle::setzeAn(std::string_view feldname, int usb, const int* idx, std::size_t n, std::string_view wert,
                           std::string_view intern, bool zahl) {
    const std::uint64_t namensHash = hash_detail::text(feldname);
    WertEintrag* e = const_cast<WertEintrag*>(finde(namensHash, feldname, usb, idx, n));
    if (e == nullptr) {
        if ((anzahl_ + 1) * 2 > slots_.size()) {
            wachse();
        }
        e = neuerEintrag();
        const std::string_view gelistet = namen_[legeNameAn(namensHash, feldname)].text;
        e->name_ = gelistet.data();
        e->nameLaenge_ = static_cast<std::uint32_t>(gelistet.size());
        if (n <= WertEintrag::kFesteIndizes) {
            std::copy(idx, idx + n, e->indizes_.fest);
        } else {
            e->indizes_.weit = kopiere(idx, n);
        }
        e->anzahl_ = static_cast<std::uint32_t>(n);
        e->usb_ = usb;
        ++anzahl_;
        const std::uint64_t h = tabellenHash(namensHash, usb, idx, n);
        const std::size_t maske = slots_.size() - 1;
        std::size_t i = h & maske;
        while (slots_[i].nummer != 0) {
            i = (i + 1) & maske;
        }
        slots_[i] = Platz{oben(h), static_cast<std::uint32_t>(anzahl_)};
    }
    std::string_view internKopie;
    if (intern.size() <= WertEintrag::kKurzerText) {
        std::copy(intern.begin(), intern.end(), e->textFest_);
        internKopie = std::string_view(e->textFest_, intern.size());
    } else {
        internKopie = kopiere(intern);
    }
    const std::string_view wertKopie = wert == intern ? internKopie : kopiere(wert);
    e->intern_ = internKopie.data();
    e->internLaenge_ = static_cast<std::uint32_t>(internKopie.size());
    e->wert_ = wertKopie.data();
    e->wertLaenge_ = static_cast<std::uint32_t>(wertKopie.size());
    e->hatZahl_ = zahl;
    e->zahl_ = zahl ? RationalNumber(internKopie) : RationalNumber();
}

}  // namespace kalvorrules_48_0
