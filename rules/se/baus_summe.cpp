// The totals of the partners' special business expenses
// (/SE/Sonderberechnung/Sonder_BAus). The rows are in baus_summe.def; the
// hand-written rules run the conditions of their main-form twins
// (rules/ubar/baus/Ausgaben.h) over the participant's own fields.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"
#include "rules/ubar/baus/Ausgaben.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/se/baus_summe.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

namespace {
// A field of the current participant.
constexpr Ref desTeilnehmers(const char* name) { return aktuell(feld(name), 0); }
}  // namespace

// Line 70 above 0 while each of lines 66 to 69 is 0 or empty. Kept as
// intended: the emptiness alternative never changes the outcome (an empty
// line already compares as 0).
MIRT_REGEL(SE_630564) {
    static constexpr Ref kosten[] = {desTeilnehmers("E6305801"), desTeilnehmers("E6305903"), desTeilnehmers("E6306003"),
                                     desTeilnehmers("E6306103")};
    static constexpr ausgaben::Korrektur regel = ausgaben::korrektur(
        bereichVon(gestalt::GROUP(8), kopf_SE_630564.anker), desTeilnehmers(kopf_SE_630564.anker), kosten);
    ausgaben::laufe(kopf_SE_630564, regel, texte<kopf_SE_630564>(), validator, kontext, einschraenkung);
}

// Line 73 against the sum computed from the 46 items: the first and the
// second partial sum added, lines 70 and 72 subtracted, exactly.
MIRT_REGEL(SE_630614) {
    static constexpr ausgaben::Summenrechnung regel =
        ausgaben::summenrechnung(bereichVon(gestalt::GROUP(6), kopf_SE_630614.anker),
                                 desTeilnehmers(kopf_SE_630614.anker), zeilen_SE_Summe_BAus, desTeilnehmers);
    ausgaben::laufe(kopf_SE_630614, regel, texte<kopf_SE_630614>(), validator, kontext, einschraenkung);
}

}  // namespace mirt_q35_2022
