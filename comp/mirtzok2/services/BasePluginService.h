#pragma once

// The base of the four services the plug-in hands to the host: it owns the
// host instance handle that the getter gave it.

#include "mirtapi/plugin2/Host.h"

#include <memory>

namespace mirt::zok2 {

template <class I>
class BasePluginService : public I {
public:
    // Takes the handle over; it is deleted with the service.
    explicit BasePluginService(mirt::plugin2::iface::IHostHandle* handle) : handle_(handle) {}
    BasePluginService(const BasePluginService&) = delete;
    BasePluginService& operator=(const BasePluginService&) = delete;

    const mirt::plugin2::iface::IHostHandle* getHostHandle() const override { return handle_.get(); }
    mirt::plugin2::iface::IHostHandle* getHostHandle() override { return handle_.get(); }

private:
    std::unique_ptr<mirt::plugin2::iface::IHostHandle> handle_;
};

}  // namespace mirt::zok2
