/*
 * Fetches the local variable store of a print state and logs its absence; stopping is left to the
 * caller, who must test for null.
 */
#include "comp/mirtzok2/print/PrintVariablen.h"

#include "comp/mirtzok2/services/Logger.h"

namespace mirt::print2 {

BaseIntrusivePtr<FormatStateVariables> lokaleVariablen(const FormatState* state) {
    BaseIntrusivePtr<FormatStateVariables> lokal = variablen(state, FormatState::kScopeLocal);
    if (!lokal) zok2::getLogger()->log(4, "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch");
    return lokal;
}

}  // namespace mirt::print2
