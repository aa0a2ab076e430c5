/*
 * Runs the add-back check on a description that zulaessigkeit has built, so that rules differing
 * only in range and total field share one condition. The total and the kind of income must be
 * given before either branch is tried. The branch for kind "1" then compares the financial year
 * with the calendar year.
 */
#include "rules/ubar/ermittlung_gewinn/Hinzurechnung.h"

namespace mirt_q35_2022 {
namespace regelkit {
namespace hinzurechnung {

void laufe(const Kopf& kopf, const Zulaessigkeit& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    // Takes the arrays of regel by pointer and count, so regel must outlive the run.
    const Beschreibung b{&kopf,        regel.bereich,          regel.refs, std::size(regel.refs),
                         regel.listen, std::size(regel.listen)};
    regelkit::laufe(b, texte, v, k, e, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lSumme); }, [&] { return a.alleHabenWert(lArt); },
                     [&] {
                         return oder([&] { return a.nichtInMenge(rArt, "1"); },
                                     [&] {
                                         return kette(
                                             [&] { return a.inMenge(rArt, "1"); },
                                             [&] { return a.alleHabenWert(lZeitraum); },
                                             [&] {
                                                 // The text holds no year; only the end date is
                                                 // compared with the assessment year. A year ending
                                                 // on 30 June already fails at the day, 30 against
                                                 // 31.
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

}  // namespace hinzurechnung
}  // namespace regelkit
}  // namespace mirt_q35_2022
