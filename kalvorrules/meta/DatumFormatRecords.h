// The static format records of date and date-range fields (type codes 2 and
// 3) in a form's field tables. Texts are zero-terminated UTF-8.
#pragma once

#include <cstdint>

namespace kalvorrules_48_0 {

// Type code 2: date.
struct DatumFormatRecord {
    const char* format;             // "dd.MM.yyyy"
    bool zusatzPruefung;            // the year must also be 1900 or later
    std::uint32_t teilbekanntheit;  // 0 Bekannt, 1 TagOptional, 2 MonatOptional, 3 JahrOptional
};

// Type code 3: date range.
struct DatumBereichFormatRecord {
    const char* format;            // date format of both ends
    bool zusatzPruefung;           // the start year must be 1900 or later
    const char* trenner;           // text between start and end
    std::uint32_t bereichsoption;  // 0 none, 1 end in the following year, 2 start in the previous year
};

}  // namespace kalvorrules_48_0
