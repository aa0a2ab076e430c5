// The walk of the formal check over the values of a data block. Owns the
// data's iterator, refuses to hand out an element when the iterator stands
// on none, and writes a trace line per step when the logger's debug level
// is on.
#pragma once

#include <cstddef>
#include <string>

namespace kalvorrules_48_0 {

class IDatenIterator;
class IIdentifier;
class ILogger;

class FeldWerteIteratorWrapper {
public:
    // Takes ownership of `iterator`; `logger` may be null.
    FeldWerteIteratorWrapper(ILogger* logger, IDatenIterator* iterator);
    FeldWerteIteratorWrapper(const FeldWerteIteratorWrapper&) = delete;
    FeldWerteIteratorWrapper& operator=(const FeldWerteIteratorWrapper&) = delete;
    virtual ~FeldWerteIteratorWrapper();

    bool istGueltig() const;
    // The identifier of the current value, owned by the iterator's data.
    // Throws std::runtime_error when istGueltig() is false.
    const IIdentifier& aktuellesElement() const;
    // The value of the current element, as the iterator reads it (no
    // lookup by identifier); only while istGueltig() is true.
    std::string aktuellerWert() const;
    void weiterschalten();

private:
    ILogger* logger_;
    IDatenIterator* iterator_;
    // The room of the other trace lines, kept from step to step.
    mutable std::string zeile_;
    // The line of each element, whose part up to the element's address has
    // the length elementAnfang_ (0 until first written), with the address
    // of letztesElement_; and the line of each step.
    mutable std::string elementZeile_;
    mutable std::size_t elementAnfang_ = 0;
    mutable const void* letztesElement_ = nullptr;
    std::string weiterZeile_;
};

}  // namespace kalvorrules_48_0
