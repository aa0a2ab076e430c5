#pragma once

// The read-only views of a data block that the rules validator step builds
// for its result adapter: a copy of the block that answers every context
// (a path naming a container of the form) as present with "x", forwards the
// iterator, the ticket and, for a declaration block, the path text and the
// private numbers to the block it wraps, and refuses new values.

#include "comp/mirtzok2/ZOKDaten.h"
#include "comp/mirtzok2/ZOKErklDaten.h"

#include <string>

namespace kalvorrules_48_0 {
class IMetaDatenartVZApp;
}

namespace mirt::zok2 {

class ZOKDatenWrapper : public ZOKDaten {
public:
    // Neither the block nor the meta model is owned; both must outlive the view.
    ZOKDatenWrapper(const ZOKDaten& daten, const kalvorrules_48_0::IMetaDatenartVZApp* meta);
    ~ZOKDatenWrapper() override;

    using ZOKDaten::getWert;
    std::string getWert(const kalvorrules_48_0::IIdentifier& id) const override;
    kalvorrules_48_0::IDatenIterator* createIterator() const override;
    // Throws std::runtime_error.
    void addWert(const kalvorrules_48_0::IIdentifier& id, std::string wert) override;
    const std::string& getNutzdatenTicket() const override { return daten->getNutzdatenTicket(); }
    // The wrapped block's path text (the inherited toKennungstext answers
    // from the copy).
    virtual std::string toKennungstextOriginal(const kalvorrules_48_0::IIdentifier& id) const;

private:
    const ZOKDaten* daten;
    const kalvorrules_48_0::IMetaDatenartVZApp* meta;
};

class ZOKErklDatenWrapper : public ZOKErklDaten {
public:
    ZOKErklDatenWrapper(const ZOKErklDaten& daten, const kalvorrules_48_0::IMetaDatenartVZApp* meta);
    ~ZOKErklDatenWrapper() override;

    using ZOKErklDaten::getWert;
    std::string getWert(const kalvorrules_48_0::IIdentifier& id) const override;
    using ZOKErklDaten::toKennungstext;
    std::string toKennungstext(const kalvorrules_48_0::IIdentifier& id) const override;
    kalvorrules_48_0::IDatenIterator* createIterator() const override;
    // Throws std::runtime_error.
    void addWert(const kalvorrules_48_0::IIdentifier& id, std::string wert) override;
    const std::string& getNutzdatenTicket() const override { return daten->getNutzdatenTicket(); }
    std::string getPrivateKennnummer(const kalvorrules_48_0::IIdentifier& id) const override;

private:
    const ZOKErklDaten* daten;
    const kalvorrules_48_0::IMetaDatenartVZApp* meta;
};

}  // namespace mirt::zok2
