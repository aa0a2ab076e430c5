// The rules of /UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm6 (the
// add-backs of the investment deductions of 2016, line 96a). The rows are in
// investabzugsbetrag_p7g_vzm6.def; the hand-written one follows.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"
#include "rules/ubar/ermittlung_gewinn/Hinzurechnung.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/ermittlung_gewinn/investabzugsbetrag_p7g_vzm6.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// Add-backs from 2016 are admissible only in agriculture and forestry with a
// financial year other than the calendar year. The rule reports for another
// kind of income whatever the period, and for kind "1" only when a period
// from 1 January to 31 December of the assessment year is stated; kind "1"
// with no period or one date stays silent, as stated for the form
// (rules/ubar/ermittlung_gewinn/Hinzurechnung.h).
MIRT_REGEL(Ubar_600726) {
    static constexpr hinzurechnung::Zulaessigkeit regel =
        hinzurechnung::zulaessigkeit(einzeln(kopf_Ubar_600726.anker), feld("E6009612"));
    hinzurechnung::laufe(kopf_Ubar_600726, regel, texte<kopf_Ubar_600726>(), validator, kontext, einschraenkung);
}

}  // namespace mirt_q35_2022
