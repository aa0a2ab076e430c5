#pragma once

// The base of a form's data-processing service: the host handle and the
// plug-in properties the service carries.

#include "comp/mirtzok2/services/BasePluginService.h"
#include "comp/mirtzok2/services/DataProcessingInfo.h"
#include "mirtapi/plugin2/Services.h"

#include <utility>

namespace mirt::zok2 {

class KalvorDataProcessingService : public BasePluginService<mirt::plugin2::iface::IKalvorDataProcessingService> {
public:
    // Takes the handle over.
    KalvorDataProcessingService(PluginProperties properties, mirt::plugin2::iface::IHostHandle* handle)
        : BasePluginService(handle), info_(std::move(properties)) {}

    virtual const DataProcessingInfo& getDataProcessingInfo() const { return info_; }
    virtual DataProcessingInfo& getDataProcessingInfo() { return info_; }

private:
    DataProcessingInfo info_;
};

}  // namespace mirt::zok2
