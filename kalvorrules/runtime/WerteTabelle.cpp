#include "kalvorrules/runtime/WerteTabelle.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace kalvorrules_48_0 {

namespace {

template <class B, class T>
T* platz(std::vector<B>& bloecke, std::size_t n, std::size_t blockGroesse) {
    if (bloecke.empty() || bloecke.back().groesse - bloecke.back().belegt < n) {
        B b;
        b.groesse = std::max(n, blockGroesse);
        // Not zeroed: a block's room is written as it is handed out.
        b.daten.reset(new T[b.groesse]);
        bloecke.push_back(std::move(b));
    }
    B& b = bloecke.back();
    T* p = b.daten.get() + b.belegt;
    b.belegt += n;
    return p;
}

}  // namespace

static_assert(sizeof(WertEintrag) <= 56, "a value entry stays small: a delivery holds hundreds of thousands");
static_assert(std::is_trivially_default_constructible<WertEintrag>::value, "a block of entries is not written ahead");

RtInternalIdentifier WertEintrag::alsIdentifier() const {
    return RtInternalIdentifier(std::string(getFeldname()),
                                IndexVektor(getIndizes(), getIndizes() + getAnzahlIndizes()), usb_);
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
        const WertName& n = namen_[p - 1];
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
    namen_.push_back(WertName{hash, kopiere(name)});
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

WertEintrag& WerteTabelle::neuesEintrag(int usb, const int* indizes, std::size_t n) {
    if (n > WertEintrag::kAnzahlMaske || gemacht_ >= 0xFFFFFFFEu) {
        throw std::length_error("Zu viele Indizes oder Werte in der Wertetabelle");
    }
    WertEintrag& e = *platz<Block<WertEintrag>, WertEintrag>(eintraege_, 1, kEintraegeJeBlock);
    ++gemacht_;
    e.name_ = nullptr;
    e.text_ = nullptr;
    e.internLaenge_ = 0;
    e.wertLaenge_ = 0;
    if (n <= WertEintrag::kFesteIndizes) {
        std::copy(indizes, indizes + n, e.indizes_.fest);
    } else {
        e.indizes_.weit = kopiere(indizes, n);
    }
    e.anzahl_ = static_cast<std::uint32_t>(n);
    e.usb_ = usb;
    return e;
}

void WerteTabelle::schreibeTexte(WertEintrag& e, std::string_view wert, std::string_view intern, bool zahlRaum) {
    const bool gleich = wert == intern;
    const std::size_t n = intern.size() + (gleich ? 0 : wert.size());
    if (n > 0xFFFFFFFFu) {
        throw std::length_error("Wert zu lang fuer die Wertetabelle");
    }
    char* p = nullptr;
    if (zahlRaum) {
        // The number at a place aligned for it, the texts after it.
        constexpr std::size_t kZahl = sizeof(RationalNumber);
        static_assert(kZahl % alignof(RationalNumber) == 0, "the texts follow the number");
        static_assert(std::is_trivially_destructible<RationalNumber>::value, "the arena frees no numbers");
        const std::size_t versatz =
            texte_.empty()
                ? 0
                : (alignof(RationalNumber) - texte_.back().belegt % alignof(RationalNumber)) % alignof(RationalNumber);
        char* roh = platz<Block<char>, char>(texte_, versatz + kZahl + n, 64 * 1024);
        // A new block starts aligned: the padding counted for the old one is
        // then spent at the new block's end.
        roh += (alignof(RationalNumber) - reinterpret_cast<std::uintptr_t>(roh) % alignof(RationalNumber)) %
               alignof(RationalNumber);
        p = roh + kZahl;
    } else if (n != 0) {
        p = platz<Block<char>, char>(texte_, n, 64 * 1024);
    }
    if (!intern.empty()) {
        std::memcpy(p, intern.data(), intern.size());
    }
    if (!gleich && !wert.empty()) {
        std::memcpy(p + intern.size(), wert.data(), wert.size());
    }
    e.text_ = p;
    e.internLaenge_ = static_cast<std::uint32_t>(intern.size());
    e.wertLaenge_ = static_cast<std::uint32_t>(gleich ? intern.size() : wert.size());
    e.anzahl_ &= ~(WertEintrag::kWertGleich | WertEintrag::kHatZahl | WertEintrag::kPlatzFuerZahl);
    e.anzahl_ |= (gleich ? WertEintrag::kWertGleich : 0) | (zahlRaum ? WertEintrag::kPlatzFuerZahl : 0);
}

void WerteTabelle::setzeZahl(WertEintrag& e, bool zahl) {
    if (!zahl) {
        e.anzahl_ &= ~WertEintrag::kHatZahl;
        return;
    }
    if ((e.anzahl_ & WertEintrag::kHatZahl) != 0) {
        return;
    }
    if ((e.anzahl_ & WertEintrag::kPlatzFuerZahl) == 0) {
        // Copied anew with room for the number (the old copy stays unused).
        const std::string_view intern = e.getIntern();
        const std::string_view wert = e.getWert();
        schreibeTexte(e, wert, intern, true);
    }
    new (const_cast<char*>(e.text_) - sizeof(RationalNumber)) RationalNumber(e.getIntern());
    e.anzahl_ |= WertEintrag::kHatZahl;
}

void WerteTabelle::wachse() { baueSlots(slots_.empty() ? 1024 : slots_.size() * 2); }

void WerteTabelle::vormerken(std::uint64_t namensHash, int usb, const int* indizes, std::size_t n) const noexcept {
    if (!slots_.empty()) {
        __builtin_prefetch(&slots_[tabellenHash(namensHash, usb, indizes, n) & (slots_.size() - 1)]);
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
    fuerAlleNummern([&](std::uint32_t nummer, const WertEintrag& e) {
        const std::uint64_t h = tabellenHash(e.name_->hash, e.usb_, e.getIndizes(), e.getAnzahlIndizes());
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
        if (e.usb_ == usb && e.getAnzahlIndizes() == n) {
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

std::string_view WerteTabelle::name(std::string_view text) { return namen_[nameNr(text)].text; }

std::uint32_t WerteTabelle::nameNr(std::string_view text) { return legeNameAn(hash_detail::text(text), text); }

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

void WerteTabelle::verknuepfe(WertEintrag& e, std::uint32_t nummer, std::uint64_t h, std::uint32_t name) {
    if ((anzahl_ + 1) * 2 > slots_.size()) {
        wachse();
    }
    e.name_ = &namen_[name];
    e.anzahl_ |= WertEintrag::kEingetragen;
    ++anzahl_;
    const std::size_t maske = slots_.size() - 1;
    std::size_t i = h & maske;
    while (slots_[i].nummer != 0) {
        i = (i + 1) & maske;
    }
    slots_[i] = Platz{oben(h), nummer};
}

void WerteTabelle::setzeAn(std::string_view feldname, int usb, const int* idx, std::size_t n, std::string_view wert,
                           std::string_view intern, bool zahl) {
    const std::uint64_t namensHash = hash_detail::text(feldname);
    const std::uint64_t h = tabellenHash(namensHash, usb, idx, n);
    WertEintrag* e = const_cast<WertEintrag*>(finde(h, namensHash, feldname, usb, idx, n));
    if (e == nullptr) {
        const std::uint32_t name = legeNameAn(namensHash, feldname);
        e = &neuesEintrag(usb, idx, n);
        verknuepfe(*e, static_cast<std::uint32_t>(gemacht_), h, name);
    }
    schreibeTexte(*e, wert, intern, zahl);
    setzeZahl(*e, zahl);
}

std::uint32_t WerteTabelle::bereite(int usb, const int* indizes, std::size_t n) {
    neuesEintrag(usb, indizes, n);
    return static_cast<std::uint32_t>(gemacht_);
}

void WerteTabelle::setzeTexte(std::uint32_t nummer, std::string_view wert, std::string_view intern, bool zahl,
                              const RationalNumber* gelesen) {
    WertEintrag& e = eintrag(nummer);
    schreibeTexte(e, wert, intern, zahl);
    if (zahl && gelesen != nullptr) {
        new (const_cast<char*>(e.text_) - sizeof(RationalNumber)) RationalNumber(*gelesen);
        e.anzahl_ |= WertEintrag::kHatZahl;
    }
}

void WerteTabelle::setzeVorhanden(std::uint32_t nummer) {
    WertEintrag& e = eintrag(nummer);
    static constexpr char kX[] = "X";
    e.text_ = kX;
    e.internLaenge_ = e.wertLaenge_ = 1;
    e.anzahl_ &= ~(WertEintrag::kHatZahl | WertEintrag::kPlatzFuerZahl);
    e.anzahl_ |= WertEintrag::kWertGleich;
}

void WerteTabelle::trageEin(std::uint32_t nummer, std::string_view name, int usb, bool zahl) {
    trageEin(nummer, nameNr(name), usb, zahl);
}

void WerteTabelle::trageEin(std::uint32_t nummer, std::uint32_t nameNr, int usb, bool zahl) {
    WertEintrag& neu = eintrag(nummer);
    const WertName& name = namen_[nameNr];
    const std::uint64_t h = tabellenHash(name.hash, usb, neu.getIndizes(), neu.getAnzahlIndizes());
    WertEintrag* e =
        const_cast<WertEintrag*>(finde(h, name.hash, name.text, usb, neu.getIndizes(), neu.getAnzahlIndizes()));
    if (e != nullptr) {
        // Replaced: the texts stay in the arena, where the entry points.
        schreibeTexte(*e, neu.getWert(), neu.getIntern(), zahl);
        setzeZahl(*e, zahl);
        return;
    }
    neu.usb_ = usb;
    verknuepfe(neu, nummer, h, nameNr);
    setzeZahl(neu, zahl);
}

}  // namespace kalvorrules_48_0
