#include "rules/ubar/baus/Ausgaben.h"

namespace mirt_q35_2022 {
namespace regelkit {
namespace ausgaben {

void laufe(const Kopf& kopf, const Summenrechnung& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    const Beschreibung b{&kopf, regel.bereich, regel.refs, regel.anzahlRefs, regel.listen, std::size(regel.listen)};
    regelkit::laufe(b, texte, v, k, e, [&regel](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lSumme); }, [&] { return a.hatWert(lZeilen); },
                     [&] {
                         // The subtracted lines are read from the last to the first, the
                         // second sum is formed before the first.
                         const ZOKRationalNumber spaeter = a.zahl(regel.abzuege[1]);
                         const ZOKRationalNumber frueher = a.zahl(regel.abzuege[0]);
                         const ZOKRationalNumber zweite = a.summe(lZweite);
                         const ZOKRationalNumber erste = a.summe(lErste);
                         const ZOKRationalNumber berechnet = erste + zweite - frueher - spaeter;
                         const ZOKRationalNumber gesamt = a.zahl(rSumme);
                         return a.vergleiche(UNGLEICH, gesamt, berechnet);
                     });
    });
}

void laufe(const Kopf& kopf, const Untergrenze& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    const Beschreibung b{&kopf, regel.bereich, regel.refs, std::size(regel.refs), regel.listen,
                         std::size(regel.listen)};
    regelkit::laufe(b, texte, v, k, e, [](const Auswertung& a) {
        // The second alternative only when a test of the first gave 2. A value
        // of 0 is a value: it is held against the bound, equality allowed.
        return oder(
            [&] {
                return kette([&] { return a.alleHabenWert(lWert); }, [&] { return a.alleHabenWert(lGrenze); },
                             [&] {
                                 const ZOKRationalNumber wert = a.zahl(rWert);
                                 const ZOKRationalNumber grenze = a.zahl(rGrenze);
                                 return a.vergleiche(KLEINER, wert, grenze);
                             });
            },
            [&] {
                return kette([&] { return a.isLeer(lWert); }, [&] { return a.alleHabenWert(lGrenze); },
                             [&] {
                                 const ZOKRationalNumber null = zahl("0");
                                 const ZOKRationalNumber grenze = a.zahl(rGrenze);
                                 return a.vergleiche(GROESSER, grenze, null);
                             });
            });
    });
}

}  // namespace ausgaben
}  // namespace regelkit
}  // namespace mirt_q35_2022
