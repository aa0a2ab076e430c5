#pragma once

// Declaration data over an ordered map, used where a single field value is
// checked outside a validation run.

#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"

#include <map>
#include <string>

namespace kalvorrules_48_0 {

class DatenImpl : public IDaten {
public:
    using Werte = std::map<RtExternalIdentifier, std::string>;

    // The value under the identifier's name, indices and sub-area; "" when absent.
    std::string getWert(const IIdentifier& id) const override;
    // "/[" + Usb (nothing for -2) + "]/" + the name's parts with their indices.
    std::string toKennungstext(const IIdentifier& id) const override;
    IDatenIterator* createIterator() const override;
    // Enters the value unless the key holds one already; the first value stays.
    void addWert(const IIdentifier& id, std::string wert) override;

    const Werte& getWerte() const { return werte_; }

private:
    Werte werte_;
};

// Walks a DatenImpl in key order; must not outlive it.
class DatenIteratorImpl : public IDatenIterator {
public:
    explicit DatenIteratorImpl(const DatenImpl* daten)
        : pos_(daten->getWerte().begin()), ende_(daten->getWerte().end()), daten_(daten) {}

    bool hasNext() const override { return pos_ != ende_; }
    void next() override { ++pos_; }
    const IIdentifier& getIdentifier() const override { return pos_->first; }
    std::string getWert() const override { return daten_->getWert(pos_->first); }

private:
    DatenImpl::Werte::const_iterator pos_;
    DatenImpl::Werte::const_iterator ende_;
    const DatenImpl* daten_;
};

}  // namespace kalvorrules_48_0
