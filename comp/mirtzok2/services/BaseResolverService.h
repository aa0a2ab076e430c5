#pragma once

// Type 7: hands the form's zlib-compressed schemas to the host by file name.
// Nothing is copied or inflated: the host gets the stored bytes.

#include "comp/mirtzok2/services/BasePluginService.h"
#include "mirtapi/plugin2/Services.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace mirt::zok2 {

// One registered schema: the compressed bytes (read-only data of the
// library, not owned) and both sizes.
struct SchemaEntry {
    const unsigned char* bytes;
    std::uint64_t compressedSize;
    std::uint64_t decompressedSize;
};

// A schema produced on request: the producer fills both sizes and returns
// the compressed bytes.
struct SchemaProducer {
    std::string name;
    const unsigned char* (*produce)(std::uint64_t& decompressedSize, std::uint64_t& compressedSize);
};

class BaseResolverService : public BasePluginService<mirt::plugin2::iface::ISchemaResolverService> {
public:
    // The texts are not copied (process-wide literals); each may be null.
    BaseResolverService(mirt::plugin2::iface::IHostHandle* handle, const char* rootSchemaName,
                        const char* secondSchemaName, const char* version);
    // Schemas from a producer table, which must outlive the service; no texts.
    BaseResolverService(mirt::plugin2::iface::IHostHandle* handle, const SchemaProducer* producers,
                        std::size_t producerCount);

    // False (output untouched) when no such name was given.
    bool getRootSchemaName(std::string& name) override;
    bool getSecondSchemaName(std::string& name) override;
    // Sets decompressedSize to 0, then looks the name up byte for byte in the
    // producer table and in the registered schemas. On a miss returns false
    // and leaves bytes and compressedSize as passed.
    bool resolveSchema(std::string name, const unsigned char*& bytes, std::uint64_t& decompressedSize,
                       std::uint64_t& compressedSize) override;
    // The version text, "NN" without one.
    std::string getSchemaVersion() override;
    // Always empty.
    std::string getSchemaDescription() override;

    // Adds a schema; a name already registered keeps its first entry.
    void addSchema(const std::string& name, const SchemaEntry& entry) { schemas_.emplace(name, entry); }

private:
    const SchemaProducer* producers_ = nullptr;
    std::size_t producerCount_ = 0;
    std::map<std::string, SchemaEntry> schemas_;
    const char* rootSchemaName_ = nullptr;
    const char* secondSchemaName_ = nullptr;
    const char* version_ = nullptr;
};

// Registers the schemas of parallel tables: streams[i] with names[i] and its
// sizes, for every i before the null entry of the stream table.
void registerSchemas(BaseResolverService& service, const unsigned char* const* streams, const char* const* names,
                     const std::uint32_t* compressedSizes, const std::uint32_t* decompressedSizes);

}  // namespace mirt::zok2
