/*
 * Evaluates the business-expense descriptions that the header's constexpr functions build. Each
 * overload wraps its description in a Beschreibung and hands it to the frame's laufe together with
 * a condition, which reads the fields through the Auswertung by position in refs and listen. Those
 * positions come from the header's enums or are stored in the description, so the conditions
 * depend on the order in which the builders fill the arrays. Presence tests stand ahead of the
 * arithmetic in the chains that have them.
 */
#include "rules/ubar/baus/Ausgaben.h"

namespace mirt_q35_2022 {
namespace regelkit {
namespace ausgaben {

void laufe(const Kopf& kopf, const Summenrechnung& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    // The count comes from anzahlRefs because refs has room for kMaxZeilen lines and only the
    // first 1 + N entries are filled: six lines give 7. The four lists are all set, so their array
    // size serves.
    const Beschreibung b{&kopf, regel.bereich, regel.refs, regel.anzahlRefs, regel.listen, std::size(regel.listen)};
    regelkit::laufe(b, texte, v, k, e, [&regel](const Auswertung& a) {
        // One given line is enough here, while a total without any line is not compared at all.
        return kette([&] { return a.alleHabenWert(lSumme); }, [&] { return a.hatWert(lZeilen); },
                     [&] {
                         // The subtracted lines are read from the last to the first, the
                         // second sum is formed before the first.
                         const ZOKRationalNumber spaeter = a.zahl(regel.abzuege[1]);
                         const ZOKRationalNumber frueher = a.zahl(regel.abzuege[0]);
                         const ZOKRationalNumber zweite = a.summe(lZweite);
                         const ZOKRationalNumber erste = a.summe(lErste);
                         // With a first sum of 100, a second of 50 and subtracted lines of 20 and
                         // 10 this gives 120: a total of 120 passes, 125 reports. The subtraction
                         // follows list order although the reads above run backwards.
                         const ZOKRationalNumber berechnet = erste + zweite - frueher - spaeter;
                         const ZOKRationalNumber gesamt = a.zahl(rSumme);
                         return a.vergleiche(UNGLEICH, gesamt, berechnet);
                     });
    });
}

void laufe(const Kopf& kopf, const Untergrenze& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    const Beschreibung b{&kopf,        regel.bereich,          regel.refs, std::size(regel.refs),
                         regel.listen, std::size(regel.listen)};
    // No capture is needed: the positions of value and bound are fixed by the enums, unlike the
    // subtracted lines of a Summenrechnung.
    regelkit::laufe(b, texte, v, k, e, [](const Auswertung& a) {
        // The second alternative only when a test of the first gave 2. A value
        // of 0 is a value: it is held against the bound, equality allowed.
        return oder(
            [&] {
                return kette([&] { return a.alleHabenWert(lWert); }, [&] { return a.alleHabenWert(lGrenze); },
                             [&] {
                                 const ZOKRationalNumber wert = a.zahl(rWert);
                                 const ZOKRationalNumber grenze = a.zahl(rGrenze);
                                 // A value of 80 against a bound of 100 reports; 100 against 100
                                 // does not.
                                 return a.vergleiche(KLEINER, wert, grenze);
                             });
            },
            [&] {
                // A given value fails the emptiness test, so this branch cannot overturn a
                // comparison that the first one has settled.
                return kette([&] { return a.isLeer(lWert); }, [&] { return a.alleHabenWert(lGrenze); },
                             [&] {
                                 const ZOKRationalNumber null = zahl("0");
                                 const ZOKRationalNumber grenze = a.zahl(rGrenze);
                                 // An empty value falls short only of a positive bound; a bound of
                                 // 0 may stand alone.
                                 return a.vergleiche(GROESSER, grenze, null);
                             });
            });
    });
}

void laufe(const Kopf& kopf, const Korrektur& regel, const Texte& texte, R_mirt_q35_2022* v, MainValidatorController* k,
           const std::vector<int>* e) {
    const Beschreibung b{&kopf,        regel.bereich,          regel.refs, std::size(regel.refs),
                         regel.listen, std::size(regel.listen)};
    regelkit::laufe(b, texte, v, k, e, [](const Auswertung& a) {
        // An empty line compares as 0 (undecided); the emptiness test is asked
        // only when the comparison gave 2, that is for a value other than 0 or
        // an instance that is not addressable, and then fails too.
        const auto nullOderLeer = [&a](std::size_t i) {
            // The index i counts vehicle-cost lines from 0 and serves two arrays: i = 2 reads
            // reference rKosten + 2, which is 3, and tests list 2. Both must keep the same line
            // order.
            return oder(
                [&] {
                    const ZOKRationalNumber null = zahl("0");
                    const ZOKRationalNumber kosten = a.zahl(rKosten + i);
                    return a.vergleiche(GLEICH, kosten, null);
                },
                [&] { return a.isLeer(i); });
        };
        // One cost line with an amount ends the chain: a correction of 300 with a third line of
        // 450 does not report. The four calls match the four lists of Korrektur.
        return kette(
            [&] {
                const ZOKRationalNumber null = zahl("0");
                const ZOKRationalNumber korrektur = a.zahl(rKorrektur);
                return a.vergleiche(GROESSER, korrektur, null);
            },
            [&] { return nullOderLeer(0); }, [&] { return nullOderLeer(1); }, [&] { return nullOderLeer(2); },
            [&] { return nullOderLeer(3); });
    });
}

void laufe(const Kopf& kopf, const UntergrenzeSumme& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    const Beschreibung b{&kopf,        regel.bereich,          regel.refs, std::size(regel.refs),
                         regel.listen, std::size(regel.listen)};
    regelkit::laufe(b, texte, v, k, e, [&regel](const Auswertung& a) {
        // The second chain is reached only when the first gave 2.
        return oder(
            [&] {
                return kette([&] { return a.hatWert(lWerte); }, [&] { return a.alleHabenWert(lSummenGrenze); },
                             [&] {
                                 // The positions come from summanden, so the description decides
                                 // which value is read and added first; the presence list keeps
                                 // its own order.
                                 const ZOKRationalNumber links = a.zahl(regel.summanden[0]);
                                 const ZOKRationalNumber rechts = a.zahl(regel.summanden[1]);
                                 const ZOKRationalNumber summe = links + rechts;
                                 const ZOKRationalNumber grenze = a.zahl(rSummenGrenze);
                                 // With 30 given, the other value empty and a bound of 50, the sum
                                 // is 30 and the rule reports. A bound equal to the sum does not.
                                 return a.vergleiche(GROESSER, grenze, summe);
                             });
            },
            [&] {
                return kette([&] { return a.isLeer(lWerte); }, [&] { return a.alleHabenWert(lSummenGrenze); },
                             [&] {
                                 const ZOKRationalNumber null = zahl("0");
                                 const ZOKRationalNumber grenze = a.zahl(rSummenGrenze);
                                 return a.vergleiche(GROESSER, grenze, null);
                             });
            });
    });
}

}  // namespace ausgaben
}  // namespace regelkit
}  // namespace mirt_q35_2022
