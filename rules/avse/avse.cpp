// The rules of the partners' asset register (/AVSE): the participant rules,
// the row designations, the column sums and group totals. The rows are in
// the .def files included below; the hand-written rule follows.
//
// Kept as intended, as the rules are defined:
// - the key rules (participant-key shape) ignore the caller's restriction and
//   draw their key list anew on every call;
// - an evaluation error names the range's first tuple, which for a key rule is
//   the first key; where that key has no AVSE the anchor resolves to -5;
// - a list row that cannot be addressed makes a sum undefined, and the
//   reconciliation stays silent;
// - of a sum-required rule and its reconciliation, and of the two rules on one
//   group total, at most one reports for a participant;
// - a zero is a value everywhere: presence is asked, never the amount.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/avse/beteiligter_anlage_se.def"
#include "rules/avse/beteiligter_angaben.def"
#include "rules/avse/beteiligter_abgleich.def"
#include "rules/avse/zeilen_bezeichnung.def"
#include "rules/avse/summe_fehlt.def"
#include "rules/avse/gesamtsumme_praesenz.def"
#include "rules/avse/summe_abgleich.def"
#include "rules/avse/gesamtsumme_abgleich.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// An AVSE for a participant key that no SE carries, reported at that AVSE's
// participant number. pruefeIndexGueltig is undecided for a key without SE
// and false for one with an SE; it is false throughout a partial run, so the
// rule never reports there: only the whole delivery shows a missing SE.
MIRT_REGEL(AVSE_651003) {
    enum : std::size_t { rAvse, rSe };
    static constexpr Ref refs[] = {nachSchluessel(gruppe("/AVSE"), 0), nachSchluessel(gruppe("/SE"), 0)};
    static constexpr Beschreibung regel =
        beschreibe(kopf_AVSE_651003, schluesselVon(kopf_AVSE_651003.anker, "/AVSE", "/SE"), refs);
    laufe(regel, texte<kopf_AVSE_651003>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.pruefeZeilen("AVSE", -6, -2, rAvse); },
                     [&] { return a.pruefeIndexGueltig("SE", -6, -2, rSe); });
    });
}

}  // namespace mirt_q35_2022
