#pragma once

#include "kalvorrules/runtime/IndexKonstanten.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

// The external address of one field instance: field name, one index per
// nesting level (outermost first, counted from 1) and the sub-area number
// (-2 for none).
class IIdentifier {
public:
    virtual ~IIdentifier() = default;
    virtual const std::string& getFeldkennung() const = 0;
    virtual const std::vector<int>& getIndizes() const = 0;
    virtual int getUsb() const = 0;
    // A new heap copy of the same dynamic type, owned by the caller.
    virtual IIdentifier* clone() const = 0;
};

// The instance is one that the given instance stands for: the same field
// name and number of indices, each index of the given one equal or 0 (any
// instance of its level), the given one's Usb equal, 0 or none (any).
inline bool stehtFuer(const IIdentifier& gegeben, const IIdentifier& instanz) {
    const std::vector<int>& g = gegeben.getIndizes();
    const std::vector<int>& i = instanz.getIndizes();
    if (gegeben.getFeldkennung() != instanz.getFeldkennung() || g.size() != i.size()) {
        return false;
    }
    for (std::size_t n = 0; n < g.size(); ++n) {
        if (g[n] != 0 && g[n] != i[n]) {
            return false;
        }
    }
    return gegeben.getUsb() == 0 || gegeben.getUsb() == kKeinUsb || gegeben.getUsb() == instanz.getUsb();
}

}  // namespace kalvorrules_48_0
