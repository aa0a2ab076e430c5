/*
 * Answers the host's requests for schema names, a version and schema bytes. A schema comes either
 * from a table of producers given at construction and called at lookup, or from entries stored in
 * the service; a lookup tries the producers first. Names and bytes go out through reference
 * parameters, with a bool that says whether there was an answer.
 */
#include "comp/mirtzok2/services/BaseResolverService.h"

#include "comp/mirtzok2/services/GuardedCall.h"

namespace mirt::zok2 {

namespace {

// Null means that the service has no such name: the answer is false and the caller's text stays as
// it was. The check also matters because a std::string must not be assigned a null pointer.
bool copyName(const char* stored, std::string& name) {
    if (stored == nullptr) return false;
    name = stored;
    return true;
}

}  // namespace

BaseResolverService::BaseResolverService(mirt::plugin2::iface::IHostHandle* handle, const char* rootSchemaName,
                                         const char* secondSchemaName, const char* version)
    : BasePluginService(handle),
      rootSchemaName_(rootSchemaName),
      secondSchemaName_(secondSchemaName),
      version_(version) {}

// The table is not copied: it must outlive the service and hold at least producerCount entries.
BaseResolverService::BaseResolverService(mirt::plugin2::iface::IHostHandle* handle, const SchemaProducer* producers,
                                         std::size_t producerCount)
    : BasePluginService(handle), producers_(producers), producerCount_(producerCount) {}

bool BaseResolverService::getRootSchemaName(std::string& name) {
    return guardedCall("mirt::zok2::BaseResolverService::getRootSchemaName", false,
                       [&] { return copyName(rootSchemaName_, name); });
}

bool BaseResolverService::getSecondSchemaName(std::string& name) {
    return guardedCall("mirt::zok2::BaseResolverService::getSecondSchemaName", false,
                       [&] { return copyName(secondSchemaName_, name); });
}

bool BaseResolverService::resolveSchema(std::string name, const unsigned char*& bytes, std::uint64_t& decompressedSize,
                                        std::uint64_t& compressedSize) {
    return guardedCall("mirt::zok2::BaseResolverService::resolveSchema", false, [&] {
        // For an unknown name the size is thus 0, while bytes and compressedSize keep the caller's
        // values.
        decompressedSize = 0;
        for (std::size_t i = 0; i < producerCount_; ++i) {
            if (producers_[i].name == name) {
                bytes = producers_[i].produce(decompressedSize, compressedSize);
                return true;
            }
        }
        auto it = schemas_.find(name);
        if (it == schemas_.end()) return false;
        bytes = it->second.bytes;
        decompressedSize = it->second.decompressedSize;
        compressedSize = it->second.compressedSize;
        return true;
    });
}

// A service without a version reports "NN".
std::string BaseResolverService::getSchemaVersion() {
    return guardedCall("mirt::zok2::BaseResolverService::getSchemaVersion", std::string(),
                       [&] { return std::string(version_ != nullptr ? version_ : "NN"); });
}

std::string BaseResolverService::getSchemaDescription() { return std::string(); }

// The four arrays run in parallel. The null pointer that closes streams is the only end mark, so
// it must be there, and the other three need an entry for each stream before it.
void registerSchemas(BaseResolverService& service, const unsigned char* const* streams, const char* const* names,
                     const std::uint32_t* compressedSizes, const std::uint32_t* decompressedSizes) {
    for (std::size_t i = 0; streams[i] != nullptr; ++i)
        service.addSchema(names[i], {streams[i], compressedSizes[i], decompressedSizes[i]});
}

}  // namespace mirt::zok2
