#pragma once

// The document-reference (WOBI) part of one data block: the WOBI id, the
// verification id and one reference id per field instance, keyed like the
// block's values.

#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "kalvorrules/runtime/IWobiDaten.h"

#include <cstddef>
#include <map>
#include <string>

namespace mirt::zok2 {

class ZOKWobiDaten : public kalvorrules_48_0::IWobiDaten {
public:
    using Referenzen = std::map<ZOKIdentifier, std::string, IdentifierLess>;

    ZOKWobiDaten() = default;
    ZOKWobiDaten(const ZOKWobiDaten&) = default;
    ZOKWobiDaten& operator=(const ZOKWobiDaten&) = default;
    ~ZOKWobiDaten() override;

    // "" for a null identifier or a field without reference id;
    // std::invalid_argument for an identifier without index.
    std::string getReferenzId(const kalvorrules_48_0::IIdentifier* id) const override;
    // Stores or replaces the reference id.
    void setReferenzId(const kalvorrules_48_0::IIdentifier& id, const std::string& referenzId) override;
    std::string getWobiId() const override { return wobiId; }
    void setWobiId(const std::string& id) override { wobiId = id; }
    std::string getVerifikationsId() const override { return verifikationsId; }
    void setVerifikationsId(const std::string& id) override { verifikationsId = id; }
    // A new iterator at the first reference id; the caller deletes it.
    kalvorrules_48_0::IWobiDatenIterator* createIterator() const override;

    std::size_t getAnzahlReferenzen() const { return referenzIds.size(); }
    // WOBI id, verification id and reference ids all empty.
    bool istLeer() const { return verifikationsId.empty() && wobiId.empty() && referenzIds.empty(); }

private:
    std::string wobiId;
    std::string verifikationsId;
    Referenzen referenzIds;
};

// Walks the reference ids of a WOBI part in identifier order; the WOBI part
// must outlive it.
class ZOKWobiDatenIterator : public kalvorrules_48_0::IWobiDatenIterator {
public:
    ZOKWobiDatenIterator(ZOKWobiDaten::Referenzen::const_iterator anfang, ZOKWobiDaten::Referenzen::const_iterator ende)
        : position(anfang), ende(ende) {}
    ~ZOKWobiDatenIterator() override;

    bool hasNext() const override { return position != ende; }
    void next() override { ++position; }
    const ZOKIdentifier& getIdentifier() const override { return position->first; }
    std::string getReferenzId() const override { return position->second; }

private:
    ZOKWobiDaten::Referenzen::const_iterator position;
    ZOKWobiDaten::Referenzen::const_iterator ende;
};

}  // namespace mirt::zok2
