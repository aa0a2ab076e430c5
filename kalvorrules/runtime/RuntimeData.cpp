/*
 * Holds the values, instances and formal errors of one validation run and answers where a value
 * stands and whether it may be used. Entering a value updates the value table, the key store, the
 * per-name bookkeeping and the level maxima together; marking an error also marks the enclosing
 * groups and feeds a hash filter. Reading turns a key into an instance number first and then looks
 * the address up by hash. The findeDirekt family tries this without building an identifier; its
 * false sends the caller to the identifier's path. Sorted lists and key answers are caches,
 * renewed after new entries.
 */
#include "kalvorrules/runtime/RuntimeData.h"

#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaHelper.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/Utf8.h"
#include "kalvorrules/runtime/ValidierungsModus.h"

#include <boost/any.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

[[noreturn]] void ungueltigePosition() { throw std::out_of_range("invalid vector subscript"); }

// [Usb, indices...] of the entry against a bound vector, lexicographically.
int vergleicheTupel(const WertEintrag& e, const IndexVektor& v) {
    // An empty bound sorts before every entry. As a lower bound it lets a range start at the first
    // entry, as an upper bound it admits none.
    if (v.empty()) {
        return 1;
    }
    if (e.getUsb() != v[0]) {
        return e.getUsb() < v[0] ? -1 : 1;
    }
    const std::size_t n = e.getAnzahlIndizes();
    for (std::size_t i = 0; i < n && i + 1 < v.size(); ++i) {
        if (e.getIndizes()[i] != v[i + 1]) {
            return e.getIndizes()[i] < v[i + 1] ? -1 : 1;
        }
    }
    // With the common part equal, the shorter side comes first. Entry [1, 2, 1] is greater than
    // bound [1, 2], so an upper bound of [1, 2] leaves that entry out; to let it in, the bound
    // must name the last level too or a higher number before it.
    return n + 1 < v.size() ? -1 : n + 1 > v.size() ? 1 : 0;
}

// Must give the same order as vergleicheTupel: werteZwischen sorts with this one and then searches
// by halves with the other, and a difference would make the search miss entries.
bool kleiner(const WertEintrag* a, const WertEintrag* b) {
    if (a->getUsb() != b->getUsb()) {
        return a->getUsb() < b->getUsb();
    }
    return std::lexicographical_compare(a->getIndizes(), a->getIndizes() + a->getAnzahlIndizes(), b->getIndizes(),
                                        b->getIndizes() + b->getAnzahlIndizes());
}

}  // namespace

// meta must not be null, as it is dereferenced without a test when the first name is entered.
// Without a mode Defdaten stays null; without darstellung initialisiere enters defaults
// unconverted.
RuntimeData::RuntimeData(const IMetaDataValidierung* meta, const ValidierungsModus* modus,
                         const DarstellungsInformation* darstellung)
    : Meta(meta),
      Modus(modus),
      Darstellung(darstellung),
      Defdaten(modus != nullptr ? modus->defdatenSteuernummer : nullptr),
      Abbildung(meta),
      Wertespeicher(meta) {}

RuntimeData::NamensInfo& RuntimeData::namensInfo(const std::string& name) {
    const auto it = namen_.find(name);
    if (it != namen_.end()) {
        return it->second;
    }
    NamensInfo ni;
    ni.pfad = Meta->getPfadName(name);
    ni.istFeld = Meta->isFeld(name);
    ni.hatUsb = Meta->getMaxUsb(name) != kKeinUsb;
    // dynamic_cast of a null pointer gives null, so a name without a format counts as not numeric.
    ni.zahl = dynamic_cast<const FormatDefinitionZahl*>(Meta->getFormatDefinition(name)) != nullptr;
    if (ni.istFeld) {
        ni.feld = &feldInfo(name);
    }
    const auto eingetragen = namen_.emplace(name, std::move(ni)).first;
    // Points at the key inside the container, since the caller's string may be gone later. namen_
    // must therefore keep its elements in place while it grows, as node-based maps do.
    eingetragen->second.name = &eingetragen->first;
    return eingetragen->second;
}

// --- Entering data -------------------------------------------------------------

void RuntimeData::Zeilenmaxima::erfasse(int usb, const int* gruppenIndizes, std::size_t n, int zeile) {
    // A record is [n, Usb, n group indices, last key covered, largest row], n + 4 numbers long,
    // and its last group index starts a run of keys that share the row. Only the newest record is
    // tried for merging; a repeated key elsewhere makes a further record, and at takes the maximum
    // over all of them.
    if (!daten_.empty() && static_cast<std::size_t>(daten_[letzter_]) == n && daten_[letzter_ + 1] == usb) {
        const auto anfang = daten_.begin() + static_cast<std::ptrdiff_t>(letzter_ + 2);
        int& bis = daten_[letzter_ + n + 2];
        int& groesste = daten_[letzter_ + n + 3];
        if (n == 0) {
            groesste = std::max(groesste, zeile);
            return;
        }
        if (std::equal(gruppenIndizes, gruppenIndizes + n - 1, anfang)) {
            const int letzter = gruppenIndizes[n - 1];
            // Raising the row is right only while the record covers one key. If it covers keys 1
            // to 3 with row 5 and key 3 comes with row 7, raising it would claim row 7 for keys 1
            // and 2 too.
            if (letzter == bis && (zeile <= groesste || anfang[n - 1] == bis)) {
                // The key the entry ends with (a larger row for the last of
                // several keys goes into an entry of its own below).
                groesste = std::max(groesste, zeile);
                return;
            }
            // The run grows by one when the next key has the very same row: keys 1, 2, 3 with one
            // row each become one record 1 to 3. The test against the largest int keeps bis + 1
            // from overflowing.
            if (bis != std::numeric_limits<int>::max() && letzter == bis + 1 && zeile == groesste) {
                ++bis;
                return;
            }
        }
    }
    letzter_ = daten_.size();
    daten_.push_back(static_cast<int>(n));
    daten_.push_back(usb);
    daten_.insert(daten_.end(), gruppenIndizes, gruppenIndizes + n);
    daten_.push_back(n == 0 ? 0 : gruppenIndizes[n - 1]);
    daten_.push_back(zeile);
}

// Largest row under [Usb, group indices]. Rows come from two sources because registriere records
// only instances without a value; rows of stored values are read from the table here. Throws when
// neither source knows the key.
int RuntimeData::Zeilenmaxima::at(const IndexVektor& schluessel) const {
    bool gefunden = false;
    int groesste = 0;
    if (werte_ != nullptr && !schluessel.empty()) {
        const std::size_t n = schluessel.size();
        werte_->fuerAlle([&](const WertEintrag& e) {
            // The count is compared before the indices, so that std::equal and the row read below
            // stay inside the entry. For key [1, 3] an entry of Usb 1 with indices [3, 6] matches
            // and gives row 6.
            if (e.getAnzahlIndizes() == n && e.getUsb() == schluessel[0] && e.getFeldname() == name_ &&
                std::equal(schluessel.begin() + 1, schluessel.end(), e.getIndizes())) {
                const int zeile = e.getIndizes()[n - 1];
                groesste = gefunden ? std::max(groesste, zeile) : zeile;
                gefunden = true;
            }
        });
    }
    for (std::size_t i = 0; i < daten_.size(); i += static_cast<std::size_t>(daten_[i]) + 4) {
        const auto n = static_cast<std::size_t>(daten_[i]);
        if (n + 1 != schluessel.size() || daten_[i + 1] != schluessel[0]) {
            continue;
        }
        const auto gruppe = daten_.begin() + static_cast<std::ptrdiff_t>(i + 2);
        // All but the last group index must be equal, the last may lie anywhere in the run: key
        // [1, 2] falls into a record that covers keys 1 to 3 of Usb 1.
        if (n != 0 &&
            (!std::equal(schluessel.begin() + 1, schluessel.end() - 1, gruppe) ||
             schluessel[n] < gruppe[static_cast<std::ptrdiff_t>(n - 1)] || schluessel[n] > daten_[i + n + 2])) {
            continue;
        }
        const int zeile = daten_[i + n + 3];
        groesste = gefunden ? std::max(groesste, zeile) : zeile;
        gefunden = true;
    }
    if (!gefunden) {
        throw std::out_of_range("no row under that key");
    }
    return groesste;
}

void RuntimeData::addWert(const RtInternalIdentifier& identifier, const std::string& wert, const std::string& intern) {
    const IndexVektor& indizes = identifier.getIndizes();
    addWert(namensInfo(identifier.getFeldname()), identifier.getUsb(), indizes.data(), indizes.size(), wert, intern);
}

// Does all that entering a value needs except the table entry itself, which addWert and uebernimm
// make afterwards in their own ways. Both rely on the table name or number set here, so this has
// to run first.
void RuntimeData::vermerkeWert(NamensInfo& ni, int usb, const int* indizes, std::size_t n, std::string_view intern) {
    if (ni.speicher == nullptr) {
        ni.speicher = &Wertespeicher.feldInfo(*ni.name);
    }
    Wertespeicher.setValue(*ni.speicher, *ni.name, indizes, n, intern);
    // Passing true keeps the row out of the field's records: Zeilenmaxima::at finds it through the
    // table entry.
    registriere(ni, usb, indizes, n, true);
    if (ni.tabellenname.data() == nullptr) {
        ni.tabellenNr = Werte.nameNr(*ni.name);
        ni.tabellenname = Werte.nameText(ni.tabellenNr);
    }
    // The sorted lists of werteZwischen hold entry numbers of the table as it was, so a new value
    // makes them stale.
    sortiertGueltig_ = false;
}

void RuntimeData::addWert(NamensInfo& ni, int usb, const int* indizes, std::size_t n, std::string_view wert,
                          std::string_view intern) {
    vermerkeWert(ni, usb, indizes, n, intern);
    Werte.setzeInterniert(ni.tabellenname, usb, indizes, n, wert, intern, ni.zahl);
}

// The entry already lies in the table under its number; its indices and text feed the bookkeeping,
// and trageEin then files it under name and Usb.
void RuntimeData::uebernimm(NamensInfo& ni, int usb, std::uint32_t vorbereitet) {
    const WertEintrag& e = Werte.nachNummer(vorbereitet);
    vermerkeWert(ni, usb, e.getIndizes(), e.getAnzahlIndizes(), e.getIntern());
    Werte.trageEin(vorbereitet, ni.tabellenNr, usb, ni.zahl);
}

void RuntimeData::erfasseEbenen(const NamensInfo& ni, int usb, const int* indizes, std::size_t ebenen) {
    // New levels start at 1, so indices of 0 or below do not lower a maximum under 1.
    if (MaxIndexJeEbene.size() < ebenen) {
        MaxIndexJeEbene.resize(ebenen, 1);
    }
    for (std::size_t i = 0; i < ebenen; ++i) {
        MaxIndexJeEbene[i] = std::max(MaxIndexJeEbene[i], indizes[i]);
    }
    MaxUsb = std::max(MaxUsb, usb);
    HatUsb = HatUsb || ni.hatUsb;
}

// The lighter counterpart of uebernimm: it counts levels and files the entry but records no key,
// no entry in TeilInstanzen and no tuple.
void RuntimeData::uebernimmGruppe(NamensInfo& ni, int usb, std::uint32_t vorbereitet) {
    const WertEintrag& e = Werte.nachNummer(vorbereitet);
    const std::size_t n = e.getAnzahlIndizes();
    const int* indizes = e.getIndizes();
    // A group's last index may be the row of the value it encloses, which
    // counts no level there.
    const std::size_t ebenen = ni.istFeld && n != 0 ? n - 1 : n;
    erfasseEbenen(ni, usb, indizes, ebenen);
    if (ni.tabellenname.data() == nullptr) {
        ni.tabellenNr = Werte.nameNr(*ni.name);
        ni.tabellenname = Werte.nameText(ni.tabellenNr);
    }
    sortiertGueltig_ = false;
    Werte.trageEin(vorbereitet, ni.tabellenNr, usb, ni.zahl);
}

// For an instance that exists without a value. The false makes registriere record its row, which
// no table entry would show.
void RuntimeData::registriereInstanz(const RtInternalIdentifier& identifier) {
    const IndexVektor& indizes = identifier.getIndizes();
    registriere(namensInfo(identifier.getFeldname()), identifier.getUsb(), indizes.data(), indizes.size(), false);
}

RuntimeData::FeldInfo& RuntimeData::feldInfo(const std::string& name) {
    const auto it = FeldInfos.try_emplace(name).first;
    // Ties the row maxima to the table and to the map's own copy of the name; without them at
    // would see the recorded instances but not the stored values. The pointer leads to this
    // object's Werte and would not follow if the RuntimeData were moved.
    it->second.maxZeile.werte_ = &Werte;
    it->second.maxZeile.name_ = it->first;
    return it->second;
}

void RuntimeData::registriere(NamensInfo& ni, int usb, const int* indizes, std::size_t n, bool mitWert) {
    std::size_t ebenen = n;
    // A field's last index is its row, not a level: [2, 3] means row 3 in instance 2, and only the
    // 2 counts for the level maxima.
    if (ni.istFeld && n != 0) {
        const int zeile = indizes[n - 1];
        if (!mitWert) {
            ni.feld->maxZeile.erfasse(usb, indizes, n - 1, zeile);
        }
        MaxZeile = std::max(MaxZeile, zeile);
        --ebenen;
    }
    erfasseEbenen(ni, usb, indizes, ebenen);
    if (n != 0) {
        if (ni.teil == nullptr) {
            ni.teil = &TeilInstanzen[std::string(ersterPfadteil(ni.pfad))];
        }
        // The values of one instance come one after the other: its number
        // is entered once.
        if (!ni.teilGesetzt || ni.teilUsb != usb || ni.teilNummer != indizes[0]) {
            (*ni.teil)[usb].insert(indizes[0]);
            ni.teilUsb = usb;
            ni.teilNummer = indizes[0];
            ni.teilGesetzt = true;
        }
    }
    // A member buffer, so that entering does not allocate for each value once it has grown. It
    // also means two threads must not enter data at once.
    tupel_.resize(n + 1);
    tupel_[0] = usb;
    std::copy(indizes, indizes + n, tupel_.begin() + 1);
    Tabelle.fuegeEin(tupel_.data(), tupel_.size());
}

void RuntimeData::addExternal(const IIdentifier& identifier) { FehlerExtern.insert(RtExternalIdentifier(identifier)); }

void RuntimeData::addIdentifier(const IIdentifier& identifier) {
    UnbekannteFelder.emplace(identifier.getFeldkennung(), RtExternalIdentifier(identifier));
}

// Notes an error in three places of rising precision: one bit per name, one per address, and the
// full address hash. A clear bit proves that there is no error, a set one only that there may be,
// as different hashes can share a bit.
void RuntimeData::vermerkeFehlerAdresse(std::uint64_t namensHash, std::uint64_t adressHash) {
    if (fehlerFilter_.empty()) {
        fehlerFilter_.assign(kFehlerFilterBits / 64, 0);
    }
    const std::uint64_t name = namensHash & (kFehlerNamenBits - 1);
    // The mask works as a remainder only because the bit counts are powers of two. The upper part
    // then picks the 64-bit word, the lower six bits the place in it: 130 is word 2, bit 2.
    fehlerNamen_[name >> 6] |= std::uint64_t{1} << (name & 63);
    const std::uint64_t bit = adressHash & (kFehlerFilterBits - 1);
    fehlerFilter_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    fehlerAdressen_.insert(adressHash);
}

void RuntimeData::markiereIntern(const RtInternalIdentifier& identifier) {
    const auto vermerkeAdresse = [this](const RtInternalIdentifier& id) {
        if (id.getSpec().isEmpty()) {
            const std::uint64_t namensHash = hash_detail::text(id.getFeldname());
            vermerkeFehlerAdresse(
                namensHash, tabellenHash(namensHash, id.getUsb(), id.getIndizes().data(), id.getIndizes().size()));
        }
    };
    if (FehlerInstanzen.insert(identifier).second) {
        fehlerInstanzenHash_.insert(identifier);
        vermerkeAdresse(identifier);
        if (identifier.getSpec().isEmpty()) {
            fehlerTupelNachFeld_[identifier.getFeldname()].push_back(identifier.alsVektor());
        }
    }
    std::optional<RtInternalIdentifier> gruppe =
        identifier.getGruppenIdentifier(Meta->getPfadName(identifier.getFeldname()));
    // Climbs towards the outermost group and stops at the first one already marked: whoever marked
    // it has gone on to the top from there. Marking a group without climbing would break this.
    while (gruppe && FehlerGruppen.count(*gruppe) == 0) {
        FehlerGruppen.insert(*gruppe);
        fehlerGruppenHash_.insert(*gruppe);
        vermerkeAdresse(*gruppe);
        gruppe = gruppe->getGruppenIdentifier(Meta->getPfadName(gruppe->getFeldname()));
    }
    // The key store must know that a key field was faulty: istVerfuegbar then treats an instance
    // not found by key as unknown instead of absent.
    if (Meta->isIndexFeld(identifier.getFeldname())) {
        Wertespeicher.addIdentifier(identifier);
    }
}

void RuntimeData::markiereFehler(const RtInternalIdentifier& identifier) {
    markiereIntern(identifier);
    FehlerExtern.insert(zuExtern(identifier));
}

void RuntimeData::berechneWiederholungen() {
    // Calls markiereIntern and not markiereFehler, since the latter inserts into the very set this
    // loop walks.
    for (const RtExternalIdentifier& e : FehlerExtern) {
        RtInternalIdentifier id = RtInternalIdentifier::fromExternal(e, *Meta);
        // The external index is turned into the internal Usb, so the mapping has to be complete
        // before this runs.
        id.setUsb(Abbildung.toInternalIndex(id));
        markiereIntern(id);
    }
}

void RuntimeData::initialisiere() {
    for (const RtInternalIdentifier& id : Wertespeicher.getAllIdentifiers()) {
        if (!TeilvalidierungsFelder.empty()) {
            markiereFehler(id);
            continue;
        }
        const IFormatDefinition* format = Meta->getFormatDefinition(id.getFeldname());
        const std::string* standard =
            format != nullptr ? boost::any_cast<std::string>(&format->getEigenschaft("SValue")) : nullptr;
        // Null when the format is missing or when SValue holds something other than a string; the
        // pointer form of any_cast reports this without throwing.
        if (standard == nullptr) {
            continue;
        }
        const std::string wert =
            Darstellung != nullptr ? format->konvertiere(*standard, *Darstellung, true, Defdaten) : *standard;
        addWert(id, wert, *standard);
    }
}

void RuntimeData::markiereTeilvalidiert(const std::string& feldname) { feldInfo(feldname).teilvalidiert = true; }

void RuntimeData::registriereGruppen(const RtInternalIdentifier& identifier, bool nurErsterIndex) {
    const std::string& pfad = Meta->getPfadName(identifier.getFeldname());
    const std::uint64_t schraege = zaehleSchraegstriche(pfad);
    const IndexVektor& indizes = identifier.getIndizes();
    // Written as j + 1 so that a path without slash does not wrap the unsigned count. Three
    // slashes give two rounds, for the groups of level 0 and 1 with one and two indices.
    for (std::uint64_t j = 0; j + 1 < schraege; ++j) {
        const std::size_t n = nurErsterIndex ? 1 : static_cast<std::size_t>(j + 1);
        // Components the identifier lacks (given fields of the host) are 0.
        IndexVektor gruppenIndizes(indizes.begin(), indizes.begin() + std::min(n, indizes.size()));
        gruppenIndizes.resize(n, 0);
        addRelevant(RtInternalIdentifier(pfadPraefix(pfad, j), std::move(gruppenIndizes), identifier.getUsb()));
    }
}

// --- Reading ----------------------------------------------------------------------

int RuntimeData::markerPosition(const RtInternalIdentifier& identifier) {
    // Looks at the indices only; a marker in the Usb is not reported. -1 stands for no marked
    // level.
    const IndexVektor& i = identifier.getIndizes();
    const auto it = std::find(i.begin(), i.end(), kNachSchluessel);
    return it == i.end() ? -1 : static_cast<int>(it - i.begin());
}

// Returns either the argument or puffer, so both must outlive the result. An identifier without a
// key is returned as it is, without a copy.
const RtInternalIdentifier& RuntimeData::aufloesen(const RtInternalIdentifier& identifier,
                                                   RtInternalIdentifier& puffer) const {
    const SemanticIndexSpec& spec = identifier.getSpec();
    if (spec.isEmpty()) {
        return identifier;
    }
    // The key is a literal text or the value of another field. The latter runs through getWert and
    // so back into this method, which ends when an identifier carries no further spec.
    const std::string schluesselText = spec.isText()                     ? spec.getText()
                                       : spec.getIdentifier() != nullptr ? getWert(*spec.getIdentifier())
                                                                         : "";
    const int p = markerPosition(identifier);
    if (p < 0) {
        // No level to resolve: the spec has nothing to select.
        puffer = RtInternalIdentifier(identifier.getFeldname(), identifier.getIndizes(), identifier.getUsb(),
                                      identifier.getTabelle(), SemanticIndexSpec());
        return puffer;
    }
    // The instance is sought only under the enclosing ones: for indices [2, marker, 1] p is 1, the
    // key is looked up in the group of level 1 below instance 2, and a hit at 4 gives [2, 4, 1].
    const std::string gruppe = pfadPraefix(Meta->getPfadName(identifier.getFeldname()), static_cast<std::uint64_t>(p));
    const int position = Wertespeicher.getValue(
        gruppe, IndexSpanne{identifier.getIndizes().data(), static_cast<std::size_t>(p)}, schluesselText);
    puffer = identifier.mitIndex(static_cast<std::size_t>(p), position);
    return puffer;
}

RtInternalIdentifier RuntimeData::aufloesen(const RtInternalIdentifier& identifier) const {
    RtInternalIdentifier puffer;
    return aufloesen(identifier, puffer);
}

const WertEintrag* RuntimeData::findeWert(const RtInternalIdentifier& identifier) const {
    RtInternalIdentifier puffer;
    return Werte.finde(aufloesen(identifier, puffer));
}

const WertEintrag* RuntimeData::findeWert(const FeldReferenz& referenz, const IterationState& zustand) const {
    const SemanticIndexTemplate* vorlage = referenz.getTemplate();
    // Without a key template the address can be formed from the state directly, with the name's
    // hash ready in the reference. When loeseAuf returns true, the general way over an identifier
    // is taken.
    if (vorlage == nullptr || vorlage->istLeer()) {
        IndexVektor indizes;
        int usb = kKeinUsb;
        if (!referenz.loeseAuf(zustand, indizes, usb)) {
            return Werte.finde(referenz.getNamensHash(), referenz.getName(), usb, indizes.data(), indizes.size());
        }
    }
    return findeWert(RtInternalIdentifier::fromFeldReferenz(referenz, zustand));
}

// The return value says whether the question is settled, not whether a value exists. True with a
// null eintrag means available and empty; false means that the caller has to take the identifier's
// path.
bool RuntimeData::findeDirekt(const FeldReferenz& referenz, const IterationState& zustand,
                              const WertEintrag*& eintrag) const {
    const FeldReferenz::Direktplan& plan = referenz.getDirektplan();
    if (Teilvalidierung || !plan.moeglich) {
        return false;
    }
    if (plan.marker) {
        return findeMitMarker(referenz, zustand, eintrag);
    }
    // The components taken from the state are read as loeseAuf reads them
    // (the same error for a state too short).
    const IndexVektor& tupel = zustand.getIndizes();
    if (tupel.size() < plan.mindestLaenge) {
        // Called for its exception alone; the result is not used.
        zustand.getIndex(plan.mindestLaenge - 1u);
    }
    bool unbekannt = plan.unbekannt;
    for (std::size_t k = 0; k < plan.anzahlAktuell; ++k) {
        const std::size_t p = plan.aktuell[k];
        unbekannt |= p > 0 && tupel[p] == kSchluesselUnbekannt;
    }
    if (unbekannt) {
        return false;
    }
    if (ohneWerteUndFehler(referenz.getNamensHash())) {
        // No address has a formal error and the name holds no value.
        eintrag = nullptr;
        return true;
    }
    return findeNachPlan(referenz, tupel, eintrag);
}

bool RuntimeData::findeNachPlan(const FeldReferenz& referenz, const IndexVektor& tupel,
                                const WertEintrag*& eintrag) const {
    // The fixed components and their hash terms come from the plan.
    const FeldReferenz::Direktplan& plan = referenz.getDirektplan();
    const std::size_t n = referenz.getEbenen().size();
    int indizes[FeldReferenz::Direktplan::kMaxEbenen];
    std::memcpy(indizes, plan.ebenen, sizeof indizes);
    int usb = plan.usb;
    std::uint64_t summe = plan.summe;
    for (std::size_t k = 0; k < plan.anzahlAktuell; ++k) {
        const std::size_t p = plan.aktuell[k];
        const int wert = tupel[p];
        // The hash is a sum of one term per position, so the terms of the fixed components can be
        // added up beforehand. Its result must equal tabellenHash for the same address, because
        // errors are noted under that one; otherwise a faulty address would pass as free of
        // errors.
        summe += adresshash::teil(p, wert);
        (p == 0 ? usb : indizes[p - 1]) = wert;
    }
    const std::uint64_t h = adresshash::ende(summe);
    if (!adresseOhneFehler(referenz.getNamensHash(), h)) {
        return false;
    }
    eintrag = Werte.finde(h, referenz.getNamensHash(), referenz.getName(), usb, indizes, n);
    return true;
}

bool RuntimeData::findeMitMarker(const FeldReferenz& referenz, const IterationState& zustand,
                                 const WertEintrag*& eintrag) const {
    // The components as loeseAuf resolves them (the same errors for a state
    // too short).
    const std::vector<LayerSpec>& ebenen = referenz.getEbenen();
    int indizes[FeldReferenz::Direktplan::kMaxEbenen];
    const IndexVektor& tupel = zustand.getIndizes();
    const auto komponente = [&](const LayerSpec& k, std::size_t position) {
        if (k.start == kAlleInstanzen) {
            return kNachSchluessel;
        }
        if (k.start != kAktuellerIndex) {
            return k.start;
        }
        return position < tupel.size() ? tupel[position] : zustand.getIndex(position);
    };
    const std::size_t n = ebenen.size();
    bool unbekannt = false;
    for (std::size_t i = 0; i < n; ++i) {
        // Index i belongs to tuple position i + 1, since position 0 holds the Usb.
        indizes[i] = komponente(ebenen[i], i + 1);
        unbekannt |= indizes[i] == kSchluesselUnbekannt;
    }
    const int usb = komponente(referenz.getUsb(), 0);
    // The identifier's key is the state's key (a text spec): resolved as
    // aufloesen resolves it, at the first -4, to the instance carrying the
    // key; a Usb marker, or no instance carrying it, takes the identifier's
    // path.
    if (usb == kNachSchluessel) {
        return false;
    }
    const std::size_t p = static_cast<std::size_t>(std::find(indizes, indizes + n, kNachSchluessel) - indizes);
    const std::string& gruppe = gruppenpfad(referenz.getName(), p);
    indizes[p] = Wertespeicher.getValue(gruppe, IndexSpanne{indizes, p}, zustand.getName());
    if (unbekannt || indizes[p] == kSchluesselUnbekannt) {
        return false;
    }
    const std::uint64_t h = tabellenHash(referenz.getNamensHash(), usb, indizes, n);
    if (!adresseOhneFehler(referenz.getNamensHash(), h)) {
        return false;
    }
    eintrag = Werte.finde(h, referenz.getNamensHash(), referenz.getName(), usb, indizes, n);
    return true;
}

// Returns a reference into a cached vector: a call for a deeper level of the same field may move
// the strings, so use the result before the next call. Filled from const methods, the cache must
// not be shared by threads without a lock.
const std::string& RuntimeData::gruppenpfad(const std::string& feldname, std::size_t ebene) const {
    std::vector<std::string>& pfade = gruppenpfade_[feldname];
    if (ebene >= pfade.size() || pfade[ebene].empty()) {
        std::string pfad = pfadPraefix(Meta->getPfadName(feldname), static_cast<std::uint64_t>(ebene));
        if (ebene >= pfade.size()) {
            pfade.resize(ebene + 1);
        }
        pfade[ebene] = std::move(pfad);
    }
    return pfade[ebene];
}

bool RuntimeData::findeDirekt(std::uint64_t namensHash, const std::string& name, const IndexVektor& tupel,
                              const WertEintrag*& eintrag) const {
    if (Teilvalidierung) {
        return false;
    }
    if (!tupel.empty()) {
        return findeDirekt(namensHash, name, tupel.data(), tupel.size(), eintrag);
    }
    return findeImTupel(namensHash, name, kKeinUsb, nullptr, 0, eintrag);
}

bool RuntimeData::findeDirekt(std::uint64_t namensHash, const std::string& name, const int* tupel, std::size_t n,
                              const WertEintrag*& eintrag) const {
    // n counts the Usb and must be at least 1, as tupel[0] is read and n - 1 would wrap. The test
    // stands first so that nothing is read in a partial run.
    return !Teilvalidierung && findeImTupel(namensHash, name, tupel[0], tupel + 1, n - 1, eintrag);
}

bool RuntimeData::findeMitSchluessel(std::uint64_t namensHash, const std::string& name, const IndexVektor& tupel,
                                     const std::string& schluessel, const WertEintrag*& eintrag) const {
    constexpr std::size_t kMax = FeldReferenz::Direktplan::kMaxEbenen;
    if (Teilvalidierung || tupel.empty() || tupel.size() - 1 > kMax) {
        return false;
    }
    const int usb = tupel[0];
    if (usb == kAlleInstanzen || usb == kNachSchluessel || usb == kSchluesselUnbekannt) {
        return false;
    }
    const std::size_t n = tupel.size() - 1;
    int indizes[kMax];
    std::copy(tupel.begin() + 1, tupel.end(), indizes);
    // The component asking for all instances becomes the one selected by key. For [1, 2, all, 1]
    // and a key found at 5 the address searched is Usb 1 with [2, 5, 1].
    int* const marker = std::find(indizes, indizes + n, kAlleInstanzen);
    if (marker == indizes + n) {
        return false;
    }
    *marker = kNachSchluessel;
    // The key resolves the first -4, which may stand before the marker.
    const auto p = static_cast<std::size_t>(std::find(indizes, indizes + n, kNachSchluessel) - indizes);
    indizes[p] = Wertespeicher.getValue(gruppenpfad(name, p), IndexSpanne{indizes, p}, schluessel);
    // Catches a second component left open as well as a key that was not found, since getValue has
    // put the unknown number into its place.
    for (std::size_t i = 0; i < n; ++i) {
        if (indizes[i] == kAlleInstanzen || indizes[i] == kNachSchluessel || indizes[i] == kSchluesselUnbekannt) {
            return false;
        }
    }
    return findeImTupel(namensHash, name, usb, indizes, n, eintrag);
}

bool RuntimeData::findeImTupel(std::uint64_t namensHash, const std::string& name, int usb, const int* indizes,
                               std::size_t n, const WertEintrag*& eintrag) const {
    // A component asking for all instances gets the state's key as spec; an
    // instance without key its own availability.
    for (std::size_t i = 0; i < n; ++i) {
        if (indizes[i] == kAlleInstanzen || indizes[i] == kSchluesselUnbekannt) {
            return false;
        }
    }
    // Saves the hashing for a name without values in a run without errors. It must come after the
    // test above: an unknown instance is not simply empty, even under such a name.
    if (ohneWerteUndFehler(namensHash)) {
        eintrag = nullptr;
        return true;
    }
    const std::uint64_t h = tabellenHash(namensHash, usb, indizes, n);
    if (!adresseOhneFehler(namensHash, h)) {
        return false;
    }
    eintrag = Werte.finde(h, namensHash, name, usb, indizes, n);
    return true;
}

std::string RuntimeData::getWert(const RtInternalIdentifier& identifier) const {
    const WertEintrag* e = findeWert(identifier);
    // A missing value and a stored empty one both read as an empty text; findeWert tells them
    // apart.
    std::string text = e != nullptr ? std::string(e->getIntern()) : std::string();
    if (!identifier.getTabelle().empty()) {
        text = MetaHelper::kategorieWert(*Meta, identifier.getFeldname(), text, identifier.getTabelle());
    }
    return text;
}

std::string RuntimeData::getWert(const FeldReferenz& referenz, const IterationState& zustand) const {
    const WertEintrag* e = findeWert(referenz, zustand);
    std::string text = e != nullptr ? std::string(e->getIntern()) : std::string();
    if (!referenz.getTabelle().empty()) {
        text = MetaHelper::kategorieWert(*Meta, referenz.getName(), text, referenz.getTabelle());
    }
    return text;
}

std::string RuntimeData::getEingabewert(const RtInternalIdentifier& identifier) const {
    const WertEintrag* e = findeWert(identifier);
    return e != nullptr ? std::string(e->getWert()) : std::string();
}

// Asks three sources in turn: open questions of a partial run, errors at the instance itself and,
// with mitGruppen, errors somewhere inside a group, which markiereIntern has noted at the
// enclosing groups. The empty tests avoid hashing the identifier in a run without errors.
bool RuntimeData::hatFehler(const RtInternalIdentifier& identifier, bool mitGruppen) const {
    if (Unbeantwortete && !Unbeantwortete->ungewiss.empty() && istUngewiss(identifier, mitGruppen)) {
        return true;
    }
    if (!fehlerInstanzenHash_.empty() && fehlerInstanzenHash_.count(identifier) != 0) {
        return true;
    }
    return mitGruppen && !fehlerGruppenHash_.empty() && fehlerGruppenHash_.count(identifier) != 0;
}

IApplikationsBed* RuntimeData::getApplikationsbedingung(const std::string& name) const {
    const auto it = Bedingungen.find(name);
    return it == Bedingungen.end() ? nullptr : it->second;
}

RtExternalIdentifier RuntimeData::zuExtern(const RtInternalIdentifier& identifier) const {
    RtInternalIdentifier puffer;
    const RtInternalIdentifier& r = aufloesen(identifier, puffer);
    return RtExternalIdentifier(Meta->getPfadName(r.getFeldname()), r.getIndizes().toVector(),
                                Abbildung.toExternalIndex(r));
}

// Builds the identifier of the key field that decides a marked level, with the spec kept. From
// indices [2, marker, 5, 1] p is 1 and n is 3: the first three are copied and the last set to row
// 1, giving [2, marker, 1].
RtInternalIdentifier RuntimeData::getSchluesselfeld(const RtInternalIdentifier& identifier) const {
    const int p = markerPosition(identifier);
    if (p < 0) {
        ungueltigePosition();
    }
    const std::string gruppe = pfadPraefix(Meta->getPfadName(identifier.getFeldname()), static_cast<std::uint64_t>(p));
    const std::vector<const IMetaFeld*>* felder = Meta->getIndexFelder(gruppe);
    if (felder == nullptr || felder->empty()) {
        ungueltigePosition();
    }
    const std::string& name = boost::any_cast<const std::string&>(felder->front()->getWert("UniqueName"));
    const IndexVektor& i = identifier.getIndizes();
    const auto n = static_cast<std::size_t>(p) + 2;
    IndexVektor indizes(i.begin(), i.begin() + std::min(n, i.size()));
    indizes.resize(n);
    indizes[n - 1] = 1;
    return RtInternalIdentifier(name, std::move(indizes), kKeinUsb, std::string(), identifier.getSpec());
}

int RuntimeData::anzahlOhneEbene(int position) const {
    if (position < 0) {
        ungueltigePosition();
    }
    return MaxUsb;
}

int RuntimeData::anzahlUsb() const {
    if (!HatUsb) {
        return 0;
    }
    // Where the Usb has index fields, the mapped external ones are counted: gaps in the numbers
    // then do not raise the count, as they would with MaxUsb.
    const std::vector<std::string>* felder = Meta->getUsbIndexFeldNamen();
    if (felder != nullptr && !felder->empty()) {
        return static_cast<int>(Abbildung.getExternToIntern().size());
    }
    return MaxUsb;
}

const RuntimeData::FeldInfo* RuntimeData::getFeldInfo(const std::string& feldname) const {
    const auto it = FeldInfos.find(feldname);
    return it == FeldInfos.end() ? nullptr : &it->second;
}

const RuntimeData::TeilInstanzMap* RuntimeData::getTeilInstanzen(const std::string& teil) const {
    const auto it = TeilInstanzen.find(teil);
    return it == TeilInstanzen.end() ? nullptr : &it->second;
}

bool RuntimeData::hatTeilInstanzen(const std::string& teil) const {
    const TeilInstanzMap* m = getTeilInstanzen(teil);
    return m != nullptr && !m->empty();
}

// Counts different numbers, not the largest: instances 1 and 4 give 2.
int RuntimeData::anzahlTeilInstanzen(const std::string& teil, int usb) const {
    const TeilInstanzMap* m = getTeilInstanzen(teil);
    if (m == nullptr) {
        return 0;
    }
    const auto it = m->find(usb);
    return it == m->end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<int> RuntimeData::getKontextnummern(const std::string& teil) const {
    std::set<int> alle;
    if (const TeilInstanzMap* m = getTeilInstanzen(teil)) {
        for (const auto& [usb, nummern] : *m) {
            alle.insert(nummern.begin(), nummern.end());
        }
    }
    return std::vector<int>(alle.begin(), alle.end());
}

int RuntimeData::maxUsb(const std::vector<std::string>& teile) const {
    bool gefunden = false;
    int groesste = 0;
    for (const std::string& teil : teile) {
        const TeilInstanzMap* m = getTeilInstanzen(teil);
        if (m != nullptr && !m->empty()) {
            // The map is ordered by Usb, so its last key is the largest. The flag lets a key below
            // 0 win over the starting 0; with no instance at all the answer is 0.
            groesste = gefunden ? std::max(groesste, m->rbegin()->first) : m->rbegin()->first;
            gefunden = true;
        }
    }
    return groesste;
}

int RuntimeData::positionZuSchluessel(const std::string& gruppe, const std::string& schluesselText) const {
    return Wertespeicher.getValue("/" + gruppe, IndexSpanne{}, schluesselText);
}

std::vector<std::string> RuntimeData::schluessel(const std::vector<std::string>& gruppen,
                                                 const IndexVektor& tupel) const {
    // A partial run holds the keys of the given key fields only.
    if (Unbeantwortete) {
        // Done before the cache is asked, so that a repeated question is noted too.
        for (const std::string& gruppe : gruppen) {
            vermisseSchluessel(Wertespeicher.getEinzigesIndexFeld(gruppe));
        }
    }
    // The keyed rules walk the same groups at the same tuple one after the
    // other: their answer is kept while no key is recorded.
    const std::uint64_t stand = Wertespeicher.schluesselStand();
    for (const SchluesselAntwort& a : schluesselAntworten_) {
        if (a.gueltig && a.stand == stand && a.tupel == tupel && a.gruppen == gruppen) {
            return a.schluessel;
        }
    }
    std::vector<std::string> antwort = sammleSchluessel(gruppen, tupel);
    SchluesselAntwort& a = schluesselAntworten_.size() < kSchluesselAntworten
                               ? schluesselAntworten_.emplace_back()
                               : schluesselAntworten_[naechsteSchluesselAntwort_++ % kSchluesselAntworten];
    a.gueltig = false;  // until it is complete
    // If one of these copies throws, the entry stays invalid and is not taken for an answer to
    // either question.
    a.gruppen = gruppen;
    a.tupel = tupel;
    a.schluessel = antwort;
    a.stand = stand;
    a.gueltig = true;
    return antwort;
}

std::vector<std::string> RuntimeData::sammleSchluessel(const std::vector<std::string>& gruppen,
                                                       const IndexVektor& tupel) const {
    std::set<std::string> alle;
    for (const std::string& gruppe : gruppen) {
        // The group's own level is left out: the prefix names only the enclosing instances, one
        // fewer than the path has slashes.
        const std::uint64_t ebenen = zaehleSchraegstriche(gruppe);
        const std::vector<std::int32_t>& maxIndices = Meta->getContainerMaxIndices(gruppe);
        IndexVektor praefix;
        bool vollstaendig = true;
        for (std::size_t j = 1; j < ebenen; ++j) {
            // A level that can occur once has instance 1, whatever the tuple says. With limits [1,
            // 9] and tuple [1, 4, 7] the prefix becomes [1, 7].
            if (j - 1 < maxIndices.size() && maxIndices[j - 1] == 1) {
                praefix.push_back(1);
            } else if (j < tupel.size()) {
                praefix.push_back(tupel[j]);
            } else {
                vollstaendig = false;
                break;
            }
        }
        if (!vollstaendig) {
            continue;
        }
        if (const FeldWerteSpeicher::Schluesseltabelle* m =
                Wertespeicher.findValue(gruppe, IndexSpanne{praefix.data(), praefix.size()})) {
            for (const auto& eintrag : *m) {
                alle.insert(eintrag.first);
            }
        }
    }
    return std::vector<std::string>(alle.begin(), alle.end());
}

// --- Availability -------------------------------------------------------------------

bool RuntimeData::passtInRelevante(const std::map<std::string, std::set<RtInternalIdentifier>>& tabelle,
                                   const RtInternalIdentifier& identifier) const {
    const auto it = tabelle.find(identifier.getFeldname());
    if (it == tabelle.end()) {
        return false;
    }
    if (it->second.count(identifier) != 0) {
        return true;
    }
    for (const RtInternalIdentifier& eintrag : it->second) {
        if (eintrag.passtZu(identifier)) {
            return true;
        }
    }
    return false;
}

bool RuntimeData::istDirektVerfuegbar(const RtInternalIdentifier& identifier, bool streng) const {
    // streng also serves as mitGruppen, so a strict question fails for a group with an error
    // inside it.
    if (hatFehler(identifier, streng)) {
        return false;
    }
    if (!Teilvalidierung) {
        return true;
    }
    const bool relevant = passtInRelevante(RelevanteNachName, identifier);
    if (!relevant) {
        vermisse(identifier.getFeldname());
    }
    // A loose question is content with a relevant instance. A strict one about a group also needs
    // the group to be wholly covered, as a missing member could change the answer.
    if (!streng || !relevant) {
        return relevant;
    }
    if (!identifier.istGruppe()) {
        return true;
    }
    const bool ganz = passtInRelevante(VollstaendigeGruppen, identifier);
    if (!ganz) {
        vermisse(identifier.getFeldname());
    }
    return ganz;
}

std::pair<std::size_t, std::string> RuntimeData::unbekannterSchluessel(const RtInternalIdentifier& n) const {
    const IndexVektor& indizes = n.getIndizes();
    const auto p =
        static_cast<std::size_t>(std::find(indizes.begin(), indizes.end(), kSchluesselUnbekannt) - indizes.begin());
    const std::string& pfad = n.istGruppe() ? n.getFeldname() : Meta->getPfadName(n.getFeldname());
    return {p, Wertespeicher.getEinzigesIndexFeld(pfadPraefix(pfad, p))};
}

bool RuntimeData::schluesselAbgelehnt(const RtInternalIdentifier& n) const {
    if (!Wertespeicher.hatRegistrierte()) {
        return false;
    }
    const IndexVektor& indizes = n.getIndizes();
    const auto [p, schluesselfeld] = unbekannterSchluessel(n);
    if (schluesselfeld.empty()) {
        return false;
    }
    // The key field's identifier under the same enclosing instances; the
    // registry compares only those (the prefix).
    IndexVektor schluessel(indizes.begin(), indizes.begin() + static_cast<std::ptrdiff_t>(p));
    // Rebuilt to the key field's shape: from [2, unknown, 5, 1] comes [2, unknown, 1], the last
    // number being the row.
    schluessel.push_back(kSchluesselUnbekannt);
    schluessel.push_back(1);
    return enthaeltWertespeicher(RtInternalIdentifier(schluesselfeld, std::move(schluessel), kKeinUsb));
}

bool RuntimeData::istVerfuegbar(const RtInternalIdentifier& identifier, bool streng) const {
    const SemanticIndexSpec& spec = identifier.getSpec();
    if (spec.isEmpty()) {
        return istDirektVerfuegbar(identifier, streng);
    }
    if (const RtInternalIdentifier* schluesselId = spec.getIdentifier()) {
        RtInternalIdentifier puffer;
        // The field that supplies the key must be usable both as written and after its own key is
        // resolved; errors may be noted under either form.
        if (!istDirektVerfuegbar(*schluesselId, streng) ||
            !istDirektVerfuegbar(aufloesen(*schluesselId, puffer), streng)) {
            return false;
        }
    }
    if (Unbeantwortete) {
        // The participant by its key: another one may carry it, or carry it
        // and not be among the given fields' instances.
        const int p = markerPosition(identifier);
        if (p >= 0) {
            vermisseSchluessel(Wertespeicher.getEinzigesIndexFeld(
                pfadPraefix(Meta->getPfadName(identifier.getFeldname()), static_cast<std::uint64_t>(p))));
        }
    }
    RtInternalIdentifier puffer;
    const RtInternalIdentifier& n = aufloesen(identifier, puffer);
    const IndexVektor& indizes = n.getIndizes();
    if (std::find(indizes.begin(), indizes.end(), kSchluesselUnbekannt) == indizes.end()) {
        return istDirektVerfuegbar(n, streng);
    }
    // No instance carries the key: unknown when the key field itself was
    // faulty, when a key of the group whose instance it names was set aside
    // (a formal error on any instance's key field, from the formal check or
    // the participant-key rules: that key may have been this one), or when
    // the partial run covers no instance of the field.
    if (enthaeltWertespeicher(n) || schluesselAbgelehnt(n) || schluesselUngewiss(n)) {
        return false;
    }
    if (Teilvalidierung) {
        // Asks for the field in general: the second last index, the instance just above the row,
        // is set to 0 and the Usb dropped, so [2, unknown, 1] is looked up as [2, 0, 1].
        IndexVektor muster(indizes);
        if (muster.size() >= 2) {
            muster[muster.size() - 2] = 0;
        }
        if (!passtInRelevante(RelevanteNachName, RtInternalIdentifier(n.getFeldname(), std::move(muster), kKeinUsb))) {
            vermisse(n.getFeldname());
            return false;
        }
    }
    // The key is known to be carried by no instance, and that is a usable answer: the value counts
    // as empty.
    return true;
}

// --- Aggregate support ------------------------------------------------------------------

std::pair<const std::uint32_t*, const std::uint32_t*> RuntimeData::werteZwischen(const std::string& feldname,
                                                                                 const IndexVektor& unter,
                                                                                 const IndexVektor& ober) const {
    if (!sortiertGueltig_) {
        // Passes over the whole table file every entry under its field (a
        // pass per field asked for would read the whole table each time):
        // one counts, so that each field's list is made at its size, one
        // files.
        sortiert_.clear();
        // The table holds each name once: its entries' names are one text,
        // found by its address without hashing the name again.
        std::unordered_map<const char*, Sortierung*> nachText;
        const char* letzterText = nullptr;
        Sortierung* letzte = nullptr;
        const auto fach = [&](const WertEintrag& e) -> Sortierung& {
            const std::string_view name = e.getFeldname();
            if (letzte == nullptr || name.data() != letzterText) {
                const auto [it, neu] = nachText.try_emplace(name.data(), nullptr);
                if (neu) {
                    // The pointer is kept across later inserts, so sortiert_ must not move its
                    // elements when it grows.
                    it->second = &sortiert_[name];
                }
                letzterText = name.data();
                letzte = it->second;
            }
            return *letzte;
        };
        Werte.fuerAlle([&](const WertEintrag& e) { ++fach(e).anzahl; });
        for (auto& [name, sortierung] : sortiert_) {
            sortierung.werte.reserve(sortierung.anzahl);
        }
        letzte = nullptr;
        Werte.fuerAlleNummern([&](std::uint32_t nummer, const WertEintrag& e) { fach(e).werte.push_back(nummer); });
        sortiertGueltig_ = true;
    }
    static const std::vector<std::uint32_t> keine;
    const auto it = sortiert_.find(std::string_view(feldname));
    // Sorting waits until a field is first asked for, and is done once until the lists are
    // rebuilt.
    if (it != sortiert_.end() && !it->second.sortiert) {
        // A field's addresses are distinct, so the order is the one order of
        // its values; a load that entered them in that order (the formal
        // check orders what it enters) leaves nothing to sort.
        const auto vor = [this](std::uint32_t a, std::uint32_t b) {
            return kleiner(&Werte.nachNummer(a), &Werte.nachNummer(b));
        };
        if (!std::is_sorted(it->second.werte.begin(), it->second.werte.end(), vor)) {
            std::sort(it->second.werte.begin(), it->second.werte.end(), vor);
        }
        it->second.sortiert = true;
    }
    const std::vector<std::uint32_t>& v = it != sortiert_.end() ? it->second.werte : keine;
    // With entries [1, 1, 1], [1, 2, 1], [1, 3, 1] and bounds [1, 2] and [1, 3], the range starts
    // at the second entry and ends before the third, which sorts after the shorter upper bound.
    const auto von = std::lower_bound(v.begin(), v.end(), &unter, [this](std::uint32_t e, const IndexVektor* u) {
        return vergleicheTupel(Werte.nachNummer(e), *u) < 0;
    });
    // Searches from von on, so an ober below unter gives an empty range and not a reversed one.
    const auto bis = std::upper_bound(von, v.end(), &ober, [this](const IndexVektor* o, std::uint32_t e) {
        return vergleicheTupel(Werte.nachNummer(e), *o) > 0;
    });
    // Built on data(), because an end iterator may not be dereferenced to get an address. The
    // pointers hold until the lists are rebuilt after the next entered value.
    return {v.data() + (von - v.begin()), v.data() + (bis - v.begin())};
}

// Sees the errors markiereIntern filed for this field, which leaves out identifiers with an
// unresolved key. The cost grows with the number of errors, not with the number of stored values.
bool RuntimeData::hatFehlerImBereich(const std::string& feldname, const IterationsBereich& bereich) const {
    const auto it = fehlerTupelNachFeld_.find(feldname);
    if (it == fehlerTupelNachFeld_.end()) {
        return false;
    }
    for (const IndexVektor& tupel : it->second) {
        if (bereich.wirdErzeugt(tupel.data(), tupel.size())) {
            return true;
        }
    }
    return false;
}

}  // namespace kalvorrules_48_0
