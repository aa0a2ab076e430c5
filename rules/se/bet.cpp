// The partner data of the special appendix (/SE/Bet). The rows are in
// bet.def; the hand-written one follows.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/se/bet.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// "No" to land disposals in SE, but disposals other than 0 in the same
// participant's AVSE, matched by key. Rows 1 to 99 and the sum lines are
// added together, as the register gives them; a key that only one appendix
// has gives no finding (the answer or every disposal is absent there).
MIRT_REGEL(SE_631025) {
    enum : std::size_t { rAntwort, rAbgaenge };
    enum : std::size_t { lAntwort, lAbgaengeAngabe, lAbgaengeSumme };
    static constexpr Bereich bereich = bereichVon(gestalt::KEYED(4, "/AVSE", "/SE"), kopf_SE_631025.anker);
    static constexpr Ref antwort[] = {feld("E6300005")};
    static constexpr auto refs = [] {
        auto r = verbinde(antwort, felder_SE_631025);
        for (Ref& x : r.refs) {
            x = anBereich(x, bereich);
        }
        return r;
    }();
    static constexpr std::size_t n = std::size(felder_SE_631025);
    static constexpr Liste listen[] = {{1, {rAntwort}}, folge(rAbgaenge, n), folge(rAbgaenge, n)};
    static constexpr Beschreibung regel = beschreibe(kopf_SE_631025, bereich, refs.refs, listen);
    laufe(regel, texte<kopf_SE_631025>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lAntwort); },
                     [&] { return a.vergleicheWerte(GLEICH, a.text(rAntwort), "2"); },
                     [&] { return a.hatWert(lAbgaengeAngabe); },
                     [&] {
                         const ZOKRationalNumber s = a.summe(lAbgaengeSumme);
                         return a.vergleiche(UNGLEICH, s, zahl("0"));
                     });
    });
}

}  // namespace mirt_q35_2022
