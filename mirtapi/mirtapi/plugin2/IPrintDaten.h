#pragma once

#include <memory>
#include <string>

#include "mirtapi/Export.h"
#include "mirtapi/plugin2/Data.h"
#include "mirtapi/plugin2/Request.h"

namespace mirt {
namespace plugin2 {
namespace iface {

// The plug-in's view of one data block for the print engine and the print
// classes, one object per printed block. Identifiers are those the block's
// iterator hands out; field ids are paths such as "/UBAR/Allg/E6000017".
class MIRTAPI_EXPORT IPrintDaten {
public:
    virtual ~IPrintDaten();
    // Value of a field instance; empty when absent.
    virtual std::string getWert(const IPrintIdentifier* id) const = 0;
    // A new iterator over all values in identifier order; the caller deletes it.
    virtual IPrintDatenIterator* createIterator() const = 0;
    virtual std::string toKennungstext(const IPrintIdentifier* id) const = 0;
    virtual std::string getKennzahl(const IPrintIdentifier* id) const = 0;
    virtual std::string getFeldtyp(const IPrintIdentifier* id) const = 0;
    virtual std::string getSachbereich(const IPrintIdentifier* id) const = 0;
    // Display text of a stored enumeration value.
    virtual std::string getOberflaechenwert(const std::string& feldkennung, const std::string& wert) const = 0;
    virtual std::string getSonderdruck(const IPrintIdentifier* id) const = 0;
    virtual std::string getFormat(const IPrintIdentifier* id) const = 0;
    // -1 when the field has no number of decimal places.
    virtual int getNachkommastellen(const IPrintIdentifier* id) const = 0;
    virtual std::string getWobiWert(const IPrintIdentifier* id) const = 0;
    virtual bool isErsteSeiteFeld(const IPrintIdentifier* id) const = 0;
    virtual bool isOptionGesetzt() const = 0;
    virtual bool isA12DV() const = 0;
    virtual bool hatWobiDaten() const = 0;
    virtual IVerarbeitungsInformation* getProcessingObject() const = 0;
    virtual IVerarbeitungsOptionen* getProcessingOptions() const = 0;
    virtual INutzdatenblock* getNutzdatenblock() const = 0;
    // Iterator from the field's first instance to the end of the block; false
    // (out unchanged) when the block lacks that instance.
    virtual bool createIteratorAb(const std::string& feldkennung, std::shared_ptr<IPrintDatenIterator>& out) const = 0;
    virtual bool hatWert(const std::string& feldkennung) const = 0;
    // Path of a field name or path; false (out unchanged) when there is none.
    virtual bool getPfadName(std::string feldname, std::string& out) const = 0;
    virtual unsigned getNutzdatenblockIndex() const = 0;
    virtual unsigned getAnzahlNutzdatenbloecke() const = 0;
    virtual std::string getAusgabedateiname() const = 0;
    virtual void setKennzahlenUnterdrueckt(bool unterdrueckt) = 0;
    // Value of the field's first instance; throws when the name has no path.
    virtual std::string getWertZuFeldname(std::string feldname) const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace mirt
