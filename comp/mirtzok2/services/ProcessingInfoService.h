#pragma once

// Type 4: how the plug-in wants its data processed, as named texts.

#include "comp/mirtzok2/services/BasePluginService.h"
#include "mirtapi/plugin2/Services.h"

#include <map>
#include <string>

namespace mirt::zok2 {

class ProcessingInfoService : public BasePluginService<mirt::plugin2::iface::IProcessingInfoService> {
public:
    explicit ProcessingInfoService(mirt::plugin2::iface::IHostHandle* handle) : BasePluginService(handle) {}

    // Names compare byte for byte; a miss returns false and leaves value alone.
    bool getProperty(const std::string& name, std::string& value) override;
    // Adds the pair; a name already held keeps its text.
    void setProperty(const std::string& name, const std::string& value) override;

private:
    std::map<std::string, std::string> properties_;
};

}  // namespace mirt::zok2
