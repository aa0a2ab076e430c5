#pragma once

// The admissibility of the add-backs of the investment deductions from 2016,
// which the partners' special profit determination repeats over each
// participant's own total, as a constant description and one run:
//
//   Zulaessigkeit  the add-back total given and the kind of income given;
//                  then a kind other than "1", or else kind "1" with both
//                  dates of the financial year given, its begin on 1 January
//                  and its end on 31 December of the assessment year.
//
// Kind "1" with no period or one date stays silent.

#include "rules/frame/Rahmen.h"

#include <cstddef>
#include <vector>

namespace mirt_q35_2022 {
namespace regelkit {
namespace hinzurechnung {

struct Zulaessigkeit {
    Bereich bereich;
    Ref refs[4];      // the add-back total, the kind of income, the begin and the end of the financial year
    Liste listen[3];  // [total], [kind], [begin, end]
};

// Positions in Zulaessigkeit::refs and Zulaessigkeit::listen.
enum : std::size_t { rSumme, rArt, rBeginn, rEnde };
enum : std::size_t { lSumme, lArt, lZeitraum };

// The description over the range `bereich` and the add-back total `summe`;
// the kind of income and the financial year are the main form's.
constexpr Zulaessigkeit zulaessigkeit(const Bereich& bereich, const Ref& summe) {
    return Zulaessigkeit{bereich,
                         {summe, feld("E6000603"), feld("E6000302"), feld("E6000303")},
                         {Liste{1, {rSumme}}, Liste{1, {rArt}}, Liste{2, {rBeginn, rEnde}}}};
}

void laufe(const Kopf& kopf, const Zulaessigkeit& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);

}  // namespace hinzurechnung
}  // namespace regelkit
}  // namespace mirt_q35_2022
