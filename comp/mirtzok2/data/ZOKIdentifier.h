#pragma once

// The address of one field instance in a data block: the field's path, one
// index per level of that path (counted from 1) and an optional Usb number
// (-2: none). It is the key of every map of the declaration data, the
// identifier the rules engine receives and returns, and the identifier the
// host's print engine reads.

#include "kalvorrules/runtime/IIdentifier.h"
#include "mirtapi/plugin2/Data.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {
class IMetaDatenartVZApp;
}

namespace mirt::zok2 {

// The three parts of an identifier, read once. Maps keyed by ZOKIdentifier
// are searched with it, so that a lookup builds no identifier.
struct IdentifierView {
    explicit IdentifierView(const kalvorrules_48_0::IIdentifier& id)
        : feldkennung(id.getFeldkennung()), indizes(id.getIndizes()), usb(id.getUsb()) {}
    IdentifierView(const std::string& feldkennung, const std::vector<int>& indizes, int usb)
        : feldkennung(feldkennung), indizes(indizes), usb(usb) {}

    const std::string& feldkennung;
    const std::vector<int>& indizes;
    int usb;
};

class ZOKIdentifier : public kalvorrules_48_0::IIdentifier, public mirt::plugin2::iface::IPrintIdentifier {
public:
    // Empty path, indices {1, 1}, no Usb.
    ZOKIdentifier();
    ZOKIdentifier(const ZOKIdentifier& other);
    // Path and indices moved, Usb copied.
    ZOKIdentifier(ZOKIdentifier&& other) noexcept;
    // The constructors below that take indices, another identifier or a field
    // name throw std::invalid_argument when they end with no index.
    ZOKIdentifier(std::string feldkennung, std::vector<int> indizes);
    ZOKIdentifier(std::string feldkennung, std::vector<int> indizes, int usb);
    // One index 1 per '/' of the path when `indizesAusPfad`, else {1, 1}; no
    // check: a path without '/' gives no index. Only a real bool selects it,
    // so that a braced {1} always means an index vector.
    template <class Flag, std::enable_if_t<std::is_same_v<Flag, bool>, int> = 0>
    ZOKIdentifier(std::string feldkennung, Flag indizesAusPfad)
        : feldkennung(std::move(feldkennung)), indizes(einsen(this->feldkennung, indizesAusPfad)), usb(-2) {}
    explicit ZOKIdentifier(const kalvorrules_48_0::IIdentifier& other);
    // Null gives the default identifier.
    explicit ZOKIdentifier(const kalvorrules_48_0::IIdentifier* other);
    // The field's path from the meta model (a unique name or a path), one
    // index 1 per level; std::runtime_error as getPfadName.
    ZOKIdentifier(const std::string& feldname, const kalvorrules_48_0::IMetaDatenartVZApp* meta);
    ~ZOKIdentifier() override;

    // Takes the path, then the indices (unless `other` is this object), then
    // checks them, then takes the Usb. A failed check leaves the new path and
    // no index.
    ZOKIdentifier& operator=(const kalvorrules_48_0::IIdentifier& other);
    ZOKIdentifier& operator=(const ZOKIdentifier& other);
    ZOKIdentifier& operator=(ZOKIdentifier&& other) noexcept;

    bool operator==(const kalvorrules_48_0::IIdentifier& other) const;
    bool operator!=(const kalvorrules_48_0::IIdentifier& other) const { return !(*this == other); }
    // Path by unsigned bytes, then Usb, then the indices lexicographically
    // (a proper prefix first).
    bool operator<(const kalvorrules_48_0::IIdentifier& other) const;

    const std::string& getFeldkennung() const override { return feldkennung; }
    const std::vector<int>& getIndizes() const override { return indizes; }
    int getUsb() const override { return usb; }
    kalvorrules_48_0::IIdentifier* clone() const override;
    // "DEFAULT", one text for every identifier.
    const std::string& getQualifier() const override;

    IdentifierView view() const { return IdentifierView(feldkennung, indizes, usb); }

    // Takes path, indices and Usb without a check, reusing the buffers.
    void belege(const std::string& pfad, const int* neueIndizes, std::size_t anzahl, int neuesUsb) {
        feldkennung.assign(pfad);
        indizes.assign(neueIndizes, neueIndizes + anzahl);
        usb = neuesUsb;
    }
    // The same with the path as it is.
    void belegeIndizes(const int* neueIndizes, std::size_t anzahl, int neuesUsb) {
        indizes.assign(neueIndizes, neueIndizes + anzahl);
        usb = neuesUsb;
    }

private:
    static std::vector<int> einsen(const std::string& pfad, bool proEbene);

    std::string feldkennung;
    std::vector<int> indizes;
    int usb;
};

// The identifier order over ZOKIdentifier keys and IdentifierView probes.
struct IdentifierLess {
    using is_transparent = void;

    static bool less(const IdentifierView& a, const IdentifierView& b) {
        if (int c = a.feldkennung.compare(b.feldkennung)) {
            return c < 0;
        }
        if (a.usb != b.usb) {
            return a.usb < b.usb;
        }
        return a.indizes < b.indizes;
    }
    bool operator()(const ZOKIdentifier& a, const ZOKIdentifier& b) const { return less(a.view(), b.view()); }
    bool operator()(const ZOKIdentifier& a, const IdentifierView& b) const { return less(a.view(), b); }
    bool operator()(const IdentifierView& a, const ZOKIdentifier& b) const { return less(a, b.view()); }
};

// The view of `id`; std::invalid_argument "Es muss immer mindestens ein Index
// angegeben werden" when it has no index.
IdentifierView pruefeSchluessel(const kalvorrules_48_0::IIdentifier& id);

// The entry of a map keyed by ZOKIdentifier for `id`, added with an empty
// value when there is none (second: it was added); the identifier is copied
// only then. std::invalid_argument, map unchanged, for an identifier without
// index.
template <class Map>
std::pair<typename Map::iterator, bool> eintragFuer(Map& map, const kalvorrules_48_0::IIdentifier& id) {
    const IdentifierView schluessel = pruefeSchluessel(id);
    auto it = map.lower_bound(schluessel);
    if (it != map.end() && !IdentifierLess::less(schluessel, it->first.view())) {
        return {it, false};
    }
    return {map.emplace_hint(it, ZOKIdentifier(id), typename Map::mapped_type()), true};
}

// The indexed path text, for example /UBAR[1]/Allg[1]/E6000017[1]: each
// segment with its index; once the indices run short the middle levels show
// "*", the last segment always takes the last index, -5 is written "0". The
// empty text for a path without '/'.
std::string erzeugeKennungstext(const kalvorrules_48_0::IIdentifier& id);
// The short text, for example E6000017/1.1@3: last segment, "/", first
// index, ".", last index, then "@" and the Usb unless it is -2.
std::string erzeugeKurztext(const kalvorrules_48_0::IIdentifier& id);
// The text after the last '/'; the whole path when it has none.
std::string letzterPfadteil(const kalvorrules_48_0::IIdentifier& id);
// The first segment without its '/' ("UBAR" for "/UBAR/Allg/E6000017"); the
// empty text when the path has fewer than two characters or no second '/'.
std::string ersterPfadteil(const kalvorrules_48_0::IIdentifier& id);
// The field's "PfadName" in the meta model; std::runtime_error when the meta
// model has no such field or answers in another form.
std::string getPfadName(std::string feldname, const kalvorrules_48_0::IMetaDatenartVZApp* meta);

}  // namespace mirt::zok2
