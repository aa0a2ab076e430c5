#pragma once

// The document-reference (WOBI) data of one data block: the block's WOBI id
// and verification id and a reference id per field instance. The framework
// implements both interfaces; the declaration reader fills them, the
// declaration writer reads them.

#include <string>

namespace kalvorrules_48_0 {

class IIdentifier;

// A walk over the reference ids: while hasNext() is true, read the current
// entry with getIdentifier() and getReferenzId(), then call next().
class IWobiDatenIterator {
public:
    virtual ~IWobiDatenIterator() = default;
    virtual bool hasNext() const = 0;
    virtual void next() = 0;
    virtual const IIdentifier& getIdentifier() const = 0;
    virtual std::string getReferenzId() const = 0;
};

class IWobiDaten {
public:
    virtual ~IWobiDaten() = default;
    // The reference id of the instance; "" for a null identifier or none stored.
    virtual std::string getReferenzId(const IIdentifier* id) const = 0;
    // Enters or replaces the reference id of the instance.
    virtual void setReferenzId(const IIdentifier& id, const std::string& referenzId) = 0;
    virtual std::string getWobiId() const = 0;
    virtual void setWobiId(const std::string& wobiId) = 0;
    virtual std::string getVerifikationsId() const = 0;
    virtual void setVerifikationsId(const std::string& verifikationsId) = 0;
    // A new iterator over the reference ids; the caller owns it.
    virtual IWobiDatenIterator* createIterator() const = 0;
};

}  // namespace kalvorrules_48_0
