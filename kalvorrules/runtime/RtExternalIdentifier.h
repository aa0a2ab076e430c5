/*
 * Holds an external field address by value and gives it a strict order and a matching equality, so
 * it can serve as a key in ordered containers. It can be built from any other IIdentifier or from
 * the three parts, and clone() duplicates it behind the interface.
 */
#pragma once

#include "kalvorrules/runtime/IIdentifier.h"

#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

// The engine's own external identifier: a value copy of field name, index
// vector and sub-area number.
class RtExternalIdentifier : public IIdentifier {
public:
    explicit RtExternalIdentifier(const IIdentifier& other)
        : Usb(other.getUsb()), Indizes(other.getIndizes()), Feldkennung(other.getFeldkennung()) {}
    RtExternalIdentifier(const RtExternalIdentifier&) = default;
    // Takes the strings and indices by value and moves them in, so a caller passing temporaries
    // pays for no copy.
    RtExternalIdentifier(std::string feldkennung, std::vector<int> indizes, int usb)
        : Usb(usb), Indizes(std::move(indizes)), Feldkennung(std::move(feldkennung)) {}
    RtExternalIdentifier& operator=(const RtExternalIdentifier&) = default;

    const std::string& getFeldkennung() const override { return Feldkennung; }
    const std::vector<int>& getIndizes() const override { return Indizes; }
    int getUsb() const override { return Usb; }
    // The copy is allocated with new, and the caller has to delete it.
    IIdentifier* clone() const override { return new RtExternalIdentifier(*this); }
    virtual void setUsb(int usb) { Usb = usb; }

    // Name bytewise (unsigned, a prefix first), then Usb, then the indices
    // lexicographically.
    friend bool operator<(const RtExternalIdentifier& a, const RtExternalIdentifier& b) {
        // A non-zero result decides at once; only equal names go on to the numbers. "AB" sorts
        // before "ABC", then Usb 2 before 10, then {1} before {1, 2}.
        if (int c = a.Feldkennung.compare(b.Feldkennung)) {
            return c < 0;
        }
        if (a.Usb != b.Usb) {
            return a.Usb < b.Usb;
        }
        return a.Indizes < b.Indizes;
    }
    friend bool operator==(const RtExternalIdentifier& a, const RtExternalIdentifier& b) {
        // Covers the same three parts as operator<, so two identifiers are equal exactly when
        // neither sorts before the other.
        return a.Usb == b.Usb && a.Indizes == b.Indizes && a.Feldkennung == b.Feldkennung;
    }
    friend bool operator!=(const RtExternalIdentifier& a, const RtExternalIdentifier& b) { return !(a == b); }

private:
    int Usb;
    std::vector<int> Indizes;
    std::string Feldkennung;
};

}  // namespace kalvorrules_48_0
