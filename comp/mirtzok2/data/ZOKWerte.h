#pragma once

// The field values of a data block in flat storage: one entry of fixed size
// per identifier (path number, Usb, where its indices and its text lie), the
// distinct paths once, the indices of all entries in one array and the texts
// in a few large pieces. A hash table finds an identifier's entry; the
// identifier order (path by unsigned bytes, then Usb, then the indices
// lexicographically, a proper prefix first) is built once after the last
// insertion of a new identifier and kept until the next one. A reading
// enters its values in order, each after its path's last: they are
// appended without the table (eintragDanach), and a lookup after many of
// them builds the order first. Once a reading is done the hash table goes:
// a lookup then searches the order, and the few identifiers added after it
// one by one; the table comes back when more are added. Nothing here is
// allocated per value.

#include "comp/mirtzok2/data/ZOKIdentifier.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirt::zok2 {

class ZOKWerte {
public:
    // No entry.
    static constexpr std::uint32_t kKein = std::numeric_limits<std::uint32_t>::max();

    ZOKWerte() = default;
    ZOKWerte(const ZOKWerte&) = default;
    // The moved-from store is empty.
    ZOKWerte(ZOKWerte&& other) noexcept { tausche(other); }
    ZOKWerte& operator=(const ZOKWerte&) = default;
    ZOKWerte& operator=(ZOKWerte&& other) noexcept {
        ZOKWerte t(std::move(other));
        tausche(t);
        return *this;
    }
    void tausche(ZOKWerte& other) noexcept;

    std::size_t size() const { return eintraege_.size(); }
    bool empty() const { return eintraege_.empty(); }

    // The entry of exactly this identifier; kKein when there is none. The
    // caller checks that it has an index.
    std::uint32_t finde(const IdentifierView& schluessel) const;
    // The entry for `schluessel`, added with the empty value when there is
    // none (second: it was added).
    std::pair<std::uint32_t, bool> eintrag(const IdentifierView& schluessel);
    // The number of the path, added when there is none: entries of it are
    // to come (a path stands among pfade() only with an entry).
    std::uint32_t pfadFuer(const std::string& pfad);
    // eintrag for an identifier whose path has the number `pfad`; its
    // feldkennung is not read.
    std::pair<std::uint32_t, bool> eintrag(std::uint32_t pfad, const IdentifierView& schluessel);
    // The same for values that mostly come in identifier order, as a reading
    // delivers them: an identifier after every entry of its path is
    // appended without a lookup (none can hold it), any other looked up.
    std::pair<std::uint32_t, bool> eintragDanach(std::uint32_t pfad, const IdentifierView& schluessel);
    // eintragDanach and setzeWert in one, for the common case of a reading:
    // an identifier after every entry of its path while there is no hash
    // table, with a text that fits the open piece. False, having changed
    // nothing, in any other case.
    bool haengeWertAn(std::uint32_t pfad, const IdentifierView& schluessel, std::string_view wert);
    // Replaces the entry's text.
    void setzeWert(std::uint32_t e, std::string_view wert);
    // Stores the text only for an identifier that has no entry yet; true
    // when stored.
    bool fuegeEin(const IdentifierView& schluessel, std::string_view wert) {
        const auto e = eintrag(schluessel);
        if (e.second) {
            setzeWert(e.first, wert);
        }
        return e.second;
    }

    // The parts of an entry. The text stays valid until the next change.
    std::string_view wert(std::uint32_t e) const;
    const std::string& pfad(std::uint32_t e) const { return pfade_[eintraege_[e].pfad]; }
    // The number of the entry's path among pfade().
    std::uint32_t pfadnummer(std::uint32_t e) const { return eintraege_[e].pfad; }
    int usb(std::uint32_t e) const { return eintraege_[e].usb; }
    const int* indizes(std::uint32_t e) const { return &indexPool_[eintraege_[e].indizes + 1]; }
    std::size_t indexAnzahl(std::uint32_t e) const {
        return static_cast<std::size_t>(indexPool_[eintraege_[e].indizes]);
    }
    // Gives back most of the room its arrays hold beyond their entries and
    // the hash table (after a reading, before the values are held for long).
    void verkleinere();
    // Sets `id` to the entry's identifier, reusing its buffers.
    void belege(std::uint32_t e, ZOKIdentifier& id) const;

    // The entries in identifier order.
    const std::vector<std::uint32_t>& ordnung() const;
    // The first position of the order whose identifier is not less than
    // `schluessel`.
    std::size_t untereGrenze(const IdentifierView& schluessel) const;
    // The position of entry `e` in the order.
    std::size_t positionVon(std::uint32_t e) const;
    // Changes whenever an identifier is added (and the order with it).
    std::uint64_t stand() const { return stand_; }

    // The distinct paths of the entries, in no particular order.
    const std::vector<std::string>& pfade() const { return pfade_; }

    // Walks the entries in identifier order, in which the entries of one
    // path follow each other: `jePfad(pfad)` answers once per path and
    // `jeEintrag(e, antwort)` gets each entry with its path's answer. For
    // checks that ask the meta model about a path; neither may add values.
    template <class JePfad, class JeEintrag>
    void fuerAlleJePfad(JePfad jePfad, JeEintrag jeEintrag) const {
        std::uint32_t letzter = kKein;
        decltype(jePfad(pfade_.front())) antwort{};
        for (const std::uint32_t e : ordnung()) {
            if (eintraege_[e].pfad != letzter) {
                letzter = eintraege_[e].pfad;
                antwort = jePfad(pfade_[letzter]);
            }
            jeEintrag(e, antwort);
        }
    }

    // A walk in identifier order for code outside the hot paths: each
    // element is the identifier with a copy of its text.
    class const_iterator {
    public:
        using value_type = std::pair<const ZOKIdentifier&, std::string>;
        const_iterator(const ZOKWerte* werte, std::size_t position) : werte_(werte), position_(position) {}
        value_type operator*() const;
        const_iterator& operator++() {
            ++position_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return position_ == o.position_; }
        bool operator!=(const const_iterator& o) const { return position_ != o.position_; }

    private:
        const ZOKWerte* werte_;
        std::size_t position_;
        mutable ZOKIdentifier id_;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, ordnung().size()); }

private:
    struct Eintrag {
        std::uint32_t pfad;
        std::int32_t usb;
        // Into indexPool_: the number of indices, then the indices (shared by
        // neighbouring entries with equal indices).
        std::uint32_t indizes;
        std::uint32_t laenge;
        // Piece number in the upper, offset in the lower 32 bits.
        std::uint64_t text;
    };
    // A hash table slot: entry number in the lower, hash bits in the upper
    // 32 bits; kLeer when free.
    static constexpr std::uint64_t kLeer = std::numeric_limits<std::uint64_t>::max();

    std::uint32_t pfadNummer(std::string_view pfad) const;
    std::uint32_t neuerPfad(const std::string& pfad);
    static std::uint64_t streue(std::uint32_t pfad, int usb, const int* indizes, std::size_t anzahl);
    std::uint64_t streuwert(std::uint32_t e) const;
    bool gleich(std::uint32_t e, std::uint32_t pfad, int usb, const std::vector<int>& indizes) const;
    // Entry e before the identifier of the same path.
    bool vorImPfad(std::uint32_t e, int usb, const std::vector<int>& indizes) const;
    // A new last entry with its indices, shared with the entry before it
    // where they are equal, noted as its path's last; `danach`: it is known
    // to come after the path's last.
    void haengeAn(std::uint32_t pfad, const IdentifierView& schluessel, bool danach);
    // How an identifier is entered: looked up first; without a lookup, as
    // its path has no entry (neu) or it comes after the path's last (danach).
    enum class Einfuegen { suchen, neu, danach };
    // eintrag under the path's number.
    std::pair<std::uint32_t, bool> eintragUnter(std::uint32_t pfad, Einfuegen art, const IdentifierView& schluessel);
    void wachse();
    // Whether an addition still goes without hash table; builds the table
    // when too many were added since the order was built.
    bool bleibtOhneTabelle();
    void baueTabelle(std::size_t groesse);
    // The lookup without hash table: the order as last built, then the
    // entries added since.
    std::uint32_t findeOhneTabelle(std::uint32_t pfad, const IdentifierView& schluessel) const;
    std::uint64_t legeAb(std::string_view text);
    void verdichte();
    // Entry a before entry b; entry a before the probe.
    bool vor(std::uint32_t a, std::uint32_t b) const;
    bool vorSchluessel(std::uint32_t a, const IdentifierView& b) const;
    void ordne() const;

    std::vector<Eintrag> eintraege_;
    std::vector<int> indexPool_;
    std::vector<std::string> pfade_;
    // Per path: its last entry (kKein for none), and whether its entries
    // were added in identifier order, each after the one before.
    std::vector<std::uint32_t> letzterJePfad_;
    std::vector<bool> geordnetJePfad_;
    std::vector<std::uint32_t> pfadTabelle_;  // open addressing over pfade_
    std::vector<std::uint64_t> tabelle_;      // open addressing over eintraege_
    std::vector<std::string> stuecke_;        // the texts
    std::uint32_t offen_ = kKein;             // the piece short texts go to
    std::size_t lebend_ = 0;                  // bytes of the current texts
    std::size_t totBytes_ = 0;                // replaced texts still held
    std::uint64_t stand_ = 0;

    mutable std::vector<std::uint32_t> ordnung_;
    mutable std::vector<std::uint32_t> rang_;  // per path: its place in path order
    mutable std::uint64_t ordnungStand_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace mirt::zok2
