#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

// The engine-internal address of one field value: the field's unique name (or
// a group path beginning with "/"), the index vector and the sub-area number.
class RtInternalIdentifier {
public:
    RtInternalIdentifier(std::string feldname, std::vector<int> indizes, int usb)
        : Usb(usb), Indizes(std::move(indizes)), Feldname(std::move(feldname)) {}
    virtual ~RtInternalIdentifier() = default;
    RtInternalIdentifier(const RtInternalIdentifier&) = default;
    RtInternalIdentifier& operator=(const RtInternalIdentifier&) = default;

    const std::string& getFeldname() const { return Feldname; }
    const std::vector<int>& getIndizes() const { return Indizes; }
    int getUsb() const { return Usb; }

private:
    int Usb;
    std::vector<int> Indizes;
    std::string Feldname;
};

}  // namespace kalvorrules_48_0
