// Builds the format definition of a field from the type code and the format
// record of its static field record.
#pragma once

#include <cstdint>

namespace kalvorrules_48_0 {

class IFormatDefinition;
class MetaDatenartVZApp;

class FormatDefinitionFactory {
public:
    // A new format definition owned by the caller: 0 number, 1 string, 2 date,
    // 3 date range, 4 yes, 5 yes/no, 6 predefined type, 7 closed, 8 open and
    // 9 table enumeration (from the model's table cache). Null for any other
    // code.
    static IFormatDefinition* create(std::int32_t typCode, const void* record, const MetaDatenartVZApp& meta);
};

}  // namespace kalvorrules_48_0
