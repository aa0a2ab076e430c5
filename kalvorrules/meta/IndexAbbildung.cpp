/*
 * Translates sub-area numbers in both directions, using internal numbers drawn from one counter.
 * registerSubArea records pairs as values are stored, toInternalIndex looks them up and creates
 * absent ones, and toExternalIndex leads back. Two layers of maps hold the state: a global pair
 * between external and internal numbers, and per-key maps between given and internal ones. Indexed
 * mode translates through the per-key maps, the other mode through the global pair.
 */
#include "kalvorrules/meta/IndexAbbildung.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/Utf8.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>

namespace kalvorrules_48_0 {

IndexAbbildung::IndexAbbildung(const IMetaDataValidierung* meta) : meta(meta) {
    const std::vector<std::string>* felder = meta != nullptr ? meta->getUsbIndexFeldNamen() : nullptr;
    indexed = felder != nullptr && !felder->empty();
}

// In indexed mode a first index of 3 gives "<part>$3". An identifier without indices counts as
// index 0, giving "$0", or "$1" with nullAlsEins.
std::string IndexAbbildung::schluessel(const RtInternalIdentifier& identifier, bool nullAlsEins) const {
    std::string key(ersterPfadteil(meta->getPfadName(identifier.getFeldname())));
    if (indexed) {
        int erster = identifier.getIndizes().empty() ? 0 : identifier.getIndizes()[0];
        if (nullAlsEins && erster == 0) {
            erster = 1;
        }
        key += "$" + std::to_string(erster);
    }
    return key;
}

int IndexAbbildung::internFuer(int extern_) {
    const auto it = externToIntern.find(extern_);
    if (it != externToIntern.end()) {
        return it->second;
    }
    // The increment comes first, so numbering starts at 1. Both maps are written together to stay
    // inverse to each other.
    const int c = static_cast<int>(++counter);
    externToIntern[extern_] = c;
    internToExtern[c] = extern_;
    return c;
}

// In indexed mode gegeben is the Usb and extern_ the index field's value. If value 5 already has
// internal number 1 and a new key brings Usb 1 with value 3, c becomes 2, forward[key][2] is 1 and
// backward[key][1] is 2.
void IndexAbbildung::registriere(const std::string& key, int gegeben, int extern_) {
    const int c = internFuer(extern_);
    forward[key][c] = gegeben;
    backward[key][gegeben] = c;
}

void IndexAbbildung::registerSubArea(const RtInternalIdentifier& identifier, const std::string& wert) {
    const int u = identifier.getUsb();
    if (!indexed) {
        registriere(schluessel(identifier, false), u, u);
        return;
    }
    const std::vector<std::string>& felder = *meta->getUsbIndexFeldNamen();
    if (std::find(felder.begin(), felder.end(), identifier.getFeldname()) == felder.end()) {
        return;
    }
    const std::string key = schluessel(identifier, false);
    const int nummer = boost::lexical_cast<int>(wert);
    const auto e = externToIntern.find(nummer);
    // A value already registered under this key keeps its first Usb. With value 5 stored for Usb
    // 1, a second 5 for Usb 3 adds no pair and only sets changed.
    if (e != externToIntern.end()) {
        const auto f = forward.find(key);
        if (f != forward.end() && f->second.count(e->second) != 0) {
            changed = true;
            return;
        }
    }
    registriere(key, u, nummer);
}

int IndexAbbildung::toInternalIndex(const RtInternalIdentifier& identifier) {
    const int u = identifier.getUsb();
    // These cases return before the key is built, so they neither use up a number nor create map
    // entries.
    if (u == 0 || u == kKeinUsb || meta->getMaxUsb(identifier.getFeldname()) == kKeinUsb) {
        return u;
    }
    const std::string key = schluessel(identifier, true);
    auto& rueck = backward[key];
    if (indexed) {
        const auto it = rueck.find(u);
        if (it != rueck.end()) {
            return it->second;
        }
        // This number goes into the per-key maps only. The global pair does not know it, so
        // writeTrace prints "0" for it.
        changed = true;
        const int c = static_cast<int>(++counter);
        forward[key][c] = u;
        rueck[u] = c;
        return c;
    }
    // Here the same Usb gets the same internal number under every key; the per-key maps are merely
    // filled alongside.
    const int c = internFuer(u);
    if (rueck.count(u) == 0) {
        forward[key][c] = u;
        rueck[u] = c;
    }
    return c;
}

int IndexAbbildung::toExternalIndex(const RtInternalIdentifier& identifier) const {
    const int c = identifier.getUsb();
    if (c == 0 || c == kKeinUsb) {
        return c;
    }
    if (indexed) {
        const auto f = forward.find(schluessel(identifier, false));
        if (f == forward.end()) {
            return 1;
        }
        const auto it = f->second.find(c);
        return it == f->second.end() ? 1 : it->second;
    }
    const auto it = internToExtern.find(c);
    return it == internToExtern.end() ? 1 : it->second;
}

void IndexAbbildung::writeTrace(std::string& aus, int intern) const {
    const auto it = internToExtern.find(intern);
    aus += it == internToExtern.end() ? "0" : std::to_string(it->second);
}

void IndexAbbildung::mapIdentifiers(const std::set<RtInternalIdentifier>& quelle,
                                    std::set<RtInternalIdentifier>& ziel) {
    // New internal numbers are handed out in the set's sort order. ziel is added to, not cleared.
    for (const RtInternalIdentifier& id : quelle) {
        RtInternalIdentifier kopie(id);
        kopie.setUsb(toInternalIndex(id));
        ziel.insert(std::move(kopie));
    }
}

}  // namespace kalvorrules_48_0
