/*
 * Records, while values are loaded, which instance of a keyed group carries which key and which
 * instances hold data, and answers key lookups from those records. Loading enters through
 * setValue, which takes a field's cached metadata from info and feeds two tables, one for keys and
 * one for occupancy. Lookups go through getValue, which keeps its answers until setSchluessel
 * records another key. After loading, getAllIdentifiers compares occupancy with keys to find the
 * instances that are due a standard value, then empties the occupancy. Prefixes and instances in
 * both tables are cut from an identifier's index vector by position, so the writing and reading
 * sides must cut alike.
 */
#include "kalvorrules/runtime/FeldWerteSpeicher.h"

#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/runtime/IndexKonstanten.h"

#include <boost/any.hpp>

#include <algorithm>
#include <cstring>

namespace kalvorrules_48_0 {

namespace {

// Gives the parent path: "/SE/Beteiligter" becomes "/SE", and "/SE" becomes "". The empty result
// is what ends the recursion in getIndexFeldPfade.
std::string vorLetztemSchraegstrich(const std::string& pfad) {
    const auto pos = pfad.rfind('/');
    return pos == std::string::npos ? std::string() : pfad.substr(0, pos);
}

// The reference points into the boost::any that getWert hands out. A property holding something
// other than a std::string raises boost::bad_any_cast.
const std::string& textEigenschaft(const IMetaFeld& feld, const char* schluessel) {
    return boost::any_cast<const std::string&>(feld.getWert(schluessel));
}

}  // namespace

// The returned reference and the pointers in belegungsZiele may be kept by callers: neither
// std::unordered_map nor std::map moves its elements when others are added.
const FeldWerteSpeicher::FeldInfo& FeldWerteSpeicher::info(const std::string& uniqueName) {
    auto it = infos.find(uniqueName);
    if (it != infos.end()) {
        return it->second;
    }
    FeldInfo neu;
    const std::string& pfad = meta->getPfadName(uniqueName);
    neu.indexFeld = meta->isIndexFeld(uniqueName);
    if (neu.indexFeld) {
        neu.container = vorLetztemSchraegstrich(pfad);
    }
    if (meta->hatIndexFelder()) {
        // A container path counts as its own innermost group; for a field the search starts at its
        // parent.
        const std::string c = meta->isContainer(pfad) ? pfad : vorLetztemSchraegstrich(pfad);
        for (const std::string& f : getIndexFeldPfade(c)) {
            // The number of slashes is the depth setValue works with: "/SE/Beteiligter/X" gives 3.
            neu.belegungsPfade.emplace_back(f, static_cast<std::size_t>(std::count(f.begin(), f.end(), '/')));
            neu.belegungsZiele.push_back(&belegungsZiele[f]);
        }
    }
    return infos.emplace(uniqueName, std::move(neu)).first->second;
}

void FeldWerteSpeicher::setValue(const RtInternalIdentifier& identifier, const std::string& wert) {
    const IndexVektor& indizes = identifier.getIndizes();
    setValue(info(identifier.getFeldname()), identifier.getFeldname(), indizes.data(), indizes.size(), wert);
}

void FeldWerteSpeicher::setValue(const FeldInfo& fi, const std::string& uniqueName, const int* indizes, std::size_t n,
                                 std::string_view wert) {
    // With fewer than two entries there is no instance to read, and the unsigned n - 2 would wrap
    // around. For [1, 2, 1] the prefix is [1] and the instance 2.
    if (fi.indexFeld && n >= 2) {
        // The prefix: all entries but the last two; the instance: the
        // second-to-last.
        setSchluessel(fi.container, IndexSpanne{indizes, n - 2}, normalisiereSchluessel(uniqueName, std::string(wert)),
                      static_cast<std::uint32_t>(indizes[n - 2]));
    }
    for (std::size_t i = 0; i < fi.belegungsPfade.size(); ++i) {
        const std::size_t d = fi.belegungsPfade[i].second;
        // The instance of the index field's group is entry d - 2; an
        // identifier that does not reach that deep marks nothing there.
        if (d >= 2 && n > d - 2) {
            // Traced for depth 3 and the indices [1, 2, 4, 1]: the prefix is [1] and the instance
            // is entry 1, so 2. Deeper entries play no part, so values in subgroups mark the
            // enclosing instance as well.
            addBelegung(*fi.belegungsZiele[i], fi.belegungsPfade[i].first, IndexSpanne{indizes, d - 2},
                        static_cast<std::uint32_t>(indizes[d - 2]));
        }
    }
}

void FeldWerteSpeicher::addIdentifier(const RtInternalIdentifier& identifier) {
    const IndexVektor& indizes = identifier.getIndizes();
    const std::size_t n = indizes.size() >= 2 ? indizes.size() - 2 : 0;
    // Only the prefix is kept, so [1, 2, 1] and [1, 5, 1] of one field count as the same
    // registration. Fewer than two entries give the empty prefix.
    registriert[identifier.getFeldname()].emplace(indizes.begin(), indizes.begin() + n);
}

bool FeldWerteSpeicher::containsIdentifier(const RtInternalIdentifier& identifier) const {
    const auto it = registriert.find(identifier.getFeldname());
    if (it == registriert.end()) {
        return false;
    }
    const IndexVektor& indizes = identifier.getIndizes();
    // Must cut the prefix exactly as addIdentifier does, or registered identifiers would not be
    // found again.
    const std::size_t n = indizes.size() >= 2 ? indizes.size() - 2 : 0;
    return it->second.find(IndexSpanne{indizes.data(), n}) != it->second.end();
}

void FeldWerteSpeicher::setSchluessel(const std::string& containerPfad, IndexSpanne praefix, const std::string& text,
                                      std::uint32_t instanz) {
    // A kept answer, including "no such key", may be wrong once a key is added, so the answers go
    // before the table changes.
    if (!antworten.empty()) {
        antworten.clear();
    }
    ++schluesselStand_;
    auto& jePraefix = schluessel[containerPfad];
    auto it = jePraefix.find(praefix);
    if (it == jePraefix.end()) {
        it = jePraefix.emplace(IndexVektor(praefix.daten, praefix.daten + praefix.n), Schluesseltabelle()).first;
    }
    // The last writer wins: if two instances of a group carry the same key text, lookups find the
    // one recorded later.
    it->second[text] = instanz;
}

void FeldWerteSpeicher::addBelegung(Belegungsziel& ziel, const std::string& indexFeldPfad, IndexSpanne praefix,
                                    std::uint32_t instanz) {
    // Values of one instance usually arrive in a row, and this test spares them the map searches.
    // It holds only while the entry is still in the table, which is why getAllIdentifiers resets
    // the targets together with the occupancy.
    if (ziel.hatLetzte && ziel.letzteInstanz == instanz && ziel.letzterPraefix.size() == praefix.n &&
        std::equal(praefix.daten, praefix.daten + praefix.n, ziel.letzterPraefix.begin())) {
        return;
    }
    if (ziel.tabelle == nullptr) {
        // The pointer stays valid while other paths are added to the map, but not beyond
        // belegung.clear().
        ziel.tabelle = &belegung[indexFeldPfad];
    }
    Instanzbelegung& jePraefix = *ziel.tabelle;
    auto it = jePraefix.find(praefix);
    if (it == jePraefix.end()) {
        it = jePraefix.emplace(IndexVektor(praefix.daten, praefix.daten + praefix.n), std::set<std::uint32_t>()).first;
    }
    it->second.insert(instanz);
    ziel.letzterPraefix.assign(praefix.daten, praefix.daten + praefix.n);
    ziel.letzteInstanz = instanz;
    ziel.hatLetzte = true;
}

std::set<std::string> FeldWerteSpeicher::getIndexFeldPfade(const std::string& containerPfad) {
    if (containerPfad.empty()) {
        return {};
    }
    const auto it = indexFeldPfadCache.find(containerPfad);
    if (it != indexFeldPfadCache.end()) {
        return it->second;
    }
    // Ancestors come first, by recursion, and each level caches its own set, so sibling containers
    // reuse the parent's result.
    std::set<std::string> pfade = getIndexFeldPfade(vorLetztemSchraegstrich(containerPfad));
    if (const std::vector<const IMetaFeld*>* felder = meta->getIndexFelder(containerPfad)) {
        for (const IMetaFeld* f : *felder) {
            pfade.insert(textEigenschaft(*f, "PfadName"));
        }
    }
    indexFeldPfadCache[containerPfad] = pfade;
    return pfade;
}

std::string FeldWerteSpeicher::getEinzigesIndexFeld(std::string_view containerPfad) const {
    const std::vector<const IMetaFeld*>* felder = meta->getIndexFelder(std::string(containerPfad));
    if (felder == nullptr || felder->size() != 1) {
        return std::string();
    }
    return textEigenschaft(*felder->front(), "UniqueName");
}

const FeldWerteSpeicher::Schluesseltabelle* FeldWerteSpeicher::findValue(std::string_view containerPfad,
                                                                         IndexSpanne praefix) const {
    const auto it = schluessel.find(containerPfad);
    if (it == schluessel.end()) {
        return nullptr;
    }
    const auto p = it->second.find(praefix);
    // The pointer refers to the live table: keys recorded later at the same prefix show up through
    // it.
    return p == it->second.end() ? nullptr : &p->second;
}

namespace {

// Mixes n bytes into h, eight at a time.
std::uint64_t mische(std::uint64_t h, const void* daten, std::size_t n) {
    constexpr std::uint64_t kFaktor = 0x9E3779B97F4A7C15ull;
    const char* c = static_cast<const char*>(daten);
    for (; n >= 8; c += 8, n -= 8) {
        std::uint64_t w;
        // memcpy reads the word without requiring the data to be aligned.
        std::memcpy(&w, c, 8);
        h = (h ^ w) * kFaktor;
        h ^= h >> 29;
    }
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        w |= static_cast<std::uint64_t>(static_cast<unsigned char>(c[i])) << (8 * i);
    }
    // The count of leftover bytes goes into the top byte, which the at most seven tail bytes leave
    // free. Without it, a tail of zero bytes would hash like no tail.
    h = (h ^ w ^ (static_cast<std::uint64_t>(n) << 56)) * kFaktor;
    return h ^ (h >> 29);
}

}  // namespace

// Although const, this fills the mutable caches, so calls on one store from several threads need
// locking by the caller.
int FeldWerteSpeicher::getValue(std::string_view containerPfad, IndexSpanne praefix,
                                const std::string& schluesselText) const {
    std::uint64_t h = mische(0, containerPfad.data(), containerPfad.size());
    h = mische(h, praefix.daten, praefix.n * sizeof(int));
    h = mische(h, schluesselText.data(), schluesselText.size());
    for (auto [it, ende] = antworten.equal_range(h); it != ende; ++it) {
        const Antwort& a = it->second;
        // Different questions can share a hash, so the whole question is compared before an answer
        // is taken.
        if (a.schluessel == schluesselText && a.pfad == containerPfad && a.praefix.size() == praefix.n &&
            std::equal(a.praefix.begin(), a.praefix.end(), praefix.daten)) {
            return a.instanz;
        }
    }
    const Schluesseltabelle* m = findValue(containerPfad, praefix);
    int instanz = kSchluesselUnbekannt;
    if (m != nullptr) {
        const Schluesselfeld& feld = schluesselfeld(containerPfad);
        // Stored keys of number fields were normalised in setValue; the question has to take the
        // same form, so that "03" finds an instance recorded under "3".
        const auto it = m->find(feld.zahl ? normalisiereZahl(schluesselText) : schluesselText);
        instanz = it == m->end() ? kSchluesselUnbekannt : static_cast<int>(it->second);
    }
    // Misses are kept too, so asking again for an absent key does not search the tables again.
    antworten.emplace(h, Antwort{std::string(containerPfad), IndexVektor(praefix.daten, praefix.daten + praefix.n),
                                 schluesselText, instanz});
    return instanz;
}

const FeldWerteSpeicher::Schluesselfeld& FeldWerteSpeicher::schluesselfeld(std::string_view containerPfad) const {
    const auto it = schluesselfelder.find(containerPfad);
    if (it != schluesselfelder.end()) {
        return it->second;
    }
    Schluesselfeld f;
    f.name = getEinzigesIndexFeld(containerPfad);
    // The cast yields null for a missing format as well as for a different kind, and both are
    // treated as text.
    f.zahl = !f.name.empty() && dynamic_cast<const FormatDefinitionZahl*>(meta->getFormatDefinition(f.name)) != nullptr;
    return schluesselfelder.emplace(std::string(containerPfad), std::move(f)).first->second;
}

std::string FeldWerteSpeicher::normalisiereSchluessel(const std::string& uniqueName, const std::string& wert) const {
    if (wert.empty()) {
        return wert;
    }
    if (dynamic_cast<const FormatDefinitionZahl*>(meta->getFormatDefinition(uniqueName)) == nullptr) {
        return wert;
    }
    return normalisiereZahl(wert);
}

std::string FeldWerteSpeicher::normalisiereZahl(const std::string& wert) const {
    if (wert.empty()) {
        return wert;
    }
    const bool negativ = wert[0] == '-';
    std::string s = negativ ? wert.substr(1) : wert;
    // For a text of zeros only, find_first_not_of returns npos; std::min turns that into the full
    // length and everything is erased.
    s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
    const char trenner = meta->getDezimaltrenner();
    // Trailing zeros are dropped only behind a separator: "100" stays "100". With a comma as
    // separator, "-03,50" goes through "3,50" to "3,5" and ends as "-3,5".
    if (s.find(trenner) != std::string::npos) {
        const auto letzteNichtNull = s.find_last_not_of('0');
        if (letzteNichtNull != std::string::npos) {
            s.erase(letzteNichtNull + 1);
        }
        const auto letzterNichtTrenner = s.find_last_not_of(trenner);
        if (letzterNichtTrenner != std::string::npos) {
            s.erase(letzterNichtTrenner + 1);
        }
    }
    // Nothing left means zero, and the sign is dropped with it: "000" and "-0" both become "0".
    if (s.empty()) {
        return "0";
    }
    return negativ ? "-" + s : s;
}

bool FeldWerteSpeicher::keinSchluessel(const std::string& containerPfad, const IndexVektor& praefix) const {
    const Schluesseltabelle* m = findValue(containerPfad, IndexSpanne{praefix.data(), praefix.size()});
    // A key recorded with empty text still counts as a key, since setSchluessel enters it like any
    // other.
    return m == nullptr || m->empty();
}

bool FeldWerteSpeicher::hatStandardwert(const std::string& uniqueName) const {
    const IFormatDefinition* format = meta->getFormatDefinition(uniqueName);
    if (format == nullptr) {
        return false;
    }
    const boost::any& wert = format->getEigenschaft("SValue");
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so such a field simply has no standard value.
    const std::string* text = boost::any_cast<std::string>(&wert);
    return text != nullptr && !text->empty();
}

std::set<RtInternalIdentifier> FeldWerteSpeicher::getAllIdentifiers() {
    std::set<RtInternalIdentifier> ergebnis;
    for (const auto& [pfad, jePraefix] : belegung) {
        for (const auto& [praefix, instanzen] : jePraefix) {
            // With several occupied instances it is not determined which one should get the
            // standard value, so none does.
            if (instanzen.size() != 1) {
                continue;
            }
            const std::string& u = meta->getUniqueName(pfad);
            if (!keinSchluessel(vorLetztemSchraegstrich(pfad), praefix) || !hatStandardwert(u) ||
                meta->isExplicitlyMandatory(u)) {
                continue;
            }
            // Rebuilds the full index vector from prefix, instance and row 1: prefix [1] with
            // instance 2 gives [1, 2, 1].
            IndexVektor indizes(praefix);
            indizes.push_back(static_cast<int>(*instanzen.begin()));
            indizes.push_back(1);
            ergebnis.emplace(u, std::move(indizes), kKeinUsb);
        }
    }
    belegung.clear();
    indexFeldPfadCache.clear();
    // The targets are reset in place, not erased, because the FeldInfo entries in infos hold
    // pointers to them. Their table pointers went stale with belegung.clear(), and addBelegung
    // looks the table up again at the next value.
    for (auto& [pfad, ziel] : belegungsZiele) {
        ziel = Belegungsziel();
    }
    return ergebnis;
}

}  // namespace kalvorrules_48_0
