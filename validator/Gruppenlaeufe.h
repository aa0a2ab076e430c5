#pragma once

// The dispatchers and group runs of the form's rule kinds.
//
// A dispatcher runs its list (error rules, hint rules, or all rules: the
// error rules followed by the hint rules) with the given restriction,
// timing every rule (laufeListe). The _Erklaerung dispatchers run the
// declaration-level rules once, with their own restriction {0}.
//
// A group run asks whether its group occurs at all; if so, it calls its
// dispatcher once for every instance number of the group from 1 to the
// group's bound that occurs, in ascending order, with the restriction {n}.
//
// The lists come from the tables of the rule set (R_mirt_q35_2022::getTabellen).
// Nothing is caught: an exception leaves at once and nothing after it runs.

#include "validator/DispatchTabellen.h"

#include <vector>

namespace mirt_q35_2022 {

using Dispatcher = void (*)(R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*, const std::vector<int>*);

// The group run of `gruppe` over the dispatcher.
void laufeGruppe(const Gruppe& gruppe, R_mirt_q35_2022* validator, kalvorrules_48_0::MainValidatorController* kontext,
                 Dispatcher dispatcher);

// The dispatchers of each rule kind: the declaration level, then the groups
// that have rules of that kind, in the order of the form's data schema.
#define MIRT_Q35_DISPATCHER(ERKLAERUNG, GRUPPE) \
    ERKLAERUNG(Fehler)                          \
    GRUPPE(Fehler, UBAR)                        \
    GRUPPE(Fehler, AVUBAR)                      \
    GRUPPE(Fehler, SZ)                          \
    GRUPPE(Fehler, SE)                          \
    GRUPPE(Fehler, AVSE)                        \
    GRUPPE(Fehler, ER)                          \
    GRUPPE(Fehler, LuF)                         \
    GRUPPE(Fehler, Vorsatz)                     \
    ERKLAERUNG(Hinweis)                         \
    GRUPPE(Hinweis, UBAR)                       \
    GRUPPE(Hinweis, Vorsatz)                    \
    ERKLAERUNG(Alle)                            \
    GRUPPE(Alle, UBAR)                          \
    GRUPPE(Alle, AVUBAR)                        \
    GRUPPE(Alle, SZ)                            \
    GRUPPE(Alle, SE)                            \
    GRUPPE(Alle, AVSE)                          \
    GRUPPE(Alle, ER)                            \
    GRUPPE(Alle, LuF)                           \
    GRUPPE(Alle, Vorsatz)

#define MIRT_Q35_DEKLARIERE_ERKLAERUNG(familie)                        \
    void checkRegeln##familie##_Erklaerung(R_mirt_q35_2022* validator, \
                                           kalvorrules_48_0::MainValidatorController* kontext);
#define MIRT_Q35_DEKLARIERE_GRUPPE(familie, g)                                                                      \
    void checkRegeln##familie##_##g(R_mirt_q35_2022* validator, kalvorrules_48_0::MainValidatorController* kontext, \
                                    const std::vector<int>* restriktion);                                           \
    void checkGruppe##familie##_##g(R_mirt_q35_2022* validator, kalvorrules_48_0::MainValidatorController* kontext);
MIRT_Q35_DISPATCHER(MIRT_Q35_DEKLARIERE_ERKLAERUNG, MIRT_Q35_DEKLARIERE_GRUPPE)
#undef MIRT_Q35_DEKLARIERE_ERKLAERUNG
#undef MIRT_Q35_DEKLARIERE_GRUPPE

}  // namespace mirt_q35_2022
