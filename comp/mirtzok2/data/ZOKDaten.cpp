/*
 * Holds the field values of one data block together with its header texts, and walks the values in
 * the order of their store. Identifiers pass through pruefeSchluessel to become keys, and the
 * store werte answers with an entry number through which the value is read or set. Iterators keep
 * a pointer to that store, not a copy, so the block must outlive them. They may be used across
 * changes of the store: each access first compares the store's state with the one last seen and
 * finds its place again.
 */
#include "comp/mirtzok2/data/ZOKDaten.h"

#include "comp/mirtzok2/services/Logger.h"
#include "util/StringConversion.h"

#include <algorithm>

namespace mirt::zok2 {

namespace kr = kalvorrules_48_0;

ZOKDaten::ZOKDaten(const std::string& kennungsPraefix) : kennungsPraefix(kennungsPraefix) {}

ZOKDaten::ZOKDaten(const ZOKDaten& other) = default;

// Copies the texts and the WOBI part but not werte, which starts empty. The list is kept by hand:
// a member added to the class is copied by the defaulted constructor above, but here only once it
// is named.
ZOKDaten::ZOKDaten(const ZOKDaten& other, OhneWerte)
    : kennungsPraefix(other.kennungsPraefix),
      nutzdatenTicket(other.nutzdatenTicket),
      version(other.version),
      nutzdatenVersion(other.nutzdatenVersion),
      nutzdatenArt(other.nutzdatenArt),
      empfaengerId(other.empfaengerId),
      empfaenger(other.empfaenger),
      produktName(other.produktName),
      produktVersion(other.produktVersion),
      datenLieferant(other.datenLieferant),
      zusatzInfos(other.zusatzInfos),
      anhaengeVersion(other.anhaengeVersion),
      wobiDaten(other.wobiDaten) {}

ZOKDaten::~ZOKDaten() = default;

// A missing field and a field stored with empty text both give an empty string; hatWert tells them
// apart.
std::string ZOKDaten::getWert(const kr::IIdentifier& id) const {
    const std::uint32_t e = werte.finde(pruefeSchluessel(id));
    return e == ZOKWerte::kKein ? std::string() : std::string(werte.wert(e));
}

std::string ZOKDaten::toKennungstext(const kr::IIdentifier& id) const {
    return kennungsPraefix + erzeugeKennungstext(id);
}

// The caller gets a new heap object that the block keeps no hold of.
kr::IDatenIterator* ZOKDaten::createIterator() const { return new ZOKDatenIterator(werte); }

// Overwrites the value of an existing entry, so the last call wins; insertWert keeps the first
// value instead.
void ZOKDaten::addWert(const kr::IIdentifier& id, std::string wert) {
    const std::uint32_t e = werte.eintrag(pruefeSchluessel(id)).first;
    werte.setzeWert(e, wert);
}

std::uint32_t ZOKDaten::nummerFuerPfad(const std::string& feldkennung) { return werte.pfadFuer(feldkennung); }

void ZOKDaten::addWertUnterPfad(std::uint32_t pfad, const kr::IIdentifier& id, std::string_view wert) {
    const IdentifierView schluessel = pruefeSchluessel(id);
    // The append is tried first and stores the value itself when it succeeds. Otherwise the entry
    // is looked up or made under the path number, and its value is set as in addWert.
    if (!werte.haengeWertAn(pfad, schluessel, wert)) {
        const std::uint32_t e = werte.eintragDanach(pfad, schluessel).first;
        werte.setzeWert(e, wert);
    }
}

mirt::plugin2::iface::IPrintDatenIterator* ZOKDaten::createPrintIterator() const { return new ZOKDatenIterator(werte); }

void ZOKDaten::dump() const {
    auto* logger = getLogger();
    logger->log(1, "ZOKDaten  Nutzdaten mit " + util::toString(werte.size()) + " Feldern.");
    for (ZOKDatenIterator it(werte); it.hasNext(); it.next()) {
        const ZOKIdentifier& id = it.getIdentifier();
        std::string zeile = "ZOKDaten  " + id.getFeldkennung() + " (";
        const std::vector<int>& indizes = id.getIndizes();
        // Written as i + 1 < size because size - 1 would wrap around for an empty list. Indices 2
        // and 5 give "(2, 5)", no indices give "()".
        for (std::size_t i = 0; i + 1 < indizes.size(); ++i) {
            zeile += util::toString(indizes[i]);
            zeile += ", ";
        }
        if (!indizes.empty()) {
            zeile += util::toString(indizes.back());
        }
        zeile += "), Usb: " + util::toString(id.getUsb()) + ", Index Lieferung: " + id.getQualifier();
        logger->log(1, zeile);
    }
}

// Sets the value only when the entry is new and answers whether it was; an existing value stays
// untouched.
bool ZOKDaten::insertWert(const kr::IIdentifier& id, std::string wert) {
    const auto eintrag = werte.eintrag(pruefeSchluessel(id));
    if (eintrag.second) {
        werte.setzeWert(eintrag.first, wert);
    }
    return eintrag.second;
}

bool ZOKDaten::hatWert(const kr::IIdentifier& id) const { return werte.finde(pruefeSchluessel(id)) != ZOKWerte::kKein; }

bool ZOKDaten::enthaeltFormular(const std::string& name) const {
    // As ersterPfadteil(id) == name over the distinct paths (each has a value).
    const std::vector<std::string>& pfade = werte.pfade();
    return std::any_of(pfade.begin(), pfade.end(), [&name](const std::string& pfad) {
        // For "/ABC/x" the second slash is at 4, so the 3 characters from position 1 are compared
        // with the name. A path without a second slash, such as "/ABC", never matches.
        const std::size_t ende = pfad.size() < 2 ? std::string::npos : pfad.find('/', 1);
        return ende != std::string::npos && pfad.compare(1, ende - 1, name) == 0;
    });
}

namespace {

// Compares the entries in sorted position, not by entry number, so two stores filled in a
// different sequence can be equal. The index counts are compared before the indices, which keeps
// std::equal within the range of b.
bool gleicheWerte(const ZOKWerte& a, const ZOKWerte& b) {
    if (a.size() != b.size()) {
        return false;
    }
    const std::vector<std::uint32_t>& oa = a.ordnung();
    const std::vector<std::uint32_t>& ob = b.ordnung();
    for (std::size_t i = 0; i < oa.size(); ++i) {
        const std::uint32_t x = oa[i];
        const std::uint32_t y = ob[i];
        if (a.pfad(x) != b.pfad(y) || a.usb(x) != b.usb(y) || a.indexAnzahl(x) != b.indexAnzahl(y) ||
            !std::equal(a.indizes(x), a.indizes(x) + a.indexAnzahl(x), b.indizes(y)) || a.wert(x) != b.wert(y)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ZOKDaten::operator==(const ZOKDaten& other) const {
    // The values and the texts named here decide; blocks that differ only in zusatzInfos,
    // anhaengeVersion or wobiDaten count as equal.
    return gleicheWerte(werte, other.werte) && kennungsPraefix == other.kennungsPraefix &&
           nutzdatenTicket == other.nutzdatenTicket && version == other.version &&
           nutzdatenVersion == other.nutzdatenVersion && nutzdatenArt == other.nutzdatenArt &&
           empfaengerId == other.empfaengerId && empfaenger == other.empfaenger && produktName == other.produktName &&
           produktVersion == other.produktVersion && datenLieferant == other.datenLieferant;
}

ZOKDatenIterator::ZOKDatenIterator(const ZOKWerte& werte, std::size_t position)
    : werte(&werte), position(position), stand(werte.stand()) {
    const std::vector<std::uint32_t>& o = werte.ordnung();
    // A start position at or past the end leaves no entry, and hasNext is false at once.
    eintrag = position < o.size() ? o[position] : ZOKWerte::kKein;
}

ZOKDatenIterator::~ZOKDatenIterator() = default;

void ZOKDatenIterator::nachziehen() const {
    if (stand == werte->stand()) {
        return;
    }
    const std::vector<std::uint32_t>& o = werte->ordnung();
    stand = werte->stand();
    // The entry number is what the iterator holds on to; the position is derived from it. If two
    // entries are added in front of an entry at position 3, it is found again at 5. An iterator
    // that had reached the end stays at the end, even when entries were added.
    position = eintrag == ZOKWerte::kKein ? o.size() : werte->positionVon(eintrag);
}

bool ZOKDatenIterator::hasNext() const {
    nachziehen();
    return position < werte->ordnung().size();
}

void ZOKDatenIterator::next() {
    // Catching up must come before the step, or the step would start from an outdated position. At
    // the end the call changes nothing.
    nachziehen();
    const std::vector<std::uint32_t>& o = werte->ordnung();
    if (position < o.size()) {
        ++position;
    }
    eintrag = position < o.size() ? o[position] : ZOKWerte::kKein;
}

// Call it only while hasNext is true. The returned reference is to one object that is refilled
// after a move, so a caller that needs an identifier longer must copy it.
const ZOKIdentifier& ZOKDatenIterator::getIdentifier() const {
    nachziehen();
    if (belegt != eintrag) {
        // The entries of one path come one after the other in the order:
        // the identifier keeps its path text while it stays the same.
        const std::uint32_t pfad = werte->pfadnummer(eintrag);
        if (pfad == belegterPfad) {
            aktuell.belegeIndizes(werte->indizes(eintrag), werte->indexAnzahl(eintrag), werte->usb(eintrag));
        } else {
            werte->belege(eintrag, aktuell);
            belegterPfad = pfad;
        }
        belegt = eintrag;
    }
    return aktuell;
}

// Needs a current entry too. The view owns no text, so copy it before the store changes.
std::string_view ZOKDatenIterator::wert() const {
    nachziehen();
    return werte->wert(eintrag);
}

}  // namespace mirt::zok2
