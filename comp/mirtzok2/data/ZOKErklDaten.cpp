/*
 * Keeps the header of a tax declaration as ordinary field values: one macro list yields, per
 * header element, the two fixed identifiers and the getters and setters that read and write under
 * them through getWert and addWert. The kXML variant differs in its paths, in how it reads the tax
 * number and in its identifier text. Private numbers live in a map of their own beside the values,
 * with one number per identifier.
 */
#include "comp/mirtzok2/data/ZOKErklDaten.h"

#include "comp/mirtzok2/services/Logger.h"
#include "mirtapi/plugin2/Request.h"
#include "util/xml/XmlStreamWriter.h"

namespace mirt::zok2 {

namespace kr = kalvorrules_48_0;

namespace {

// The header identifiers, each with the indices {1, 1} and no Usb, built
// once per process.
#define MIRT_ZOK_VORSATZ_ID(name, erkl, eerkl)                                  \
    const ZOKIdentifier& erklId##name() {                                       \
        static const ZOKIdentifier id("/Vorsatzdat/Vorsatzdaten/" erkl, false); \
        return id;                                                              \
    }                                                                           \
    const ZOKIdentifier& eerklId##name() {                                      \
        static const ZOKIdentifier id("/Vorsatz/" eerkl, false);                \
        return id;                                                              \
    }
// For Vorgang this yields erklIdVorgang() with "/Vorsatzdat/Vorsatzdaten/vorgang" and
// eerklIdVorgang() with "/Vorsatz/Vorgang".
MIRT_ZOK_VORSATZ_FELDER(MIRT_ZOK_VORSATZ_ID)
#undef MIRT_ZOK_VORSATZ_ID

const ZOKIdentifier& eerklIdOrdnungsbegriff() {
    static const ZOKIdentifier id("/Vorsatz/Ordnungsbegriff", false);
    return id;
}

// In the kXML header the tax number stands under StNr only when OrdNrArt is
// exactly "S"; otherwise the Ordnungsbegriff takes its place.
std::string lieseEErklVorsatz(const ZOKEErklDaten& daten, const ZOKIdentifier& id) {
    // Compares addresses, not contents. This works because eerklIdStNr() returns the same static
    // object on each call; a copy with the same path would be read like any other element.
    if (&id == &eerklIdStNr()) {
        return daten.getWert(daten.getWert(eerklIdOrdNrArt()) == "S" ? eerklIdStNr() : eerklIdOrdnungsbegriff());
    }
    return daten.getWert(id);
}

}  // namespace

PrivateKennnummerFehler::~PrivateKennnummerFehler() = default;

ZOKErklDaten::ZOKErklDaten() : ZOKDaten(std::string()) {}

ZOKErklDaten::ZOKErklDaten(const ZOKErklDaten& other) = default;

// The list is kept by hand, unlike the defaulted copy above: a new attribute must be added here
// too, or views lose it. The private numbers are left out and start empty.
ZOKErklDaten::ZOKErklDaten(const ZOKErklDaten& other, OhneWerte ohneWerte)
    : ZOKDaten(other, ohneWerte),
      copyright(other.copyright),
      bescheid(other.bescheid),
      artRueckuebermittlung(other.artRueckuebermittlung),
      schluesselRueckuebermittlung(other.schluesselRueckuebermittlung),
      adresseRueckuebermittlung(other.adresseRueckuebermittlung),
      teleNummer(other.teleNummer) {}

ZOKErklDaten::~ZOKErklDaten() = default;

std::string ZOKErklDaten::toKennungstext(const kr::IIdentifier& id) const { return erzeugeKurztext(id); }

void ZOKErklDaten::dump() const {
    getLogger()->log(2, "ZOKErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten");
    ZOKDaten::dump();
}

#define MIRT_ZOK_VORSATZ_ZUGRIFF(name, erkl, eerkl)                                                           \
    std::string ZOKErklDaten::getVorsatz##name() const { return getWert(erklId##name()); }                    \
    void ZOKErklDaten::setVorsatz##name(const std::string& wert) { addWert(erklId##name(), wert); }           \
    std::string ZOKEErklDaten::getVorsatz##name() const { return lieseEErklVorsatz(*this, eerklId##name()); } \
    void ZOKEErklDaten::setVorsatz##name(const std::string& wert) { addWert(eerklId##name(), wert); }
MIRT_ZOK_VORSATZ_FELDER(MIRT_ZOK_VORSATZ_ZUGRIFF)
#undef MIRT_ZOK_VORSATZ_ZUGRIFF

std::string ZOKErklDaten::getPrivateKennnummer(const kr::IIdentifier& id) const {
    // An identifier without index throws std::invalid_argument here; "" is only the answer for a
    // valid one that has no number.
    const auto it = privateKennnummern.find(pruefeSchluessel(id));
    return it == privateKennnummern.end() ? std::string() : it->second;
}

void ZOKErklDaten::addPrivateKennnummer(const kr::IIdentifier& id, const std::string& nummer) {
    const auto eintrag = eintragFuer(privateKennnummern, id);
    // The check stands before the assignment, so the earlier number survives. Storing an identical
    // number a second time throws too.
    if (!eintrag.second) {
        throw PrivateKennnummerFehler("Unter " + id.getFeldkennung() +
                                      " ist bereits eine private Kennnummer hinterlegt worden");
    }
    eintrag.first->second = nummer;
}

ZOKEErklDaten::ZOKEErklDaten() = default;

ZOKEErklDaten::ZOKEErklDaten(const ZOKEErklDaten& other) = default;

ZOKEErklDaten::~ZOKEErklDaten() = default;

// "/Vorsatz/StNr" with the indices {1, 1} and no Usb gives "/Vorsatz[1]/StNr[1]" here and
// "StNr/1.1" in the base class.
std::string ZOKEErklDaten::toKennungstext(const kr::IIdentifier& id) const { return erzeugeKennungstext(id); }

// Each level logs its own title and then calls its base, so a kXML block logs two titles before
// the identifiers.
void ZOKEErklDaten::dump() const {
    getLogger()->log(2, "ZOKEErklDaten  Nutzdaten eines kXML-Erklaerungssteuerfalls inklusive Vorsatzdaten");
    ZOKErklDaten::dump();
}

const std::string& getTransferNamespace() {
    static const std::string uri(mirt::plugin2::iface::kTransferNamespace);
    return uri;
}

XmlElementAbschluss::~XmlElementAbschluss() noexcept {
    try {
        // The first failure ends the loop and leaves the remaining elements open. An exception
        // escaping from here would end the process, because the destructor is noexcept.
        for (; anzahl > 0; --anzahl) {
            writer.writeEndElement();
        }
    } catch (...) {
        // The writer is left as it is; nothing may leave a destructor.
    }
}

}  // namespace mirt::zok2
