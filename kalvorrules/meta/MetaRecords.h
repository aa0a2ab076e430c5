#pragma once

// Records of the constant tables through which a generated form describes
// itself to the meta model: the form description, the containers of the
// section tree, the field records with their SbKz entries, and annotations.
// Texts are zero-terminated UTF-8; the tables live for the whole process.

#include <cstdint>

namespace kalvorrules_48_0 {

// One annotation: key and value. A list of them ends with a null key; a null
// value reads as the empty text.
struct AnnotationRecord {
    const char* schluessel;
    const char* wert;
};

// The description of one form.
struct MetaDatenartRecord {
    const char* engineVersion;                  // last part of the model name
    char dezimaltrenner;                        // "Dezimaltrenner"
    const char* datenart;                       // "Datenart"
    std::uint32_t vz;                           // "VZ", the assessment year; 0 = none
    std::uint32_t beginnJahr;                   // 1 January of this year starts the period
    const char* appVersion;                     // "AppVersion"; null or empty = none
    const char* anwendung;                      // "Anwendung"
    const char* version;                        // "Version"
    const char* branchUrsprung;                 // "BranchUrsprung"
    bool vzBasiert;                             // "VZbasiert"
    bool xmlRootGroupLevelAsRoot;               // "kXMLRootGroupLevelAsRoot"
    const char* xmlRootElementName;             // "kXMLRootElementName"
    const char* xmlSchemaSpecificationVersion;  // "kXMLSchemaSpecificationVersion"
    const char* dvlNamespace;                   // "DVLNamespace", namespace of the form data
    const char* anhaengeVersion;                // "AnhaengeVersion"
    const char* anhaengeNamespace;              // "AnhaengeNamespace"
    bool a12dv;                                 // "A12DV"
    const AnnotationRecord* annotationen;       // annotations of the form, or null
};

// One container (group) of the section tree. A table of them lists every
// container after its parent and ends with a record whose path is null.
struct MetaContainerRecord {
    const char* path;                     // "/UBAR/BEin/Kleinunternehmer/Einz"; null ends the table
    std::uint32_t maxIndex;               // "MaxIndex"; 0 = not given
    const char* indexFieldNames;          // comma-separated index fields; empty or null = none
    std::int32_t maxUsb;                  // "MaxUSB"; -1 = not given
    const char* usbIndexFieldPath;        // path of the field carrying the sub-area number; empty = none
    const AnnotationRecord* annotations;  // or null
};

// One SbKz entry of a field: an index value per repeating level (-1 where
// the entry holds no value), the Sachbereich and the Kennzahl.
struct SbKzRecord {
    std::int32_t indizes[5];
    const char* sachbereich;
    const char* kennzahl;
};

// One field. Arrays of them are the field tables; each ends with a record
// whose path is null (type code 10, hierarchy level -1, all else zero or null).
struct MetaFeldRecord {
    std::uint32_t feldnummer;  // "Validierung": position across all tables
    const char* uniqueName;    // "UniqueName"
    const char* pfadName;      // "PfadName"; null ends the table
    std::uint32_t maxZeile;    // "MaxZeile"
    // 0 number, 1 string, 2 date, 3 date range, 4 yes, 5 yes/no, 6 predefined
    // type, 7 closed enumeration, 8 open enumeration, 9 enumeration from a table.
    std::uint32_t typCode;
    const void* format;                        // the format record of the type code
    const char* formatKennzeichen;             // "FormatKennzeichen"
    const char* sonderdruck;                   // "Sonderdruck"
    const char* eingefuegtKennzeichen;         // "EingefuegtKennzeichen"
    bool ersteSeiteFeld;                       // "ErsteSeiteFeld"
    const char* vordruckZeilennummer;          // "VordruckZeilennummer"
    bool transientField;                       // "TransientField"
    bool explicitlyMandatory;                  // "ExplicitlyMandatory"
    const char* indexFieldRequired4SbKzQuery;  // path or unique name, or null
    bool indexField;                           // "IndexField"
    std::int32_t hierarchyLevel4UsbMapping;    // "HierarchyLevel4UsbMapping"
    std::uint64_t anzahlSbKzRepetition1;
    const std::uint32_t* sbKzRepetition1;  // index levels, counted from 0, or null
    std::uint64_t anzahlSbKz;
    const SbKzRecord* sbKz;
    const AnnotationRecord* annotationen;  // or null
};

// The list of field tables: pointers to field tables, ended by a null pointer.
using MetaFeldTable = const MetaFeldRecord* const[];

}  // namespace kalvorrules_48_0
