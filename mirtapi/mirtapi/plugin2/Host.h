#pragma once

#include <list>
#include <map>
#include <string>

#include "mirtapi/Export.h"

namespace mirt {
namespace plugin2 {
namespace iface {

// The host's own handle for one service object. The getter that creates a
// service hands the handle to it; the service owns and deletes it.
class MIRTAPI_EXPORT IHostHandle {
public:
    virtual ~IHostHandle() = default;
};

// Service type codes of the registration.
enum ServiceType : int {
    kServiceSelectList = 1,
    kServiceDataProcessing = 2,
    kServiceProcessingInformation = 4,
    kServiceSchemaResolution = 7,
};

// Plug-in type reported by mirt_plugin_get_types.
constexpr int kPluginTypeKalvor = 2;

// The host object given to mirt_plugin2_initialize.
class MIRTAPI_EXPORT IMirtPluginHost {
public:
    virtual ~IMirtPluginHost() = default;
    virtual bool setPluginVersion(const std::string& productVersion, const std::string& fileVersion,
                                  const std::string& interfaceVersion) = 0;
    virtual bool registerService(int serviceType, const std::string& getterName, const std::string& pluginName,
                                 const std::map<std::string, std::string>& information) = 0;
};

// Signatures of the exported entry points.
using PluginInitializeFunc = bool (*)(IMirtPluginHost*);
using PluginGetTypesFunc = void (*)(std::list<int>&);
// Common base of the four service interfaces: a virtual destructor and, as
// the last two operations, the access to the handle the service owns.
class MIRTAPI_EXPORT IPluginService {
public:
    virtual ~IPluginService() = default;
    virtual const IHostHandle* getHostHandle() const = 0;
    virtual IHostHandle* getHostHandle() = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace mirt
