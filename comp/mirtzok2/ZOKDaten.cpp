/*
 * Keeps the field values of a data block in one container keyed by identifier, beside header data
 * such as ticket, version and recipient. Single lookups turn the caller's identifier into a key
 * with pruefeSchluessel, while the two storing methods get their entry from eintragFuer and differ
 * in how they treat one that is already there. The iterators, the dump and the form search walk
 * the container directly.
 */
#include "comp/mirtzok2/ZOKDaten.h"

#include "comp/mirtzok2/Logger.h"
#include "util/StringConversion.h"

#include <algorithm>

namespace mirt::zok2 {

namespace kr = kalvorrules_48_0;

ZOKDaten::ZOKDaten(const std::string& kennungsPraefix) : kennungsPraefix(kennungsPraefix) {}

ZOKDaten::ZOKDaten(const ZOKDaten& other) = default;

// Copies the header data but not werte. The members are listed by hand, so a header member added
// to the class has to be added here too, or the copy silently gets its default.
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

// An absent value and a stored empty text both come back as an empty string; hatWert tells them
// apart.
std::string ZOKDaten::getWert(const kr::IIdentifier& id) const {
    const auto it = werte.find(pruefeSchluessel(id));
    return it == werte.end() ? std::string() : it->second;
}

std::string ZOKDaten::toKennungstext(const kr::IIdentifier& id) const {
    return kennungsPraefix + erzeugeKennungstext(id);
}

// The caller receives a newly allocated iterator that nothing here keeps track of. It is built
// from positions in werte, so the block has to outlive it.
kr::IDatenIterator* ZOKDaten::createIterator() const { return new ZOKDatenIterator(werte.begin(), werte.end()); }

// Overwrites: after "5" and then "7" for the same identifier, "7" remains. insertWert would keep
// "5" and return false.
void ZOKDaten::addWert(const kr::IIdentifier& id, std::string wert) {
    eintragFuer(werte, id).first->second = std::move(wert);
}

mirt::plugin2::iface::IPrintDatenIterator* ZOKDaten::createPrintIterator() const {
    return new ZOKDatenIterator(werte.begin(), werte.end());
}

void ZOKDaten::dump() const {
    auto* logger = getLogger();
    logger->log(1, "ZOKDaten  Nutzdaten mit " + util::toString(werte.size()) + " Feldern.");
    for (const auto& eintrag : werte) {
        const ZOKIdentifier& id = eintrag.first;
        std::string zeile = "ZOKDaten  " + id.getFeldkennung() + " (";
        const std::vector<int>& indizes = id.getIndizes();
        // Puts a comma after all indexes but the last, so {2, 1} gives "(2, 1)" and no indexes
        // give "()". Writing i + 1 < size() instead of i < size() - 1 avoids the unsigned
        // wrap-around when the list is empty.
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

bool ZOKDaten::insertWert(const kr::IIdentifier& id, std::string wert) {
    const auto eintrag = eintragFuer(werte, id);
    if (eintrag.second) {
        eintrag.first->second = std::move(wert);
    }
    return eintrag.second;
}

bool ZOKDaten::hatWert(const kr::IIdentifier& id) const { return werte.count(pruefeSchluessel(id)) != 0; }

bool ZOKDaten::enthaeltFormular(const std::string& name) const {
    // As ersterPfadteil(id) == name, without a copy per value.
    return std::any_of(werte.begin(), werte.end(), [&name](const Werte::value_type& eintrag) {
        const std::string& pfad = eintrag.first.getFeldkennung();
        // Finds the slash that closes the first path part: "/UBAR/E1" gives 5, and the four
        // characters from position 1 are compared.
        const std::size_t ende = pfad.size() < 2 ? std::string::npos : pfad.find('/', 1);
        // The npos test has to come first. Without it the comparison would run to the end of the
        // text, so "/UBAR" with no second slash would match, and an empty path would throw.
        return ende != std::string::npos && pfad.compare(1, ende - 1, name) == 0;
    });
}

bool ZOKDaten::operator==(const ZOKDaten& other) const {
    // The sizes are compared first because std::equal takes no end for the other container and
    // would read past it if that were shorter. zusatzInfos, anhaengeVersion and wobiDaten do not
    // take part, so blocks that differ only there are equal.
    return werte.size() == other.werte.size() &&
           std::equal(werte.begin(), werte.end(), other.werte.begin(),
                      [](const Werte::value_type& a, const Werte::value_type& b) {
                          return a.first == b.first && a.second == b.second;
                      }) &&
           kennungsPraefix == other.kennungsPraefix && nutzdatenTicket == other.nutzdatenTicket &&
           version == other.version && nutzdatenVersion == other.nutzdatenVersion &&
           nutzdatenArt == other.nutzdatenArt && empfaengerId == other.empfaengerId &&
           empfaenger == other.empfaenger && produktName == other.produktName &&
           produktVersion == other.produktVersion && datenLieferant == other.datenLieferant;
}

ZOKDatenIterator::~ZOKDatenIterator() = default;

}  // namespace mirt::zok2
