// The plug-in's exported functions: initialisation and registration, the
// plug-in type and the four service getters. Each runs inside the boundary
// guard, so no exception reaches the host.
#include "comp/mirtzok2/services/BaseResolverService.h"
#include "comp/mirtzok2/services/GuardedCall.h"
#include "comp/mirtzok2/services/ProcessingInfoService.h"
#include "comp/mirtzok2/services/SelectListService.h"
#include "mirtapi/Export.h"
#include "mirtapi/plugin2/Services.h"
#include "ubar_q35/Druckvorlage.h"
#include "ubar_q35/FormValidator.h"
#include "ubar_q35/PluginInformation.h"
#include "ubar_q35/PluginKonstanten.h"
#include "ubar_q35/Schemas.h"
#include "ubar_q35/UBARDataProcessingService.h"
#include "util/Version.h"

#include <list>
#include <memory>

namespace iface = mirt::plugin2::iface;

namespace mirt::ubar_q35 {

namespace {

// The print template the data-processing registration names.
constexpr const char* kDruckvorlageInformation = "2022_q35.xml*8.0";

// A getter takes the handle over. It goes into the service's construction
// as the last thing evaluated after the allocation, so the service owns it
// from then on (also when its construction fails), and without a service it
// is deleted here.
using Handle = std::unique_ptr<iface::IHostHandle>;

iface::IKalvorDataProcessingService* neuerDienstDataProcessing(Handle handle) {
    const kalvorrules_48_0::IKRValidator* validator = getFormValidator();
    mirt::zok2::PluginProperties properties = kPluginProperties;
    return new UBARDataProcessingService(validator, kDruckvorlage, kDruckvorlageGepackt, kDruckvorlageEntpackt,
                                         std::move(properties), handle.release());
}

iface::IProcessingInfoService* neuerDienstProcessingInformation(Handle handle) {
    std::unique_ptr<mirt::zok2::ProcessingInfoService> service(new mirt::zok2::ProcessingInfoService(handle.release()));
    for (const auto& [name, value] : kPluginProperties) service->setProperty(name, value);
    return service.release();
}

iface::ISchemaResolverService* neuerDienstSchemaResolution(Handle handle) {
    std::unique_ptr<mirt::zok2::BaseResolverService> service(
        new mirt::zok2::BaseResolverService(handle.release(), kRootSchemaName, nullptr, kSchemaVersion));
    mirt::zok2::registerSchemas(*service, kSchemaStreams, kSchemaNames, kSchemaCompressedSizes,
                                kSchemaDecompressedSizes);
    return service.release();
}

iface::ISelectListService* neuerDienstSelectList(Handle handle) {
    const kalvorrules_48_0::IKRValidator* validator = getFormValidator();
    return new mirt::zok2::SelectListService(validator, handle.release());
}

bool initialisiere(iface::IMirtPluginHost* host) {
    if (host == nullptr) return false;
    host->setPluginVersion(produktVersion(), dateiVersion(), mirt::util::getPluginInterfaceVersion());
    const kalvorrules_48_0::IKRValidator* validator = getFormValidator();
    std::map<std::string, std::string> information =
        buildPluginInformation([validator](const std::string& key) { return validator->getInformation(key); });
    host->registerService(iface::kServiceSelectList, kGetterSelectList, kPluginName, information);
    host->registerService(iface::kServiceProcessingInformation, kGetterProcessingInformation, kPluginName, information);
    host->registerService(iface::kServiceSchemaResolution, kGetterSchemaResolution, kPluginName, information);
    information["Druckvorlage-Information"] = kDruckvorlageInformation;
    host->registerService(iface::kServiceDataProcessing, kGetterDataProcessing, kPluginName, information);
    return true;
}

}  // namespace

}  // namespace mirt::ubar_q35

MIRT_PLUGIN_EXPORT bool mirt_plugin2_initialize(iface::IMirtPluginHost* host) {
    return mirt::zok2::guardedCall("mirt_plugin2_initialize", false,
                                   [host] { return mirt::ubar_q35::initialisiere(host); });
}

MIRT_PLUGIN_EXPORT void mirt_plugin_get_types(std::list<int>& types) {
    mirt::zok2::guardedCall("mirt_plugin_get_types", [&types] { types.push_back(iface::kPluginTypeKalvor); });
}

// One exported getter per row of the table, under its export name.
#define MIRT_PLUGIN_GETTER(kind, name)                                                                         \
    MIRT_PLUGIN_EXPORT decltype(mirt::ubar_q35::neuerDienst##kind(nullptr)) name(iface::IHostHandle* handle) { \
        return mirt::zok2::guardedCall(                                                                        \
            #name, decltype(mirt::ubar_q35::neuerDienst##kind(nullptr))(nullptr),                              \
            [handle] { return mirt::ubar_q35::neuerDienst##kind(mirt::ubar_q35::Handle(handle)); });           \
    }
#include "ubar_q35/PluginTabellen.def"
