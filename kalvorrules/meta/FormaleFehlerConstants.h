// The number ids of formal errors: the values of RuntimeFormalErrorEnum
// (general and format errors, 1 to 86) and the error ids that the verifiers
// of the predefined field types return (0 valid). Both lists are generated
// from the error-text catalogue by scripts/gen_fehlertexte.py.
#pragma once

#include <cstdint>

namespace kalvorrules_48_0 {

class IFormaleFehlerConstants {
public:
    enum RuntimeFormalErrorEnum : std::int32_t {
#define RUNTIME_FORMAL_ERROR(name, wert) name = wert,
#include "kalvorrules/meta/RuntimeFormalErrors.def"
#undef RUNTIME_FORMAL_ERROR
    };
    // The number of values; the catalogue holds one text for each.
    static constexpr int ANZAHL_RUNTIME_FORMAL_ERRORS = 0
#define RUNTIME_FORMAL_ERROR(name, wert) +1
#include "kalvorrules/meta/RuntimeFormalErrors.def"
#undef RUNTIME_FORMAL_ERROR
        ;

    virtual ~IFormaleFehlerConstants() = default;
};

class IFeldtypVordefiniertFehlerIds {
public:
    // ERRORKEY_VERWENDET_KEINE_FEHLERIDS (-1) marks an errorKey whose one text
    // serves every id; KEIN_FEHLER (0) is the answer for a valid value.
    enum FeldtypVordefiniertFehlerId : std::int32_t {
#define FELDTYP_FEHLER_ID(name, wert) name = wert,
#include "kalvorrules/meta/FeldtypVordefiniertFehlerIds.def"
#undef FELDTYP_FEHLER_ID
    };

    virtual ~IFeldtypVordefiniertFehlerIds() = default;
};

}  // namespace kalvorrules_48_0
