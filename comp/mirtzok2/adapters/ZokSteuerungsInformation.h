#pragma once

// The control information the engine's declaration reader fills while it
// reads one payload: the data kind, the version of the form root and the
// version of the attachments. The frame copies them into the block.

#include "kalvorrules/runtime/IXMLReader.h"

#include <string>

namespace mirt::zok2 {

class ZokSteuerungsInformation : public kalvorrules_48_0::ISteuerungsInformation {
public:
    ZokSteuerungsInformation() = default;
    ~ZokSteuerungsInformation() override;

    std::string getDatenart() const override { return datenart; }
    std::string getVersion() const override { return version; }
    void setDatenart(const std::string& text) override { datenart = text; }
    void setVersion(const std::string& text) override { version = text; }
    const std::string& getAnhaengeVersion() const override { return anhaengeVersion; }
    void setAnhaengeVersion(const std::string& text) override { anhaengeVersion = text; }

private:
    std::string datenart;
    std::string version;
    std::string anhaengeVersion;
};

}  // namespace mirt::zok2
