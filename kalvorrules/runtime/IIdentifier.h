#pragma once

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

}  // namespace kalvorrules_48_0
