#pragma once

// The engine-internal address of one field value, and the semantic index
// spec with which an identifier selects an instance of a keyed group by its
// key instead of its position.
//
// The orders defined here decide the key order of every ordered engine table
// keyed by identifiers, and so the order in which the engine walks instances.

#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/IndexVektor.h"
#include "kalvorrules/runtime/Streuung.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class FeldReferenz;
class IIdentifier;
class IMetaDataValidierung;
class IterationState;
class RtInternalIdentifier;

namespace hash_detail {

inline std::uint64_t mische(std::uint64_t x) noexcept { return mischeBits(x); }

inline std::uint64_t kombiniere(std::uint64_t seed, std::uint64_t h) noexcept {
    return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

inline std::uint64_t text(std::string_view s) noexcept { return std::hash<std::string_view>{}(s); }

}  // namespace hash_detail

// The hash of an address (name, Usb, indices); the value table hashes its
// keys with it, and an identifier without spec hashes to the same value.
inline std::uint64_t hashAdresse(std::string_view name, int usb, const int* indizes, std::size_t n) noexcept {
    std::uint64_t h = hash_detail::text(name);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        v = hash_detail::kombiniere(v, hash_detail::mische(static_cast<std::uint32_t>(indizes[i]) + 1));
    }
    h = hash_detail::kombiniere(h, v);
    return hash_detail::mische(hash_detail::kombiniere(h, static_cast<std::uint32_t>(usb)));
}

// The key of a keyed-group instance: empty, the value of another field
// instance, or a literal text.
class SemanticIndexSpec {
public:
    enum Art : std::int32_t { LEER = 0, IDENTIFIER = 1, TEXT = 2 };

    SemanticIndexSpec() noexcept = default;
    explicit SemanticIndexSpec(const RtInternalIdentifier& identifier);
    explicit SemanticIndexSpec(std::string text) noexcept : Art_(TEXT), Text(std::move(text)) {}
    SemanticIndexSpec(const SemanticIndexSpec& o);
    SemanticIndexSpec(SemanticIndexSpec&& o) noexcept;
    SemanticIndexSpec& operator=(const SemanticIndexSpec& o);
    SemanticIndexSpec& operator=(SemanticIndexSpec&& o) noexcept;
    virtual ~SemanticIndexSpec();

    std::int32_t getArt() const noexcept { return Art_; }
    bool isEmpty() const noexcept { return Art_ == LEER; }
    bool isIdentifier() const noexcept { return Art_ == IDENTIFIER; }
    bool isText() const noexcept { return Art_ == TEXT; }
    const std::string& getText() const noexcept { return Text; }
    // Null unless the spec is of kind IDENTIFIER.
    const RtInternalIdentifier* getIdentifier() const noexcept { return Identifier.get(); }

    void swap(SemanticIndexSpec& o) noexcept;
    std::uint64_t hash() const noexcept;

    friend bool operator<(const SemanticIndexSpec& a, const SemanticIndexSpec& b);
    friend bool operator==(const SemanticIndexSpec& a, const SemanticIndexSpec& b);
    friend bool operator!=(const SemanticIndexSpec& a, const SemanticIndexSpec& b) { return !(a == b); }

    // The entries of `quelle` from `von` up to, not including, min(bis, size);
    // empty when that range is empty.
    template <class V>
    static V slice(const V& quelle, int von, int bis);
    // `aus` becomes the entries of `quelle` from `von` up to min(bis, size),
    // padded with 0 to bis - von entries; cleared when von equals the size or
    // bis. Raises std::invalid_argument unless 0 <= von <= size and von <= bis.
    template <class V>
    static void sliceInto(const V& quelle, int von, int bis, V& aus);
    // Both vectors have the same length, longer than `von`, and agree from
    // `von` to the end.
    template <class V>
    static bool gleicherPraefix(const V& a, const V& b, std::size_t von);

private:
    [[noreturn]] static void sliceFehler(int von, int bis, std::size_t groesse);

    std::int32_t Art_ = LEER;
    std::unique_ptr<RtInternalIdentifier> Identifier;
    std::string Text;
};

class RtInternalIdentifier {
public:
    RtInternalIdentifier() = default;
    RtInternalIdentifier(std::string feldname, IndexVektor indizes, int usb)
        : Usb(usb), Indizes(std::move(indizes)), Feldname(std::move(feldname)) {}
    RtInternalIdentifier(std::string feldname, IndexVektor indizes, int usb, std::string tabelle,
                         const SemanticIndexSpec& spec)
        : Usb(usb),
          Indizes(std::move(indizes)),
          Feldname(std::move(feldname)),
          Spec(spec),
          Tabelle(std::move(tabelle)) {}
    RtInternalIdentifier(const RtInternalIdentifier&) = default;
    RtInternalIdentifier(RtInternalIdentifier&&) noexcept = default;
    RtInternalIdentifier& operator=(const RtInternalIdentifier& o) {
        if (this != &o) {
            Usb = o.Usb;
            Indizes = o.Indizes;
            Feldname = o.Feldname;
            SemanticIndexSpec kopie(o.Spec);
            Spec.swap(kopie);
            Tabelle = o.Tabelle;
        }
        return *this;
    }
    RtInternalIdentifier& operator=(RtInternalIdentifier&&) noexcept = default;
    virtual ~RtInternalIdentifier() = default;

    const std::string& getFeldname() const noexcept { return Feldname; }
    const IndexVektor& getIndizes() const noexcept { return Indizes; }
    int getUsb() const noexcept { return Usb; }
    const SemanticIndexSpec& getSpec() const noexcept { return Spec; }
    const std::string& getTabelle() const noexcept { return Tabelle; }
    void setUsb(int usb) noexcept { Usb = usb; }
    void setIndizes(IndexVektor indizes) noexcept { Indizes = std::move(indizes); }

    // The part of `pfad` in front of its last "/"; the whole path without "/".
    static std::string getGruppenpfad(const std::string& pfad);
    // The enclosing group of this instance, given the field's path: the
    // group path, the indices without the last (a single index stays), the
    // Usb. Absent when the path has no group or the identifier no index.
    std::optional<RtInternalIdentifier> getGruppenIdentifier(const std::string& pfad) const;
    // A copy with the entry at `ebene` replaced and the spec emptied;
    // std::out_of_range for a level outside the vector.
    RtInternalIdentifier mitIndex(std::size_t ebene, int wert) const;
    // [Usb, indices...].
    IndexVektor alsVektor() const;
    void alsVektor(IndexVektor& aus) const;
    void alsVektor(std::vector<int>& aus) const;
    // The last entry; std::out_of_range without indices.
    int letzterIndex() const;
    bool istGruppe() const noexcept { return !Feldname.empty() && Feldname[0] == '/'; }

    // This identifier as a pattern: a pattern Usb of 0 and entries of 0
    // match anything; name and number of indices must be equal.
    bool passtZu(const RtInternalIdentifier& konkret) const noexcept;
    // The unification of a pattern with a concrete identifier; absent when
    // they conflict or the concrete side has fewer indices.
    static std::optional<RtInternalIdentifier> vereinige(const RtInternalIdentifier& muster,
                                                         const RtInternalIdentifier& konkret);
    // The identifier of an external one: the field's unique name, indices and Usb copied.
    static RtInternalIdentifier fromExternal(const IIdentifier& extern_, const IMetaDataValidierung& meta);

    // The identifier a non-repeatable reference names at the state.
    static RtInternalIdentifier fromFeldReferenz(const FeldReferenz& referenz, const IterationState& zustand);
    static RtInternalIdentifier ausFeldReferenz(const FeldReferenz& referenz, const IterationState& zustand) {
        return fromFeldReferenz(referenz, zustand);
    }
    // The same identifier written into this one, reusing its storage (a loop
    // over references keeps one identifier instead of making one each).
    void belegeAus(const FeldReferenz& referenz, const IterationState& zustand);
    // amZustand(feldname, IterationState(tupel, schluessel), tabelle, spec)
    // written into this one.
    void belegeAm(const std::string& feldname, const IndexVektor& tupel, const std::string& schluessel,
                  const std::string& tabelle, const SemanticIndexSpec& spec);
    // The identifier of the field at the state's tuple: indices from position
    // 1 on, Usb from position 0; the first -6 becomes -4 and, with an empty
    // spec, the state's key becomes a text spec.
    static RtInternalIdentifier amZustand(const std::string& feldname, const IterationState& zustand,
                                          const std::string& tabelle, const SemanticIndexSpec& spec);
    static RtInternalIdentifier amZustand(const std::string& feldname, const IterationState& zustand);

    std::uint64_t hash() const noexcept {
        return hash_detail::kombiniere(hashAdresse(Feldname, Usb, Indizes.data(), Indizes.size()), Spec.hash());
    }

    // Name length, number of indices, Usb, the entries, the name's bytes,
    // the spec. The table takes no part, in order or equality.
    friend bool operator<(const RtInternalIdentifier& a, const RtInternalIdentifier& b) {
        if (a.Feldname.size() != b.Feldname.size()) {
            return a.Feldname.size() < b.Feldname.size();
        }
        if (a.Indizes.size() != b.Indizes.size()) {
            return a.Indizes.size() < b.Indizes.size();
        }
        if (a.Usb != b.Usb) {
            return a.Usb < b.Usb;
        }
        for (std::size_t i = 0; i < a.Indizes.size(); ++i) {
            if (a.Indizes[i] != b.Indizes[i]) {
                return a.Indizes[i] < b.Indizes[i];
            }
        }
        if (const int c = a.Feldname.compare(b.Feldname)) {
            return c < 0;
        }
        return a.Spec < b.Spec;
    }
    friend bool operator>(const RtInternalIdentifier& a, const RtInternalIdentifier& b) { return b < a; }
    friend bool operator==(const RtInternalIdentifier& a, const RtInternalIdentifier& b) {
        return a.Feldname == b.Feldname && a.Indizes == b.Indizes && a.Usb == b.Usb && a.Spec == b.Spec;
    }
    friend bool operator!=(const RtInternalIdentifier& a, const RtInternalIdentifier& b) { return !(a == b); }

private:
    int Usb = kKeinUsb;
    IndexVektor Indizes;
    std::string Feldname;
    SemanticIndexSpec Spec;
    std::string Tabelle;
};

// --- SemanticIndexSpec, needing the complete identifier -------------------

inline SemanticIndexSpec::SemanticIndexSpec(const RtInternalIdentifier& identifier)
    : Art_(IDENTIFIER), Identifier(std::make_unique<RtInternalIdentifier>(identifier)) {}

inline SemanticIndexSpec::SemanticIndexSpec(const SemanticIndexSpec& o)
    : Art_(o.Art_),
      Identifier(o.Identifier ? std::make_unique<RtInternalIdentifier>(*o.Identifier) : nullptr),
      Text(o.Text) {}

inline SemanticIndexSpec::SemanticIndexSpec(SemanticIndexSpec&& o) noexcept
    : Art_(o.Art_), Identifier(std::move(o.Identifier)), Text(std::move(o.Text)) {
    o.Art_ = LEER;
}

inline SemanticIndexSpec& SemanticIndexSpec::operator=(const SemanticIndexSpec& o) {
    SemanticIndexSpec kopie(o);
    swap(kopie);
    return *this;
}

inline SemanticIndexSpec& SemanticIndexSpec::operator=(SemanticIndexSpec&& o) noexcept {
    swap(o);
    return *this;
}

inline SemanticIndexSpec::~SemanticIndexSpec() = default;

inline void SemanticIndexSpec::swap(SemanticIndexSpec& o) noexcept {
    std::swap(Art_, o.Art_);
    Identifier.swap(o.Identifier);
    Text.swap(o.Text);
}

inline std::uint64_t SemanticIndexSpec::hash() const noexcept {
    if (Art_ == TEXT) {
        return hash_detail::kombiniere(0, hash_detail::text(Text));
    }
    if (Art_ == IDENTIFIER && Identifier) {
        return hash_detail::kombiniere(0, hash_detail::mische(Identifier->hash()));
    }
    return 0;
}

inline bool operator<(const SemanticIndexSpec& a, const SemanticIndexSpec& b) {
    if (a.Art_ != b.Art_) {
        return a.Art_ < b.Art_;
    }
    if (a.Identifier && b.Identifier) {
        if (*a.Identifier < *b.Identifier) {
            return true;
        }
        if (*b.Identifier < *a.Identifier) {
            return false;
        }
    } else if (a.Identifier.get() != b.Identifier.get()) {
        return std::less<const RtInternalIdentifier*>{}(a.Identifier.get(), b.Identifier.get());
    }
    return a.Text.compare(b.Text) < 0;
}

inline bool operator==(const SemanticIndexSpec& a, const SemanticIndexSpec& b) {
    if (a.Art_ != b.Art_ || static_cast<bool>(a.Identifier) != static_cast<bool>(b.Identifier)) {
        return false;
    }
    if (a.Identifier && !(*a.Identifier == *b.Identifier)) {
        return false;
    }
    return a.Text == b.Text;
}

template <class V>
V SemanticIndexSpec::slice(const V& quelle, int von, int bis) {
    const auto groesse = static_cast<int>(quelle.size());
    const int ende = bis < groesse ? bis : groesse;
    const int anfang = von < 0 ? 0 : von;
    if (anfang >= ende) {
        return V();
    }
    return V(quelle.begin() + anfang, quelle.begin() + ende);
}

template <class V>
void SemanticIndexSpec::sliceInto(const V& quelle, int von, int bis, V& aus) {
    const auto groesse = static_cast<int>(quelle.size());
    if (von < 0 || von > groesse || von > bis) {
        sliceFehler(von, bis, quelle.size());
    }
    if (von == groesse || von == bis) {
        aus.clear();
        return;
    }
    const int ende = bis < groesse ? bis : groesse;
    aus.assign(quelle.begin() + von, quelle.begin() + ende);
    aus.resize(static_cast<std::size_t>(bis - von), 0);
}

template <class V>
bool SemanticIndexSpec::gleicherPraefix(const V& a, const V& b, std::size_t von) {
    if (a.size() != b.size() || a.size() <= von) {
        return false;
    }
    for (std::size_t i = von; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace kalvorrules_48_0

namespace std {
template <>
struct hash<kalvorrules_48_0::RtInternalIdentifier> {
    size_t operator()(const kalvorrules_48_0::RtInternalIdentifier& id) const noexcept {
        return static_cast<size_t>(id.hash());
    }
};
}  // namespace std
