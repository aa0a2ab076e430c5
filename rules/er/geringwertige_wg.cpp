// The low-value assets of the ER increase amounts
// (/ER/Mehrbetrag/Geringwertiges_WG). The rows are in geringwertige_wg.def;
// the balance of the two totals is written here, as no family multiplies.
//
// Kept as intended: the sign rules compare with >= 0, so an amount of 0
// reports; the balance has no presence test, so one total given and not 0
// reports beside ER_669092, and two empty totals (0 against 0) stay silent.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/er/geringwertige_wg.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// neutral total × -1 != effective total, exactly; an empty total counts 0.
MIRT_REGEL(ER_669093) {
    enum : std::size_t { kNeutral, kWirksam };
    static constexpr Ref refs[] = {aktuell(feld("E6607635"), 0), aktuell(feld("E6607637"), 0)};
    static constexpr Beschreibung regel = beschreibe(kopf_ER_669093, gruppeVon(kopf_ER_669093.anker), refs);
    laufe(regel, texte<kopf_ER_669093>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        const ZOKRationalNumber wirksam = a.zahl(kWirksam);
        const ZOKRationalNumber minusEins = zahl("-1");
        const ZOKRationalNumber neutral = a.zahl(kNeutral) * minusEins;
        return a.vergleiche(UNGLEICH, neutral, wirksam);
    });
}

}  // namespace mirt_q35_2022
