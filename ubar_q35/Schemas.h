#pragma once

// The form's schemas as the build embeds them: zlib streams (complete, RFC
// 1950) in registration order, with their names and both sizes. The stream
// table ends with a null pointer.

#include <cstdint>

namespace mirt::ubar_q35 {

// Root schema of a delivery: the transfer envelope.
constexpr const char* kRootSchemaName = "kalvor11_Q35_2022_extern.xsd";
// The version text the schema service reports.
constexpr const char* kSchemaVersion = "Q35 (8.0-39.2-0)";

extern const unsigned char* const kSchemaStreams[];
extern const char* const kSchemaNames[];
extern const std::uint32_t kSchemaCompressedSizes[];
extern const std::uint32_t kSchemaDecompressedSizes[];

}  // namespace mirt::ubar_q35
