#pragma once

#include "kalvorrules/runtime/IIdentifier.h"
#include "kalvorrules/runtime/IndexKonstanten.h"

#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

// The identifier of a value read from a payload: the element path and one
// index per path level; never a sub-area number.
class KXMLIdentifierImpl : public IIdentifier {
public:
    KXMLIdentifierImpl(std::string feldkennung, std::vector<int> indizes)
        : feldkennung(std::move(feldkennung)), indizes(std::move(indizes)) {}

    const std::string& getFeldkennung() const override { return feldkennung; }
    const std::vector<int>& getIndizes() const override { return indizes; }
    int getUsb() const override { return kKeinUsb; }
    IIdentifier* clone() const override { return new KXMLIdentifierImpl(*this); }

private:
    std::string feldkennung;
    std::vector<int> indizes;
};

}  // namespace kalvorrules_48_0
