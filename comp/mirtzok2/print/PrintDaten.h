#pragma once

// The print engine's and the print classes' view of one data block: field
// values by identifier and by name, iterators, the meta information of a
// field, display values, the WOBI values and the facts of the print run.
// The constructor numbers the instances of the block's repeated groups by
// their index values (see KontextNummerierung.h); everything else only reads.

#include <memory>
#include <string>
#include <unordered_map>

#include "comp/mirtzok2/data/ZOKDaten.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"
#include "mirtapi/plugin2/IPrintDaten.h"

namespace kalvorrules_48_0 {
class IKRValidator;
class IMetaDatenartVZApp;
class IMetaFeld;
}  // namespace kalvorrules_48_0

namespace mirt::zok2 {

class PrintDaten : public mirt::plugin2::iface::IPrintDaten {
public:
    // The block, the validator and the two host objects must outlive the
    // print data. With a validator the block's repeated groups are numbered
    // (its value map may be replaced); without one nothing of the block
    // changes and the meta operations answer as for a field without meta
    // information, silently.
    PrintDaten(ZOKDaten* block, unsigned blockIndex, unsigned blockCount,
               const kalvorrules_48_0::IKRValidator* validator,
               mirt::plugin2::iface::IVerarbeitungsInformation* processingObject, std::string ausgabedateiname,
               mirt::plugin2::iface::IVerarbeitungsOptionen* processingOptions);
    ~PrintDaten() override;
    PrintDaten(const PrintDaten&) = delete;
    PrintDaten& operator=(const PrintDaten&) = delete;

    using Id = mirt::plugin2::iface::IPrintIdentifier;

    std::string getWert(const Id* id) const override;
    mirt::plugin2::iface::IPrintDatenIterator* createIterator() const override;
    std::string toKennungstext(const Id* id) const override;
    std::string getKennzahl(const Id* id) const override;
    std::string getFeldtyp(const Id* id) const override;
    std::string getSachbereich(const Id* id) const override;
    std::string getOberflaechenwert(const std::string& feldkennung, const std::string& wert) const override;
    std::string getSonderdruck(const Id* id) const override;
    std::string getFormat(const Id* id) const override;
    int getNachkommastellen(const Id* id) const override;
    std::string getWobiWert(const Id* id) const override;
    bool isErsteSeiteFeld(const Id* id) const override;
    bool isOptionGesetzt() const override { return false; }
    bool isA12DV() const override;
    bool hatWobiDaten() const override;
    mirt::plugin2::iface::IVerarbeitungsInformation* getProcessingObject() const override { return processingObject; }
    mirt::plugin2::iface::IVerarbeitungsOptionen* getProcessingOptions() const override { return processingOptions; }
    mirt::plugin2::iface::INutzdatenblock* getNutzdatenblock() const override { return block; }
    bool createIteratorAb(const std::string& feldkennung,
                          std::shared_ptr<mirt::plugin2::iface::IPrintDatenIterator>& out) const override;
    bool hatWert(const std::string& feldkennung) const override;
    bool getPfadName(std::string feldname, std::string& out) const override;
    unsigned getNutzdatenblockIndex() const override { return blockIndex; }
    unsigned getAnzahlNutzdatenbloecke() const override { return blockCount; }
    std::string getAusgabedateiname() const override { return ausgabedateiname; }
    void setKennzahlenUnterdrueckt(bool unterdrueckt) override { kennzahlenUnterdrueckt = unterdrueckt; }
    // The first instance's value; AbortPrintException when the name has no
    // unique path in the meta model.
    std::string getWertZuFeldname(std::string feldname) const override;

    // The field id of an identifier.
    virtual const std::string& getFeldkennung(const Id* id) const;

private:
    // The meta field of a field id, null when the meta model has none (logged
    // at level 3 unless the id's second character is '_'). Looked up once
    // per field id.
    const kalvorrules_48_0::IMetaFeld* metaFeld(const std::string& feldkennung) const;
    // The meta field of an identifier's field id; null without a log line
    // when there is no identifier.
    const kalvorrules_48_0::IMetaFeld* metaFeld(const Id* id) const;
    // Kennzahl (true) or Sachbereich (false) of the instance.
    std::string sbKz(const Id* id, bool kennzahl) const;
    // The entry of the field's first instance, or the end of the map.
    // The entry of the field's first instance; ZOKWerte::kKein when none.
    std::uint32_t ersteInstanz(const std::string& feldkennung) const;

    ZOKDaten* block;
    unsigned blockIndex;
    unsigned blockCount;
    mirt::plugin2::iface::IVerarbeitungsInformation* processingObject;
    mirt::plugin2::iface::IVerarbeitungsOptionen* processingOptions;
    std::string ausgabedateiname;
    bool kennzahlenUnterdrueckt = false;
    kalvorrules_48_0::DisplayInfoMap darstellung;
    const kalvorrules_48_0::IMetaDatenartVZApp* meta = nullptr;
    mutable std::unordered_map<std::string, const kalvorrules_48_0::IMetaFeld*> metaFelder;
};

}  // namespace mirt::zok2
