// The rules of /UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm6: the
// add-backs of the investment deductions of 2016 (line 96a), their limits,
// their total and the hint on the 40 % limit for agriculture and forestry,
// and whether such add-backs are admissible at all. The rows are in
// investabzugsbetrag_p7g_vzm6.def; the hand-written one follows.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/ubar/ermittlung_gewinn/investabzugsbetrag_p7g_vzm6.def"

using namespace regelkit;

// Add-backs from 2016 are admissible only in agriculture and forestry with a
// financial year other than the calendar year. The rule reports for another
// kind of income whatever the period, and for kind "1" only when a period
// from 1 January to 31 December of the assessment year is stated; kind "1"
// with no period or one date stays silent, as stated for the form.
MIRT_REGEL(Ubar_600726) {
    enum : std::size_t { rSumme, rArt, rBeginn, rEnde };
    enum : std::size_t { lSumme, lArt, lZeitraum };
    static constexpr Ref refs[] = {feld("E6009612"), feld("E6000603"), feld("E6000302"), feld("E6000303")};
    static constexpr Liste listen[] = {{1, {rSumme}}, {1, {rArt}}, {2, {rBeginn, rEnde}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600726, einzeln(kopf_Ubar_600726.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600726>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette(
            [&] { return a.alleHabenWert(lSumme); }, [&] { return a.alleHabenWert(lArt); },
            [&] {
                return oder([&] { return a.nichtInMenge(rArt, "1"); },
                            [&] {
                                return kette(
                                    [&] { return a.inMenge(rArt, "1"); },
                                    [&] { return a.alleHabenWert(lZeitraum); },
                                    [&] {
                                        const ZOKDate neujahr = a.datumAusText("01.01.", "dd.MM.");
                                        return a.vergleicheDatum(GLEICH, a.datum(rBeginn), neujahr);
                                    },
                                    [&] { return a.vergleiche(GLEICH, a.tag(a.datum(rEnde)), zahl("31")); },
                                    [&] { return a.vergleiche(GLEICH, a.monat(a.datum(rEnde)), zahl("12")); },
                                    [&] { return a.vergleiche(GLEICH, a.jahr(a.datum(rEnde)), a.vz()); });
                            });
            });
    });
}

}  // namespace mirt_q35_2022
