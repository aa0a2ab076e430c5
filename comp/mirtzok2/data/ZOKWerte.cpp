/*
 * Finds, adds, orders and rewrites texts under identifiers, using arrays that refer to each other
 * by number instead of by pointer. Additions end in haengeAn, which raises stand_; ordnung()
 * compares that with ordnungStand_ and has ordne sort again when they differ. Lookups probe
 * tabelle_ while it exists and otherwise go to findeOhneTabelle, which needs the last built order
 * plus the entries behind it. Texts are placed by legeAb or haengeWertAn, while lebend_ and
 * totBytes_ tell when verdichte pays. No method here removes a single entry or path, so their
 * numbers stay valid while the store grows.
 */
#include "comp/mirtzok2/data/ZOKWerte.h"

#include "kalvorrules/runtime/Streuung.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace mirt::zok2 {

namespace {

// Texts go into pieces of growing size up to kStueckMax; a longer text gets
// a piece of its own, so that no piece is ever moved or copied as it fills.
constexpr std::size_t kStueckMin = 4096;
// 262144 bytes. A text above a quarter of this, 65536 bytes, gets its own piece, so starting a new
// shared piece leaves at most about a quarter of a full-sized one unused.
constexpr std::size_t kStueckMax = std::size_t(1) << 18;
// Identifiers added without hash table before it is built again.
constexpr std::size_t kOhneTabelleMax = 64;

std::uint32_t nachUnten(std::uint64_t slot) { return static_cast<std::uint32_t>(slot); }

// The first place of a hash in a table of `groesse` slots, from its high
// half alone (which the slot keeps): the table grows without hashing its
// entries again.
std::size_t platzVon(std::uint64_t h, std::size_t groesse) {
    // Scales the upper 32 bits to 0..groesse-1: an upper half of 0x80000000 gives slot 32 of 64
    // and slot 64 of 128. The lower half plays no part, so a stored slot can be passed in place of
    // the full hash.
    return static_cast<std::size_t>(((h >> 32) * groesse) >> 32);
}

}  // namespace

// Every data member has to be listed, since the move constructor and move assignment rest on this
// swap. Texts and indices are addressed by number and offset, so nothing needs adjusting
// afterwards.
void ZOKWerte::tausche(ZOKWerte& o) noexcept {
    using std::swap;
    swap(eintraege_, o.eintraege_);
    swap(indexPool_, o.indexPool_);
    swap(pfade_, o.pfade_);
    swap(letzterJePfad_, o.letzterJePfad_);
    swap(geordnetJePfad_, o.geordnetJePfad_);
    swap(pfadTabelle_, o.pfadTabelle_);
    swap(tabelle_, o.tabelle_);
    swap(stuecke_, o.stuecke_);
    swap(offen_, o.offen_);
    swap(lebend_, o.lebend_);
    swap(totBytes_, o.totBytes_);
    swap(stand_, o.stand_);
    swap(ordnung_, o.ordnung_);
    swap(rang_, o.rang_);
    swap(ordnungStand_, o.ordnungStand_);
}

std::uint64_t ZOKWerte::streue(std::uint32_t pfad, int usb, const int* indizes, std::size_t anzahl) {
    // Path and Usb are spread before the first index comes in: folded in
    // beside it, a first index equal to the Usb (a participant's field
    // numbered by its participant, whose number is its Usb) would cancel the
    // Usb, and the fields of one path in every participant would share a hash.
    std::uint64_t h = ((std::uint64_t(pfad) << 32) ^ static_cast<std::uint32_t>(usb)) * 0x9e3779b97f4a7c15ULL;
    for (std::size_t i = 0; i < anzahl; ++i) {
        h = (h ^ static_cast<std::uint32_t>(indizes[i])) * 0x9e3779b97f4a7c15ULL;
    }
    return kalvorrules_48_0::mischeBits(h ^ anzahl);
}

// Must give the same hash as streue gives for a probe with equal parts; otherwise entries placed
// by baueTabelle would not be found by finde.
std::uint64_t ZOKWerte::streuwert(std::uint32_t e) const {
    const Eintrag& x = eintraege_[e];
    return streue(x.pfad, x.usb, indizes(e), indexAnzahl(e));
}

std::uint32_t ZOKWerte::pfadNummer(std::string_view pfad) const {
    if (pfadTabelle_.empty()) {
        return kKein;
    }
    // The mask works because the table size is a power of two (64, then doubled). The probe ends
    // because neuerPfad keeps at least half of the slots free.
    const std::size_t maske = pfadTabelle_.size() - 1;
    for (std::size_t i = std::hash<std::string_view>()(pfad) & maske;; i = (i + 1) & maske) {
        const std::uint32_t p = pfadTabelle_[i];
        if (p == kKein) {
            return kKein;
        }
        if (pfade_[p] == pfad) {
            return p;
        }
    }
}

// The caller must have made sure that the path is unknown; a second entry of the same path is not
// detected here.
std::uint32_t ZOKWerte::neuerPfad(const std::string& pfad) {
    // Grows before the table would be more than half full: with 32 paths in 64 slots, the next one
    // gives 33 * 2 = 66 > 64 and the table goes to 128. An empty table starts at 64 the same way.
    if ((pfade_.size() + 1) * 2 > pfadTabelle_.size()) {
        std::vector<std::uint32_t> neu(std::max<std::size_t>(64, pfadTabelle_.size() * 2), kKein);
        const std::size_t maske = neu.size() - 1;
        for (std::uint32_t p = 0; p < pfade_.size(); ++p) {
            std::size_t i = std::hash<std::string_view>()(pfade_[p]) & maske;
            while (neu[i] != kKein) i = (i + 1) & maske;
            neu[i] = p;
        }
        pfadTabelle_.swap(neu);
    }
    const std::uint32_t nummer = static_cast<std::uint32_t>(pfade_.size());
    // pfade_, letzterJePfad_ and geordnetJePfad_ are parallel arrays under the path number and
    // must grow together. A path without entries counts as in order.
    pfade_.push_back(pfad);
    letzterJePfad_.push_back(kKein);
    geordnetJePfad_.push_back(true);
    const std::size_t maske = pfadTabelle_.size() - 1;
    std::size_t i = std::hash<std::string_view>()(pfad) & maske;
    while (pfadTabelle_[i] != kKein) i = (i + 1) & maske;
    pfadTabelle_[i] = nummer;
    return nummer;
}

bool ZOKWerte::gleich(std::uint32_t e, std::uint32_t pfad, int usb, const std::vector<int>& probe) const {
    const Eintrag& x = eintraege_[e];
    return x.pfad == pfad && x.usb == usb && indexAnzahl(e) == probe.size() &&
           std::equal(probe.begin(), probe.end(), indizes(e));
}

// Strictly before: an equal identifier gives false, which is what sends a repeated identifier to
// the lookup in eintragDanach. With equal Usb, {1, 2} comes before {1, 2, 1} and before {1, 3}.
// The path of `e` is not compared.
bool ZOKWerte::vorImPfad(std::uint32_t e, int usb, const std::vector<int>& probe) const {
    const int u = eintraege_[e].usb;
    if (u != usb) {
        return u < usb;
    }
    const int* i = indizes(e);
    const std::size_t n = indexAnzahl(e);
    const std::size_t m = probe.size();
    for (std::size_t k = 0; k < n && k < m; ++k) {
        if (i[k] != probe[k]) {
            return i[k] < probe[k];
        }
    }
    return n < m;
}

std::uint32_t ZOKWerte::finde(const IdentifierView& s) const {
    if (eintraege_.empty()) {
        return kKein;
    }
    const std::uint32_t pfad = pfadNummer(s.feldkennung);
    if (pfad == kKein) {
        return kKein;
    }
    if (tabelle_.empty()) {
        // Entries appended without a table are many: searched in the order.
        if (eintraege_.size() - ordnung_.size() > kOhneTabelleMax) {
            // Called for its effect: it brings ordnung_ up to date, so that the search below has
            // no long tail to scan.
            ordnung();
        }
        return findeOhneTabelle(pfad, s);
    }
    const std::uint64_t h = streue(pfad, s.usb, s.indizes.data(), s.indizes.size());
    const std::uint64_t oben = h >> 32;
    const std::size_t maske = tabelle_.size() - 1;
    for (std::size_t i = platzVon(h, tabelle_.size());; i = (i + 1) & maske) {
        const std::uint64_t slot = tabelle_[i];
        if (slot == kLeer) {
            return kKein;
        }
        // Comparing the stored hash half first avoids reading the entry for most foreign slots;
        // gleich still decides, as different identifiers can share that half.
        if ((slot >> 32) == oben && gleich(nachUnten(slot), pfad, s.usb, s.indizes)) {
            return nachUnten(slot);
        }
    }
}

// Works on an outdated order too. Entry numbers only grow, so an order built over 1000 entries
// holds exactly the numbers 0 to 999, and with 1003 entries the loop below checks 1000, 1001 and
// 1002. The comparison uses the path text, because rang_ knows nothing of paths added since.
std::uint32_t ZOKWerte::findeOhneTabelle(std::uint32_t pfad, const IdentifierView& s) const {
    const auto o = std::lower_bound(ordnung_.begin(), ordnung_.end(), s,
                                    [this](std::uint32_t e, const IdentifierView& k) { return vorSchluessel(e, k); });
    if (o != ordnung_.end() && gleich(*o, pfad, s.usb, s.indizes)) {
        return *o;
    }
    for (auto e = static_cast<std::uint32_t>(ordnung_.size()); e < eintraege_.size(); ++e) {
        if (gleich(e, pfad, s.usb, s.indizes)) {
            return e;
        }
    }
    return kKein;
}

void ZOKWerte::wachse() {
    if (tabelle_.empty()) {
        // Reached for a store without entries; with entries present, bleibtOhneTabelle has already
        // built a table of fitting size.
        baueTabelle(64);
        return;
    }
    // Each slot moves by the hash half it keeps.
    std::vector<std::uint64_t> neu(tabelle_.size() * 2, kLeer);
    const std::size_t maske = neu.size() - 1;
    for (const std::uint64_t slot : tabelle_) {
        if (slot != kLeer) {
            // The slot itself serves as the hash, since platzVon reads just the upper half.
            // Entries have to be placed anew because that half maps to a different slot in the
            // larger table.
            std::size_t i = platzVon(slot, neu.size());
            while (neu[i] != kLeer) i = (i + 1) & maske;
            neu[i] = slot;
        }
    }
    tabelle_.swap(neu);
}

// `groesse` must be a power of two and larger than the number of entries, or the mask and the
// search for a free slot fail.
void ZOKWerte::baueTabelle(std::size_t groesse) {
    std::vector<std::uint64_t> neu(groesse, kLeer);
    const std::size_t maske = neu.size() - 1;
    for (std::uint32_t e = 0; e < eintraege_.size(); ++e) {
        const std::uint64_t h = streuwert(e);
        std::size_t i = platzVon(h, neu.size());
        while (neu[i] != kLeer) i = (i + 1) & maske;
        neu[i] = (h & 0xffffffff00000000ULL) | e;
    }
    tabelle_.swap(neu);
}

bool ZOKWerte::bleibtOhneTabelle() {
    // Counts the entries that ordnung_ does not cover yet, including those appended by
    // eintragDanach. Any call that rebuilds the order sets the count back to 0.
    if (eintraege_.size() - ordnung_.size() < kOhneTabelleMax) {
        return true;
    }
    // The smallest size from 64 up that holds one more entry at a load of at most 3/4: for 1000
    // entries 1001 * 4 = 4004 exceeds 1024 * 3 = 3072, so it becomes 2048.
    std::size_t groesse = 64;
    while ((eintraege_.size() + 1) * 4 > groesse * 3) groesse *= 2;
    baueTabelle(groesse);
    return false;
}

std::uint32_t ZOKWerte::pfadFuer(const std::string& pfad) {
    const std::uint32_t p = pfadNummer(pfad);
    return p != kKein ? p : neuerPfad(pfad);
}

std::pair<std::uint32_t, bool> ZOKWerte::eintrag(const IdentifierView& s) {
    const std::uint32_t pfad = pfadNummer(s.feldkennung);
    if (pfad == kKein) {
        // A path that was unknown until now has no entries, so the comparison with existing ones
        // can be left out.
        return eintragUnter(neuerPfad(s.feldkennung), Einfuegen::neu, s);
    }
    return eintragUnter(pfad, Einfuegen::suchen, s);
}

std::pair<std::uint32_t, bool> ZOKWerte::eintrag(std::uint32_t pfad, const IdentifierView& s) {
    return eintragUnter(pfad, Einfuegen::suchen, s);
}

std::pair<std::uint32_t, bool> ZOKWerte::eintragDanach(std::uint32_t pfad, const IdentifierView& s) {
    // Every entry of a path in order lies at or before its last one.
    if (pfad >= pfade_.size() || !geordnetJePfad_[pfad] ||
        (letzterJePfad_[pfad] != kKein && !vorImPfad(letzterJePfad_[pfad], s.usb, s.indizes))) {
        // Once a path has gone out of order its last added entry need not be its greatest, so
        // being after it proves nothing. The flag is never set back, and such a path is looked up
        // from then on.
        return eintragUnter(pfad, Einfuegen::suchen, s);
    }
    return eintragUnter(pfad, Einfuegen::danach, s);
}

bool ZOKWerte::haengeWertAn(std::uint32_t pfad, const IdentifierView& s, std::string_view wert) {
    // All refusals come before haengeAn, so that false leaves the store untouched. A hash table
    // rules this way out because no slot is written here; the size limits are those of
    // eintragUnter.
    if (pfad >= pfade_.size() || !tabelle_.empty() || !geordnetJePfad_[pfad] || eintraege_.size() >= kKein - 1 ||
        indexPool_.size() + s.indizes.size() + 1 > kKein) {
        return false;
    }
    const std::uint32_t letzter = letzterJePfad_[pfad];
    if (letzter != kKein && !vorImPfad(letzter, s.usb, s.indizes)) {
        return false;
    }
    // The text as legeAb places it when it needs no piece of its own.
    std::string* stueck = nullptr;
    if (!wert.empty()) {
        if (offen_ == kKein || stuecke_.size() >= kKein || wert.size() > kStueckMax / 4) {
            return false;
        }
        stueck = &stuecke_[offen_];
        // The text must fit the reserved room, as appending beyond it would reallocate and copy
        // the whole piece.
        if (stueck->capacity() - stueck->size() < wert.size()) {
            return false;
        }
    }
    haengeAn(pfad, s, true);
    if (stueck != nullptr) {
        Eintrag& x = eintraege_.back();
        // The address is the end of the piece before the append: in piece 2 holding 100 bytes it
        // is piece 2, offset 100.
        x.text = (std::uint64_t(offen_) << 32) | stueck->size();
        x.laenge = static_cast<std::uint32_t>(wert.size());
        stueck->append(wert.data(), wert.size());
        lebend_ += wert.size();
        // Shortening a text in setzeWert just counts the bytes given up, so the threshold may
        // already be passed when a new text arrives.
        if (totBytes_ > (std::size_t(1) << 20) && totBytes_ > lebend_) {
            verdichte();
        }
    }
    return true;
}

void ZOKWerte::haengeAn(std::uint32_t pfad, const IdentifierView& s, bool danach) {
    const auto e = static_cast<std::uint32_t>(eintraege_.size());
    // The fields of one group instance come one after the other with the
    // same indices: they share them.
    std::uint32_t anfang = 0;
    // Only the entry directly before is compared. {1, 2} is stored as 2, 1, 2 at position 0; a
    // following entry with {1, 2} also points to 0, and one with {1, 3} starts at 3. Sharing holds
    // because stored indices are never changed in place.
    if (e > 0 && indexAnzahl(e - 1) == s.indizes.size() &&
        std::equal(s.indizes.begin(), s.indizes.end(), indizes(e - 1))) {
        anfang = eintraege_[e - 1].indizes;
    } else {
        anfang = static_cast<std::uint32_t>(indexPool_.size());
        indexPool_.push_back(static_cast<int>(s.indizes.size()));
        indexPool_.insert(indexPool_.end(), s.indizes.begin(), s.indizes.end());
    }
    eintraege_.push_back(Eintrag{pfad, s.usb, anfang, 0, 0});
    const std::uint32_t letzter = letzterJePfad_[pfad];
    // One entry that does not follow its path's last marks the path, and ordne then checks and
    // sorts it. With `danach` the caller has made this comparison already.
    if (!danach && letzter != kKein && !vorImPfad(letzter, s.usb, s.indizes)) {
        geordnetJePfad_[pfad] = false;
    }
    letzterJePfad_[pfad] = e;
    // Makes the built order outdated; ordnung() builds it again on its next call.
    ++stand_;
}

std::pair<std::uint32_t, bool> ZOKWerte::eintragUnter(std::uint32_t pfad, Einfuegen art, const IdentifierView& s) {
    // Keeps entry numbers below kKein, so that none reads as "no entry" and no used slot can equal
    // kLeer. The second test keeps positions in indexPool_ within 32 bits.
    if (eintraege_.size() >= kKein - 1 || indexPool_.size() + s.indizes.size() + 1 > kKein) {
        throw std::length_error("Zu viele Werte in einem Nutzdatenblock");
    }
    const bool ohneSuche = art != Einfuegen::suchen;
    // An entry after its path's last goes without the table while there is
    // none: it is found later in the order, once that is built again (see
    // finde).
    const bool ohneTabelle =
        tabelle_.empty() && (art == Einfuegen::danach || (!eintraege_.empty() && bleibtOhneTabelle()));
    // Load at most 3/4, so that the probe below ends at a free slot.
    if (!ohneTabelle && (eintraege_.size() + 1) * 4 > tabelle_.size() * 3) {
        wachse();
    }
    std::uint64_t h = 0;
    std::size_t i = 0;
    if (ohneTabelle) {
        const std::uint32_t da = ohneSuche ? kKein : findeOhneTabelle(pfad, s);
        if (da != kKein) {
            return {da, false};
        }
    } else {
        h = streue(pfad, s.usb, s.indizes.data(), s.indizes.size());
        const std::uint64_t oben = h >> 32;
        const std::size_t maske = tabelle_.size() - 1;
        for (i = platzVon(h, tabelle_.size());; i = (i + 1) & maske) {
            // Without a search the loop merely looks for the free slot; with one, reaching a free
            // slot also proves that the identifier is absent.
            const std::uint64_t slot = tabelle_[i];
            if (slot == kLeer) {
                break;
            }
            if (!ohneSuche && (slot >> 32) == oben && gleich(nachUnten(slot), pfad, s.usb, s.indizes)) {
                return {nachUnten(slot), false};
            }
        }
    }
    const std::uint32_t e = static_cast<std::uint32_t>(eintraege_.size());
    haengeAn(pfad, s, art == Einfuegen::danach);
    if (!ohneTabelle) {
        // `i` is still the free slot found above, as haengeAn does not touch the table.
        tabelle_[i] = (h & 0xffffffff00000000ULL) | e;
    }
    return {e, true};
}

// Returns piece number and offset, and counts the text as live. The length check comes first
// because an entry keeps its length in 32 bits.
std::uint64_t ZOKWerte::legeAb(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max() || stuecke_.size() >= kKein) {
        throw std::length_error("Wert zu lang fuer einen Nutzdatenblock");
    }
    lebend_ += text.size();
    if (text.size() > kStueckMax / 4) {
        // offen_ stays as it is, so short texts go on filling the shared piece.
        stuecke_.emplace_back(text);
        return std::uint64_t(stuecke_.size() - 1) << 32;
    }
    if (offen_ == kKein || stuecke_[offen_].capacity() - stuecke_[offen_].size() < text.size()) {
        const std::size_t vorher = offen_ == kKein ? 0 : stuecke_[offen_].capacity();
        std::string stueck;
        // Capacities double from 4096 to 262144. If 10 bytes no longer fit a piece of 4096, the
        // next one reserves 8192. A first text larger than the reservation makes the append
        // enlarge the piece while it is still empty.
        stueck.reserve(std::min(kStueckMax, std::max(kStueckMin, vorher * 2)));
        stuecke_.push_back(std::move(stueck));
        offen_ = static_cast<std::uint32_t>(stuecke_.size() - 1);
    }
    std::string& stueck = stuecke_[offen_];
    const std::uint64_t adresse = (std::uint64_t(offen_) << 32) | stueck.size();
    stueck.append(text.data(), text.size());
    return adresse;
}

void ZOKWerte::verdichte() {
    std::vector<std::string> alt;
    // The old pieces must stay alive in `alt` while legeAb fills new ones. legeAb also counts
    // lebend_ up again from 0, text by text.
    alt.swap(stuecke_);
    offen_ = kKein;
    lebend_ = 0;
    for (Eintrag& x : eintraege_) {
        // An empty entry keeps an address that may name a piece no longer there. It does no harm
        // as long as readers look at the length first, as wert and setzeWert do.
        if (x.laenge == 0) {
            continue;
        }
        const std::string& stueck = alt[x.text >> 32];
        x.text = legeAb(std::string_view(stueck).substr(x.text & 0xffffffffULL, x.laenge));
    }
    totBytes_ = 0;
}

// Overwrites in place unless the text gets longer than the current one. From 10 bytes to 4, 6
// bytes become dead; then to 8, the text moves to a new place although 10 bytes were once there,
// and the other 4 die too: 10 dead, 8 live.
void ZOKWerte::setzeWert(std::uint32_t e, std::string_view wert) {
    Eintrag& x = eintraege_[e];
    const std::size_t alt = x.laenge;
    if (wert.size() <= alt) {
        if (!wert.empty()) {
            // memmove, because `wert` may be a view of this entry's own text.
            std::memmove(&stuecke_[x.text >> 32][x.text & 0xffffffffULL], wert.data(), wert.size());
        }
        totBytes_ += alt - wert.size();
        lebend_ -= alt - wert.size();
        x.laenge = static_cast<std::uint32_t>(wert.size());
        return;
    }
    const std::uint64_t adresse = legeAb(wert);
    Eintrag& y = eintraege_[e];
    // The old text is given up after legeAb has succeeded; if that throws std::length_error, the
    // entry keeps its value.
    totBytes_ += alt;
    lebend_ -= alt;
    y.text = adresse;
    y.laenge = static_cast<std::uint32_t>(wert.size());
    // Comes after the new address is stored, since verdichte copies what the entries point to.
    // More than 1 MiB must be dead, and more than is live, so a run drops more bytes than it
    // copies.
    if (totBytes_ > (std::size_t(1) << 20) && totBytes_ > lebend_) {
        verdichte();
    }
}

namespace {

// Room for a few more entries stays: the steps after a reading add values,
// and a full array would double for the first of them.
template <class T>
void aufMass(std::vector<T>& v) {
    // For 3200 elements this allows 3200 + 100 + 16 = 3316: a capacity of 4096 is cut down, one of
    // 3300 is left alone.
    const std::size_t mass = v.size() + v.size() / 32 + 16;
    if (v.capacity() > mass) {
        std::vector<T> neu;
        neu.reserve(mass);
        neu.insert(neu.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
        v.swap(neu);
    }
}

}  // namespace

void ZOKWerte::verkleinere() {
    aufMass(eintraege_);
    aufMass(indexPool_);
    // The lookups after a reading are few: they search the order, which the
    // walks need anyway.
    if (!eintraege_.empty()) {
        // Built before the table goes, so that ordnung_ covers all entries and bleibtOhneTabelle
        // starts counting from here.
        ordnung();
        // Swapping with a temporary frees the memory; clear() would keep the capacity.
        std::vector<std::uint64_t>().swap(tabelle_);
    }
}

std::string_view ZOKWerte::wert(std::uint32_t e) const {
    const Eintrag& x = eintraege_[e];
    if (x.laenge == 0) {
        return std::string_view();
    }
    return std::string_view(stuecke_[x.text >> 32].data() + (x.text & 0xffffffffULL), x.laenge);
}

void ZOKWerte::belege(std::uint32_t e, ZOKIdentifier& id) const {
    id.belege(pfad(e), indizes(e), indexAnzahl(e), usb(e));
}

// Compares paths by rang_, which is cheaper than by text but valid only once ordne has set the
// ranks for all current paths.
bool ZOKWerte::vor(std::uint32_t a, std::uint32_t b) const {
    const Eintrag& x = eintraege_[a];
    const Eintrag& y = eintraege_[b];
    if (x.pfad != y.pfad) {
        return rang_[x.pfad] < rang_[y.pfad];
    }
    if (x.usb != y.usb) {
        return x.usb < y.usb;
    }
    const int* ia = indizes(a);
    const int* ib = indizes(b);
    return std::lexicographical_compare(ia, ia + indexAnzahl(a), ib, ib + indexAnzahl(b));
}

bool ZOKWerte::vorSchluessel(std::uint32_t a, const IdentifierView& s) const {
    if (const int c = pfad(a).compare(s.feldkennung)) {
        return c < 0;
    }
    const int u = usb(a);
    if (u != s.usb) {
        return u < s.usb;
    }
    const int* ia = indizes(a);
    return std::lexicographical_compare(ia, ia + indexAnzahl(a), s.indizes.begin(), s.indizes.end());
}

void ZOKWerte::ordne() const {
    // The paths in byte order give each path its rank.
    const std::size_t n = pfade_.size();
    std::vector<std::uint32_t> nachPfad(n);
    for (std::uint32_t p = 0; p < n; ++p) nachPfad[p] = p;
    std::sort(nachPfad.begin(), nachPfad.end(),
              [this](std::uint32_t a, std::uint32_t b) { return pfade_[a] < pfade_[b]; });
    // The inverse of nachPfad: with "/B" as path 0 and "/A" as path 1, nachPfad is {1, 0} and
    // rang_ is {1, 0}.
    rang_.assign(n, 0);
    for (std::uint32_t r = 0; r < n; ++r) rang_[nachPfad[r]] = r;
    // The entries by path rank, each path's entries in insertion order, which
    // is their order already where they were read one after the other.
    std::vector<std::uint32_t> anfang(n + 1, 0);
    for (const Eintrag& x : eintraege_) ++anfang[rang_[x.pfad] + 1];
    // Turns counts into start positions, so that rank r occupies anfang[r] up to anfang[r + 1]. If
    // the entries have the paths "/B", "/A", "/B", anfang becomes {0, 1, 3} and ordnung_ {1, 0,
    // 2}.
    for (std::size_t r = 0; r < n; ++r) anfang[r + 1] += anfang[r];
    ordnung_.assign(eintraege_.size(), 0);
    {
        // A copy to advance while filling, because anfang is still needed for the ranges below.
        std::vector<std::uint32_t> naechste(anfang.begin(), anfang.end() - 1);
        for (std::uint32_t e = 0; e < eintraege_.size(); ++e) ordnung_[naechste[rang_[eintraege_[e].pfad]]++] = e;
    }
    const auto kleiner = [this](std::uint32_t a, std::uint32_t b) { return vor(a, b); };
    for (std::size_t r = 0; r < n; ++r) {
        const auto von = ordnung_.begin() + anfang[r];
        const auto bis = ordnung_.begin() + anfang[r + 1];
        // A path whose entries came in order is in order.
        if (!geordnetJePfad_[nachPfad[r]] && !std::is_sorted(von, bis, kleiner)) {
            std::sort(von, bis, kleiner);
        }
    }
    ordnungStand_ = stand_;
}

// setzeWert leaves stand_ alone, so changing texts never costs a new sort. A const call may
// rewrite ordnung_ and rang_ here, so references into the order should not be held across an
// addition, and parallel readers need a current order first.
const std::vector<std::uint32_t>& ZOKWerte::ordnung() const {
    if (ordnungStand_ != stand_) {
        ordne();
    }
    return ordnung_;
}

// Gives the number of entries when all are less. A shorter probe finds the start of its group:
// among {1, 1}, {1, 2}, {2, 1} of one path and Usb, {2} gives position 2.
std::size_t ZOKWerte::untereGrenze(const IdentifierView& s) const {
    const std::vector<std::uint32_t>& o = ordnung();
    return static_cast<std::size_t>(
        std::lower_bound(o.begin(), o.end(), s,
                         [this](std::uint32_t e, const IdentifierView& k) { return vorSchluessel(e, k); }) -
        o.begin());
}

std::size_t ZOKWerte::positionVon(std::uint32_t e) const {
    // Has to run before the search, as vor relies on the ranks it refreshes. Identifiers are
    // distinct, so the position found is that of `e` itself.
    const std::vector<std::uint32_t>& o = ordnung();
    return static_cast<std::size_t>(
        std::lower_bound(o.begin(), o.end(), e, [this](std::uint32_t a, std::uint32_t b) { return vor(a, b); }) -
        o.begin());
}

ZOKWerte::const_iterator::value_type ZOKWerte::const_iterator::operator*() const {
    const std::uint32_t e = werte_->ordnung()[position_];
    // The identifier in the result refers to id_ inside the iterator: the next dereference
    // overwrites it, and it ends with the iterator. The text is a copy and stays.
    werte_->belege(e, id_);
    return value_type(id_, std::string(werte_->wert(e)));
}

}  // namespace mirt::zok2
