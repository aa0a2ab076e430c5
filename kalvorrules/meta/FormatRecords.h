// The static format records of a form's field tables, one layout per field
// type code; FormatDefinitionFactory builds a field's format from them. Texts
// are zero-terminated UTF-8; value lists are null-terminated arrays. The date
// records are declared with the date formats.
#pragma once

#include <cstdint>

namespace kalvorrules_48_0 {

// Type code 0: number or money amount.
struct ZahlFormatRecord {
    bool negativErlaubt;
    bool nullErlaubt;
    bool fuehrendeNullenErlaubt;
    std::int32_t anzahlVorkommastellen;      // -1: no limit
    std::int32_t anzahlNachkommastellen;     // exact, or the lower bound; -1: not given
    std::int32_t anzahlNachkommastellenBis;  // upper bound; -1: not given
    std::int32_t minLaenge;                  // enforced; -1: none
    std::int32_t minLaengeEigenschaft;       // published as "MinLaenge"
    std::int32_t maxLaenge;                  // enforced; -1: none
    std::int32_t maxLaengeEigenschaft;       // published as "MaxLaenge"
    bool istGeldbetrag;
    const char* minWert;  // decimal text with "."; "": none
    const char* maxWert;
};

// Type code 1: string.
struct StringFormatRecord {
    std::int32_t minLaenge;  // -1: none
    std::int32_t maxLaenge;  // -1: none
    std::int32_t minLaengeEigenschaft;
    std::int32_t maxLaengeEigenschaft;
    const char* muster;  // "": none
    const char* musterFehlertext;
    bool zeilenumbruchErlaubt;
    bool nurVorhandensein;
};

// Type code 4: yes.
struct JaFormatRecord {
    const char* wertWahr;
};

// Type code 5: yes/no.
struct JaNeinFormatRecord {
    const char* wertWahr;
    const char* wertFalsch;
};

// Type code 6: predefined field type.
struct VordefiniertFormatRecord {
    std::int32_t minLaenge;  // -1: none
    std::int32_t maxLaenge;  // -1: none
    const char* typName;
};

// Type code 7: closed enumeration.
struct EnumerationFormatRecord {
    const char* fehlertext;
    const char* const* werte;
    const char* const* oberflaechenwerte;  // may be null
    const char* const* kategorien;         // may be null
    const char* const* kategorieWerte;     // value by value, every category of a value in turn
    const char* sWert;
};

// Type code 8: open enumeration (proposals; other values allowed).
struct OffeneEnumerationFormatRecord {
    std::int32_t maxLaenge;
    const char* const* vorschlaege;  // may be null
};

// Type code 9: enumeration whose values come from a table of the form.
struct TabellenEnumerationFormatRecord {
    const char* fehlertext;
    const char* tabelle;
    const char* wertSpalte;
    const char* const* kategorieSpalten;  // may be null
};

}  // namespace kalvorrules_48_0
