#pragma once

// One data block (Nutzdatenblock) of a delivery: the field values keyed by
// identifier, the texts of the block's NutzdatenHeader, the three texts the
// engine's reader reports about the payload, and the block's WOBI part. The
// rules engine reads it as IDaten, the host's print engine as
// INutzdatenblock and through the print iterator.

#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/data/ZOKWerte.h"
#include "comp/mirtzok2/data/ZOKWobiDaten.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "mirtapi/plugin2/Data.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirt::zok2 {

class ZOKDatenIterator;

class ZOKDaten : public kalvorrules_48_0::IDaten,
                 public kalvorrules_48_0::IPfadWerte,
                 public mirt::plugin2::iface::INutzdatenblock {
public:
    using Werte = ZOKWerte;

    // `kennungsPraefix` goes in front of every identifier text.
    explicit ZOKDaten(const std::string& kennungsPraefix);
    ZOKDaten(const ZOKDaten& other);
    ~ZOKDaten() override;

    // Every operation taking an identifier refuses one without index with
    // std::invalid_argument before it touches the values.

    // The stored value; "" when there is none.
    std::string getWert(const kalvorrules_48_0::IIdentifier& id) const override;
    // The same; "" for a null identifier.
    std::string getWert(const kalvorrules_48_0::IIdentifier* id) const { return id ? getWert(*id) : std::string(); }
    // The prefix followed by the indexed path text.
    std::string toKennungstext(const kalvorrules_48_0::IIdentifier& id) const override;
    // The same; "" for a null identifier.
    std::string toKennungstext(const kalvorrules_48_0::IIdentifier* id) const {
        return id ? toKennungstext(*id) : std::string();
    }
    // A new iterator at the first value; the caller deletes it.
    kalvorrules_48_0::IDatenIterator* createIterator() const override;
    // Stores the value, replacing an earlier one.
    void addWert(const kalvorrules_48_0::IIdentifier& id, std::string wert) override;
    // The same for the engine's reader, by the number of the path.
    std::uint32_t nummerFuerPfad(const std::string& feldkennung) override;
    void addWertUnterPfad(std::uint32_t pfad, const kalvorrules_48_0::IIdentifier& id, std::string_view wert) override;
    // The same iterator for the print engine.
    virtual mirt::plugin2::iface::IPrintDatenIterator* createPrintIterator() const;
    // Writes the identifiers (not the values) to the host log at level 1.
    virtual void dump() const;
    virtual std::vector<std::string>& getZusatzInfos() { return zusatzInfos; }
    virtual void addZusatzInfo(const std::string& info) { zusatzInfos.push_back(info); }

    const std::string& getNutzdatenTicket() const override { return nutzdatenTicket; }

    // Stores the value only when the field has none yet; true when stored.
    bool insertWert(const kalvorrules_48_0::IIdentifier& id, std::string wert);
    // A value (possibly empty) is stored for exactly this identifier.
    bool hatWert(const kalvorrules_48_0::IIdentifier& id) const;
    // Some value belongs to the form part `name` (its first path segment).
    bool enthaeltFormular(const std::string& name) const;

    const std::vector<std::string>& getZusatzInfos() const { return zusatzInfos; }
    const std::string& getKennungsPraefix() const { return kennungsPraefix; }
    const std::string& getVersion() const { return version; }
    const std::string& getNutzdatenVersion() const { return nutzdatenVersion; }
    const std::string& getNutzdatenArt() const { return nutzdatenArt; }
    const std::string& getEmpfaengerId() const { return empfaengerId; }
    const std::string& getEmpfaenger() const { return empfaenger; }
    const std::string& getProduktName() const { return produktName; }
    const std::string& getProduktVersion() const { return produktVersion; }
    const std::string& getDatenLieferant() const { return datenLieferant; }
    const std::string& getAnhaengeVersion() const { return anhaengeVersion; }
    void setNutzdatenTicket(const std::string& text) { nutzdatenTicket = text; }
    void setVersion(const std::string& text) { version = text; }
    void setNutzdatenVersion(const std::string& text) { nutzdatenVersion = text; }
    void setNutzdatenArt(const std::string& text) { nutzdatenArt = text; }
    void setEmpfaengerId(const std::string& text) { empfaengerId = text; }
    void setEmpfaenger(const std::string& text) { empfaenger = text; }
    void setProduktName(const std::string& text) { produktName = text; }
    void setProduktVersion(const std::string& text) { produktVersion = text; }
    void setDatenLieferant(const std::string& text) { datenLieferant = text; }
    void setAnhaengeVersion(const std::string& text) { anhaengeVersion = text; }

    ZOKWobiDaten& getWobiDaten() { return wobiDaten; }
    const ZOKWobiDaten& getWobiDaten() const { return wobiDaten; }
    void setWobiDaten(const ZOKWobiDaten& wobi) { wobiDaten = wobi; }

    // The values (walked in identifier order); the print data may replace
    // them whole.
    const Werte& getWerte() const { return werte; }
    void setWerte(Werte neueWerte) { werte = std::move(neueWerte); }
    // Gives back the room the value arrays hold beyond the values; for the
    // end of a reading.
    void gibRaumZurueck() { werte.verkleinere(); }
    // The group instances the reading left out past the form's bound (the
    // block then holds less than its payload and is not written back).
    std::size_t getAusgelasseneInstanzen() const { return ausgelasseneInstanzen; }
    void setAusgelasseneInstanzen(std::size_t n) { ausgelasseneInstanzen = n; }

    // Values (identifiers and texts), prefix and the header texts except the
    // Zusatz texts; neither the attachments version nor the WOBI part.
    bool operator==(const ZOKDaten& other) const;
    bool operator!=(const ZOKDaten& other) const { return !(*this == other); }

protected:
    // A copy of everything but the values, for a view that reads the values
    // of the block it was made from.
    struct OhneWerte {};
    ZOKDaten(const ZOKDaten& other, OhneWerte);

private:
    std::size_t ausgelasseneInstanzen = 0;
    std::string kennungsPraefix;
    std::string nutzdatenTicket;
    std::string version;
    std::string nutzdatenVersion;
    std::string nutzdatenArt;
    std::string empfaengerId;
    std::string empfaenger;
    std::string produktName;
    std::string produktVersion;
    std::string datenLieferant;
    std::vector<std::string> zusatzInfos;
    std::string anhaengeVersion;
    Werte werte;
    ZOKWobiDaten wobiDaten;
};

// Walks the values of a block in identifier order, for the engine and for
// the print engine; the values must outlive it. getIdentifier and getWert
// only while hasNext() is true; the identifier is the iterator's own and
// changes with next(). An identifier added during the walk is met when it
// comes after the current one, as a walk over a sorted map would meet it.
class ZOKDatenIterator : public kalvorrules_48_0::IDatenIterator, public mirt::plugin2::iface::IPrintDatenIterator {
public:
    // From the position `position` of the values' order on.
    explicit ZOKDatenIterator(const ZOKWerte& werte, std::size_t position = 0);
    ~ZOKDatenIterator() override;

    bool hasNext() const override;
    void next() override;
    const ZOKIdentifier& getIdentifier() const override;
    std::string getWert() const override { return std::string(wert()); }
    std::string_view getWertSicht(std::string&) const override { return wert(); }
    // The current text without a copy, valid until the values change.
    std::string_view wert() const;

private:
    // Finds the current entry again after the order changed.
    void nachziehen() const;

    const ZOKWerte* werte;
    mutable std::size_t position;
    mutable std::uint64_t stand;
    // The entry at `position` when the order was taken; ZOKWerte::kKein at
    // the end.
    mutable std::uint32_t eintrag;
    mutable std::uint32_t belegt = ZOKWerte::kKein;
    // The path number `aktuell` holds the path of.
    mutable std::uint32_t belegterPfad = ZOKWerte::kKein;
    mutable ZOKIdentifier aktuell;
};

}  // namespace mirt::zok2
