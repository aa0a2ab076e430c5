#pragma once

// The values of one run, keyed by the address of the instance (field name,
// Usb, indices): a flat hash table over entries whose texts live in an arena
// of the run. A lookup builds no key object and allocates nothing.

#include "kalvorrules/runtime/AdressHash.h"
#include "kalvorrules/runtime/IndexVektor.h"
#include "kalvorrules/runtime/RationalNumber.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorrules_48_0 {

// The hash the value table files an address (name, Usb, indices) under,
// from the hash of its name (hash_detail::text): the sum of adresshash's
// terms, mixed.
[[gnu::always_inline]] inline std::uint64_t tabellenHash(std::uint64_t namensHash, int usb, const int* indizes,
                                                         std::size_t n) noexcept {
    std::uint64_t summe = adresshash::anfang(namensHash, n) + adresshash::teil(0, usb);
    const std::size_t vorne = n < adresshash::kFaktoren - 1 ? n : adresshash::kFaktoren - 1;
    std::size_t i = 0;
    for (; i < vorne; ++i) {
        summe += static_cast<std::uint64_t>(static_cast<std::uint32_t>(indizes[i])) * adresshash::kFaktor[i + 1];
    }
    for (; i < n; ++i) {
        summe += adresshash::teil(i + 1, indizes[i]);
    }
    return adresshash::ende(summe);
}

// Two names, byte for byte (names up to 16 bytes without a call).
inline bool gleicherName(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    if (n >= 8 && n <= 16) {
        std::uint64_t x, y, u, v;
        std::memcpy(&x, a.data(), 8);
        std::memcpy(&y, b.data(), 8);
        std::memcpy(&u, a.data() + n - 8, 8);
        std::memcpy(&v, b.data() + n - 8, 8);
        return ((x ^ y) | (u ^ v)) == 0;
    }
    return n == 0 || std::memcmp(a.data(), b.data(), n) == 0;
}

// A name the table lists: its text and its hash (hash_detail::text).
struct WertName {
    std::uint64_t hash;
    std::string_view text;
};

// One stored value: the text as delivered, the text in internal form (one
// shared copy when they are equal) and, for number fields, the number parsed
// from the internal text. The texts (and the number before them) lie in the
// table's arena; up to six indices lie inside the entry, so that an entry
// takes 56 bytes and a lookup reads the indices where it reads the Usb.
class WertEintrag {
public:
    std::string_view getFeldname() const noexcept { return name_->text; }
    int getUsb() const noexcept { return usb_; }
    const int* getIndizes() const noexcept {
        return getAnzahlIndizes() <= kFesteIndizes ? indizes_.fest : indizes_.weit;
    }
    std::size_t getAnzahlIndizes() const noexcept { return anzahl_ & kAnzahlMaske; }
    std::string_view getWert() const noexcept {
        return (anzahl_ & kWertGleich) != 0 ? getIntern() : std::string_view(text_ + internLaenge_, wertLaenge_);
    }
    std::string_view getIntern() const noexcept { return std::string_view(text_, internLaenge_); }
    // Null unless the field has a number format.
    const RationalNumber* getZahl() const noexcept {
        return (anzahl_ & kHatZahl) != 0 ? reinterpret_cast<const RationalNumber*>(text_ - sizeof(RationalNumber))
                                         : nullptr;
    }
    RtInternalIdentifier alsIdentifier() const;

private:
    friend class WerteTabelle;
    static constexpr std::size_t kFesteIndizes = 6;
    // The number of indices in the low bits of anzahl_, the state in the
    // high ones.
    static constexpr std::uint32_t kAnzahlMaske = 0x00FFFFFFu;
    static constexpr std::uint32_t kWertGleich = 1u << 24;  // the delivered text is the internal one
    static constexpr std::uint32_t kHatZahl = 1u << 25;     // a parsed number lies before the texts
    static constexpr std::uint32_t kPlatzFuerZahl = 1u << 26;
    static constexpr std::uint32_t kEingetragen = 1u << 27;  // the table finds it

    // The name in the table's list of names (null while only prepared), the
    // internal text followed by the delivered one unless they are equal.
    // No member has an initialiser: the table's blocks of entries are not
    // written before an entry is made (WerteTabelle::neuesEintrag sets them).
    const WertName* name_;
    const char* text_;
    std::uint32_t internLaenge_;
    std::uint32_t wertLaenge_;
    int usb_;
    std::uint32_t anzahl_;
    // A longer vector lies in the arena.
    union Indizes {
        int fest[kFesteIndizes];
        const int* weit;
    } indizes_;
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
    // The number of the name in the table's list of names (entered when
    // new), and the table's copy of that name.
    std::uint32_t nameNr(std::string_view text);
    std::string_view nameText(std::uint32_t nameNr) const noexcept { return namen_[nameNr].text; }

    // Entries prepared before they are entered, so that a loader that
    // orders its values first (the formal check) holds each value once: it
    // prepares an entry per value, orders them and enters them in its order.
    // A prepared entry is not found and not walked until it is entered.
    // Its number (from 1) is the place among all entries made.
    std::uint32_t bereite(int usb, const int* indizes, std::size_t n);
    // The entry of the number, prepared or entered.
    const WertEintrag& nachNummer(std::uint32_t nummer) const noexcept { return eintrag(nummer); }
    // The texts of a prepared entry, copied; `zahl` keeps room for the
    // number that entering it as a number parses, unless `gelesen` gives
    // that number (the one of `intern`) now.
    void setzeTexte(std::uint32_t nummer, std::string_view wert, std::string_view intern, bool zahl,
                    const RationalNumber* gelesen = nullptr);
    // "X" for both texts, as a present-only instance or a group has.
    void setzeVorhanden(std::uint32_t nummer);
    // Enters the prepared entry under the name (a view that name() returned)
    // and the Usb, as setzeInterniert would enter its texts: where the table
    // holds the address already, that entry takes the texts and the
    // prepared one stays out.
    void trageEin(std::uint32_t nummer, std::string_view name, int usb, bool zahl);
    // The same under the name's number (nameNr), whose hash the table keeps.
    void trageEin(std::uint32_t nummer, std::uint32_t nameNr, int usb, bool zahl);
    const WertEintrag* finde(std::string_view name, int usb, const int* indizes, std::size_t n) const noexcept {
        return finde(hash_detail::text(name), name, usb, indizes, n);
    }
    // The same with the name's hash (hash_detail::text) given by the caller.
    // Most names under which no value was entered are answered from a bit
    // per name hash, without a probe of the values.
    const WertEintrag* finde(std::uint64_t namensHash, std::string_view name, int usb, const int* indizes,
                             std::size_t n) const noexcept {
        return finde(tabellenHash(namensHash, usb, indizes, n), namensHash, name, usb, indizes, n);
    }
    // And with the address's tabellenHash as well.
    const WertEintrag* finde(std::uint64_t adressHash, std::uint64_t namensHash, std::string_view name, int usb,
                             const int* indizes, std::size_t n) const noexcept;
    const WertEintrag* finde(const RtInternalIdentifier& identifier) const noexcept {
        return finde(identifier.getFeldname(), identifier.getUsb(), identifier.getIndizes().data(),
                     identifier.getIndizes().size());
    }
    // Whether a value may have been entered under a name of the hash: false
    // answers finde's null for every address of the name without a probe.
    bool vielleichtUnterName(std::uint64_t namensHash) const noexcept {
        return anzahl_ != 0 && vielleichtName(namensHash);
    }
    std::size_t size() const noexcept { return anzahl_; }
    // The entries made, entered or prepared.
    std::size_t gemacht() const noexcept { return gemacht_; }
    // Room for n entries without growing the slots.
    void reserve(std::size_t n);
    // Asks the memory for the slot of the address ahead of its use (a
    // load names the instances it enters next).
    void vormerken(std::string_view name, int usb, const int* indizes, std::size_t n) const noexcept {
        vormerken(hash_detail::text(name), usb, indizes, n);
    }
    // The same with the name's hash (hash_detail::text) given by the caller.
    void vormerken(std::uint64_t namensHash, int usb, const int* indizes, std::size_t n) const noexcept;
    // Every entry entered, in the order the entries were made (a replaced
    // value keeps its place; a prepared entry has the place of its making).
    template <class F>
    void fuerAlle(F f) const {
        fuerAlleNummern([&f](std::uint32_t, const WertEintrag& e) { f(e); });
    }
    // The same with each entry's number.
    template <class F>
    void fuerAlleNummern(F f) const {
        std::uint32_t nummer = 0;
        for (const auto& block : eintraege_) {
            for (std::size_t i = 0; i < block.belegt; ++i) {
                ++nummer;
                if ((block.daten[i].anzahl_ & WertEintrag::kEingetragen) != 0) {
                    f(nummer, block.daten[i]);
                }
            }
        }
    }

private:
    std::string_view kopiere(std::string_view text);
    const int* kopiere(const int* indizes, std::size_t n);
    // A new entry of the address, neither named nor entered.
    WertEintrag& neuesEintrag(int usb, const int* indizes, std::size_t n);
    // The texts copied into the arena (with room for a number before them).
    void schreibeTexte(WertEintrag& e, std::string_view wert, std::string_view intern, bool zahlRaum);
    // The number parsed from the internal text, or none; an entry that
    // holds the number already keeps it.
    void setzeZahl(WertEintrag& e, bool zahl);
    // Files the entry under its name and address, whose tabellenHash is
    // `h`, in the slots.
    void verknuepfe(WertEintrag& e, std::uint32_t nummer, std::uint64_t h, std::uint32_t name);
    // The number of the name in namen_, or kKeinName; legeNameAn adds a name
    // not yet listed (its text copied into the arena, its bit set).
    static constexpr std::uint32_t kKeinName = 0xffffffffu;
    std::uint32_t namensNr(std::uint64_t hash, std::string_view name) const noexcept;
    std::uint32_t legeNameAn(std::uint64_t hash, std::string_view name);
    void setzeAn(std::string_view name, int usb, const int* indizes, std::size_t n, std::string_view wert,
                 std::string_view intern, bool zahl);
    void wachse();
    void baueSlots(std::size_t groesse);

    template <class T>
    struct Block {
        std::unique_ptr<T[]> daten;
        std::size_t belegt = 0;
        std::size_t groesse = 0;
    };

    // Open addressing with linear probing over the entries' numbers (+ 1, 0
    // for a free place), each beside the high half of its entry's hash, so
    // that a probe of another key rarely touches its entry.
    struct Platz {
        std::uint32_t hashOben = 0;
        std::uint32_t nummer = 0;
    };
    static std::uint32_t oben(std::uint64_t hash) noexcept { return static_cast<std::uint32_t>(hash >> 32); }
    static constexpr std::size_t kEintraegeJeBlock = 1024;
    WertEintrag& eintrag(std::uint32_t nummer) const noexcept {
        return eintraege_[(nummer - 1) / kEintraegeJeBlock].daten[(nummer - 1) % kEintraegeJeBlock];
    }
    std::vector<Platz> slots_;
    // Entries entered, entries made.
    std::size_t anzahl_ = 0;
    std::size_t gemacht_ = 0;
    std::vector<Block<WertEintrag>> eintraege_;
    std::vector<Block<char>> texte_;
    std::vector<Block<int>> zahlen_;
    // Every name a value was entered under, and an open-addressing index
    // over them (the name's number + 1, 0 for a free place), kept at most
    // half full.
    // (A deque: the entries point to their names.)
    std::deque<WertName> namen_;
    std::vector<std::uint32_t> namensPlaetze_;
    // One bit per value of the name hash's low bits, set for every name
    // entered.
    static constexpr std::size_t kNamensBits = 16384;
    std::uint64_t namensBits_[kNamensBits / 64] = {};
    bool vielleichtName(std::uint64_t hash) const noexcept {
        const std::size_t b = hash & (kNamensBits - 1);
        return (namensBits_[b / 64] >> (b % 64) & 1) != 0;
    }
};

}  // namespace kalvorrules_48_0
