// SE values against the partner's asset register AVSE, matched by
// participant key (/SE/Sonderberechnung/Sonder_BAus). The rows are in
// avse_abgleich.def; the lower bounds run the conditions of their main-form
// twins (rules/ubar/baus/Ausgaben.h).
//
// Kept as intended: a lower bound for a key that only AVSE has reports in
// its second case (the SE side is empty there) at the engine's not-found
// participant of SE; the transfers need the SE key field, so such a key
// draws none of them.
// Of two instances of one appendix with the same key, the one the key
// registry recorded last is read.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"
#include "rules/ubar/baus/Ausgaben.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/se/avse_abgleich.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// Line 20 not below the register's disposals of current assets (line 29).
MIRT_REGEL(SE_637907) {
    static constexpr Bereich bereich = bereichVon(gestalt::KEYED(7, "/AVSE", "/SE"), kopf_SE_637907.anker);
    static constexpr ausgaben::Untergrenze regel =
        ausgaben::untergrenze(bereich, anBereich(feld("E6301601"), bereich), anBereich(feld("E6507517"), bereich));
    ausgaben::laufe(kopf_SE_637907, regel, texte<kopf_SE_637907>(), validator, kontext, einschraenkung);
}

// The two study-room amounts of line 64 not below the register's
// depreciation of the room's building part (line 11); the sum is the
// non-deductible part + the deductible one.
MIRT_REGEL(SE_637908) {
    static constexpr Bereich bereich = bereichVon(gestalt::KEYED(8, "/AVSE", "/SE"), kopf_SE_637908.anker);
    static constexpr ausgaben::UntergrenzeSumme regel =
        ausgaben::untergrenzeSumme(bereich, anBereich(feld("E6303101"), bereich), anBereich(feld("E6305102"), bereich),
                                   anBereich(feld("E6507139"), bereich), true);
    ausgaben::laufe(kopf_SE_637908, regel, texte<kopf_SE_637908>(), validator, kontext, einschraenkung);
}

}  // namespace mirt_q35_2022
