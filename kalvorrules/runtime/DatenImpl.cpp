/*
 * Holds field values in a map ordered by identifier and builds the identification text of an
 * instance. Lookup and entry both convert the given identifier to the map's key type, so any
 * identifier class can be passed.
 */
#include "kalvorrules/runtime/DatenImpl.h"

#include "kalvorrules/meta/StringHelper.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

std::string DatenImpl::getWert(const IIdentifier& id) const {
    const auto it = werte_.find(RtExternalIdentifier(id));
    return it != werte_.end() ? it->second : std::string();
}

void DatenImpl::addWert(const IIdentifier& id, std::string wert) {
    werte_.emplace(RtExternalIdentifier(id), std::move(wert));
}

// The iterator reads this object's map in place, and the caller must delete it.
IDatenIterator* DatenImpl::createIterator() const { return new DatenIteratorImpl(this); }

std::string DatenImpl::toKennungstext(const IIdentifier& id) const {
    const std::string& name = id.getFeldkennung();
    const std::vector<int>& x = id.getIndizes();
    const int usb = id.getUsb();

    const std::vector<std::string> p = split(name, '/');
    // An identifier without indices leaves its index brackets empty.
    auto index = [&x](std::size_t i) { return i < x.size() ? std::to_string(x[i]) : std::string(); };

    std::string text = "/[";
    if (usb != -2) {
        text += std::to_string(usb);
    }
    text += "]/" + p[0] + "[" + index(0) + "]";
    if (p.size() > 1) {
        text += "/";
        // Middle parts show indices only when there is one per part. A/B/C with 1, 2, 3 ends as
        // A[1]/B[2]/C[3]; with 1, 3 it is A[1]/B[]/C[3], the last part taking the last index.
        const bool alleIndizes = x.size() == p.size();
        for (std::size_t i = 1; i + 1 < p.size(); ++i) {
            text += p[i] + "[" + (alleIndizes ? index(i) : std::string()) + "]/";
        }
        text += p.back() + "[" + (x.empty() ? std::string() : index(x.size() - 1)) + "]";
    }
    return text;
}

}  // namespace kalvorrules_48_0
