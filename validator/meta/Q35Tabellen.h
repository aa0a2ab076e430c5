#pragma once

// The constant tables of the form Q35, 2022 (generated into Q35Tabellen.cpp
// by scripts/gen_q35_meta.py). The meta model is built from the description,
// the field-table list and the first container record; nothing else of the
// form reads the tables.

#include "kalvorrules/meta/DatumFormatRecords.h"
#include "kalvorrules/meta/FormatRecords.h"
#include "kalvorrules/meta/MetaRecords.h"

#include <cstddef>

namespace mirt_q35_2022 {

// Fields and containers of the form.
constexpr std::size_t kAnzahlFelder = 1197;
constexpr std::size_t kAnzahlContainer = 737;

extern const kalvorrules_48_0::MetaDatenartRecord kQ35Beschreibung;
// The section tree in pre-order, ended by a record whose path is null.
extern const kalvorrules_48_0::MetaContainerRecord kQ35Container[];
// Three field tables (field numbers 0-499, 500-999, 1000-1196), then null.
extern const kalvorrules_48_0::MetaFeldTable kQ35FeldTabellen;

// A closed range of UTF-16 code units.
struct ZeichenBereich {
    char16_t von;
    char16_t bis;
};

// The characters permitted in field values, as ascending ranges.
extern const ZeichenBereich kErlaubteZeichenBereiche[];
extern const std::size_t kAnzahlErlaubteZeichenBereiche;

}  // namespace mirt_q35_2022
