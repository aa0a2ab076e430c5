#pragma once

// The read-only views of a data block that the rules validator step builds
// for its result adapter. A view answers every context (a path naming a
// container of the form) as present with "x" and reads every other value,
// the iterator, the ticket and, for a declaration block, the path text and
// the private numbers from the block it wraps; new values are refused. It
// copies the block's header texts and attributes but holds no values of its
// own (a copy of a large block would cost more than the whole scan of it),
// so the base's non-virtual value accessors (getWerte, hatWert) see none;
// the block must not change while the view lives.

#include "comp/mirtzok2/adapters/MetaPfadAbfrage.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"

#include <string>

namespace mirt::zok2 {

class ZOKDatenWrapper : public ZOKDaten {
public:
    // Neither the block nor the meta model is owned; both must outlive the
    // view. One view serves one thread.
    ZOKDatenWrapper(const ZOKDaten& daten, const kalvorrules_48_0::IMetaDatenartVZApp* meta);
    ~ZOKDatenWrapper() override;

    using ZOKDaten::getWert;
    std::string getWert(const kalvorrules_48_0::IIdentifier& id) const override;
    kalvorrules_48_0::IDatenIterator* createIterator() const override;
    // Throws std::runtime_error.
    void addWert(const kalvorrules_48_0::IIdentifier& id, std::string wert) override;
    void addWertUnterPfad(std::uint32_t pfad, const kalvorrules_48_0::IIdentifier& id, std::string_view wert) override;
    const std::string& getNutzdatenTicket() const override { return daten->getNutzdatenTicket(); }
    // The wrapped block's path text (the inherited toKennungstext answers
    // with the view's own copy of the prefix).
    virtual std::string toKennungstextOriginal(const kalvorrules_48_0::IIdentifier& id) const;

private:
    const ZOKDaten* daten;
    MetaPfadAbfrage meta;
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
    void addWertUnterPfad(std::uint32_t pfad, const kalvorrules_48_0::IIdentifier& id, std::string_view wert) override;
    const std::string& getNutzdatenTicket() const override { return daten->getNutzdatenTicket(); }
    std::string getPrivateKennnummer(const kalvorrules_48_0::IIdentifier& id) const override;

private:
    const ZOKErklDaten* daten;
    MetaPfadAbfrage meta;
};

}  // namespace mirt::zok2
