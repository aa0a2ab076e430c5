// The rules of section I of the appendix SZ (/SZ/Erm_Massgeblicher_GuV). The
// rows are in erm_massgeblicher_guv.def; the hand-written ones follow.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/sz/erm_massgeblicher_guv.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

namespace {

// Line 7 and what the main form declares of non-deductible expenses: lines
// 67, 68, 70, 71, 85 and 86, and the three flat rates (viticulture and
// forestry of LuF, line 23) that exclude both rules.
enum : std::size_t { rGruppeSz, rZeile7, rZ67, rZ68, rZ70, rZ71, rZ85, rZ86, rLuf12, rLuf16, rZ23 };
constexpr Ref kZeile7Refs[] = {gruppe("/SZ"),    feld("E6014401"), feld("E6004001"), feld("E6004101"),
                               feld("E6005102"), feld("E6004301"), feld("E6002701"), feld("E6003702"),
                               feld("E6701101"), feld("E6701501"), feld("E6002304")};
enum : std::size_t { lZeile7, lAufwand, lPauschal, lNichtNegativ, lOhne86 };
constexpr Liste kZeile7Listen[] = {{1, {rZeile7}},
                                   {6, {rZ67, rZ68, rZ70, rZ71, rZ85, rZ86}},
                                   {3, {rLuf12, rLuf16, rZ23}},
                                   {4, {rZ67, rZ68, rZ85, rZ86}},
                                   {5, {rZ67, rZ68, rZ70, rZ71, rZ85}}};

}  // namespace

// Line 7 is empty although the main form shows non-deductible expenses: one
// of lines 67, 68, 85 and 86 above 0, or line 70 or 71 other than 0. Line 86
// counts here, while Ubar_606672 subtracts it; a flat rate of 0,00 still
// excludes the rule. As stated for the form; kept.
MIRT_REGEL(Ubar_606671) {
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_606671, einzeln(kopf_Ubar_606671.anker), kZeile7Refs, kZeile7Listen);
    laufe(regel, texte<kopf_Ubar_606671>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.pruefeZeilen("SZ", 1, -2, rGruppeSz); }, [&] { return a.isLeer(lZeile7); },
                     [&] { return a.hatWert(lAufwand); },
                     [&] {
                         return oder(
                             [&] {
                                 const ZOKRationalNumber s = a.summe(lNichtNegativ);
                                 return a.vergleiche(GROESSER, s, zahl("0"));
                             },
                             [&] { return a.vergleiche(UNGLEICH, a.zahl(rZ70), zahl("0")); },
                             [&] { return a.vergleiche(UNGLEICH, a.zahl(rZ71), zahl("0")); });
                     },
                     [&] { return a.isLeer(lPauschal); });
    });
}

// Line 7 is below lines 67 + 68 + 70 + 71 + 85 - 86 of the main form; the
// flat-rate test comes last.
MIRT_REGEL(Ubar_606672) {
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_606672, einzeln(kopf_Ubar_606672.anker), kZeile7Refs, kZeile7Listen);
    laufe(regel, texte<kopf_Ubar_606672>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lZeile7); }, [&] { return a.hatWert(lAufwand); },
                     [&] {
                         const ZOKRationalNumber z86 = a.zahl(rZ86);
                         const ZOKRationalNumber differenz = a.summe(lOhne86) - z86;
                         return a.vergleiche(KLEINER, a.zahl(rZeile7), differenz);
                     },
                     [&] { return a.isLeer(lPauschal); });
    });
}

// A line-9 total other than 0 while the main form states neither a sale or
// cessation (line 9 empty or "2") nor a change of method (line 102).
MIRT_REGEL(Ubar_606675) {
    enum : std::size_t { rZeile9, rBeendet, rWechsel };
    enum : std::size_t { lZeile9, lBeendet, lWechsel };
    static constexpr Ref refs[] = {feld("E6014601"), feld("E6000502"), feld("E6006702")};
    static constexpr Liste listen[] = {{1, {rZeile9}}, {1, {rBeendet}}, {1, {rWechsel}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_606675, einzeln(kopf_Ubar_606675.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_606675>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lZeile9); },
                     [&] { return a.vergleiche(UNGLEICH, a.zahl(rZeile9), zahl("0")); },
                     [&] {
                         return oder([&] { return a.isLeer(lBeendet); },
                                     [&] {
                                         return kette([&] { return a.alleHabenWert(lBeendet); },
                                                      [&] { return a.vergleicheWerte(GLEICH, a.text(rBeendet), "2"); });
                                     });
                     },
                     [&] { return a.isLeer(lWechsel); });
    });
}

}  // namespace mirt_q35_2022
